// Holds Wine's desktop open for a whole test run:
//   win32_desktop_keeper READY_FILE
// The first program of a session that uses windows (the spooler does) starts the desktop's own
// process, which inherits that program's output and keeps it open until the desktop has been
// unused for a while; CTest would wait for that output to close, seconds per test. Started by
// scripts/test-windows before the tests, detached, this program is the desktop's first user: it
// creates READY_FILE once the desktop is there and then waits until "wineserver -k" ends it.
#include <windows.h>
// windows.h first: the shell header builds on it.
#include <shellapi.h>

int main() {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (arguments == nullptr || count != 2) return 2;
  if (GetDesktopWindow() == nullptr) return 1;
  HANDLE ready = CreateFileW(arguments[1], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
  if (ready == INVALID_HANDLE_VALUE) return 3;
  CloseHandle(ready);
  Sleep(INFINITE);
  return 0;
}
