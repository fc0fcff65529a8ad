#include "ui/qt_center_form.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QScreen>
#include <QWidget>

#include "core/center_form.h"

namespace quillmere {
namespace {

bool HasDecorations(const QWidget& window) {
  return window.frameGeometry().size() != window.geometry().size();
}

ScreenArea AreaOf(const QRect& rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }

void PlaceCentred(QWidget& window) {
  // The screen the window is on; a window not yet shown is on the primary screen.
  QScreen* screen = window.screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect client = window.geometry();
  const QRect outer = window.frameGeometry();
  const FrameMargins frame{client.left() - outer.left(), client.top() - outer.top(),
                           outer.right() - client.right(), outer.bottom() - client.bottom()};
  const ClientBounds bounds =
      FittedClientBounds(AreaOf(screen->geometry()), AreaOf(screen->availableGeometry()),
                         client.width(), client.height(), frame);
  // A smaller size reaches the window as a resize, and the window lays its controls out anew.
  window.setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
}

constexpr const char* kWatcherName = "CenterFormDecorationWatcher";

// Centres the window again the first time it shows decorations, then goes away.
class DecorationWatcher final : public QObject {
 public:
  explicit DecorationWatcher(QWidget& window) : QObject(&window), window_(window) {
    setObjectName(kWatcherName);
    window.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    const bool mayHaveChanged = type == QEvent::Show || type == QEvent::Move ||
                                type == QEvent::Resize || type == QEvent::WindowActivate;
    if (watched == &window_ && mayHaveChanged && HasDecorations(window_)) {
      window_.removeEventFilter(this);
      deleteLater();
      PlaceCentred(window_);
    }
    return false;
  }

 private:
  QWidget& window_;
};

}  // namespace

void CenterForm(QWidget* window) {
  if (window == nullptr) return;
  PlaceCentred(*window);
  if (!HasDecorations(*window) &&
      window->findChild<QObject*>(kWatcherName, Qt::FindDirectChildrenOnly) == nullptr) {
    new DecorationWatcher(*window);
  }
}

}  // namespace quillmere
