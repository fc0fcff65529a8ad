#include "app/qt_event_pump.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <optional>

#include "core/platform.h"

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

bool QtEventPump::AwaitEvents(std::intptr_t notice, std::chrono::milliseconds timeout) {
  std::optional<QSocketNotifier> ended;
  if (notice != kNoNotice) ended.emplace(static_cast<qintptr>(notice), QSocketNotifier::Read);
  QTimer limit;
  limit.setSingleShot(true);
  limit.setTimerType(Qt::PreciseTimer);
  limit.start(timeout);
  // Returns once it has run at least one event: the timer's, the notifier's, or the user's.
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  sinceLast_.restart();
  return true;
}

}  // namespace quillmere
