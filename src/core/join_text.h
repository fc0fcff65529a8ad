// Text put together from pieces.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace quillmere {

// The pieces one after the other. Written as appends, not as "literal" + std::string: GCC 12 at
// -O3 takes the prepend that the latter inlines for an overlapping copy (a false -Wrestrict).
inline std::string JoinText(std::initializer_list<std::string_view> pieces) {
  std::size_t size = 0;
  for (std::string_view piece : pieces) size += piece.size();
  std::string text;
  text.reserve(size);
  for (std::string_view piece : pieces) text += piece;
  return text;
}

}  // namespace quillmere
