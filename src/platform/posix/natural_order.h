#pragma once

#include <string_view>

namespace quillmere {

// The order in which Linux file managers show a folder: letters compared without regard to case,
// runs of digits compared by their value (page2 before page10), remaining ties broken bytewise so
// the order is total and the same on every file system and every run.
bool NaturalLess(std::string_view a, std::string_view b);

}  // namespace quillmere
