#pragma once

#include "core/platform.h"

namespace quillmere {

// Shell special folders by their identifier (38 is Program Files), through the shell's item
// identifier list. "" when the shell has no such folder or the folder is no file-system folder.
class Win32SpecialFolders final : public SpecialFolders {
 public:
  std::string GetSpecialFolderPath(std::int32_t folderId) override;
};

// The folder that holds the running executable, without a trailing separator.
std::string ExecutableFolder();

}  // namespace quillmere
