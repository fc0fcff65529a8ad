/*
 * Builds and runs the open dialog for adding files: each filter becomes a Qt name filter, the
 * first one starts selected, and the picked URLs come back as program paths, or no paths when the
 * dialog is cancelled.
 */
#include "filelist/qt_file_dialogs.h"

#include <QFileDialog>

#include "ui/qt_dialog_memory.h"
#include "ui/qt_paths.h"

namespace quillmere {

// The caption gets the pattern in parentheses unless it already ends with it, then the Qt pattern
// follows with *.* turned into *; "Text files" with "*.*" gives "Text files (*.*) (*)".
QString QtNameFilter(const FileFilter& filter) {
  const QString description = QString::fromStdString(filter.description);
  const QString pattern = QString::fromStdString(filter.pattern);
  QString caption = description;
  if (!caption.endsWith(QLatin1Char('(') + pattern + QLatin1Char(')'))) {
    caption += QLatin1String(" (") + pattern + QLatin1Char(')');
  }
  const QString qtPattern = pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern;
  return caption + QLatin1String(" (") + qtPattern + QLatin1Char(')');
}

std::vector<std::string> QtOpenFileDialog::PickFiles(const OpenDialogSettings& settings) {
  KeepQtDialogsFromRemembering();
  QFileDialog dialog(owner_, QString::fromStdString(settings.title));
  dialog.setObjectName(QStringLiteral("CommonDialog1"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(settings.multipleFiles ? QFileDialog::ExistingFiles
                                            : QFileDialog::ExistingFile);
  // Only files the program can open by their path: no remote locations of a native dialog.
  dialog.setSupportedSchemes({QStringLiteral("file")});
  dialog.setOption(QFileDialog::HideNameFilterDetails, true);
  QStringList filters;
  for (const FileFilter& filter : settings.filters) filters.append(QtNameFilter(filter));
  dialog.setNameFilters(filters);
  if (!filters.isEmpty()) dialog.selectNameFilter(filters.front());

  std::optional<QList<QUrl>> picked;
  // A set answerer answers in place of exec, and its nullopt counts as a cancel.
  if (answerer_) {
    picked = answerer_(dialog);
  } else if (dialog.exec() == QDialog::Accepted) {
    picked = dialog.selectedUrls();
  }
  std::vector<std::string> paths;
  if (!picked) return paths;
  for (const QUrl& url : *picked) paths.push_back(ProgramPath(url));
  return paths;
}

}  // namespace quillmere
