/*
 * Checks that NaturalLess orders file names as a folder listing would, and that it behaves as the
 * strict order std::sort requires.
 */
#include "platform/posix/natural_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace quillmere {
namespace {

TEST(NaturalOrderTest, SortsAsAFileManagerShowsAFolder) {
  const std::vector<std::string> expected = {
      "a.pdf",
      "B.pdf",
      "b.pdf",
      "page1.pdf",
      "page2.pdf",
      "page02b.pdf",
      "Page10.pdf",
      "page010.pdf",
      "page10.pdf",
      "z",
      "\xc3\xa9t\xc3\xa9.pdf",
  };
  std::vector<std::string> shuffled = expected;
  std::mt19937 random(7);
  for (int round = 0; round < 20; ++round) {
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    // Exact equality after every shuffle shows that no two listed names compare equal, since sort
    // may put equal ones either way.
    std::sort(shuffled.begin(), shuffled.end(), NaturalLess);
    ASSERT_EQ(shuffled, expected);
  }
}

TEST(NaturalOrderTest, IsAStrictOrder) {
  for (const char* name : {"", "a", "10", "a01", "a1"}) EXPECT_FALSE(NaturalLess(name, name));
  // The two names have the same value but different digits, so exactly one of them must come
  // first.
  EXPECT_TRUE(NaturalLess("a1", "a01") != NaturalLess("a01", "a1"));
  EXPECT_TRUE(NaturalLess("", "a"));
}

}  // namespace
}  // namespace quillmere
