// The Win32 file system on real folders: directory-search order, hidden and system entries, the
// wildcard match on long names only, drive roots, folder identity, and the walk built on them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_file_system.h"
#include "scan/folder_walk.h"
#include "win32_temp_folder.h"

namespace quillmere {
namespace {

using test::MakeFile;
using test::MakeFolder;
using test::TempFolder;

// On failure, ASSERT_TRUE returns only from this helper; the calling test keeps running. The path
// is converted to wide text for the W form of the call.
void SetAttributes(const std::string& path, DWORD attributes) {
  ASSERT_TRUE(SetFileAttributesW(ToWide(path).c_str(), attributes)) << path;
}

// Keeps the names in the given order, so the tests can compare order as well as content.
std::vector<std::string> Names(const std::vector<DirectoryEntry>& entries) {
  std::vector<std::string> names;
  for (const DirectoryEntry& entry : entries) names.push_back(entry.name);
  return names;
}

// Members are set up in declaration order, so temp exists before root copies its path; each test
// gets a fresh folder, file system and pump.
class Win32FileSystemTest : public ::testing::Test {
 protected:
  TempFolder temp;
  std::string root = temp.Str();
  Win32FileSystem fs;
  CountingPump pump;
};

TEST_F(Win32FileSystemTest, ListsInTheDirectorySearchOrderWithoutDotEntries) {
  // The system's order (letters compared as capitals, as NTFS keeps them), not natural order.
  for (const char* name : {"page2.pdf", "b.txt", "_z", "A.txt", "10", "Zeta", "9", "page10.pdf"}) {
    MakeFile(root + "\\" + name);
  }
  MakeFolder(root + "\\m folder");
  const auto entries = fs.ReadDirectory(root);
  ASSERT_TRUE(entries);
  // Compared as capitals, '_' (0x5F) sorts after 'Z' (0x5A), so "_z" comes last. Also "10" comes
  // before "9", and "page10" before "page2", because '1' is below '9' and '2'.
  EXPECT_EQ(Names(*entries), (std::vector<std::string>{"10", "9", "A.txt", "b.txt", "m folder",
                                                       "page10.pdf", "page2.pdf", "Zeta", "_z"}));
  for (const DirectoryEntry& entry : *entries) {
    EXPECT_EQ(entry.isDirectory, entry.name == "m folder") << entry.name;
    EXPECT_FALSE(entry.hidden) << entry.name;
  }
}

TEST_F(Win32FileSystemTest, HiddenAndSystemEntriesAreMarkedHidden) {
  const struct {
    const char* name;
    bool folder;
    DWORD attributes;
    bool hidden;
  } cases[] = {
      {"plain.pdf", false, FILE_ATTRIBUTE_NORMAL, false},
      {"readonly.pdf", false, FILE_ATTRIBUTE_READONLY, false},
      {"archive.pdf", false, FILE_ATTRIBUTE_ARCHIVE, false},
      {"hidden.pdf", false, FILE_ATTRIBUTE_HIDDEN, true},
      {"system.pdf", false, FILE_ATTRIBUTE_SYSTEM, true},
      {"hidden folder", true, FILE_ATTRIBUTE_HIDDEN, true},
      {"system folder", true, FILE_ATTRIBUTE_SYSTEM, true},
  };
  for (const auto& c : cases) {
    const std::string path = root + "\\" + c.name;
    c.folder ? MakeFolder(path) : MakeFile(path);
    SetAttributes(path, c.attributes);
  }
  const auto entries = fs.ReadDirectory(root);
  ASSERT_TRUE(entries);
  // An equal count shows that nothing beyond the cases, such as "." or "..", was listed.
  ASSERT_EQ(entries->size(), std::size(cases));
  for (const auto& c : cases) {
    bool seen = false;
    for (const DirectoryEntry& entry : *entries) {
      if (entry.name != c.name) continue;
      seen = true;
      EXPECT_EQ(entry.hidden, c.hidden) << c.name;
      EXPECT_EQ(entry.isDirectory, c.folder) << c.name;
    }
    EXPECT_TRUE(seen) << c.name;
  }
  // Attributes are set back to normal, because a read-only file refuses deletion when the folder
  // is cleaned up.
  for (const auto& c : cases) SetAttributes(root + "\\" + c.name, FILE_ATTRIBUTE_NORMAL);
}

TEST_F(Win32FileSystemTest, FolderFilesMatchTheLongNameOnly) {
  // "x.pdfx" has a short name ending in ".PDF", which the system's own "*.pdf" search matches.
  for (const char* name : {"report.pdf", "REPORT2.PDF", "x.pdfx", "a long file name.pdf.bak",
                           "hidden.pdf", "notes.txt"}) {
    MakeFile(root + "\\" + name);
  }
  SetAttributes(root + "\\hidden.pdf", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  MakeFolder(root + "\\old.pdf");
  // hidden.pdf is listed although it is hidden and system, the folder old.pdf is left out, and
  // x.pdfx is left out despite its short name.
  const std::vector<std::string> expected = {"hidden.pdf", "report.pdf", "REPORT2.PDF"};
  EXPECT_EQ(ListFolderFiles(root, "*.pdf", fs), expected);
  // A trailing separator on the folder gives the same list.
  EXPECT_EQ(ListFolderFiles(root + "\\", "*.pdf", fs), expected);
  // "*.*" matches all six files, including the one with no ".pdf" ending, but never the folder.
  EXPECT_EQ(ListFolderFiles(root, "*.*", fs).size(), 6u);
  // A missing folder yields an empty list rather than an error.
  EXPECT_TRUE(ListFolderFiles(root + "\\missing", "*.pdf", fs).empty());
  SetAttributes(root + "\\hidden.pdf", FILE_ATTRIBUTE_NORMAL);
}

TEST_F(Win32FileSystemTest, AFolderOfManyFilesGivesEveryName) {
  for (int i = 0; i < 130; ++i) MakeFile(root + "\\file" + std::to_string(i) + ".pdf");
  EXPECT_EQ(ListFolderFiles(root, "*.pdf", fs).size(), 130u);
}

TEST_F(Win32FileSystemTest, NamesInOtherScriptsComeBackAsTheyAre) {
  // The name is UTF-8 bytes and must come back unchanged through the wide-character API.
  const std::string name = "\xe6\x9d\xb1\xe4\xba\xac \xc3\x84rger.pdf";
  MakeFile(root + "\\" + name, "x");
  EXPECT_EQ(ListFolderFiles(root, "*.pdf", fs), std::vector<std::string>{name});
  EXPECT_TRUE(FileExists(root + "\\" + name, fs));
}

TEST_F(Win32FileSystemTest, AttributesAndExistence) {
  MakeFile(root + "\\a.pdf");
  MakeFolder(root + "\\sub");
  EXPECT_TRUE(fs.IsDirectory(root + "\\sub"));
  EXPECT_TRUE(fs.IsDirectory(root + "\\sub\\"));
  EXPECT_FALSE(fs.IsDirectory(root + "\\a.pdf"));
  EXPECT_FALSE(fs.IsDirectory(root + "\\missing"));
  EXPECT_TRUE(FileExists(root + "\\a.pdf", fs));
  EXPECT_TRUE(FileExists(root + "\\sub", fs));
  EXPECT_FALSE(FileExists(root + "\\missing.pdf", fs));
  EXPECT_FALSE(FileExists("", fs));
  // A wildcard in the path is not treated as a search, so no existing .pdf makes it true.
  EXPECT_FALSE(FileExists(root + "\\*.pdf", fs));
  // A NUL would cut the name short into another, existing one.
  EXPECT_FALSE(FileExists(root + "\\a.pdf" + std::string(1, '\0') + "x", fs));
  EXPECT_FALSE(fs.IsDirectory(root + "\\sub" + std::string(1, '\0') + "x"));
  // A path that cannot be read gives nullopt, not an empty list.
  EXPECT_EQ(fs.ReadDirectory(root + std::string(1, '\0') + "x"), std::nullopt);
  EXPECT_EQ(fs.ReadDirectory(root + "\\missing"), std::nullopt);
}

TEST_F(Win32FileSystemTest, ABareDriveMeansItsRoot) {
  // The bare drive letter must list the drive's root, just as "C:\\" does.
  const auto drive = fs.ReadDirectory("C:");
  ASSERT_TRUE(drive);
  EXPECT_EQ(Names(*drive), Names(*fs.ReadDirectory("C:\\")));
  bool windowsFolder = false;
  for (const DirectoryEntry& entry : *drive) {
    // TRUE makes the ordinal comparison ignore case, and -1 lengths mean NUL-terminated strings.
    windowsFolder |= entry.isDirectory && CompareStringOrdinal(ToWide(entry.name).c_str(), -1,
                                                               L"windows", -1, TRUE) == CSTR_EQUAL;
  }
  EXPECT_TRUE(windowsFolder);
  EXPECT_EQ(fs.IdentifyFolder("C:"), fs.IdentifyFolder("C:\\"));
  EXPECT_NE(fs.IdentifyFolder("C:"), fs.IdentifyFolder("C:\\windows"));
}

TEST_F(Win32FileSystemTest, FolderIdentityFollowsTheFolderNotThePath) {
  MakeFolder(root + "\\One\\Two");
  MakeFile(root + "\\file.pdf");
  const auto one = fs.IdentifyFolder(root + "\\One");
  ASSERT_TRUE(one);
  // Another letter case and a ".." step both reach the same folder, so both give the same
  // identity.
  EXPECT_EQ(fs.IdentifyFolder(root + "\\one"), one);
  EXPECT_EQ(fs.IdentifyFolder(root + "\\One\\Two\\.."), one);
  EXPECT_NE(fs.IdentifyFolder(root + "\\One\\Two"), one);
  // Only folders have an identity; a file gives nullopt.
  EXPECT_EQ(fs.IdentifyFolder(root + "\\file.pdf"), std::nullopt);
  EXPECT_EQ(fs.IdentifyFolder(root + "\\missing"), std::nullopt);
}

TEST_F(Win32FileSystemTest, TheWalkGoesLevelByLevelAndSkipsHiddenAndSystemFolders) {
  for (const char* folder : {"B\\B1", "A\\A2", "A\\A1", "Hidden\\Below", "System\\Below"}) {
    MakeFolder(root + "\\" + folder);
  }
  MakeFile(root + "\\A\\file.pdf");
  SetAttributes(root + "\\Hidden", FILE_ATTRIBUTE_HIDDEN);
  SetAttributes(root + "\\System", FILE_ATTRIBUTE_SYSTEM);
  std::vector<std::string> folders{root + "\\"};
  CollectSubfolders(folders, true, fs, pump);
  // Breadth first: all first-level folders, then all second-level ones, each in directory order
  // (A1 before A2 although A2 was made first). Every path ends in a separator, and Hidden and
  // System are skipped along with everything below them.
  EXPECT_EQ(folders,
            (std::vector<std::string>{root + "\\", root + "\\A\\", root + "\\B\\",
                                      root + "\\A\\A1\\", root + "\\A\\A2\\", root + "\\B\\B1\\"}));
  SetAttributes(root + "\\Hidden", FILE_ATTRIBUTE_NORMAL);
  SetAttributes(root + "\\System", FILE_ATTRIBUTE_NORMAL);
}

}  // namespace
}  // namespace quillmere
