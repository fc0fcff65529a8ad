#include "termination.h"

#include <signal.h>
#include <unistd.h>

#include <csignal>

namespace quillmere::reader {
namespace {

volatile std::sig_atomic_t terminationRequested = 0;

// Only the note: everything else happens outside the handler.
void NoteTermination(int /*signal*/) { terminationRequested = 1; }

}  // namespace

void WatchTermination() {
  struct sigaction action {};
  action.sa_handler = NoteTermination;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART
  sigaction(SIGTERM, &action, nullptr);
}

bool TerminationRequested() { return terminationRequested != 0; }

void EndAsTerminated() {
  signal(SIGTERM, SIG_DFL);
  raise(SIGTERM);
  _exit(128 + SIGTERM);  // not reached: SIGTERM ends the process
}

}  // namespace quillmere::reader
