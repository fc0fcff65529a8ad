// The main window's pointer goes back to the default when the pointer moves over the window,
// except while a long command shows the busy pointer.
#pragma once

#include <QObject>

class QEvent;
class QWidget;

namespace quillmere {

// Whether the top-level window shows the busy pointer.
bool WindowPointerIsBusy(const QWidget& window);
// Gives the window the default pointer again unless it shows the busy pointer.
void ResetWindowPointer(QWidget& window);

// Resets the pointer of a watched widget's window whenever the pointer moves over that widget's
// own surface. One filter may watch any number of widgets; it never consumes an event.
class PointerResetFilter final : public QObject {
 public:
  explicit PointerResetFilter(QObject* parent = nullptr) : QObject(parent) {}

  // Installs the filter on the widget and lets the widget report moves with no button held.
  void Watch(QWidget& widget);

  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace quillmere
