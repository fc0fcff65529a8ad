/*
 * Answers file-system questions with POSIX calls. Links are followed everywhere, and a folder's
 * listing comes back sorted with NaturalLess. IdentifyFolder gives a folder a (device, inode)
 * pair, so two paths to one folder match.
 */
#include "platform/posix/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

#include "platform/posix/natural_order.h"

namespace quillmere {
namespace {

struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};

}  // namespace

std::optional<std::vector<DirectoryEntry>> PosixFileSystem::ReadDirectory(
    const std::string& folder) {
  // An empty folder path means the root. A folder that cannot be opened yields nullopt, not an
  // empty list.
  std::unique_ptr<DIR, DirCloser> dir(opendir(folder.empty() ? "/" : folder.c_str()));
  if (!dir) return std::nullopt;
  const int dirFd = dirfd(dir.get());
  std::vector<DirectoryEntry> entries;
  while (dirent* raw = readdir(dir.get())) {
    std::string name = raw->d_name;
    if (name == "." || name == "..") continue;
    DirectoryEntry entry;
    // A leading dot hides the entry.
    entry.hidden = name.front() == '.';
    if (raw->d_type == DT_DIR || raw->d_type == DT_REG) {
      entry.isDirectory = raw->d_type == DT_DIR;
    } else {
      // Links and file systems that do not report the type: ask, following links, as the
      // attribute query does (a link to a folder counts as a folder).
      struct stat info {};
      // A failed fstatat, as for a dangling link, counts as not a folder.
      entry.isDirectory = fstatat(dirFd, raw->d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
    }
    entry.name = std::move(name);
    entries.push_back(std::move(entry));
  }
  // The order does not depend on the order readdir returns.
  std::sort(entries.begin(), entries.end(), [](const DirectoryEntry& a, const DirectoryEntry& b) {
    return NaturalLess(a.name, b.name);
  });
  return entries;
}

bool PosixFileSystem::IsDirectory(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool PosixFileSystem::HasModificationTime(const std::string& path) {
  struct stat info {};
  // True whenever the path resolves to anything stat can describe; an empty path is false.
  return !path.empty() && stat(path.c_str(), &info) == 0;
}

std::optional<FolderId> PosixFileSystem::IdentifyFolder(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return std::nullopt;
  // Only folders get an identity; files and missing paths give nullopt.
  return FolderId{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

}  // namespace quillmere
