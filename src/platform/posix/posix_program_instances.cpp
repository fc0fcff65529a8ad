#include "platform/posix/posix_program_instances.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace quillmere {
namespace {

class FileLock final : public RunLock {
 public:
  explicit FileLock(int descriptor) : descriptor_(descriptor) {}
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock() override {
    if (descriptor_ >= 0) close(descriptor_);  // closing the file lets go of the lock
  }

 private:
  int descriptor_;
};

bool IsFolder(const std::string& path) {
  struct stat info {};
  return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::string RunLockPath() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && IsFolder(runtime)) return std::string(runtime) + "/quillmere-run.lock";
  // Beside the settings file: $XDG_CONFIG_HOME/Orvendal, else ~/.config/Orvendal.
  std::string config;
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  if (configHome != nullptr && configHome[0] == '/') {
    config = configHome;
  } else if (home != nullptr && home[0] == '/') {
    config = std::string(home) + "/.config";
  } else {
    return "";
  }
  mkdir(config.c_str(), 0700);
  const std::string folder = config + "/Orvendal";
  mkdir(folder.c_str(), 0700);
  return IsFolder(folder) ? folder + "/Quillmere.run.lock" : "";
}

std::int64_t PosixProgramInstances::OwnProcessId() { return getpid(); }

std::unique_ptr<RunLock> PosixProgramInstances::TryLockRuns() {
  const std::string path = lockPath_.empty() ? RunLockPath() : lockPath_;
  const int descriptor =
      path.empty() ? -1 : open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (descriptor < 0) return std::make_unique<FileLock>(-1);  // nowhere to keep a lock
  while (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const bool held = errno == EWOULDBLOCK;
    close(descriptor);
    if (held) return nullptr;
    return std::make_unique<FileLock>(-1);  // a file system without locks
  }
  return std::make_unique<FileLock>(descriptor);
}

}  // namespace quillmere
