// Outcome classes of the reader stand-in. Each failure class has its own exit
// code so that the program starting the reader can tell them apart.

#ifndef QUILLMERE_TOOLS_READER_READER_STATUS_H_
#define QUILLMERE_TOOLS_READER_READER_STATUS_H_

#include <string>

#include "core/reader_status.h"

namespace quillmere::reader {

inline constexpr char kProgramName[] = "AcroRd32.exe";

// The statuses are the program's own (core/reader_status.h): the program reads them back.
using ExitCode = ReaderStatus;

struct Failure {
  ExitCode code;
  std::string reason;  // one line, printable, without the program name
};

}  // namespace quillmere::reader

#endif  // QUILLMERE_TOOLS_READER_READER_STATUS_H_
