/*
 * Shows the system open-file dialog and turns its answer into rows: DialogFilter packs the filters
 * into the NUL-separated string the dialog reads, PickFiles fills the dialog's description and
 * hands it to GetOpenFileNameW or to an installed answerer, and ResultParts splits the
 * NUL-separated result so that ComposePickedRows can build the rows from its parts.
 */
#include "filelist/win32_open_file_dialog.h"

#include <cderr.h>

#include "platform/win32/wide_text.h"

namespace quillmere {

std::wstring DialogFilter(const std::vector<FileFilter>& filters) {
  std::wstring filter;
  for (const FileFilter& entry : filters) {
    filter += ToWide(entry.description);
    filter += L'\0';
    filter += ToWide(entry.pattern);
    filter += L'\0';
  }
  // This last NUL, after the last pattern's own NUL, makes the double NUL that ends the list; with
  // no filters the string is a lone NUL, which c_str's terminator doubles.
  filter += L'\0';
  return filter;
}

std::vector<std::string> ResultParts(const std::wstring& buffer) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // Stops at the first empty part, the double NUL; for example, a buffer of "C:\dir", NUL,
  // "a.pdf", NUL, "b.pdf", NUL, NUL gives three parts.
  while (start < buffer.size() && buffer[start] != L'\0') {
    std::size_t end = buffer.find(L'\0', start);
    if (end == std::wstring::npos) end = buffer.size();
    parts.push_back(ToUtf8(std::wstring_view(buffer).substr(start, end - start)));
    start = end + 1;
  }
  return parts;
}

std::vector<std::string> Win32OpenFileDialog::PickFiles(const OpenDialogSettings& settings) {
  std::wstring buffer(kResultCharacters, L'\0');
  const std::wstring filter = DialogFilter(settings.filters);
  const std::wstring title = ToWide(settings.title);
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = owner_;
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = buffer.data();
  dialog.nMaxFile = static_cast<DWORD>(buffer.size());
  dialog.lpstrTitle = title.c_str();
  // A single pick clears OFN_ALLOWMULTISELECT, so its result is one full path.
  dialog.Flags = settings.multipleFiles ? kFlags : (kFlags & ~DWORD{OFN_ALLOWMULTISELECT});
  DWORD error = 0;
  bool picked = false;
  if (answerer_) {
    picked = answerer_(dialog, error);
  } else {
    picked = GetOpenFileNameW(&dialog) != FALSE;
    if (!picked) error = CommDlgExtendedError();
  }
  if (!picked) {
    // A cancel leaves error at 0 and adds nothing without a word; only a result too long for the
    // buffer is reported.
    if (error == FNERR_BUFFERTOOSMALL) {
      messages_.ShowMessage(kTooManyFilesMessage, kStyleExclamation, kApplicationTitle);
    }
    return {};
  }
  return ComposePickedRows(ResultParts(buffer), '\\');
}

}  // namespace quillmere
