#include "error_window.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "reader_status.h"

namespace quillmere::reader {
namespace {

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

[[noreturn]] void RunWindowProcess(const std::string& message) {
  // Qt's own diagnostics (e.g. a display that refuses the connection) must
  // not add lines to the reader's one-line error output.
  const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (devNull >= 0) {
    ::dup2(devNull, STDERR_FILENO);
    ::dup2(devNull, STDOUT_FILENO);
  }
  {
    // Qt sees only the program name: the reader's own arguments (a file could
    // be called "-platform") are not Qt options.
    char programName[] = "AcroRd32.exe";
    char* argv[] = {programName, nullptr};
    int argc = 1;
    QApplication application(argc, argv);
    QMessageBox::critical(nullptr, QString::fromUtf8(kProgramName), QString::fromUtf8(message));
  }
  ::_exit(0);
}

}  // namespace

bool DisplayAvailable() {
  if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) {
    return false;
  }
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  return platform == nullptr || std::strcmp(platform, "offscreen") != 0;
}

void ShowErrorWindow(const std::string& message) {
  if (!DisplayAvailable()) {
    return;
  }
  const pid_t child = ::fork();
  if (child < 0) {
    return;
  }
  if (child == 0) {
    RunWindowProcess(message);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace quillmere::reader
