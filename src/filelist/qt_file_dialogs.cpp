#include "filelist/qt_file_dialogs.h"

#include <QDir>
#include <QFileDialog>

#include "core/qt_paths.h"

namespace quillmere {

QString QtNameFilter(const FileFilter& filter) {
  const QString description = QString::fromStdString(filter.description);
  const QString pattern = QString::fromStdString(filter.pattern);
  if (description.endsWith(QLatin1Char('(') + pattern + QLatin1Char(')'))) return description;
  return description + QLatin1String(" (") + pattern + QLatin1Char(')');
}

std::vector<std::string> QtOpenFileDialog::PickFiles(const OpenDialogSettings& settings) {
  QFileDialog dialog(owner_, QString::fromStdString(settings.title));
  dialog.setObjectName(QStringLiteral("CommonDialog1"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(settings.multipleFiles ? QFileDialog::ExistingFiles
                                            : QFileDialog::ExistingFile);
  // Only files the program can open by their path: no remote locations of a native dialog.
  dialog.setSupportedSchemes({QStringLiteral("file")});
  QStringList filters;
  for (const FileFilter& filter : settings.filters) filters.append(QtNameFilter(filter));
  dialog.setNameFilters(filters);
  if (!filters.isEmpty()) dialog.selectNameFilter(filters.front());

  std::optional<QStringList> picked;
  if (answerer_) {
    picked = answerer_(dialog);
  } else if (dialog.exec() == QDialog::Accepted) {
    picked = dialog.selectedFiles();
  }
  std::vector<std::string> paths;
  if (!picked) return paths;
  for (const QString& path : *picked) paths.push_back(ProgramPath(path));
  return paths;
}

}  // namespace quillmere
