#pragma once

#include <string_view>

namespace quillmere {

// The directory search's wildcard match on one entry name: "*" any run of characters (also none),
// "?" exactly one character, letters without regard to case; "*.*" matches every name, with or
// without a dot.
bool WildcardMatch(std::string_view pattern, std::string_view name);

}  // namespace quillmere
