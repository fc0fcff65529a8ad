/*
 * Locates the per-user settings folder from the environment, reads process start values from
 * /proc, and takes the user's print-run lock. TryLockRuns uses RunLockPath, which uses
 * SettingsFolder. ProcessRuns and OwnIdentity pair a process id with its ProcessStartTime value.
 */
#include "platform/posix/posix_program_instances.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "core/ports.h"

namespace quillmere {
namespace {

class FileLock final : public RunLock {
 public:
  explicit FileLock(int descriptor) : descriptor_(descriptor) {}
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock() override { close(descriptor_); }  // closing the file lets go of the lock

 private:
  int descriptor_;
};

bool IsFolder(const std::string& path) {
  struct stat info {};
  return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

[[noreturn]] void LockFails(const std::string& path, int error) {
  throw StepError(error, "The lock file " + path + " cannot be used: " + std::strerror(error));
}

}  // namespace

std::string SettingsFolder() {
  // $XDG_CONFIG_HOME/Orvendal, else ~/.config/Orvendal: where the settings file lives.
  std::string config;
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  // Only absolute values count: a relative XDG_CONFIG_HOME or HOME falls through to the next
  // choice, or to "".
  if (configHome != nullptr && configHome[0] == '/') {
    config = configHome;
  } else if (home != nullptr && home[0] == '/') {
    config = std::string(home) + "/.config";
  } else {
    return "";
  }
  // Both mkdir results are ignored, since a folder that already exists also fails; IsFolder at the
  // end decides whether the path is usable.
  mkdir(config.c_str(), 0700);
  const std::string folder = config + "/Orvendal";
  mkdir(folder.c_str(), 0700);
  return IsFolder(folder) ? folder : "";
}

std::string RunLockPath() {
  const std::string folder = SettingsFolder();
  return folder.empty() ? "" : folder + "/Quillmere.run.lock";
}

std::int64_t ProcessStartTime(std::int64_t processId) {
  std::ifstream file("/proc/" + std::to_string(processId) + "/stat");
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // "pid (name) state ppid ...": the name may hold blanks and brackets, so count from the last
  // ")"; the start time is the 22nd field, the 20th after the name.
  const std::size_t end = text.rfind(')');
  // A missing /proc entry reads as empty text, which has no ')' and so gives 0.
  if (end == std::string::npos) return 0;
  std::istringstream fields(text.substr(end + 1));
  std::string field;
  for (int n = 0; n < 20 && fields >> field; ++n) {
  }
  std::int64_t start = 0;
  return fields >> start ? start : 0;
}

std::int64_t PosixProgramInstances::OwnProcessId() { return getpid(); }

ProcessIdentity PosixProgramInstances::OwnIdentity() {
  char host[HOST_NAME_MAX + 1] = {};
  // Passing one byte less than the zeroed buffer keeps a final NUL even when the host name is cut
  // short.
  if (gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
  return {host, getpid(), ProcessStartTime(getpid())};
}

bool PosixProgramInstances::ProcessRuns(std::int64_t processId, std::int64_t startTime) {
  if (processId <= 0) return false;
  const std::int64_t start = ProcessStartTime(processId);
  // A startTime of 0 accepts any live process with that id; otherwise the values must match, so a
  // reused id does not count.
  return start != 0 && (startTime == 0 || start == startTime);
}

std::unique_ptr<RunLock> PosixProgramInstances::TryLockRuns() {
  const std::string path = lockPath_.empty() ? RunLockPath() : lockPath_;
  if (path.empty()) {
    throw StepError(ENOENT,
                    "There is no folder for the lock file: neither XDG_CONFIG_HOME nor HOME names "
                    "a folder that can be made.");
  }
  // O_NOFOLLOW makes open fail when the last path component is a symbolic link.
  const int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (descriptor < 0) LockFails(path, errno);
  // EINTR retries; EWOULDBLOCK means another holder and gives nullptr; any other error throws;
  // either way the descriptor is closed first.
  while (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    if (error == EINTR) continue;
    close(descriptor);
    if (error == EWOULDBLOCK) return nullptr;
    LockFails(path, error);
  }
  return std::make_unique<FileLock>(descriptor);
}

}  // namespace quillmere
