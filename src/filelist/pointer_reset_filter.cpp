#include "filelist/pointer_reset_filter.h"

#include <QCursor>
#include <QEvent>
#include <QWidget>

namespace quillmere {

bool WindowPointerIsBusy(const QWidget& window) {
  return window.cursor().shape() == Qt::WaitCursor;
}

void ResetWindowPointer(QWidget& window) {
  // A window's default pointer is the arrow: a window that shows it already needs no change
  // events on every move.
  const Qt::CursorShape shape = window.cursor().shape();
  if (shape == Qt::WaitCursor || shape == Qt::ArrowCursor) return;
  window.unsetCursor();
}

void PointerResetFilter::Watch(QWidget& widget) {
  widget.setMouseTracking(true);
  widget.installEventFilter(this);
}

bool PointerResetFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove && watched->isWidgetType()) {
    ResetWindowPointer(*static_cast<QWidget*>(watched)->window());
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace quillmere
