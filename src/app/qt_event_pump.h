#pragma once

#include <QElapsedTimer>

#include "core/ports.h"

namespace quillmere {

// Runs pending Qt events, at most once every few milliseconds, so a walk over a hundred thousand
// entries does not spend its time in the event loop while the window still repaints and takes
// clicks.
class QtEventPump final : public EventPump {
 public:
  QtEventPump();
  void Pump() override;
  // Sleeps in the event loop until an event comes, the notice (a process descriptor) turns
  // readable, or the timeout passes.
  bool AwaitEvents(std::intptr_t notice, std::chrono::milliseconds timeout) override;

 private:
  QElapsedTimer sinceLast_;
};

}  // namespace quillmere
