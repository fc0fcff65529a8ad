// BrowseForFolderPath as Qt shows it: the folder picker of QFileDialog, native where the platform
// has one.
#pragma once

#include <QString>
#include <functional>
#include <string>

#include "scan/add_folder.h"

class QFileDialog;
class QWidget;

namespace quillmere {

// A fresh dialog for every showing, modal to `owner`, with the prompt as its title; only real
// file-system folders can be chosen; no initial folder is given and nothing is remembered by the
// program. Tests may install an answerer that takes the user's place: it gets the dialog exactly
// as it would have been shown and returns the chosen folder as QFileDialog gives it, or "" for
// cancel; the dialog is then never shown.
class QtFolderPicker final : public FolderPicker {
 public:
  using Answerer = std::function<QString(QFileDialog& dialog)>;

  explicit QtFolderPicker(QWidget* owner) : owner_(owner) {}
  std::string BrowseForFolderPath(const std::string& prompt) override;
  void SetAnswerer(Answerer answerer) { answerer_ = std::move(answerer); }

 private:
  QWidget* owner_;
  Answerer answerer_;
};

// The chosen folder as BrowseForFolderPath returns it: native separators, no trailing separator
// except for a root ("/", "D:\"); "" stays "".
std::string FolderPathResult(const QString& chosen);

}  // namespace quillmere
