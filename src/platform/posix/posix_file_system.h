#pragma once

#include "platform/platform.h"

namespace quillmere {

// Folders and files on a POSIX system: "/" separates, a leading "." hides, links are followed,
// and a folder lists in natural order.
class PosixFileSystem final : public FileSystem {
 public:
  char Separator() const override { return '/'; }
  std::optional<std::vector<DirectoryEntry>> ReadDirectory(const std::string& folder) override;
  bool IsDirectory(const std::string& path) override;
  bool HasModificationTime(const std::string& path) override;
  std::optional<FolderId> IdentifyFolder(const std::string& path) override;
};

}  // namespace quillmere
