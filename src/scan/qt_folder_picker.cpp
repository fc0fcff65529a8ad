/*
 * Shows a Qt folder dialog, set up the same way on every call, and turns its answer into a program
 * path.
 */
#include "scan/qt_folder_picker.h"

#include <QDir>
#include <QFileDialog>

#include "ui/qt_dialog_memory.h"
#include "ui/qt_paths.h"

namespace quillmere {

std::string FolderPathResult(const QList<QUrl>& chosen) {
  // An empty list or an empty URL means the dialog was cancelled.
  if (chosen.isEmpty() || chosen.front().isEmpty()) return {};
  std::string path = ProgramPath(chosen.front());
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string QtFolderPicker::BrowseForFolderPath(const std::string& prompt) {
  KeepQtDialogsFromRemembering();
  QFileDialog dialog(owner_, QString::fromStdString(prompt));
  dialog.setObjectName(QStringLiteral("BrowseForFolder"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  dialog.setSupportedSchemes({QStringLiteral("file")});
  // Qt would open where the last dialog of this run was left.
  dialog.setDirectory(QDir::homePath());

  QList<QUrl> chosen;
  // The answerer gets the fully configured dialog, and exec is never called.
  if (answerer_) {
    chosen = answerer_(dialog);
  } else if (dialog.exec() == QDialog::Accepted) {
    chosen = dialog.selectedUrls();
  }
  return FolderPathResult(chosen);
}

}  // namespace quillmere
