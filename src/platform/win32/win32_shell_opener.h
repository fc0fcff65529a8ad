#pragma once

#include <windows.h>
// windows.h first: the shell header builds on it.
#include <shellapi.h>

#include <functional>

#include "core/shell_open.h"

namespace quillmere {

// Hands a target to the shell with ShellExecuteW as the program always has: no verb (the
// target's default action), the target in double quotes so a path with spaces stays one name,
// no parameters, the working folder "C:\", shown normally (SW_SHOW). The result is not examined.
class Win32ShellOpener final : public ShellOpener {
 public:
  // The shell call, ShellExecuteW's own signature; tests pass one that records its arguments.
  using ShellExecuteCall = std::function<HINSTANCE(HWND, const wchar_t*, const wchar_t*,
                                                   const wchar_t*, const wchar_t*, int)>;

  explicit Win32ShellOpener(ShellExecuteCall shellExecute = ::ShellExecuteW)
      : shellExecute_(std::move(shellExecute)) {}

  void OpenPath(const std::string& path) override;

 private:
  ShellExecuteCall shellExecute_;
};

}  // namespace quillmere
