// Files the program reads from its own folder: the Samples, Video and Splash folders beside the
// executable.
#pragma once

#include <optional>
#include <string>

#include "core/platform.h"

namespace quillmere {

// `folder` followed by the separator and `name`; a folder that already ends in the separator (the
// root folder) does not get a second one.
std::string JoinPath(const std::string& folder, const std::string& name, char separator);

// The name of the first ordinary file (no folder, nothing hidden) that a directory search of
// `folder` returns: nullopt when the folder cannot be listed (missing, not a folder, unreadable),
// "" when it holds no ordinary file.
std::optional<std::string> FirstOrdinaryFile(const std::string& folder, FileSystem& fs);

}  // namespace quillmere
