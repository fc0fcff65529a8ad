/*
 * Checks SplitCommandLine against a table of lines and QuoteArgument's output for plain paths,
 * then checks that quoting and then splitting gives each argument back, first for chosen awkward
 * strings and then for random bytes.
 */
#include "core/command_line.h"

#include <gtest/gtest.h>

#include <random>

namespace quillmere {
namespace {

using Args = std::vector<std::string>;

TEST(CommandLineTest, SplitsByTheQuotedArgumentRules) {
  // Traced from the table: backslashes stay literal unless a quote follows them. Before a quote,
  // each pair gives one backslash and an odd one makes the quote literal, so a\\\"b gives a\"b. A
  // doubled quote inside quotes gives one quote. An empty line gives no arguments, but a quoted
  // empty string gives one empty argument.
  const std::pair<const char*, Args> cases[] = {
      {R"("C:\Program Files\Adobe\Reader\AcroRd32.exe" /p /h "D:\Docs\a.pdf")",
       {R"(C:\Program Files\Adobe\Reader\AcroRd32.exe)", "/p", "/h", R"(D:\Docs\a.pdf)"}},
      {"  a\tb  ", {"a", "b"}},
      {R"(a"b c"d)", {"ab cd"}},
      {R"("a\"b")", {"a\"b"}},
      {R"("a\\")", {"a\\"}},
      {R"(a\\\"b)", {"a\\\"b"}},
      {R"(a\b)", {"a\\b"}},
      {R"("a""b")", {"a\"b"}},
      {R"("")", {""}},
      {"", {}},
  };
  for (const auto& [line, expected] : cases) {
    EXPECT_EQ(SplitCommandLine(line), expected) << line;
  }
}

TEST(CommandLineTest, QuotesAnOrdinaryPathPlainly) {
  EXPECT_EQ(QuoteArgument("/home/ann/My Docs/a.pdf"), "\"/home/ann/My Docs/a.pdf\"");
  EXPECT_EQ(QuoteArgument(R"(D:\Docs\a.pdf)"), R"("D:\Docs\a.pdf")");
  EXPECT_EQ(QuoteArgument(""), "\"\"");
}

TEST(CommandLineTest, QuotesAwkwardArgumentsSoTheyComeBackExactly) {
  const std::string awkward[] = {
      "ends in backslash\\",    "has \"quotes\"", "\\\"", "new\nline", "$HOME `id`", "-rf",
      "\xff\xfe invalid utf-8", "tab\there",
  };
  for (const std::string& argument : awkward) {
    EXPECT_EQ(SplitCommandLine(QuoteArgument(argument)), Args{argument}) << argument;
  }
}

TEST(CommandLineTest, QuoteThenSplitRoundTripsRandomBytes) {
  // The fixed seed makes every round the same on each run, so a failure can be repeated.
  std::mt19937 random(20131107);
  // Quotes, backslashes and blanks are over-represented: they are where the rules bite.
  const std::string interesting = "\"\\ \t\"\\ab";
  for (int round = 0; round < 5000; ++round) {
    // One to four arguments, each of 0 to 11 bytes, so empty arguments are tried too.
    Args arguments(1 + random() % 4);
    std::string line;
    for (std::string& argument : arguments) {
      std::size_t length = random() % 12;
      for (std::size_t i = 0; i < length; ++i) {
        if (random() % 2 == 0) {
          argument.push_back(interesting[random() % interesting.size()]);
        } else {
          argument.push_back(static_cast<char>(1 + random() % 255));  // any byte but NUL
        }
      }
      if (!line.empty()) line.push_back(' ');
      line += QuoteArgument(argument);
    }
    ASSERT_EQ(SplitCommandLine(line), arguments) << line;
  }
}

}  // namespace
}  // namespace quillmere
