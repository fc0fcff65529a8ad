// The UTF-8 / UTF-16 border of the Win32 backend, and the system's error texts.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/win32/wide_text.h"

namespace quillmere {
namespace {

// Each case holds one text in both encodings; `what` names the case in the message of a failed
// expectation.
struct TextCase {
  const char* what;
  std::wstring wide;
  std::string utf8;
};

TEST(Win32WideTextTest, ConvertsBothWaysWithoutLoss) {
  const TextCase cases[] = {
      {"empty", L"", ""},
      {"ASCII path", L"C:\\Docs\\a b.pdf", "C:\\Docs\\a b.pdf"},
      {"Latin", L"D\u00e9j\u00e0 vu \u00c4", "D\xc3\xa9j\xc3\xa0 vu \xc3\x84"},
      {"CJK", L"\u6771\u4eac.pdf", "\xe6\x9d\xb1\xe4\xba\xac.pdf"},
      {"outside the BMP", L"\xd83d\xde00", "\xf0\x9f\x98\x80"},
      {"lone high surrogate", L"a\xd800z", "a\xed\xa0\x80z"},
      {"lone low surrogate at the end", L"a\xdc01", "a\xed\xb0\x81"},
      {"reversed pair", L"\xdc00\xd800", "\xed\xb0\x80\xed\xa0\x80"},
  };
  // Each case is checked in both directions, so the lone and reversed surrogates, written as
  // three-byte sequences, must survive the round trip unchanged.
  for (const TextCase& c : cases) {
    EXPECT_EQ(ToUtf8(c.wide), c.utf8) << c.what;
    EXPECT_EQ(ToWide(c.utf8), c.wide) << c.what;
  }
}

TEST(Win32WideTextTest, BytesThatAreNoUtf8BecomeReplacementCharacters) {
  const struct {
    std::string utf8;
    std::wstring wide;
  } cases[] = {
      {"\xff\xfe", L"\xfffd\xfffd"},                      // never a lead byte
      {"a\xc3", L"a\xfffd"},                              // cut short at the end
      {"\xc3(", L"\xfffd("},                              // continuation missing
      {"\xc0\xaf", L"\xfffd\xfffd"},                      // overlong "/"
      {"\xf4\x90\x80\x80", L"\xfffd\xfffd\xfffd\xfffd"},  // beyond U+10FFFF
  };
  // Each rejected byte gets its own replacement character: the overlong pair gives two and the
  // four bytes past the limit give four.
  for (const auto& c : cases) EXPECT_EQ(ToWide(c.utf8), c.wide);
}

TEST(Win32WideTextTest, NamesWithANulAreRefused) {
  EXPECT_EQ(ToWideName("C:\\a.pdf"), std::wstring(L"C:\\a.pdf"));
  // The explicit length of 13 keeps the NUL and the ".exe" after it in the string. A conversion
  // that stopped at the NUL would give the shorter name, so the refusal shows the whole string was
  // checked.
  EXPECT_EQ(ToWideName(std::string("C:\\a.pdf\0.exe", 13)), std::nullopt);
}

TEST(Win32WideTextTest, SystemMessagesAreTheSystemsText) {
  // For these error numbers the text must be the system's own: longer than five characters, not
  // the "Error " fallback, ending in a period, with no line breaks.
  for (DWORD error : {ERROR_FILE_NOT_FOUND, ERROR_INVALID_PRINTER_NAME, ERROR_ACCESS_DENIED}) {
    const std::string message = SystemMessage(error);
    EXPECT_GT(message.size(), 5u) << error;
    EXPECT_EQ(message.find("Error "), std::string::npos) << message;
    EXPECT_EQ(message.back(), '.') << message;
    EXPECT_EQ(message.find_first_of("\r\n"), std::string::npos) << message;
  }
  // A number with no system text falls back to "Error " and the number in decimal.
  EXPECT_EQ(SystemMessage(0x2000FFFF), "Error 536936447.");
}

}  // namespace
}  // namespace quillmere
