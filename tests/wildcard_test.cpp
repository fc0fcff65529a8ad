/*
 * Checks WildcardMatch against a table of pattern and name pairs. The table shows that letters
 * compare regardless of case, that "*.*" also matches names with no dot, that "?" takes exactly
 * one character, and that non-UTF-8 bytes match. A separate case checks that many stars on a long
 * name fail quickly.
 */
#include "scan/wildcard.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

struct MatchCase {
  const char* pattern;
  const char* name;
  bool matches;
};

TEST(WildcardMatchTest, MatchesLikeTheDirectorySearch) {
  const MatchCase cases[] = {
      {"*.pdf", "report.pdf", true},
      {"*.pdf", "REPORT.PDF", true},
      {"*.pdf", "report.pdf.bak", false},
      {"*.pdf", "report.pd", false},
      {"*.pdf", ".pdf", true},
      {"*.pdf", "a b \"c\".pdf", true},
      {"*.*", "README", true},
      {"*.*", "archive.tar.gz", true},
      {"*.*", ".hidden", true},
      {"*.exe", "AcroRd32.exe", true},
      {"*.exe", "AcroRd32.exe.old", false},
      {"a?c", "abc", true},
      {"a?c", "ac", false},
      {"*", "", true},
      {"*a*b*", "xxaxxbxx", true},
      {"*a*b*", "xxbxxaxx", false},
      {"*.pdf", "\xff\xfe.pdf", true},
  };
  for (const MatchCase& c : cases) {
    // The failing pattern and name are streamed into the message, so a failure shows which row
    // broke.
    EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.matches) << c.pattern << " vs " << c.name;
  }
}

TEST(WildcardMatchTest, ManyStarsOnLongNamesStayFast) {
  std::string name(5000, 'a');
  EXPECT_FALSE(WildcardMatch("*a*a*a*a*a*a*a*b", name));
}

}  // namespace
}  // namespace quillmere
