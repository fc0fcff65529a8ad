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

QMessageBox::Icon IconFor(int style) {
  switch (style & 0x70) {
    case kStyleCritical:
      return QMessageBox::Critical;
    case kStyleExclamation:
      return QMessageBox::Warning;
    case 32:
      return QMessageBox::Question;
    case 64:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

}  // namespace

int QtMessageBoxes::ShowMessage(const std::string& text, int style, const std::string& title) {
  if (answerer_) return answerer_(text, style, title);
  QMessageBox box(IconFor(style), QString::fromStdString(title), DisplayText(text),
                  QMessageBox::NoButton, owner_);
  box.setObjectName("MessageBox");
  if ((style & 0x7) == kStyleYesNo) {
    box.addButton(QMessageBox::Yes);
    box.addButton(QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes ? kAnswerYes : kAnswerNo;
  }
  box.addButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  box.exec();
  return kAnswerOk;
}

}  // namespace quillmere
