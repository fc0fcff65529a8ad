/*
 * Collapses the doubled separator that joining a name onto a root folder leaves, in one
 * left-to-right pass with no overlapping matches.
 */
#include "core/root_joins.h"

namespace quillmere {

std::string ReduceRootJoins(std::string path, char separator) {
  const std::string doubled = separator == '\\' ? std::string(":\\\\") : std::string(2, separator);
  const std::string single = doubled.substr(0, doubled.size() - 1);
  std::string result;
  result.reserve(path.size());
  std::size_t from = 0;
  for (std::size_t at = path.find(doubled); at != std::string::npos;
       at = path.find(doubled, from)) {
    result.append(path, from, at - from).append(single);
    from = at + doubled.size();
  }
  // With no match `from` stays 0, so the input comes back as it was, without a copy.
  if (from == 0) return path;
  result.append(path, from, std::string::npos);
  return result;
}

}  // namespace quillmere
