// Small interfaces through which the program's logic reaches the window and the clock. The Qt
// layer implements them for the running program; tests implement them with recording fakes.
#pragma once

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace quillmere {

// Lets pending window events run, so the single user-interface thread stays responsive during
// long work. Implementations may throttle; callers call it as often as they like.
class EventPump {
 public:
  virtual ~EventPump() = default;
  virtual void Pump() = 0;
  // Blocks until a window event comes (and runs it), `notice` is signalled, or `timeout` has
  // passed, whichever is first. `notice` is a process's end notice (RunningProcess::EndNotice) or
  // -1 for none. Returns false, having done nothing, where the pump cannot wait that way: the
  // caller then pumps and sleeps on its clock.
  virtual bool AwaitEvents(std::intptr_t /*notice*/, std::chrono::milliseconds /*timeout*/) {
    return false;
  }
};

// A pump that does nothing: for work that runs without a window.
class NoEventPump final : public EventPump {
 public:
  void Pump() override {}
};

// A monotonic time source. Now() never goes backwards and does not wrap at midnight.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::chrono::steady_clock::time_point Now() = 0;
  virtual void Sleep(std::chrono::milliseconds duration) = 0;
};

// The failure of one step of a guarded procedure: an error number and its description, as the
// error reports show them.
class StepError : public std::runtime_error {
 public:
  StepError(std::int32_t number, const std::string& description)
      : std::runtime_error(description), number_(number) {}
  std::int32_t Number() const { return number_; }

 private:
  std::int32_t number_;
};

// Tells long work (a folder walk) that the program is closing, so that it stops at its next step.
class StopSignal {
 public:
  virtual ~StopSignal() = default;
  virtual bool StopRequested() const = 0;
};

// Thrown by long work that stopped because the program is closing; whoever started the work
// ends quietly, since nobody is left to tell.
class WorkStopped final : public std::runtime_error {
 public:
  WorkStopped() : std::runtime_error("The program is closing.") {}
};

}  // namespace quillmere

namespace quillmere {

// Message-box styles and answers, as the program's messages are written with them.
inline constexpr int kStyleOkOnly = 0;
inline constexpr int kStyleYesNo = 4;
inline constexpr int kStyleCritical = 16;     // stop icon
inline constexpr int kStyleQuestion = 32;     // question-mark icon
inline constexpr int kStyleExclamation = 48;  // warning icon
inline constexpr int kAnswerOk = 1;
inline constexpr int kAnswerYes = 6;
inline constexpr int kAnswerNo = 7;

// The program's own title, carried by every message box that has no title of its own.
inline constexpr const char* kApplicationTitle = "Quillmere";

// Shows a modal message box and returns the answer (kAnswerOk, kAnswerYes, kAnswerNo). Texts
// come as the program composes them, CR and CR LF included; the box shows them as line breaks.
class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  virtual int ShowMessage(const std::string& text, int style, const std::string& title) = 0;
};

// The main window's mouse pointer: the busy pointer while a long command runs, else the default.
class WindowPointer {
 public:
  virtual ~WindowPointer() = default;
  virtual void SetBusyPointer() = 0;
  virtual void SetDefaultPointer() = 0;
};

// The rows of the file list as the commands see them: positions count from 1.
class FileRows {
 public:
  virtual ~FileRows() = default;
  virtual int RowCount() const = 0;
  // The row's text (the file's full path); throws StepError when the position does not exist.
  virtual std::string RowText(int position) const = 0;
  // Appends one row at the end and does nothing else.
  virtual void AppendFileRow(const std::string& path) = 0;
  // The row's identity: a number no other row of the list has had or will have while the program
  // runs. It stays with the row while rows are added, removed or reordered, so long work that
  // spans edits of the list can tell which row is which. Throws StepError like RowText.
  virtual std::uint64_t RowId(int position) const = 0;
};

}  // namespace quillmere
