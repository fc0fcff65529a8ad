#pragma once

#include <QPointer>
#include <functional>
#include <string>
#include <vector>

#include "core/ports.h"

class QMessageBox;
class QWidget;

namespace quillmere {

// Message boxes as Qt shows them: the program's CR / CR LF become line breaks for display only.
// Tests may install an answerer that takes the place of the box (it sees exactly what the box
// would have shown), so a test never blocks on a modal box.
class QtMessageBoxes final : public MessageBoxes {
 public:
  using Answerer = std::function<int(const std::string& text, int style, const std::string& title)>;

  explicit QtMessageBoxes(QWidget* owner) : owner_(owner) {}
  int ShowMessage(const std::string& text, int style, const std::string& title) override;
  void SetAnswerer(Answerer answerer) { answerer_ = std::move(answerer); }

  // The program is closing: the boxes open now are closed as if dismissed, and from now on no box
  // is shown; each call answers at once as a dismissal would (OK, or No to a question).
  void CloseAll();

 private:
  QWidget* owner_;
  Answerer answerer_;
  bool closing_ = false;
  std::vector<QPointer<QMessageBox>> open_;  // innermost last
};

}  // namespace quillmere
