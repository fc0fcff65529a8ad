/*
 * Bridges the platform's close-request pipe into the Qt event loop through a read notifier that
 * emits CloseRequested.
 */
#include "app/qt_close_signals.h"

#include <QSocketNotifier>

#include "core/platform.h"

namespace quillmere {

QtCloseSignals::QtCloseSignals(QObject* parent) : QObject(parent), pipe_(WatchCloseSignals()) {
  if (pipe_ < 0) return;
  notifier_ = new QSocketNotifier(pipe_, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] {
    // Drained first, so the readable pipe does not wake the notifier again for the same batch.
    DrainCloseSignals();
    emit CloseRequested();
  });
}

}  // namespace quillmere
