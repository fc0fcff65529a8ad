#include "platform/win32/win32_shell_opener.h"

#include "platform/win32/wide_text.h"

namespace quillmere {

void Win32ShellOpener::OpenPath(const std::string& path) {
  const std::optional<std::wstring> name = ToWideName(path);
  if (!name) return;  // a name the shell would cut short at its NUL names something else
  const std::wstring quoted = L"\"" + *name + L"\"";
  shellExecute_(nullptr, nullptr, quoted.c_str(), nullptr, L"C:\\", SW_SHOW);
}

}  // namespace quillmere
