// Close requests from outside the window (signals on Linux) delivered through the event loop.
#pragma once

#include <QObject>

class QSocketNotifier;

namespace quillmere {

// Watches the platform's close requests and emits CloseRequested for each batch of them, from the
// event loop (also a nested one: a print run's pump, an open box). Nothing when the platform has
// no such requests.
class QtCloseSignals final : public QObject {
  Q_OBJECT

 public:
  explicit QtCloseSignals(QObject* parent = nullptr);

 signals:
  void CloseRequested();

 private:
  int pipe_ = -1;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace quillmere
