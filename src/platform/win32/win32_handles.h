// Owners for the Win32 handles the backend opens, so every path out of a function closes them.
#pragma once

#include <windows.h>

#include <memory>

namespace quillmere {

struct HandleCloser {
  void operator()(HANDLE handle) const noexcept { CloseHandle(handle); }
};
// Holds a handle from CreateFileW, CreateProcessW and the like; never INVALID_HANDLE_VALUE.
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

// INVALID_HANDLE_VALUE (what CreateFileW returns on failure) becomes an empty owner.
inline UniqueHandle OwnHandle(HANDLE handle) {
  return UniqueHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

struct FindCloser {
  void operator()(HANDLE search) const noexcept { FindClose(search); }
};
// Holds a directory search from FindFirstFileW.
using UniqueSearch = std::unique_ptr<void, FindCloser>;

}  // namespace quillmere
