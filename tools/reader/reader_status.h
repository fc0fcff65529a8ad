// Outcome classes of the reader stand-in. Each failure class has its own exit
// code so that the program starting the reader can tell them apart.

#ifndef QUILLMERE_TOOLS_READER_READER_STATUS_H_
#define QUILLMERE_TOOLS_READER_READER_STATUS_H_

#include <string>

namespace quillmere::reader {

inline constexpr char kProgramName[] = "AcroRd32.exe";

enum class ExitCode : int {
  kPrinted = 0,
  kBadArguments = 2,       // not exactly "/p /h FILE"
  kUnreadableFile = 3,     // FILE missing, not a regular file, or unreadable
  kNoDefaultPrinter = 4,   // the user has no usable default destination
  kServerUnreachable = 5,  // the print server cannot be reached or does not answer
  kJobFailed = 6,          // the server refused the job or the transfer failed
};

struct Failure {
  ExitCode code;
  std::string reason;  // one line, printable, without the program name
};

}  // namespace quillmere::reader

#endif  // QUILLMERE_TOOLS_READER_READER_STATUS_H_
