/*
 * Checks the folder scan against FakeFileSystem. CollectSubfolders extends a list of folder paths,
 * each ending in a backslash, with their subfolders level by level, and ListFolderFiles lists the
 * files of one folder that match a pattern. WalkFolderFiles does both in one pass, and FileExists
 * reports whether a path is there. CountingPump counts the calls the walk makes to it, and the
 * fake records its directory reads so a test can count them.
 */
#include "scan/folder_walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "fake_file_system.h"
#include "fakes.h"

namespace quillmere {
namespace {

using Strings = std::vector<std::string>;

class FolderWalkTest : public ::testing::Test {
 protected:
  // A root with A and B, A1 and A2 under A, B1 under B, and one file at the root: six folders in
  // all.
  void SetUp() override {
    fs.AddFolder("D:\\R");
    for (const char* path :
         {"D:\\R\\A", "D:\\R\\B", "D:\\R\\A\\A1", "D:\\R\\A\\A2", "D:\\R\\B\\B1"}) {
      fs.AddFolder(path);
    }
    fs.AddFile("D:\\R\\report.pdf");
  }
  Strings Walk(bool recurse = true) {
    // The walk appends to the vector it is given, so the starting folder stays first.
    Strings folders{"D:\\R\\"};
    CollectSubfolders(folders, recurse, fs, pump);
    return folders;
  }
  FakeFileSystem fs;
  CountingPump pump;
};

TEST_F(FolderWalkTest, GoesLevelByLevelGroupedByParent) {
  // Every folder of one level comes before the next level, children grouped under their parent in
  // the order added.
  EXPECT_EQ(Walk(), (Strings{"D:\\R\\", "D:\\R\\A\\", "D:\\R\\B\\", "D:\\R\\A\\A1\\",
                             "D:\\R\\A\\A2\\", "D:\\R\\B\\B1\\"}));
}

TEST_F(FolderWalkTest, WithoutRecursionTakesOnlyTheFirstLevel) {
  EXPECT_EQ(Walk(false), (Strings{"D:\\R\\", "D:\\R\\A\\", "D:\\R\\B\\"}));
}

TEST_F(FolderWalkTest, PumpsPerFolderSearchedPerEntryAndPerPathHandedBack) {
  Walk();
  // 6 folders searched, 6 entries read (5 folders + 1 file), 5 paths handed back at their own
  // level and 3 more handed up again from the deeper level.
  EXPECT_EQ(pump.count, 6 + 6 + 5 + 3);
}

TEST_F(FolderWalkTest, SkipsHiddenFoldersAndNamesWithQuestionMarksWhereThoseAreLostCharacters) {
  // The second argument marks the folder hidden.
  fs.AddFolder("D:\\R\\.git", true);
  fs.AddFolder("D:\\R\\.git\\objects");
  fs.AddFolder("D:\\R\\wh?t");
  fs.AddFolder("D:\\R\\wh?t\\below");
  Strings folders = Walk();
  // Only the six original folders remain: neither .git nor wh?t is entered, nor anything below
  // them.
  EXPECT_EQ(folders.size(), 6u);
  for (const std::string& folder : folders) {
    EXPECT_EQ(folder.find(".git"), std::string::npos);
    EXPECT_EQ(folder.find('?'), std::string::npos);
  }
  // Where "?" is an ordinary character of names, such a folder is walked like any other.
  fs.questionMarkIsPlaceholder = false;
  folders = Walk();
  EXPECT_EQ(std::count(folders.begin(), folders.end(), "D:\\R\\wh?t\\"), 1);
  EXPECT_EQ(std::count(folders.begin(), folders.end(), "D:\\R\\wh?t\\below\\"), 1);
  EXPECT_EQ(std::count_if(folders.begin(), folders.end(),
                          [](const std::string& f) { return f.find(".git") != f.npos; }),
            0);
}

TEST_F(FolderWalkTest, AnUnreadableFolderCountsAsEmptyAndTheWalkGoesOn) {
  fs.MakeUnreadable("D:\\R\\A");
  // A itself stays in the list, but A1 and A2 are never found, while B and B1 are walked as usual.
  EXPECT_EQ(Walk(), (Strings{"D:\\R\\", "D:\\R\\A\\", "D:\\R\\B\\", "D:\\R\\B\\B1\\"}));
}

TEST_F(FolderWalkTest, ALinkBackUpTheTreeIsNotEnteredTwice) {
  fs.AddLink("D:\\R\\A\\A1\\up", "D:\\R");
  fs.AddLink("D:\\R\\B\\self", "D:\\R\\B");
  // Both links lead to folders already in the list, so the result matches the walk without them.
  EXPECT_EQ(Walk(), (Strings{"D:\\R\\", "D:\\R\\A\\", "D:\\R\\B\\", "D:\\R\\A\\A1\\",
                             "D:\\R\\A\\A2\\", "D:\\R\\B\\B1\\"}));
}

TEST_F(FolderWalkTest, ListingIgnoresFoldersAndTakesHiddenFiles) {
  fs.AddFolder("D:\\Docs");
  fs.AddFile("D:\\Docs\\b.PDF");
  fs.AddFolder("D:\\Docs\\old.pdf");
  fs.AddFile("D:\\Docs\\.secret.pdf", true);
  fs.AddFile("D:\\Docs\\a.pdf.bak");
  fs.AddFile("D:\\Docs\\a.pdf");
  // Names only, in the order added and matched without regard to case; the folder old.pdf and
  // a.pdf.bak are left out, while the hidden file is kept.
  const Strings expected{"b.PDF", ".secret.pdf", "a.pdf"};
  EXPECT_EQ(ListFolderFiles("D:\\Docs", "*.pdf", fs), expected);
  EXPECT_EQ(ListFolderFiles("D:\\Docs\\", "*.pdf", fs), expected);
  // Four files match "*.*", the folder old.pdf still not among them.
  EXPECT_EQ(ListFolderFiles("D:\\Docs", "*.*", fs).size(), 4u);
  EXPECT_TRUE(ListFolderFiles("D:\\Nowhere", "*.*", fs).empty());
  EXPECT_TRUE(ListFolderFiles("D:\\Docs", "*.exe", fs).empty());
}

// The one-pass walk visits the folders the walk collects, in its order, each with the names the
// listing gives, reading each folder once: over hidden folders, lost characters, an unreadable
// folder and links back up the tree.
TEST_F(FolderWalkTest, TheOnePassWalkGivesWhatTheWalkAndTheListingGiveReadingEachFolderOnce) {
  fs.AddFolder("D:\\R\\.git", true);
  fs.AddFolder("D:\\R\\wh?t");
  fs.AddFile("D:\\R\\.hidden.PDF", true);
  fs.AddFile("D:\\R\\A\\a.pdf");
  fs.AddFile("D:\\R\\A\\A2\\notes.txt");
  fs.AddFile("D:\\R\\B\\B1\\b.pdf");
  fs.AddFolder("D:\\R\\B\\B1\\old.pdf");
  fs.AddLink("D:\\R\\A\\A1\\up", "D:\\R");
  fs.MakeUnreadable("D:\\R\\A\\A2");
  std::vector<std::pair<std::string, std::optional<Strings>>> expected;
  for (const std::string& folder : Walk()) {
    // ReadDirectory and ListFolderFiles take the path without the trailing backslash the walk
    // adds.
    const std::string bare = folder.substr(0, folder.size() - 1);
    // An unreadable folder is expected with no name list at all, not an empty one.
    expected.emplace_back(folder, fs.ReadDirectory(bare)
                                      ? std::optional<Strings>(ListFolderFiles(bare, "*.pdf", fs))
                                      : std::nullopt);
  }
  // Only the reads made by the one-pass walk are counted.
  fs.reads.clear();
  std::vector<std::pair<std::string, std::optional<Strings>>> visited;
  WalkFolderFiles("D:\\R\\", "*.pdf", fs, pump, nullptr,
                  [&](const std::string& folder, const std::optional<Strings>& names) {
                    visited.emplace_back(folder, names);
                    // Returning true lets the walk go on to the next folder.
                    return true;
                  });
  EXPECT_EQ(visited, expected);
  // One read per visited folder proves no folder is read twice.
  EXPECT_EQ(fs.reads.size(), expected.size());
}

TEST_F(FolderWalkTest, FileExistsAbsorbsEveryFailure) {
  EXPECT_TRUE(FileExists("D:\\R\\report.pdf", fs));
  EXPECT_TRUE(FileExists("D:\\R", fs));
  EXPECT_FALSE(FileExists("D:\\R\\missing.pdf", fs));
  // An empty path gives false rather than an error.
  EXPECT_FALSE(FileExists("", fs));
}

}  // namespace
}  // namespace quillmere
