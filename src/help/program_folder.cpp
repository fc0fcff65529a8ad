/*
 * Joins folder paths and finds a folder's first ordinary file, telling an unlistable folder apart
 * from an empty one.
 */
#include "help/program_folder.h"

namespace quillmere {

std::string JoinPath(const std::string& folder, const std::string& name, char separator) {
  // Example: "/" and "a" give "/a", not "//a".
  if (!folder.empty() && folder.back() == separator) return folder + name;
  return folder + separator + name;
}

std::optional<std::string> FirstOrdinaryFile(const std::string& folder, FileSystem& fs) {
  auto entries = fs.ReadDirectory(folder);
  if (!entries) return std::nullopt;
  for (const DirectoryEntry& entry : *entries) {
    if (!entry.isDirectory && !entry.hidden) return entry.name;
  }
  return std::string();
}

}  // namespace quillmere
