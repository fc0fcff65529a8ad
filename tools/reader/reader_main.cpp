// Stand-in for the desktop PDF reader that the printing code starts once per
// file. Invoked as
//
//   AcroRd32.exe /p /h FILE
//
// it prints FILE, and only FILE, on the user's default printer and exits 0 as
// soon as the print server has accepted the whole document, saying on stdout
// which job carries it. On failure it writes one line "AcroRd32.exe: <reason>"
// to stderr and exits with the code of the failure class (see
// reader_status.h). It opens no window of its own: the program that started
// it reports the failure, once. Asked to end (SIGTERM) before the document is
// accepted, it cancels the job it created and ends as terminated.

#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <variant>

#include "cups_submit.h"
#include "document_file.h"
#include "reader_status.h"
#include "termination.h"

namespace quillmere::reader {
namespace {

void WriteLine(int fd, const std::string& line) {
  std::string_view rest = line;
  while (!rest.empty()) {
    const ssize_t written = ::write(fd, rest.data(), rest.size());
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return;
    }
    rest.remove_prefix(static_cast<std::size_t>(written));
  }
}

int Report(const Failure& failure) {
  WriteLine(STDERR_FILENO, std::string(kProgramName) + ": " + failure.reason + "\n");
  if (TerminationRequested()) {
    EndAsTerminated();
  }
  return static_cast<int>(failure.code);
}

int Run(int argc, char** argv) {
  WatchTermination();
  if (argc != 4 || std::string_view(argv[1]) != "/p" || std::string_view(argv[2]) != "/h") {
    return Report({ExitCode::kBadArguments, "usage: AcroRd32.exe /p /h FILE"});
  }
  const std::string path = argv[3];

  auto opened = DocumentFile::Open(path);
  if (const auto* failure = std::get_if<Failure>(&opened)) {
    return Report(*failure);
  }
  const auto& document = std::get<DocumentFile>(opened);

  const auto printed = PrintOnDefaultDestination(document.fd(), MakeJobTitle(path));
  if (const auto* failure = std::get_if<Failure>(&printed)) {
    return Report(*failure);
  }
  // Says which job carries the file, in the words of the system's own print command.
  const auto& job = std::get<Submitted>(printed);
  WriteLine(STDOUT_FILENO,
            "request id is " + job.queue + "-" + std::to_string(job.jobId) + " (1 file(s))\n");
  return static_cast<int>(ExitCode::kPrinted);
}

}  // namespace
}  // namespace quillmere::reader

int main(int argc, char** argv) { return quillmere::reader::Run(argc, argv); }
