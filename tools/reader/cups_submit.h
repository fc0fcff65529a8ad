// Hands one PDF document to the user's default CUPS destination.

#ifndef QUILLMERE_TOOLS_READER_CUPS_SUBMIT_H_
#define QUILLMERE_TOOLS_READER_CUPS_SUBMIT_H_

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "reader_status.h"

namespace quillmere::reader {

// A job the scheduler has accepted whole: the queue it went to and its number there.
struct Submitted {
  std::string queue;
  int jobId = 0;
};

// Sends everything readable from |fd| as one application/pdf job named
// |jobTitle| to the default destination that libcups reports for this user
// (LPDEST/PRINTER, then ~/.cups/lpoptions "Default", then the server's
// default). Returns the job once the scheduler has accepted the whole
// document, otherwise the reason and its exit code class.
std::variant<Submitted, Failure> PrintOnDefaultDestination(int fd, const std::string& jobTitle);

// Job title for the file at |path|: its base name, made acceptable as an IPP
// name (valid UTF-8, no control characters, at most 255 bytes). Invalid bytes
// become U+FFFD and control characters a space.
std::string MakeJobTitle(std::string_view path);

}  // namespace quillmere::reader

#endif  // QUILLMERE_TOOLS_READER_CUPS_SUBMIT_H_
