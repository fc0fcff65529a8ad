#include "platform/win32/win32_shell_folders.h"

#include <windows.h>
// windows.h first: the shell headers build on it.
#include <shlobj.h>

#include <memory>

#include "platform/win32/wide_text.h"

namespace quillmere {
namespace {

struct ItemListFreer {
  void operator()(ITEMIDLIST* list) const noexcept { CoTaskMemFree(list); }
};

// The longest path GetModuleFileNameW can give, in characters.
constexpr DWORD kLongestPath = 32768;

}  // namespace

std::string Win32SpecialFolders::GetSpecialFolderPath(std::int32_t folderId) {
  PIDLIST_ABSOLUTE raw = nullptr;
  const HRESULT result = SHGetSpecialFolderLocation(nullptr, folderId, &raw);
  std::unique_ptr<ITEMIDLIST, ItemListFreer> list(raw);  // released on every way out
  if (result != S_OK) return "";
  wchar_t path[MAX_PATH] = {};
  if (!SHGetPathFromIDListW(list.get(), path)) return "";
  return ToUtf8(path);
}

std::string ExecutableFolder() {
  std::wstring path(MAX_PATH, L'\0');
  while (true) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return "";
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    if (path.size() >= kLongestPath) return "";
    path.resize(path.size() * 2);  // cut short: try again with more room
  }
  const auto separator = path.rfind(L'\\');
  if (separator == std::wstring::npos) return "";
  return ToUtf8(std::wstring_view(path).substr(0, separator));
}

}  // namespace quillmere
