// What the shell is handed for a path. The shell itself is not called: opening a
// folder would leave a file manager running.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/wide_text.h"
#include "platform/win32/win32_shell_opener.h"

namespace quillmere {
namespace {

// Owner, verb and parameters are recorded only as present or null; file, directory and show are
// kept in full.
struct ShellCall {
  bool owner = false;
  bool verb = false;
  std::wstring file;
  bool parameters = false;
  std::wstring directory;
  int show = -1;
  bool operator==(const ShellCall&) const = default;
};

class Win32ShellOpenerTest : public ::testing::Test {
 protected:
  // The injected function stands in for the shell call: it records its arguments and returns a
  // fixed handle.
  Win32ShellOpener opener{[this](HWND owner, const wchar_t* verb, const wchar_t* file,
                                 const wchar_t* parameters, const wchar_t* directory, int show) {
    calls.push_back(
        {owner != nullptr, verb != nullptr, file, parameters != nullptr, directory, show});
    return reinterpret_cast<HINSTANCE>(33);
  }};
  std::vector<ShellCall> calls;
};

// Each path goes out in double quotes, trailing backslash included, with a null verb (the default
// action), no parameters, no owner, the drive root as directory and SW_SHOW.
TEST_F(Win32ShellOpenerTest, HandsTheTargetInDoubleQuotesWithTheDefaultAction) {
  opener.OpenPath("C:\\Program Files\\Quillmere\\Samples\\");
  opener.OpenPath("C:\\Program Files\\Quillmere\\Video\\\xe6\x9d\xb1 demo.avi");
  opener.OpenPath("C:\\Program Files\\Quillmere\\faq.html");
  const std::vector<ShellCall> expected = {
      {false, false, L"\"C:\\Program Files\\Quillmere\\Samples\\\"", false, L"C:\\", SW_SHOW},
      {false, false, L"\"C:\\Program Files\\Quillmere\\Video\\\u6771 demo.avi\"", false, L"C:\\",
       SW_SHOW},
      {false, false, L"\"C:\\Program Files\\Quillmere\\faq.html\"", false, L"C:\\", SW_SHOW},
  };
  EXPECT_EQ(calls, expected);
}

TEST_F(Win32ShellOpenerTest, ATargetWithANulIsNotHandedOn) {
  // The length 18 keeps the embedded NUL and the ".exe" after it; such a path never reaches the
  // shell function, so nothing is recorded.
  opener.OpenPath(std::string("C:\\Docs\\a.pdf\0.exe", 18));
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace quillmere
