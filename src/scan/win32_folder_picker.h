// BrowseForFolderPath as Windows shows it: the shell's folder-browse dialog.
#pragma once

#include <windows.h>
// windows.h first: the shell headers build on it.
#include <shlobj.h>

#include <functional>
#include <string>

#include "scan/add_folder.h"

namespace quillmere {

// SHBrowseForFolderW, modal to the main window, with the prompt above the folder tree: the whole
// shell namespace from the desktop down, only file-system folders can be confirmed
// (BIF_RETURNONLYFSDIRS), no initial folder, nothing remembered. The chosen item's path comes
// from SHGetPathFromIDListW (wide: every name comes back as it is), and the item list is released
// whether or not that worked. Tests may install an answerer that takes the user's place: it gets
// the dialog's description exactly as SHBrowseForFolderW would, and returns the path the chosen
// item converts to, or "" for cancel.
class Win32FolderPicker final : public FolderPicker {
 public:
  using Answerer = std::function<std::wstring(const BROWSEINFOW& dialog)>;

  void SetOwner(HWND owner) { owner_ = owner; }
  std::string BrowseForFolderPath(const std::string& prompt) override;
  void SetAnswerer(Answerer answerer) { answerer_ = std::move(answerer); }

 private:
  HWND owner_ = nullptr;
  Answerer answerer_;
};

}  // namespace quillmere
