// The system's open-file dialog for AddFiles, as Qt shows it (native where the platform has one).
#pragma once

#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "filelist/add_files.h"

class QFileDialog;
class QWidget;

namespace quillmere {

// Builds a fresh dialog for every showing, so nothing of an earlier use (file name, selection)
// carries over; no initial folder is given, so the dialog opens where Qt places it. Tests may
// install an answerer that takes the user's place: it gets the dialog exactly as it would have
// been shown, and returns the files picked (full paths, as QFileDialog::selectedFiles gives
// them) or nullopt for cancel; the dialog is then never shown.
class QtOpenFileDialog final : public OpenFileDialog {
 public:
  using Answerer = std::function<std::optional<QStringList>(QFileDialog& dialog)>;

  explicit QtOpenFileDialog(QWidget* owner) : owner_(owner) {}
  std::vector<std::string> PickFiles(const OpenDialogSettings& settings) override;
  void SetAnswerer(Answerer answerer) { answerer_ = std::move(answerer); }

 private:
  QWidget* owner_;
  Answerer answerer_;
};

// The name filter Qt reads for one entry of the file-type list: the description as it stands
// when it already ends in its pattern in parentheses (Qt takes the patterns from there),
// otherwise the description with " (pattern)" added.
QString QtNameFilter(const FileFilter& filter);

}  // namespace quillmere
