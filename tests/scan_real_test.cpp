// The folder walk and the file listing on real folders in a temp dir.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>

#include "fakes.h"
#include "platform/posix/posix_file_system.h"
#include "scan/folder_walk.h"
#include "test_support.h"

namespace quillmere {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;
using test::TempDir;
using test::WriteFile;

// Each test gets a fresh temporary folder, the real POSIX file system and a pump that counts how
// often it is called.
class ScanRealTest : public ::testing::Test {
 protected:
  Strings Walk(const std::string& root) {
    // The walk starts from a list holding only the root with a trailing slash; CollectSubfolders
    // appends what it finds to this same vector, so the root always comes back first.
    Strings folders{root + "/"};
    CollectSubfolders(folders, true, files, pump);
    return folders;
  }
  TempDir temp;
  PosixFileSystem files;
  CountingPump pump;
};

TEST_F(ScanRealTest, WalksBreadthFirstInNaturalOrder) {
  const std::string r = temp.Str() + "/R";
  for (const char* sub : {"B/B1", "A/A2", "A/A1"}) fs::create_directories(r + "/" + sub);
  WriteFile(r + "/A/file.pdf", "x");
  // Folders were made in the order B, A2, A1, yet the expected list is the root, then its
  // children, then their children, sorted within each level; file.pdf, a file, never appears.
  EXPECT_EQ(Walk(r),
            (Strings{r + "/", r + "/A/", r + "/B/", r + "/A/A1/", r + "/A/A2/", r + "/B/B1/"}));
  // The walk calls the pump at least once.
  EXPECT_GT(pump.count, 0);
}

TEST_F(ScanRealTest, HiddenFoldersAreNeitherListedNorEnteredButHiddenFilesAreListed) {
  const std::string r = temp.Str();
  fs::create_directories(r + "/.cache/deep");
  fs::create_directories(r + "/old.pdf");
  WriteFile(r + "/.cache/deep/x.pdf", "x");
  WriteFile(r + "/.hidden.pdf", "x");
  WriteFile(r + "/Visible.PDF", "x");
  WriteFile(r + "/visible.pdf.bak", "x");
  // ".cache" is neither listed nor entered, so nothing below it shows up; "old.pdf" is a folder,
  // so the walk lists it and the file listing leaves it out.
  EXPECT_EQ(Walk(r), (Strings{r + "/", r + "/old.pdf/"}));
  // "*.pdf" matches "Visible.PDF" without regard to case and passes over "visible.pdf.bak"; a name
  // beginning with a dot is still listed.
  EXPECT_EQ(ListFolderFiles(r, "*.pdf", files), (Strings{".hidden.pdf", "Visible.PDF"}));
  EXPECT_EQ(ListFolderFiles(r + "/", "*.pdf", files), (Strings{".hidden.pdf", "Visible.PDF"}));
}

TEST_F(ScanRealTest, ListsAHundredAndThirtyFilesInNaturalOrder) {
  Strings expected;
  // Files are written from 130 down to 1, so the order of the listing cannot come from the order
  // of creation; natural order puts page2 before page10.
  for (int i = 130; i >= 1; --i) WriteFile(temp.Path() / ("page" + std::to_string(i) + ".pdf"), "");
  for (int i = 1; i <= 130; ++i) expected.push_back("page" + std::to_string(i) + ".pdf");
  EXPECT_EQ(ListFolderFiles(temp.Str(), "*.pdf", files), expected);
}

TEST_F(ScanRealTest, MissingFoldersAndFilesGiveNothing) {
  EXPECT_TRUE(ListFolderFiles(temp.Str() + "/missing", "*.*", files).empty());
  // A missing root still comes back as the single seed entry, with its trailing slash.
  EXPECT_EQ(Walk(temp.Str() + "/missing"), Strings{temp.Str() + "/missing/"});
  EXPECT_FALSE(FileExists(temp.Str() + "/missing", files));
  EXPECT_FALSE(FileExists("", files));
  WriteFile(temp.Path() / "here.pdf", "");
  EXPECT_TRUE(FileExists(temp.Str() + "/here.pdf", files));
}

TEST_F(ScanRealTest, ALockedFolderDoesNotStopTheWalk) {
  const std::string r = temp.Str();
  fs::create_directories(r + "/locked/inner");
  fs::create_directories(r + "/open/inner");
  // Mode 0 takes every permission away from "locked".
  ASSERT_EQ(chmod((r + "/locked").c_str(), 0), 0);
  Strings folders = Walk(r);
  // As root the lock does not bite and "locked/inner" is found too; either way the walk goes on.
  EXPECT_NE(std::find(folders.begin(), folders.end(), r + "/open/inner/"), folders.end());
}

TEST_F(ScanRealTest, LinkCyclesEndAndLinkedFoldersAreFollowed) {
  const std::string r = temp.Str();
  fs::create_directories(r + "/a/b");
  fs::create_directories(r + "/elsewhere/c");
  fs::create_directory_symlink(r, r + "/a/b/loop");
  fs::create_directory_symlink(r + "/elsewhere", r + "/a/link");
  // The "loop" link points back at the root and the walk still ends; "elsewhere" is listed once
  // under its own path, and not again as "a/link".
  EXPECT_EQ(Walk(r),
            (Strings{r + "/", r + "/a/", r + "/elsewhere/", r + "/a/b/", r + "/elsewhere/c/"}));
}

TEST_F(ScanRealTest, OddByteNamesComeBackUnchanged) {
  // Names with spaces, quotes, a backslash, a newline, bytes that are not valid UTF-8, shell
  // characters and a leading dash.
  const Strings names = {"sp ace.pdf",    "quo\"te.pdf",          "back\\slash.pdf",
                         "new\nline.pdf", "\xff\xfe-invalid.pdf", "$dollar `tick`.pdf",
                         "-dash.pdf"};
  for (const std::string& name : names) WriteFile(temp.Path() / name, name);
  Strings listed = ListFolderFiles(temp.Str(), "*.pdf", files);
  // Both lists are sorted so that only the set of names is compared here, not their order.
  std::sort(listed.begin(), listed.end());
  Strings sorted = names;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(listed, sorted);
  for (const std::string& name : listed) {
    // Each file holds its own name, so reading it through the listed name proves the name opens
    // the very same file.
    EXPECT_EQ(test::ReadFile(temp.Str() + "/" + name), name);
  }
  fs::create_directory(temp.Path() / "f\xff\nolder");
  // This is the only subfolder, so it is the last entry of the walk.
  EXPECT_EQ(Walk(temp.Str()).back(), temp.Str() + "/f\xff\nolder/");
}

}  // namespace
}  // namespace quillmere
