/*
 * Keeps two copies of this program from running print runs at once and tells processes apart.
 * TryLockRuns opens a lock file with no sharing and returns a RunLock that owns the handle, so the
 * lock lasts exactly as long as that object. OwnIdentity records host name, process id and
 * creation time. ProcessRuns checks such a record later, and the creation time tells a live
 * process from a newer one that reuses the id.
 */
#include "platform/win32/win32_program_instances.h"

#include <shlobj.h>
#include <windows.h>

#include "core/ports.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_handles.h"

namespace quillmere {
namespace {

class FileLock final : public RunLock {
 public:
  explicit FileLock(UniqueHandle file) : file_(std::move(file)) {}

 private:
  UniqueHandle file_;  // closing it lets go of the lock
};

std::wstring RunLockPath() {
  wchar_t folder[MAX_PATH] = {};
  // CSIDL_FLAG_CREATE creates the local application data folder when it is missing. Without any
  // folder the path is "", and TryLockRuns throws.
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA | CSIDL_FLAG_CREATE, nullptr,
                              SHGFP_TYPE_CURRENT, folder))) {
    return L"";
  }
  std::wstring path = std::wstring(folder) + L"\\Orvendal";
  // The result is not checked: an existing folder fails harmlessly, and any other failure shows up
  // when CreateFileW opens the file.
  CreateDirectoryW(path.c_str(), nullptr);
  return path + L"\\Quillmere.run.lock";
}

}  // namespace

std::int64_t Win32ProgramInstances::OwnProcessId() { return GetCurrentProcessId(); }

namespace {

// The process's creation time in 100 ns units since 1601; 0 when it cannot be told.
std::int64_t CreationTime(HANDLE process) {
  FILETIME created{}, exited{}, kernel{}, user{};
  if (process == nullptr || !GetProcessTimes(process, &created, &exited, &kernel, &user)) return 0;
  return (static_cast<std::int64_t>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

}  // namespace

ProcessIdentity Win32ProgramInstances::OwnIdentity() {
  wchar_t host[MAX_COMPUTERNAME_LENGTH + 1] = {};
  DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
  // A failed query leaves an empty host name.
  if (!GetComputerNameW(host, &size)) size = 0;
  return {ToUtf8(std::wstring_view(host, size)), GetCurrentProcessId(),
          CreationTime(GetCurrentProcess())};
}

bool Win32ProgramInstances::ProcessRuns(std::int64_t processId, std::int64_t startTime) {
  if (processId <= 0) return false;
  const UniqueHandle process = OwnHandle(OpenProcess(
      PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, static_cast<DWORD>(processId)));
  // No handle (no such id, or no access) or a signalled one both mean the process does not run.
  if (!process || WaitForSingleObject(process.get(), 0) != WAIT_TIMEOUT) return false;
  // A start time of 0 skips the comparison. Otherwise an id the system has given to a newer
  // process fails here on its creation time.
  return startTime == 0 || CreationTime(process.get()) == startTime;
}

std::unique_ptr<RunLock> Win32ProgramInstances::TryLockRuns() {
  const std::wstring path = lockPath_.empty() ? RunLockPath() : lockPath_;
  if (path.empty()) {
    throw StepError(ERROR_PATH_NOT_FOUND, "There is no folder for the lock file.");
  }
  // OPEN_ALWAYS creates the file on first use, and share mode 0 is what makes it a lock.
  UniqueHandle file = OwnHandle(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    // Open elsewhere with no sharing: another copy holds it. Anything else (a folder that cannot
    // hold files) is told, never taken as a lock.
    const DWORD error = GetLastError();
    if (error == ERROR_SHARING_VIOLATION) return nullptr;
    throw StepError(static_cast<std::int32_t>(error),
                    "The lock file " + ToUtf8(path) + " cannot be used: " + SystemMessage(error));
  }
  return std::make_unique<FileLock>(std::move(file));
}

}  // namespace quillmere
