#include "core/qt_center_form.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace quillmere {

void CenterForm(QWidget* window) {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (window == nullptr || screen == nullptr) return;
  const QRect area = screen->geometry();
  const QRect outer = window->frameGeometry();
  // An odd half pixel goes to the right and bottom, also for windows larger than the screen.
  const int left = area.x() + static_cast<int>(std::floor((area.width() - outer.width()) / 2.0));
  const int top = area.y() + static_cast<int>(std::floor((area.height() - outer.height()) / 2.0));
  window->move(left, top);
}

}  // namespace quillmere
