#include "platform/posix/posix_processes.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

#include "core/command_line.h"

extern char** environ;

namespace quillmere {
namespace {

class PosixProcess final : public RunningProcess {
 public:
  explicit PosixProcess(pid_t pid) : pid_(pid) {}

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
  pid_t pid = 0;
  int error = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
  if (error != 0) {
    errorNumber = error;
    return nullptr;
  }
  return std::make_unique<PosixProcess>(pid);
}

}  // namespace quillmere
