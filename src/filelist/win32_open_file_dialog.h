// The system's open-file dialog for AddFiles (GetOpenFileNameW).
#pragma once

#include <windows.h>
// windows.h first: the common dialogs build on it.
#include <commdlg.h>

#include <functional>
#include <string>
#include <vector>

#include "core/ports.h"
#include "filelist/add_files.h"

namespace quillmere {

// The dialog as the program always showed it: modal to the main window, explorer style, long
// names, several files at once, the read-only box shown and ticked (never read), the file name
// empty and no initial folder given, room for 30000 characters of result. The result (a full
// path, or a folder and names separated by NULs) is composed into rows as AddFiles composes them.
// A pick whose names do not fit the room adds nothing and says so.
//
// Tests may install an answerer that takes the user's place: it gets the dialog's description
// exactly as GetOpenFileNameW would, and answers as GetOpenFileNameW and CommDlgExtendedError do:
// true with the result written into the dialog's buffer, or false with the error (0 for cancel).
class Win32OpenFileDialog final : public OpenFileDialog {
 public:
  using Answerer = std::function<bool(OPENFILENAMEW& dialog, DWORD& error)>;

  // Fixed values of the dialog.
  static constexpr DWORD kFlags = 0x280201;  // long names, explorer, several files, read-only
  static constexpr std::size_t kResultCharacters = 30000;

  explicit Win32OpenFileDialog(MessageBoxes& messages) : messages_(messages) {}
  void SetOwner(HWND owner) { owner_ = owner; }
  std::vector<std::string> PickFiles(const OpenDialogSettings& settings) override;
  void SetAnswerer(Answerer answerer) { answerer_ = std::move(answerer); }

 private:
  MessageBoxes& messages_;
  HWND owner_ = nullptr;
  Answerer answerer_;
};

// The filter string of the dialog: description NUL pattern NUL ... NUL.
std::wstring DialogFilter(const std::vector<FileFilter>& filters);

// The parts of the dialog's result: everything up to the double NUL, split at each NUL.
std::vector<std::string> ResultParts(const std::wstring& buffer);

inline constexpr const char* kTooManyFilesMessage =
    "The files picked have names too long to take in at once, so none was added. Please pick "
    "fewer files at a time.";

}  // namespace quillmere
