#include "scan/folder_walk.h"

#include <deque>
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

// Reads the walk path `parent` (ending in the separator) once. Appends its sub-folders not walked
// before to `subfolders`, each ending in the separator, and, given a pattern, its matching file
// names to `files`. False when the folder cannot be listed, which the walk treats as empty.
bool ReadFolder(const std::string& parent, const std::string* pattern, FileSystem& fs,
                EventPump& pump, const StopSignal* stop, std::set<FolderId>& visited,
                std::vector<std::string>& subfolders, std::vector<std::string>* files) {
  const char separator = fs.Separator();
  auto entries = fs.ReadDirectory(WithoutTrailingSeparator(parent, separator));
  PumpOrStop(pump, stop);
  if (!entries) return false;
  for (DirectoryEntry& entry : *entries) {
    PumpOrStop(pump, stop);
    if (!entry.isDirectory) {
      // Files are listed whether hidden or not; they are never entered.
      if (files != nullptr && WildcardMatch(*pattern, entry.name)) {
        files->push_back(std::move(entry.name));
      }
      continue;
    }
    if (entry.hidden) continue;
    if (fs.QuestionMarkIsPlaceholder() && entry.name.find('?') != std::string::npos) continue;
    if (entry.name == "." || entry.name == "..") continue;
    std::string child = parent + entry.name;
    // The search already read each entry's attributes (links followed); only folders go on to
    // the identity query that keeps a link cycle from being walked twice.
    auto id = fs.IdentifyFolder(child);
    if (!id) continue;
    if (!visited.insert(*id).second) continue;  // already walked: a link back up the tree
    subfolders.push_back(child + separator);
  }
  return true;
}

std::set<FolderId> StartingFolders(const std::vector<std::string>& folders, FileSystem& fs) {
  std::set<FolderId> visited;
  for (const std::string& folder : folders) {
    if (auto id = fs.IdentifyFolder(WithoutTrailingSeparator(folder, fs.Separator()))) {
      visited.insert(*id);
    }
  }
  return visited;
}

void CollectLevel(std::vector<std::string>& folders, bool recurse, FileSystem& fs, EventPump& pump,
                  const StopSignal* stop, std::set<FolderId>& visited) {
  std::vector<std::string> level;
  const std::size_t given = folders.size();
  for (std::size_t index = 0; index < given; ++index) {
    const std::string parent = folders[index];
    ReadFolder(parent, nullptr, fs, pump, stop, visited, level, nullptr);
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
  std::set<FolderId> visited = StartingFolders(folders, fs);
  CollectLevel(folders, recurse, fs, pump, stop, visited);
}

void WalkFolderFiles(const std::string& folder, const std::string& pattern, FileSystem& fs,
                     EventPump& pump, const StopSignal* stop, const FolderFilesVisitor& visit) {
  // Breadth first, as CollectSubfolders orders the folders: a folder is read when its turn comes,
  // so the folders waiting are the rest of one level and what of the next is found so far.
  std::deque<std::string> waiting{folder};
  std::set<FolderId> visited = StartingFolders({folder}, fs);
  std::vector<std::string> found;
  while (!waiting.empty()) {
    const std::string parent = std::move(waiting.front());
    waiting.pop_front();
    found.clear();
    std::optional<std::vector<std::string>> names(std::in_place);
    if (!ReadFolder(parent, &pattern, fs, pump, stop, visited, found, &*names)) names.reset();
    for (std::string& path : found) waiting.push_back(std::move(path));
    if (!visit(parent, names)) return;
    PumpOrStop(pump, stop);
  }
}

std::vector<std::string> ListFolderFiles(const std::string& folder, const std::string& pattern,
                                         FileSystem& fs) {
  std::vector<std::string> names;
  auto entries = fs.ReadDirectory(WithoutTrailingSeparator(folder, fs.Separator()));
  if (!entries) return names;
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
