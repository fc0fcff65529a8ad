/*
 * Turns the open-file dialog's picked paths into file-list rows. AddFiles shows the dialog set up
 * by AddFilesDialogSettings and passes the picked full paths to RowsForPickedFiles. That function
 * splits picks from one folder into the folder and their names, and ComposePickedRows joins each
 * name back onto the folder, reducing root joins.
 */
#include "filelist/add_files.h"

#include "core/root_joins.h"

namespace quillmere {
namespace {

struct FolderAndName {
  std::string folder;
  std::string name;
};

// Takes a full path apart the way the dialog reports a folder: without a trailing separator,
// except for a root ("/", "D:\"), which keeps it.
FolderAndName SplitPath(const std::string& path, char separator) {
  const std::size_t last = path.rfind(separator);
  if (last == std::string::npos) return {"", path};
  std::string folder = path.substr(0, last);
  // Examples: "/x.pdf" gives an empty folder, which becomes "/"; "D:\x.pdf" gives "D:", which
  // becomes "D:\". Joining "D:\" + "\" + "x.pdf" later gives "D:\\x.pdf", which is reduced to
  // "D:\x.pdf".
  if (folder.empty() || folder.back() == ':') folder += separator;
  return {std::move(folder), path.substr(last + 1)};
}

}  // namespace

OpenDialogSettings AddFilesDialogSettings() {
  return {kAddFilesTitle,
          {{kPdfFilesFilter, kPdfFilesPattern}, {kAllFilesFilter, kAllFilesPattern}},
          true};
}

std::vector<std::string> ComposePickedRows(const std::vector<std::string>& parts, char separator) {
  if (parts.size() <= 1) return parts;
  std::vector<std::string> rows;
  rows.reserve(parts.size() - 1);
  for (std::size_t i = 1; i < parts.size(); ++i) {
    rows.push_back(ReduceRootJoins(parts[0] + separator + parts[i], separator));
  }
  return rows;
}

std::vector<std::string> RowsForPickedFiles(const std::vector<std::string>& paths, char separator) {
  if (paths.size() <= 1) return paths;
  // parts[0] is the first path's folder. The loop visits the first path too, adding its name. A
  // path in another folder, or one ending in the separator (empty name), returns all paths
  // unchanged.
  std::vector<std::string> parts{SplitPath(paths.front(), separator).folder};
  for (const std::string& path : paths) {
    FolderAndName split = SplitPath(path, separator);
    if (split.folder != parts.front() || split.name.empty()) return paths;
    parts.push_back(std::move(split.name));
  }
  return ComposePickedRows(parts, separator);
}

void AddFiles(OpenFileDialog& dialog, FileRows& rows, char separator) {
  const std::vector<std::string> picked = dialog.PickFiles(AddFilesDialogSettings());
  for (const std::string& row : RowsForPickedFiles(picked, separator)) rows.AppendFileRow(row);
}

}  // namespace quillmere
