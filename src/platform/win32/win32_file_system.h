#pragma once

#include "core/platform.h"

namespace quillmere {

// Folders and files on Windows: "\" separates, the hidden and system attributes hide, and a folder
// lists in the order its directory search returns the entries. Paths are UTF-8 here and UTF-16
// toward the system. A folder given as a bare drive ("C:") means that drive's root, as "C:\"
// with its separator taken off by the walk does.
class Win32FileSystem final : public FileSystem {
 public:
  char Separator() const override { return '\\'; }
  // No Windows name holds "?": the system's narrow interface shows a character it cannot
  // represent that way.
  bool QuestionMarkIsPlaceholder() const override { return true; }
  std::optional<std::vector<DirectoryEntry>> ReadDirectory(const std::string& folder) override;
  bool IsDirectory(const std::string& path) override;
  bool HasModificationTime(const std::string& path) override;
  std::optional<FolderId> IdentifyFolder(const std::string& path) override;
};

}  // namespace quillmere
