// The system's open-file dialog for AddFiles, as Qt shows it (native where the platform has one).
#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "filelist/add_files.h"

class QFileDialog;
class QWidget;

namespace quillmere {

// Builds a fresh dialog for every showing, so nothing of an earlier use (file name, selection)
// carries over; no initial folder is given, so the dialog opens where Qt places it. Nothing of
// the dialog is kept on disk (KeepQtDialogsFromRemembering). The picked files come back as the
// dialog's URLs, which keep the bytes of names that are not valid UTF-8. Tests may install an
// answerer that takes the user's place: it gets the dialog exactly as it would have been shown,
// and returns the files picked (as QFileDialog::selectedUrls gives them) or nullopt for cancel;
// the dialog is then never shown.
class QtOpenFileDialog final : public OpenFileDialog {
 public:
  using Answerer = std::function<std::optional<QList<QUrl>>(QFileDialog& dialog)>;

  explicit QtOpenFileDialog(QWidget* owner) : owner_(owner) {}
  std::vector<std::string> PickFiles(const OpenDialogSettings& settings) override;
  void SetAnswerer(Answerer answerer) { answerer_ = std::move(answerer); }

 private:
  QWidget* owner_;
  Answerer answerer_;
};

// The name filter Qt is given for one entry of the file-type list. The dialog shows the entry's
// caption: the description as it stands when it already ends in its pattern in parentheses,
// otherwise the description with " (pattern)" added. Qt reads the names to show from a last
// group in parentheses, which the dialog hides (QFileDialog::HideNameFilterDetails): the pattern
// in Qt's terms, where "*.*" needs a dot, so the program's "*.*" (every name, with or without a
// dot) goes to Qt as "*".
QString QtNameFilter(const FileFilter& filter);

}  // namespace quillmere
