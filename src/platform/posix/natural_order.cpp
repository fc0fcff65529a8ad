/*
 * Sorts names the way a file manager does. Characters are compared pairwise, ASCII letters without
 * regard to case. Where both sides reach a digit, CompareNumbers compares the two whole digit runs
 * by value and moves both positions past them. Once one side runs out, the shorter remainder sorts
 * first; a full tie falls back to a bytewise comparison.
 */
#include "platform/posix/natural_order.h"

#include <cstddef>

namespace quillmere {
namespace {

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

unsigned char Fold(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c; }

// Compares the digit runs starting at a[i] and b[j] by value; advances i and j past them.
int CompareNumbers(std::string_view a, std::size_t& i, std::string_view b, std::size_t& j) {
  while (i < a.size() && a[i] == '0' && i + 1 < a.size() && IsDigit(a[i + 1])) ++i;
  while (j < b.size() && b[j] == '0' && j + 1 < b.size() && IsDigit(b[j + 1])) ++j;
  // Leading zeros are skipped but the last digit of a run is kept, so "000" reads as "0".
  std::size_t startA = i;
  std::size_t startB = j;
  while (i < a.size() && IsDigit(a[i])) ++i;
  while (j < b.size() && IsDigit(b[j])) ++j;
  std::size_t lengthA = i - startA;
  std::size_t lengthB = j - startB;
  // Without leading zeros a longer run is a larger number: "007" against "12" compares 7 with 12
  // and returns -1 on length 1 against 2.
  if (lengthA != lengthB) return lengthA < lengthB ? -1 : 1;
  int c = a.substr(startA, lengthA).compare(b.substr(startB, lengthB));
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

bool NaturalLess(std::string_view a, std::string_view b) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    auto ca = static_cast<unsigned char>(a[i]);
    auto cb = static_cast<unsigned char>(b[j]);
    if (IsDigit(ca) && IsDigit(cb)) {
      int c = CompareNumbers(a, i, b, j);
      if (c != 0) return c < 0;
      continue;
    }
    // Only A to Z are folded; every other byte compares by its unsigned value.
    if (Fold(ca) != Fold(cb)) return Fold(ca) < Fold(cb);
    ++i;
    ++j;
  }
  // At most one side has bytes left here, so "page" sorts before "page2".
  if ((a.size() - i) != (b.size() - j)) return (a.size() - i) < (b.size() - j);
  // Equal so far, yet different strings: "File" against "file", or "01" against "1", are ordered
  // bytewise.
  return a < b;
}

}  // namespace quillmere
