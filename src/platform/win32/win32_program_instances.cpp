#include "platform/win32/win32_program_instances.h"

#include <shlobj.h>
#include <windows.h>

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
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA | CSIDL_FLAG_CREATE, nullptr,
                              SHGFP_TYPE_CURRENT, folder))) {
    return L"";
  }
  std::wstring path = std::wstring(folder) + L"\\Orvendal";
  CreateDirectoryW(path.c_str(), nullptr);
  return path + L"\\Quillmere.run.lock";
}

}  // namespace

std::int64_t Win32ProgramInstances::OwnProcessId() { return GetCurrentProcessId(); }

std::unique_ptr<RunLock> Win32ProgramInstances::TryLockRuns() {
  const std::wstring path = lockPath_.empty() ? RunLockPath() : lockPath_;
  if (path.empty()) return std::make_unique<FileLock>(nullptr);  // nowhere to keep a lock
  UniqueHandle file = OwnHandle(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    // Open elsewhere with no sharing: another copy holds it. Anything else (a folder that cannot
    // hold files) leaves printing possible.
    if (GetLastError() == ERROR_SHARING_VIOLATION) return nullptr;
    return std::make_unique<FileLock>(nullptr);
  }
  return std::make_unique<FileLock>(std::move(file));
}

}  // namespace quillmere
