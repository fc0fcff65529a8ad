/*
 * Shows modal QMessageBoxes and keeps a stack of open boxes, so CloseAll can dismiss them and
 * answer every later call at once.
 */
#include "app/qt_message_boxes.h"

#include <QMessageBox>

namespace quillmere {
namespace {

QString DisplayText(const std::string& text) {
  QString shown = QString::fromStdString(text);
  shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return shown;
}

// Only the bits under mask 0x70 pick the icon, and any unmatched value shows no icon.
QMessageBox::Icon IconFor(int style) {
  switch (style & 0x70) {
    case kStyleCritical:
      return QMessageBox::Critical;
    case kStyleExclamation:
      return QMessageBox::Warning;
    case kStyleQuestion:
      return QMessageBox::Question;
    case 64:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

}  // namespace

int QtMessageBoxes::ShowMessage(const std::string& text, int style, const std::string& title) {
  // Only the low three bits choose the buttons: Yes and No for a question, OK for any other value.
  const bool question = (style & 0x7) == kStyleYesNo;
  if (closing_) return question ? kAnswerNo : kAnswerOk;
  if (answerer_) return answerer_(text, style, title);
  QMessageBox box(IconFor(style), QString::fromStdString(title), DisplayText(text),
                  QMessageBox::NoButton, owner_);
  box.setObjectName("MessageBox");
  // Pushed while open so CloseAll can reach it; the QPointer turns null if the box is destroyed
  // first.
  open_.emplace_back(&box);
  int answer = kAnswerOk;
  if (question) {
    box.addButton(QMessageBox::Yes);
    box.addButton(QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    // Dismissal through CloseAll's done(No) also lands here as No.
    answer = box.exec() == QMessageBox::Yes ? kAnswerYes : kAnswerNo;
  } else {
    box.addButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
  }
  open_.pop_back();
  return answer;
}

void QtMessageBoxes::CloseAll() {
  closing_ = true;
  // Each box's exec() returns once its own nested loop is back in control.
  for (const QPointer<QMessageBox>& box : open_) {
    if (box) box->done(QMessageBox::No);
  }
}

}  // namespace quillmere
