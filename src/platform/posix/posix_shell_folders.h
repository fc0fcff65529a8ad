#pragma once

#include "core/platform.h"

namespace quillmere {

inline constexpr std::int32_t kProgramFilesFolder = 38;

// Special folders on Linux. Only the Program Files folder has a meaning: the environment variable
// QUILLMERE_PROGRAM_FILES when set and not empty, else "programfiles" beside the executable.
class PosixSpecialFolders final : public SpecialFolders {
 public:
  std::string GetSpecialFolderPath(std::int32_t folderId) override;
};

// The folder that holds the running executable, without a trailing separator.
std::string ExecutableFolder();

}  // namespace quillmere
