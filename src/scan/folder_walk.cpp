#include "scan/folder_walk.h"

#include <set>

#include "scan/wildcard.h"

namespace quillmere {
namespace {

std::string WithoutTrailingSeparator(const std::string& folder, char separator) {
  if (folder.size() > 1 && folder.back() == separator) {
    return folder.substr(0, folder.size() - 1);
  }
  return folder;
}

void CollectLevel(std::vector<std::string>& folders, bool recurse, FileSystem& fs, EventPump& pump,
                  const StopSignal* stop, std::set<FolderId>& visited) {
  const char separator = fs.Separator();
  std::vector<std::string> level;
  const std::size_t given = folders.size();
  for (std::size_t index = 0; index < given; ++index) {
    const std::string parent = folders[index];
    auto entries = fs.ReadDirectory(WithoutTrailingSeparator(parent, separator));
    PumpOrStop(pump, stop);
    if (!entries) continue;  // unreadable or vanished: treated as an empty folder
    for (const DirectoryEntry& entry : *entries) {
      PumpOrStop(pump, stop);
      if (entry.hidden) continue;
      if (fs.QuestionMarkIsPlaceholder() && entry.name.find('?') != std::string::npos) continue;
      if (entry.name == "." || entry.name == "..") continue;
      std::string child = parent + entry.name;
      // The search already read each entry's attributes (links followed); only folders go on to
      // the identity query that keeps a link cycle from being walked twice.
      if (!entry.isDirectory) continue;
      auto id = fs.IdentifyFolder(child);
      if (!id) continue;
      if (!visited.insert(*id).second) continue;  // already walked: a link back up the tree
      level.push_back(child + separator);
    }
  }
  if (recurse && !level.empty()) CollectLevel(level, true, fs, pump, stop, visited);
  for (std::string& path : level) {
    PumpOrStop(pump, stop);
    folders.push_back(std::move(path));
  }
}

}  // namespace

void PumpOrStop(EventPump& pump, const StopSignal* stop) {
  pump.Pump();
  if (stop != nullptr && stop->StopRequested()) throw WorkStopped();
}

void CollectSubfolders(std::vector<std::string>& folders, bool recurse, FileSystem& fs,
                       EventPump& pump, const StopSignal* stop) {
  std::set<FolderId> visited;
  for (const std::string& folder : folders) {
    if (auto id = fs.IdentifyFolder(WithoutTrailingSeparator(folder, fs.Separator()))) {
      visited.insert(*id);
    }
  }
  CollectLevel(folders, recurse, fs, pump, stop, visited);
}

std::vector<std::string> ListFolderFiles(const std::string& folder, const std::string& pattern,
                                         FileSystem& fs) {
  return ListReadableFolderFiles(folder, pattern, fs).value_or(std::vector<std::string>{});
}

std::optional<std::vector<std::string>> ListReadableFolderFiles(const std::string& folder,
                                                                const std::string& pattern,
                                                                FileSystem& fs) {
  auto entries = fs.ReadDirectory(WithoutTrailingSeparator(folder, fs.Separator()));
  if (!entries) return std::nullopt;
  std::vector<std::string> names;
  for (DirectoryEntry& entry : *entries) {
    if (!entry.isDirectory && WildcardMatch(pattern, entry.name)) {
      names.push_back(std::move(entry.name));
    }
  }
  return names;
}

bool FileExists(const std::string& path, FileSystem& fs) {
  return !path.empty() && fs.HasModificationTime(path);
}

}  // namespace quillmere
