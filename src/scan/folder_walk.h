// The file-system functions every command that looks at folders goes through: the breadth-first
// folder walk, one folder's matching file names, and the existence test.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/platform.h"
#include "core/ports.h"

namespace quillmere {

// Appends to `folders` the folders below each of its entries (each entry ends in the separator):
// level by level, grouped by parent in the parents' order, each group in directory-search order;
// with `recurse` false only the immediate sub-folders. Hidden folders, and names holding "?" where
// the file system uses it as a placeholder (Windows), are neither listed nor entered; a folder that
// cannot be listed counts as empty; every real folder is entered once, so links that form a cycle
// still end the walk. Pumps events once per folder searched, once per entry read and once per path
// handed back. When `stop` reports the program closing after a pump, the walk ends there by
// throwing WorkStopped.
void CollectSubfolders(std::vector<std::string>& folders, bool recurse, FileSystem& fs,
                       EventPump& pump, const StopSignal* stop = nullptr);

// One folder as the one-pass walk read it: its path (ending in the separator, as the walk forms
// it) and the names of its files that match the walk's pattern in directory-search order, or
// nullopt when the folder could not be listed (no access, gone).
using FolderFilesVisitor = std::function<bool(
    const std::string& folder, const std::optional<std::vector<std::string>>& names)>;

// The folder walk and the file listing in one pass, each folder read once: visits `folder` (which
// ends in the separator) and every folder below it in the order CollectSubfolders gives them,
// each with its files that match `pattern` (hidden files included, never folders), the same
// files ListFolderFiles would give. Only the folders still to be entered are held, never
// the names of folders already visited. Pumps once per folder read and once per entry read, then
// once after each visit; `visit` returning false ends the walk there. When `stop` reports the
// program closing after a pump, the walk ends by throwing WorkStopped.
void WalkFolderFiles(const std::string& folder, const std::string& pattern, FileSystem& fs,
                     EventPump& pump, const StopSignal* stop, const FolderFilesVisitor& visit);

// Pumps events, then ends long work by throwing WorkStopped once `stop` reports the program
// closing.
void PumpOrStop(EventPump& pump, const StopSignal* stop);

// Names of the files (hidden ones included, never folders) in `folder` that match `pattern`, in
// directory-search order. `folder` may end in the separator or not. Empty for a missing folder.
std::vector<std::string> ListFolderFiles(const std::string& folder, const std::string& pattern,
                                         FileSystem& fs);

// True when the path's last-modification time can be read; every failure gives false.
bool FileExists(const std::string& path, FileSystem& fs);

}  // namespace quillmere
