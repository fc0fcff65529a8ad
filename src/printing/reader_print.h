// Printing one file: find the PDF reader below the Program Files folder's "Adobe" folder, start
// it with its print-and-hide command line for the file, and wait until it has ended.
#pragma once

#include <functional>
#include <string>

#include "core/platform.h"
#include "core/ports.h"
#include "core/process_wait.h"
#include "printing/reader_wait.h"

namespace quillmere {

inline constexpr std::int32_t kProgramFilesId = 38;
// The Program Files folder of 32-bit programs on 64-bit Windows, where the 32-bit reader installs
// itself; elsewhere the same folder as kProgramFilesId, or none.
inline constexpr std::int32_t kProgramFilesX86Id = 42;
inline constexpr const char* kReaderName = "AcroRd32.exe";
inline constexpr const char* kDoItByFileLocation = "in Vantrel11/7/2013.Vantrel.DoItByFile ";

// The first file called `name` in the tree below `root` (no trailing separator): folders in walk
// order, each folder's "*.exe" files in listing order, names starting with "~" passed over, letter
// case compared exactly. "" when there is none.
std::string FindFileInTree(const std::string& root, const std::string& name, FileSystem& fs,
                           EventPump& pump);

// The reader's command line: "reader" /p /h "file", each path quoted so it reaches the reader as
// exactly one argument, whatever characters it holds.
std::string ReaderCommandLine(const std::string& readerPath, const std::string& filePath);

// Prints one file and returns when it has been handed to the printer, with the print jobs it
// became as far as they are known. The print run talks to it through this interface.
class FilePrinter {
 public:
  virtual ~FilePrinter() = default;
  virtual std::vector<PrintJobRef> DoItByFile(const std::string& path) = 0;
  // Why the last file was not printed, as its report told; "" when nothing went wrong.
  virtual std::string LastFailure() const { return ""; }
  // The run is over (or the window closes): what the printing started and left running ends.
  virtual void FinishRun() {}
};

struct ReaderPorts {
  SpecialFolders& specialFolders;
  FileSystem& fs;
  MessageBoxes& messages;
  WaitPorts wait;
  // Whether a non-zero exit status of the reader says the file was not printed (the program's
  // own stand-in); otherwise the status is not examined.
  bool readerStatusMeaningful = false;
  // Where the jobs of a reader that does not name them are found (the default printer's queue);
  // none: they are not looked for.
  PrintJobs* jobs = nullptr;
  // How long a reader may take to hand one file over (ReaderWaitSeconds).
  std::chrono::milliseconds readerWait = std::chrono::seconds(kDefaultReaderWaitSeconds);
};

// The report's description when the reader could not be started to print `path`.
std::string ReaderStartFailure(const std::string& path, const std::string& readerPath,
                               const std::string& systemText, std::int32_t errorNumber);
// The report's description when the reader ended with a failure status for `path`, quoting the
// first line the reader wrote to its standard error, when it wrote one.
std::string ReaderStatusFailure(const std::string& path, std::int32_t status,
                                const std::string& readerError = "");
// The report's description when the reader ended and no job of `path` appeared on `printer`.
std::string NoJobFailure(const std::string& path, const std::string& printer);
// The report's description when the reader had not handed `path` over after `limit`; `ended`:
// the wait ended the reader.
std::string ReaderTooLongFailure(const std::string& path, const std::string& readerPath,
                                 std::chrono::milliseconds limit, bool ended);

class ReaderPrinter final : public FilePrinter {
 public:
  explicit ReaderPrinter(ReaderPorts ports) : ports_(ports) {}
  // Every step is guarded: a failing one shows the error report and the next step runs. The
  // reader is searched afresh on every call: below "Adobe" in the Program Files folder, and, when
  // it is not there, in the other Program Files folder that a 64-bit Windows has for 32-bit
  // programs. A reader that cannot be started, and (where the
  // status means something) one that ends with a failure status, is a failure of line 106 whose
  // report names the file and quotes what the reader said. A reader that the wait ended because
  // the program is closing is no failure to report: the user asked for the end.
  // The jobs are those the reader names on its standard output; a reader that names none is
  // taken to have made the jobs that appeared meanwhile in the default printer's queue under the
  // file's name. The file is handed over once those have finished spooling (see WaitForReader);
  // a reader that ended without one, and one that took longer than the limit, is a failure of
  // line 106 that names the file. Readers still running then are left to print on.
  std::vector<PrintJobRef> DoItByFile(const std::string& path) override;
  std::string LastFailure() const override { return failure_; }
  // Closes the readers this printer started that are still running; readers it did not start
  // are never touched.
  void FinishRun() override;

 private:
  // Runs a step, keeping the description of its failure, which goes on to the step's report.
  void NoteFailure(const std::function<void()>& step);

  ReaderPorts ports_;
  std::string failure_;
  std::vector<std::unique_ptr<RunningProcess>> leftRunning_;
};

}  // namespace quillmere
