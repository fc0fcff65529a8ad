#pragma once

#include "core/platform.h"

namespace quillmere {

// Folders and files on a POSIX system: "/" separates, a leading "." hides, links are followed,
// a folder lists in natural order, and a name is any bytes but "/" and NUL ("?" included).
class PosixFileSystem final : public FileSystem {
 public:
  char Separator() const override { return '/'; }
  bool QuestionMarkIsPlaceholder() const override { return false; }
  std::optional<std::vector<DirectoryEntry>> ReadDirectory(const std::string& folder) override;
  bool IsDirectory(const std::string& path) override;
  bool HasModificationTime(const std::string& path) override;
  std::optional<FolderId> IdentifyFolder(const std::string& path) override;
};

}  // namespace quillmere
