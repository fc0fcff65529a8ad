// An in-memory folder tree for the walk and the reader search.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/platform.h"

namespace quillmere {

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
  bool QuestionMarkIsPlaceholder() const override { return questionMarkIsPlaceholder; }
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
  std::vector<std::string> reads;
  // Windows' meaning unless a test says otherwise.
  bool questionMarkIsPlaceholder = true;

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
  std::vector<std::string> unreadable_;
  std::uint64_t nextInode_ = 1;
};

}  // namespace quillmere
