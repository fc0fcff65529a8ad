// A request to end the stand-in (SIGTERM, as the program that started it sends when it closes
// while the stand-in does not end): noted by the signal handler, taken up between the steps of
// the print, so that a job the stand-in created and did not finish is cancelled before it ends.

#ifndef QUILLMERE_TOOLS_READER_TERMINATION_H_
#define QUILLMERE_TOOLS_READER_TERMINATION_H_

namespace quillmere::reader {

// Installs the handler. Blocking calls are not restarted after it ran, so a wait on the print
// server returns to a point where the request is checked.
void WatchTermination();

// Whether the request has come.
bool TerminationRequested();

// Ends the process as the request asked: killed by SIGTERM, as its starter sees it.
[[noreturn]] void EndAsTerminated();

}  // namespace quillmere::reader

#endif  // QUILLMERE_TOOLS_READER_TERMINATION_H_
