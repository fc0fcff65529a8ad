#include "scan/folder_walk.h"

#include <gtest/gtest.h>

#include <map>

#include "fakes.h"

namespace quillmere {
namespace {

using Strings = std::vector<std::string>;

// An in-memory tree with Windows-style paths, so the walk is seen to keep whatever prefix and
// separator it is given. Folders are listed in the order they were added.
class FakeFileSystem final : public FileSystem {
 public:
  void AddFolder(const std::string& path, bool hidden = false) {
    AddEntry(path, true, hidden);
    folders_[path];
    ids_[path] = FolderId{1, nextInode_++};
  }
  void AddFile(const std::string& path, bool hidden = false) { AddEntry(path, false, hidden); }
  // A link at `path` to the folder `target`: it lists as a folder and has the target's identity.
  void AddLink(const std::string& path, const std::string& target) {
    AddEntry(path, true, false);
    folders_[path] = folders_[target];
    links_[path] = target;
    ids_[path] = ids_[target];
  }
  void MakeUnreadable(const std::string& path) { unreadable_.push_back(path); }

  char Separator() const override { return '\\'; }
  std::optional<std::vector<DirectoryEntry>> ReadDirectory(const std::string& folder) override {
    reads.push_back(folder);
    for (const auto& u : unreadable_) {
      if (u == folder) return std::nullopt;
    }
    std::string real = Resolve(folder);
    auto it = folders_.find(real);
    if (it == folders_.end()) return std::nullopt;
    return it->second;
  }
  bool IsDirectory(const std::string& path) override { return ids_.count(Resolve(path)) != 0; }
  bool HasModificationTime(const std::string& path) override {
    return ids_.count(path) != 0 || files_.count(path) != 0;
  }
  std::optional<FolderId> IdentifyFolder(const std::string& path) override {
    auto it = ids_.find(Resolve(path));
    if (it == ids_.end()) return std::nullopt;
    return it->second;
  }
  Strings reads;

 private:
  // Maps a path through a link at its start, enough for the trees of these tests.
  std::string Resolve(const std::string& path) const {
    for (const auto& [link, target] : links_) {
      if (path.rfind(link, 0) == 0) return target + path.substr(link.size());
    }
    return path;
  }
  void AddEntry(const std::string& path, bool isDirectory, bool hidden) {
    auto slash = path.rfind('\\');
    std::string parent = path.substr(0, slash);
    folders_[parent].push_back({path.substr(slash + 1), isDirectory, hidden});
    if (!isDirectory) files_[path] = true;
  }
  std::map<std::string, std::vector<DirectoryEntry>> folders_;
  std::map<std::string, FolderId> ids_;
  std::map<std::string, std::string> links_;
  std::map<std::string, bool> files_;
  Strings unreadable_;
  std::uint64_t nextInode_ = 1;
};

class FolderWalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs.AddFolder("D:\\R");
    for (const char* path :
         {"D:\\R\\A", "D:\\R\\B", "D:\\R\\A\\A1", "D:\\R\\A\\A2", "D:\\R\\B\\B1"}) {
      fs.AddFolder(path);
    }
    fs.AddFile("D:\\R\\report.pdf");
  }
  Strings Walk(bool recurse = true) {
    Strings folders{"D:\\R\\"};
    CollectSubfolders(folders, recurse, fs, pump);
    return folders;
  }
  FakeFileSystem fs;
  CountingPump pump;
};

TEST_F(FolderWalkTest, GoesLevelByLevelGroupedByParent) {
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

TEST_F(FolderWalkTest, SkipsHiddenFoldersAndNamesWithQuestionMarks) {
  fs.AddFolder("D:\\R\\.git", true);
  fs.AddFolder("D:\\R\\.git\\objects");
  fs.AddFolder("D:\\R\\wh?t");
  fs.AddFolder("D:\\R\\wh?t\\below");
  Strings folders = Walk();
  EXPECT_EQ(folders.size(), 6u);
  for (const std::string& folder : folders) {
    EXPECT_EQ(folder.find(".git"), std::string::npos);
    EXPECT_EQ(folder.find('?'), std::string::npos);
  }
}

TEST_F(FolderWalkTest, AnUnreadableFolderCountsAsEmptyAndTheWalkGoesOn) {
  fs.MakeUnreadable("D:\\R\\A");
  EXPECT_EQ(Walk(), (Strings{"D:\\R\\", "D:\\R\\A\\", "D:\\R\\B\\", "D:\\R\\B\\B1\\"}));
}

TEST_F(FolderWalkTest, ALinkBackUpTheTreeIsNotEnteredTwice) {
  fs.AddLink("D:\\R\\A\\A1\\up", "D:\\R");
  fs.AddLink("D:\\R\\B\\self", "D:\\R\\B");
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
  const Strings expected{"b.PDF", ".secret.pdf", "a.pdf"};
  EXPECT_EQ(ListFolderFiles("D:\\Docs", "*.pdf", fs), expected);
  EXPECT_EQ(ListFolderFiles("D:\\Docs\\", "*.pdf", fs), expected);
  EXPECT_EQ(ListFolderFiles("D:\\Docs", "*.*", fs).size(), 4u);
  EXPECT_TRUE(ListFolderFiles("D:\\Nowhere", "*.*", fs).empty());
  EXPECT_TRUE(ListFolderFiles("D:\\Docs", "*.exe", fs).empty());
}

TEST_F(FolderWalkTest, FileExistsAbsorbsEveryFailure) {
  EXPECT_TRUE(FileExists("D:\\R\\report.pdf", fs));
  EXPECT_TRUE(FileExists("D:\\R", fs));
  EXPECT_FALSE(FileExists("D:\\R\\missing.pdf", fs));
  EXPECT_FALSE(FileExists("", fs));
}

}  // namespace
}  // namespace quillmere
