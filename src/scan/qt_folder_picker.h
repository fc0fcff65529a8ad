// BrowseForFolderPath as Qt shows it: the folder picker of QFileDialog, native where the platform
// has one.
#pragma once

#include <QList>
#include <QUrl>
#include <functional>
#include <string>

#include "scan/add_folder.h"

class QFileDialog;
class QWidget;

namespace quillmere {

// A fresh dialog for every showing, modal to `owner`, with the prompt as its title; only real
// file-system folders can be chosen. It opens on its default view every time, the user's home
// folder, whatever was chosen before, and nothing of it is kept on disk
// (KeepQtDialogsFromRemembering). The chosen folder comes back as the dialog's URL, which keeps
// the bytes of names that are not valid UTF-8. Tests may install an answerer that takes the
// user's place: it gets the dialog exactly as it would have been shown and returns what
// QFileDialog::selectedUrls gives, the chosen folder, or nothing for cancel; the dialog is then
// never shown.
class QtFolderPicker final : public FolderPicker {
 public:
  using Answerer = std::function<QList<QUrl>(QFileDialog& dialog)>;

  explicit QtFolderPicker(QWidget* owner) : owner_(owner) {}
  std::string BrowseForFolderPath(const std::string& prompt) override;
  void SetAnswerer(Answerer answerer) { answerer_ = std::move(answerer); }

 private:
  QWidget* owner_;
  Answerer answerer_;
};

// The chosen folder as BrowseForFolderPath returns it: the program's path, no trailing separator
// except for the root "/"; nothing chosen gives "".
std::string FolderPathResult(const QList<QUrl>& chosen);

}  // namespace quillmere
