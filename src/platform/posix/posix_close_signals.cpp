#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "core/platform.h"

namespace quillmere {
namespace {

// The pipe's write end, for the handler: a signal handler can reach nothing but globals.
volatile sig_atomic_t closeSignalPipe = -1;
int readEnd = -1;

void OnCloseSignal(int /*signal*/) {
  const int savedErrno = errno;
  const char byte = 1;
  // A full pipe already holds a request that has not been taken up: nothing is lost.
  [[maybe_unused]] const ssize_t written = write(closeSignalPipe, &byte, 1);
  errno = savedErrno;
}

}  // namespace

int WatchCloseSignals() {
  if (readEnd >= 0) return readEnd;
  int ends[2];
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
  readEnd = ends[0];
  closeSignalPipe = ends[1];
  struct sigaction action {};
  action.sa_handler = OnCloseSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
  return readEnd;
}

void DrainCloseSignals() {
  if (readEnd < 0) return;
  char bytes[64];
  while (read(readEnd, bytes, sizeof bytes) > 0) {
  }
}

}  // namespace quillmere
