#include "platform/win32/win32_processes.h"

#include <windows.h>

#include "platform/win32/wide_text.h"
#include "platform/win32/win32_handles.h"

namespace quillmere {
namespace {

class Win32Process final : public RunningProcess {
 public:
  explicit Win32Process(UniqueHandle process) : process_(std::move(process)) {}

  ProcessStatus Poll() override {
    if (status_.ended) return status_;
    // The handle first, the code second: a process that ends between the two is still read
    // with its final code.
    const DWORD wait = WaitForSingleObject(process_.get(), 0);
    if (wait == WAIT_TIMEOUT) return status_;
    status_.ended = true;
    DWORD code = 0;
    // A failed query leaves the code at 0: the process has ended all the same.
    if (GetExitCodeProcess(process_.get(), &code)) {
      status_.exitCode = static_cast<std::int32_t>(code);
    }
    return status_;
  }

  // The reader here is another maker's program, started without pipes: its output is not
  // collected.
  std::string StandardOutput() override { return ""; }
  std::string StandardError() override { return ""; }

  // The handle is signalled once the process has ended.
  std::intptr_t EndNotice() override { return reinterpret_cast<std::intptr_t>(process_.get()); }

  // As a user closing its windows would: WM_CLOSE to each of its top-level windows, the hidden
  // ones included.
  void AskToClose() override {
    DWORD id = GetProcessId(process_.get());
    if (id == 0 || Poll().ended) return;
    EnumWindows(
        [](HWND window, LPARAM target) -> BOOL {
          DWORD owner = 0;
          GetWindowThreadProcessId(window, &owner);
          if (owner == static_cast<DWORD>(target)) PostMessageW(window, WM_CLOSE, 0, 0);
          return TRUE;
        },
        static_cast<LPARAM>(id));
  }

  // A program of another maker cannot be asked to end: it is ended at once.
  void Terminate() override {
    if (Poll().ended) return;
    TerminateProcess(process_.get(), 1);
    WaitForSingleObject(process_.get(), 5000);
    Poll();
  }

 private:
  UniqueHandle process_;
  ProcessStatus status_;
};

bool IsBlank(const std::wstring& text) {
  return text.find_first_not_of(L" \t") == std::wstring::npos;
}

// The rights the wait needs and no more: reading the exit code, waiting on the handle, and ending
// the process when the program closes.
UniqueHandle QueryHandle(HANDLE process) {
  HANDLE reduced = nullptr;
  const HANDLE self = GetCurrentProcess();
  if (DuplicateHandle(self, process, self, &reduced,
                      PROCESS_QUERY_INFORMATION | SYNCHRONIZE | PROCESS_TERMINATE, FALSE, 0)) {
    CloseHandle(process);
    return UniqueHandle(reduced);
  }
  return UniqueHandle(process);
}

}  // namespace

std::unique_ptr<RunningProcess> Win32ProcessLauncher::Start(const std::string& commandLine,
                                                            int windowStyle,
                                                            std::int32_t& errorNumber) {
  // CreateProcessW may write into the command line, so it gets a buffer of its own.
  std::optional<std::wstring> buffer = ToWideName(commandLine);
  if (!buffer) {
    errorNumber = ERROR_INVALID_NAME;
    return nullptr;
  }
  if (IsBlank(*buffer)) {  // names no program: fails as a missing program does
    errorNumber = ERROR_FILE_NOT_FOUND;
    return nullptr;
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = static_cast<WORD>(windowStyle);
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(nullptr, buffer->data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &started)) {
    errorNumber = static_cast<std::int32_t>(GetLastError());
    return nullptr;
  }
  UniqueHandle thread(started.hThread);
  return std::make_unique<Win32Process>(QueryHandle(started.hProcess));
}

std::string Win32ProcessLauncher::DescribeStartError(std::int32_t errorNumber) {
  return SystemMessage(static_cast<std::uint32_t>(errorNumber));
}

}  // namespace quillmere
