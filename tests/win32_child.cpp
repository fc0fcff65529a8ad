// Child program for the Win32 process and reader tests:
//   win32_child [exit=N] [delay=MS] [other arguments ...]
// writes to the file that the environment variable QUILLMERE_CHILD_LOG names (when it is set) its
// command line exactly as the system handed it over, a line break, then "1 S" when its starter
// asked for the show command S (STARTF_USESHOWWINDOW) or "0 S" when not; then waits MS
// milliseconds and exits with N (0 when not given). Started under the reader's name, it stands in
// for the reader.
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/win32/wide_text.h"
#include "platform/win32/win32_handles.h"

namespace {

void WriteRecord(const wchar_t* logPath) {
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  GetStartupInfoW(&startup);
  const bool showGiven = (startup.dwFlags & STARTF_USESHOWWINDOW) != 0;
  const std::string record = quillmere::ToUtf8(GetCommandLineW()) + "\n" +
                             (showGiven ? "1 " : "0 ") + std::to_string(startup.wShowWindow);
  quillmere::UniqueHandle log = quillmere::OwnHandle(CreateFileW(
      logPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!log) std::exit(121);
  DWORD written = 0;
  if (!WriteFile(log.get(), record.data(), static_cast<DWORD>(record.size()), &written, nullptr)) {
    std::exit(122);
  }
}

}  // namespace

int main(int argc, char** argv) {
  wchar_t logPath[MAX_PATH * 4] = {};
  const DWORD length = GetEnvironmentVariableW(L"QUILLMERE_CHILD_LOG", logPath, MAX_PATH * 4);
  if (length > 0 && length < MAX_PATH * 4) WriteRecord(logPath);

  int exitCode = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "exit=", 5) == 0) exitCode = std::atoi(argv[i] + 5);
    if (std::strncmp(argv[i], "delay=", 6) == 0) Sleep(static_cast<DWORD>(std::atoi(argv[i] + 6)));
  }
  return exitCode;
}
