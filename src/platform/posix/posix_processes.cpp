#include "platform/posix/posix_processes.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <thread>

#include "core/command_line.h"

extern char** environ;

namespace quillmere {
namespace {

class PosixProcess final : public RunningProcess {
 public:
  explicit PosixProcess(pid_t pid) : pid_(pid) {}
  PosixProcess(const PosixProcess&) = delete;
  PosixProcess& operator=(const PosixProcess&) = delete;

  // A wait given up before the process ended (an exception on the way) still collects it once it
  // ends, so no finished child is left behind as a zombie.
  ~PosixProcess() override {
    if (status_.ended || waitpid(pid_, nullptr, WNOHANG) != 0) return;
    std::thread([pid = pid_] { waitpid(pid, nullptr, 0); }).detach();
  }

  ProcessStatus Poll() override {
    if (status_.ended) return status_;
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
    return status_;
  }

 private:
  pid_t pid_;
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
  // The child gets a process group of its own: Ctrl+C in a terminal or a hang-up reaches this
  // program, which then lets the file in print finish, not the reader in the middle of it.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  pid_t pid = 0;
  int error = posix_spawnp(&pid, argv[0], nullptr, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) {
    errorNumber = error;
    return nullptr;
  }
  return std::make_unique<PosixProcess>(pid);
}

std::string PosixProcessLauncher::DescribeStartError(std::int32_t errorNumber) {
  return std::strerror(errorNumber);
}

}  // namespace quillmere
