// AddFiles: files picked in the system's open-file dialog, appended to the end of the file list.
#pragma once

#include <string>
#include <vector>

#include "core/ports.h"

namespace quillmere {

inline constexpr const char* kAddFilesTitle = "Add File(s) - Hold Ctrl to select multiple files";
inline constexpr const char* kPdfFilesFilter = "PDF Files (*.pdf)";
inline constexpr const char* kPdfFilesPattern = "*.pdf";
inline constexpr const char* kAllFilesFilter = "All Files (*.*)";
inline constexpr const char* kAllFilesPattern = "*.*";

// One entry of the dialog's file-type list: the text the user sees and the names it shows.
struct FileFilter {
  std::string description;
  std::string pattern;
  bool operator==(const FileFilter&) const = default;
};

// How the open-file dialog is set up; applied afresh before every showing.
struct OpenDialogSettings {
  std::string title;
  std::vector<FileFilter> filters;  // the first one is in force when the dialog opens
  bool multipleFiles = false;
};

// The set-up AddFiles shows the dialog with: its title, PDF files first then all files, and
// several files at once.
OpenDialogSettings AddFilesDialogSettings();

// The system's open-file dialog, modal to the main window.
class OpenFileDialog {
 public:
  virtual ~OpenFileDialog() = default;
  // Shows the dialog set up as `settings` say, with an empty file name and no initial folder
  // given. Returns the full paths of the picked files in the order the dialog lists them; empty
  // when the user cancelled or closed the dialog.
  virtual std::vector<std::string> PickFiles(const OpenDialogSettings& settings) = 0;
};

// The rows for the dialog's result in its own form: parts[0] alone is one picked file, kept
// unchanged; otherwise parts[0] is the folder (no trailing separator unless it is a root) and
// each further part a picked name, giving folder + separator + name with root joins reduced.
std::vector<std::string> ComposePickedRows(const std::vector<std::string>& parts, char separator);

// The rows for the picked files' full paths: several files of one folder are taken apart into
// that folder and their names and composed as above, so the rows read exactly as the dialog's
// own result composes them. Files that do not share one folder (a dialog that lets names from
// several folders be typed) each keep their own full path, so no row ever names another file.
std::vector<std::string> RowsForPickedFiles(const std::vector<std::string>& paths, char separator);

// AddFiles: shows the dialog and appends one row per picked file, in the dialog's order.
// Cancel changes nothing and shows nothing. No duplicate, existence or extension check.
void AddFiles(OpenFileDialog& dialog, FileRows& rows, char separator);

}  // namespace quillmere
