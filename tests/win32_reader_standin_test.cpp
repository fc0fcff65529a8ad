// The Windows reader stand-in of the tests: every way it cannot print ends with the program's own
// status for it (core/reader_status.h), and no job is sent. Its printing is proven end to end
// (tests/windows/e2e_print_run.py).
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "core/reader_status.h"
#include "platform/win32/wide_text.h"
#include "win32_temp_folder.h"

namespace quillmere {
namespace {

// The stand-in, built beside the tests: bin\..\test-reader\AcroRd32.exe.
std::wstring StandIn() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path);
  folder.resize(folder.rfind(L'\\'));
  return folder.substr(0, folder.rfind(L'\\')) + L"\\test-reader\\AcroRd32.exe";
}

int RunStandIn(const std::wstring& arguments) {
  std::wstring commandLine = L"\"" + StandIn() + L"\"" + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                      nullptr, nullptr, &startup, &started)) {
    return -1;
  }
  WaitForSingleObject(started.hProcess, INFINITE);
  DWORD status = 0;
  GetExitCodeProcess(started.hProcess, &status);
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  return static_cast<int>(status);
}

TEST(Win32ReaderStandInTest, EachFailureEndsWithItsOwnStatus) {
  test::TempFolder temp;
  const std::wstring folder = ToWide(temp.Str());
  test::MakeFile(temp.Str() + "\\notes.pdf", "plain text, not a document");
  test::MakeFile(temp.Str() + "\\late.pdf", std::string(1100, ' ') + "%PDF-1.4\n%%EOF\n");
  test::MakeFolder(temp.Str() + "\\folder.pdf");
  const struct {
    std::wstring arguments;
    ReaderStatus status;
  } cases[] = {
      {L"", ReaderStatus::kBadArguments},
      {L" /p /h", ReaderStatus::kBadArguments},
      {L" /h /p \"" + folder + L"\\notes.pdf\"", ReaderStatus::kBadArguments},
      {L" /p /h \"" + folder + L"\\missing.pdf\"", ReaderStatus::kUnreadableFile},
      {L" /p /h \"" + folder + L"\\folder.pdf\"", ReaderStatus::kUnreadableFile},
      {L" /p /h \"" + folder + L"\\notes.pdf\"", ReaderStatus::kNotPdf},
      {L" /p /h \"" + folder + L"\\late.pdf\"", ReaderStatus::kNotPdf},
  };
  for (const auto& example : cases) {
    EXPECT_EQ(RunStandIn(example.arguments), static_cast<int>(example.status))
        << ToUtf8(example.arguments);
  }
}

}  // namespace
}  // namespace quillmere
