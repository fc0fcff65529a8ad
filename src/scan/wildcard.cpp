/*
 * Matches names against "*" and "?" wildcards without backtracking through more than one star.
 */
#include "scan/wildcard.h"

#include <cstddef>

namespace quillmere {
namespace {

unsigned char Fold(char c) {
  auto u = static_cast<unsigned char>(c);
  // Only ASCII letters are folded; every other byte must match exactly.
  return (u >= 'A' && u <= 'Z') ? u - 'A' + 'a' : u;
}

}  // namespace

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  if (pattern == "*.*") return true;
  // Greedy match with one backtrack point: linear in practice, never exponential.
  std::size_t p = 0;
  std::size_t n = 0;
  std::size_t starP = std::string_view::npos;
  std::size_t starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || Fold(pattern[p]) == Fold(name[n]))) {
      ++p;
      ++n;
    } else if (starP != std::string_view::npos) {
      // On a mismatch, the last star takes one more name character and matching resumes just after
      // it. For example, "*.pdf" against "a.b.pdf" first fails at "b", then succeeds from the
      // second dot.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace quillmere
