// Recording fakes for the ports the program's logic talks through.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/platform.h"
#include "core/ports.h"
#include "core/shell_open.h"

namespace quillmere {

class CountingPump final : public EventPump {
 public:
  void Pump() override {
    ++count;
    if (whilePumping) whilePumping();
  }
  int count = 0;
  std::function<void()> whilePumping;  // what the user does while events are handled
};

// A clock that only moves when slept on.
class FakeClock final : public Clock {
 public:
  std::chrono::steady_clock::time_point Now() override { return now; }
  void Sleep(std::chrono::milliseconds duration) override {
    sleeps.push_back(duration);
    now += duration;
  }
  std::chrono::steady_clock::time_point now{std::chrono::hours(23) + std::chrono::minutes(59)};
  std::vector<std::chrono::milliseconds> sleeps;
};

// A process that goes through its script, one status per poll, the last one for good; ended with
// exit code 143 once terminated.
class ScriptedProcess final : public RunningProcess {
 public:
  ScriptedProcess(std::deque<ProcessStatus> script, std::string out, std::string err,
                  int& terminations)
      : script_(std::move(script)),
        out_(std::move(out)),
        err_(std::move(err)),
        terminations_(terminations) {}
  ProcessStatus Poll() override {
    ProcessStatus next = script_.front();
    if (script_.size() > 1) script_.pop_front();
    return next;
  }
  std::string StandardOutput() override { return out_; }
  std::string StandardError() override { return err_; }
  void Terminate() override {
    ++terminations_;
    script_ = {{true, 143}};
  }

 private:
  std::deque<ProcessStatus> script_;
  std::string out_;
  std::string err_;
  int& terminations_;
};

class ScriptedLauncher final : public ProcessLauncher {
 public:
  std::unique_ptr<RunningProcess> Start(const std::string& commandLine, int windowStyle,
                                        std::int32_t& errorNumber) override {
    commandLines.push_back(commandLine);
    styles.push_back(windowStyle);
    if (startError != 0) {
      errorNumber = startError;
      return nullptr;
    }
    return std::make_unique<ScriptedProcess>(script, standardOutput, standardError, terminations);
  }
  std::string DescribeStartError(std::int32_t errorNumber) override {
    return "system text " + std::to_string(errorNumber);
  }
  std::vector<std::string> commandLines;
  std::vector<int> styles;
  std::int32_t startError = 0;
  std::deque<ProcessStatus> script{{true, 0}};
  std::string standardOutput;  // what every process writes
  std::string standardError;
  int terminations = 0;
};

struct ShownMessage {
  std::string text;
  int style;
  std::string title;
  bool operator==(const ShownMessage&) const = default;
};

// Records every message box and answers with `answer`.
class RecordingMessages final : public MessageBoxes {
 public:
  int ShowMessage(const std::string& text, int style, const std::string& title) override {
    shown.push_back({text, style, title});
    return answer;
  }
  std::vector<ShownMessage> shown;
  int answer = kAnswerOk;
};

// The file list's rows in a vector, as the commands see them. ids[i] is the identity of rows[i];
// rows put into `rows` directly get theirs when first asked. Remove and Move keep both in step.
class VectorRows final : public FileRows {
 public:
  int RowCount() const override { return static_cast<int>(rows.size()); }
  std::string RowText(int position) const override {
    if (position < 1 || position > RowCount()) throw StepError(35600, "Index out of bounds");
    return rows[position - 1];
  }
  void AppendFileRow(const std::string& path) override { rows.push_back(path); }
  std::uint64_t RowId(int position) const override {
    RowText(position);
    while (ids.size() < rows.size()) ids.push_back(nextId++);
    return ids[static_cast<std::size_t>(position - 1)];
  }
  void Remove(int position) {
    RowId(position);
    rows.erase(rows.begin() + position - 1);
    ids.erase(ids.begin() + position - 1);
  }
  // Takes the row at `from` out and puts it in at `to` (positions from 1, `to` in the list after
  // the removal).
  void Move(int from, int to) {
    RowId(from);
    std::string text = rows[static_cast<std::size_t>(from - 1)];
    const std::uint64_t id = ids[static_cast<std::size_t>(from - 1)];
    Remove(from);
    rows.insert(rows.begin() + to - 1, std::move(text));
    ids.insert(ids.begin() + to - 1, id);
  }
  std::vector<std::string> rows;
  mutable std::vector<std::uint64_t> ids;
  mutable std::uint64_t nextId = 1;
};

// The user's copies of the program: this one's process number, and the run lock, which another
// copy may hold (heldElsewhere) and which this process holds while a returned lock lives.
class FakeInstances final : public ProgramInstances {
 public:
  std::int64_t OwnProcessId() override { return processId; }
  ProcessIdentity OwnIdentity() override { return {host, processId, startTime}; }
  bool ProcessRuns(std::int64_t id, std::int64_t start) override {
    const auto found = running.find(id);
    return found != running.end() && (start == 0 || found->second == start);
  }
  std::unique_ptr<RunLock> TryLockRuns() override {
    ++tries;
    if (lockFailure) throw *lockFailure;
    if (heldElsewhere || held) return nullptr;
    return std::make_unique<Hold>(held);
  }
  std::int64_t processId = 4242;
  std::string host;  // none: its records are of the older kind, judged by the lock alone
  std::int64_t startTime = 0;
  std::map<std::int64_t, std::int64_t> running;  // other processes of this host: id, start time
  std::optional<StepError> lockFailure;          // the lock cannot be taken at all
  bool heldElsewhere = false;
  bool held = false;
  int tries = 0;

 private:
  class Hold final : public RunLock {
   public:
    explicit Hold(bool& held) : held_(held) { held_ = true; }
    ~Hold() override { held_ = false; }

   private:
    bool& held_;
  };
};

// Records what would have been opened, instead of starting a browser or a file manager.
class RecordingShell final : public ShellOpener {
 public:
  void OpenPath(const std::string& path) override { paths.push_back(path); }
  std::vector<std::string> paths;
};

}  // namespace quillmere
