#include "scan/qt_folder_picker.h"

#include <QDir>
#include <QFileDialog>

#include "core/qt_paths.h"

namespace quillmere {

std::string FolderPathResult(const QString& chosen) {
  if (chosen.isEmpty()) return {};
  // cleanPath drops a trailing separator but keeps the one of a root ("/", "D:/").
  return ProgramPath(QDir::cleanPath(chosen));
}

std::string QtFolderPicker::BrowseForFolderPath(const std::string& prompt) {
  QFileDialog dialog(owner_, QString::fromStdString(prompt));
  dialog.setObjectName(QStringLiteral("BrowseForFolder"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  dialog.setSupportedSchemes({QStringLiteral("file")});

  QString chosen;
  if (answerer_) {
    chosen = answerer_(dialog);
  } else if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
    chosen = dialog.selectedFiles().front();
  }
  return FolderPathResult(chosen);
}

}  // namespace quillmere
