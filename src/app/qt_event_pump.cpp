#include "app/qt_event_pump.h"

#include <QCoreApplication>

namespace quillmere {

namespace {
constexpr qint64 kPumpIntervalMs = 10;
}

QtEventPump::QtEventPump() { sinceLast_.start(); }

void QtEventPump::Pump() {
  if (sinceLast_.elapsed() < kPumpIntervalMs) return;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  sinceLast_.restart();
}

}  // namespace quillmere
