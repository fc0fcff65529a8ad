#include "platform/posix/posix_processes.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <limits>
#include <thread>

#include "core/command_line.h"

extern char** environ;

namespace quillmere {
namespace {

// How long a terminated process has to end by itself before it is killed.
constexpr auto kTerminateGrace = std::chrono::seconds(3);

// The read end of a pipe that a child writes one of its output streams to. It is read without
// blocking whenever the child is polled, so a child that writes a lot never waits for long on a
// full pipe; the first kProcessOutputLimit bytes are kept, the rest is dropped.
class OutputPipe {
 public:
  OutputPipe() = default;
  OutputPipe(const OutputPipe&) = delete;
  OutputPipe& operator=(const OutputPipe&) = delete;
  ~OutputPipe() { Close(); }

  // Makes a pipe; the write end is for the child, closed here once it has been handed over.
  bool Open(int& errorNumber) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
      errorNumber = errno;
      return false;
    }
    fd_ = ends[0];
    writeEnd_ = ends[1];
    fcntl(fd_, F_SETFL, O_NONBLOCK);
    // A roomier pipe lets a chatty child write on between two polls; a refusal costs only time.
    fcntl(writeEnd_, F_SETPIPE_SZ, 1 << 20);
    return true;
  }
  int WriteEnd() const { return writeEnd_; }
  void CloseWriteEnd() {
    if (writeEnd_ >= 0) close(writeEnd_);
    writeEnd_ = -1;
  }
  int ReadEnd() const { return fd_; }

  // Reads what is there now; at the end of the stream the pipe is closed.
  void Drain() {
    char buffer[16384];
    while (fd_ >= 0) {
      const ssize_t got = read(fd_, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0 && errno == EAGAIN) return;
      if (got <= 0) {
        Close();
        return;
      }
      const std::size_t room = kProcessOutputLimit - std::min(kProcessOutputLimit, kept_.size());
      kept_.append(buffer, std::min(room, static_cast<std::size_t>(got)));
    }
  }
  const std::string& Kept() const { return kept_; }

 private:
  void Close() {
    CloseWriteEnd();
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }
  int fd_ = -1;
  int writeEnd_ = -1;
  std::string kept_;
};

struct ChildOutput {
  OutputPipe out;
  OutputPipe err;
  void Drain() {
    out.Drain();
    err.Drain();
  }
  // Waits at most `timeoutMs` for more output (or the end of a stream).
  void AwaitMore(int timeoutMs) {
    pollfd fds[2] = {{out.ReadEnd(), POLLIN, 0}, {err.ReadEnd(), POLLIN, 0}};
    if (fds[0].fd < 0 && fds[1].fd < 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
      return;
    }
    poll(fds, 2, timeoutMs);  // a negative descriptor is skipped
  }
};

class PosixProcess final : public RunningProcess {
 public:
  // The process descriptor turns readable when the child ends, so a wait can sleep on it together
  // with the window's events; a kernel without one leaves the wait to look now and then.
  PosixProcess(pid_t pid, std::unique_ptr<ChildOutput> output)
      : pid_(pid),
        output_(std::move(output)),
        endNotice_(static_cast<int>(syscall(SYS_pidfd_open, pid, 0))) {}
  PosixProcess(const PosixProcess&) = delete;
  PosixProcess& operator=(const PosixProcess&) = delete;

  // A wait given up before the process ended (an exception on the way) still collects it once it
  // ends, so no finished child is left behind as a zombie; its output is still read meanwhile, so
  // it never blocks on a full pipe.
  ~PosixProcess() override {
    if (endNotice_ >= 0) close(endNotice_);
    if (status_.ended || waitpid(pid_, nullptr, WNOHANG) != 0) return;
    std::thread([pid = pid_, output = std::move(output_)] {
      while (waitpid(pid, nullptr, WNOHANG) == 0) {
        output->Drain();
        output->AwaitMore(100);
      }
    }).detach();
  }

  ProcessStatus Poll() override {
    if (status_.ended) return status_;
    // Output first: what the child wrote before it ended is then all in the pipe.
    output_->Drain();
    int raw = 0;
    pid_t result = waitpid(pid_, &raw, WNOHANG);
    if (result == pid_) {
      status_.ended = true;
      if (WIFEXITED(raw)) {
        status_.exitCode = WEXITSTATUS(raw);
      } else if (WIFSIGNALED(raw)) {
        status_.exitCode = 128 + WTERMSIG(raw);  // the shell's convention for a killed process
      }
    } else if (result < 0 && errno != EINTR) {
      status_.ended = true;  // no such child any more: nothing left to wait for
    }
    // The rest of what it wrote. A process it started may still hold the pipe open: what is not
    // there yet is not waited for.
    if (status_.ended) output_->Drain();
    return status_;
  }

  std::intptr_t EndNotice() override { return endNotice_ >= 0 ? endNotice_ : kNoNotice; }
  void AskToClose() override {
    if (!Poll().ended) kill(-pid_, SIGTERM);
  }

  std::string StandardOutput() override { return output_->out.Kept(); }
  std::string StandardError() override { return output_->err.Kept(); }

  // The child leads a process group of its own (see Start): the request to end, and the kill
  // after the grace, go to the whole group. A stopped group is continued, so that it can take
  // up the request.
  void Terminate() override {
    if (Poll().ended) return;
    kill(-pid_, SIGTERM);
    kill(-pid_, SIGCONT);
    const auto deadline = std::chrono::steady_clock::now() + kTerminateGrace;
    while (!Poll().ended && std::chrono::steady_clock::now() < deadline) output_->AwaitMore(10);
    // Also what the child left behind in its group; the group's number is not given to another
    // process while any member of it is alive.
    kill(-pid_, SIGKILL);
    while (!Poll().ended) output_->AwaitMore(10);
  }

 private:
  pid_t pid_;
  std::unique_ptr<ChildOutput> output_;
  int endNotice_;
  ProcessStatus status_;
};

}  // namespace

std::unique_ptr<RunningProcess> PosixProcessLauncher::Start(const std::string& commandLine,
                                                            int /*windowStyle*/,
                                                            std::int32_t& errorNumber) {
  std::vector<std::string> arguments = SplitCommandLine(commandLine);
  if (arguments.empty() || arguments.front().empty()) {
    errorNumber = ENOENT;
    return nullptr;
  }
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  auto output = std::make_unique<ChildOutput>();
  if (!output->out.Open(errorNumber) || !output->err.Open(errorNumber)) return nullptr;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, output->out.WriteEnd(), STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output->err.WriteEnd(), STDERR_FILENO);
  // The child gets a process group of its own: Ctrl+C in a terminal or a hang-up reaches this
  // program, which then lets the file in print finish, not the reader in the middle of it.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  pid_t pid = 0;
  int error = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  output->out.CloseWriteEnd();
  output->err.CloseWriteEnd();
  if (error != 0) {
    errorNumber = error;
    return nullptr;
  }
  return std::make_unique<PosixProcess>(pid, std::move(output));
}

std::string PosixProcessLauncher::DescribeStartError(std::int32_t errorNumber) {
  return std::strerror(errorNumber);
}

}  // namespace quillmere
