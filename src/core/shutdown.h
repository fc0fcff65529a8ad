// When the program may end. Every way of closing it (the close box, Exit, a signal, the end of the
// desktop session) asks through RequestClose. Long work in progress (a print run, a folder scan)
// holds a Work token meanwhile; it sees the request, starts nothing further, puts back what it
// changed outside the program, and the program ends once the last token is gone.
#pragma once

#include <functional>

#include "core/ports.h"

namespace quillmere {

class Shutdown final : public StopSignal {
 public:
  // `endProgram` ends the program; it is called once, on the first moment it may end.
  explicit Shutdown(std::function<void()> endProgram) : endProgram_(std::move(endProgram)) {}
  Shutdown(const Shutdown&) = delete;
  Shutdown& operator=(const Shutdown&) = delete;

  // Marks long work as under way for its lifetime.
  class Work {
   public:
    explicit Work(Shutdown& owner) : owner_(&owner) { ++owner_->work_; }
    Work(Work&& other) noexcept : owner_(other.owner_) { other.owner_ = nullptr; }
    Work(const Work&) = delete;
    Work& operator=(const Work&) = delete;
    Work& operator=(Work&&) = delete;
    ~Work() {
      if (owner_ != nullptr) owner_->WorkEnded();
    }

   private:
    Shutdown* owner_;
  };

  [[nodiscard]] Work BeginWork() { return Work(*this); }

  // A close path asks to end the program. Asking again changes nothing: whatever the first
  // request set in motion (the default printer put back) runs to its end.
  void RequestClose() {
    closeRequested_ = true;
    EndIfIdle();
  }

  bool StopRequested() const override { return closeRequested_; }
  bool WorkInProgress() const { return work_ > 0; }
  bool Ended() const { return ended_; }

 private:
  void WorkEnded() {
    --work_;
    EndIfIdle();
  }
  void EndIfIdle() {
    if (!closeRequested_ || work_ > 0 || ended_) return;
    ended_ = true;
    if (endProgram_) endProgram_();
  }

  std::function<void()> endProgram_;
  int work_ = 0;
  bool closeRequested_ = false;
  bool ended_ = false;
};

}  // namespace quillmere
