/*
 * Fills in the shell's folder-browse description and converts the chosen item to a UTF-8 path.
 */
#include "scan/win32_folder_picker.h"

#include <memory>

#include "platform/win32/wide_text.h"

namespace quillmere {
namespace {

struct ItemListFreer {
  void operator()(ITEMIDLIST* list) const noexcept { CoTaskMemFree(list); }
};

}  // namespace

std::string Win32FolderPicker::BrowseForFolderPath(const std::string& prompt) {
  // The prompt stays alive as long as the dialog is open.
  const std::wstring title = ToWide(prompt);
  BROWSEINFOW dialog{};
  dialog.hwndOwner = owner_;
  dialog.lpszTitle = title.c_str();
  dialog.ulFlags = BIF_RETURNONLYFSDIRS;
  if (answerer_) return ToUtf8(answerer_(dialog));

  // The smart pointer frees the item list with CoTaskMemFree on every return below.
  const std::unique_ptr<ITEMIDLIST, ItemListFreer> chosen(SHBrowseForFolderW(&dialog));
  if (!chosen) return "";
  wchar_t path[MAX_PATH] = {};
  // If no file-system path can be obtained, the result is the same as a cancel.
  if (!SHGetPathFromIDListW(chosen.get(), path)) return "";
  return ToUtf8(path);
}

}  // namespace quillmere
