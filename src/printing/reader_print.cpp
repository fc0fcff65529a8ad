#include "printing/reader_print.h"

#include "core/command_line.h"
#include "core/messages.h"
#include "core/reader_status.h"
#include "printing/error_report.h"
#include "printing/job_watch.h"
#include "scan/folder_walk.h"

namespace quillmere {

std::string FindFileInTree(const std::string& root, const std::string& name, FileSystem& fs,
                           EventPump& pump) {
  const char separator = fs.Separator();
  std::string found;
  // The first match in walk order; the folders after it are never read.
  WalkFolderFiles(
      root + separator, "*.exe", fs, pump, nullptr,
      [&](const std::string& entry, const std::optional<std::vector<std::string>>& names) {
        if (!names) return true;
        for (const std::string& file : *names) {
          if (!file.empty() && file.front() == '~') continue;
          if (file == name) {
            found = entry + file;
            return false;
          }
        }
        return true;
      });
  return found;
}

std::string ReaderStartFailure(const std::string& path, const std::string& readerPath,
                               const std::string& systemText, std::int32_t errorNumber) {
  return "\"" + path + "\" was not printed: the PDF reader \"" + readerPath +
         "\" could not be started (" + systemText + ", error " + std::to_string(errorNumber) + ").";
}

namespace {

// The first line of what a reader wrote, as one printable line of reasonable length.
std::string FirstLine(const std::string& text) {
  constexpr std::size_t kLongest = 400;
  std::string line = text.substr(0, text.find('\n'));
  if (line.size() > kLongest) line = line.substr(0, kLongest) + "...";
  for (char& c : line) {
    if (static_cast<unsigned char>(c) < 0x20 || c == '\x7f') c = ' ';
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

}  // namespace

std::string ReaderStatusFailure(const std::string& path, std::int32_t status,
                                const std::string& readerError) {
  const std::string said = FirstLine(readerError);
  return "\"" + path + "\" was not printed: " + std::string(ReaderStatusMeaning(status)) +
         " (the PDF reader ended with status " + std::to_string(status) +
         (said.empty() ? "" : ": " + said) + ").";
}

std::string ReaderCommandLine(const std::string& readerPath, const std::string& filePath) {
  return QuoteArgument(readerPath) + " /p /h " + QuoteArgument(filePath);
}

namespace {

// The default printer's queue, or nothing when it cannot be read: finding the jobs is a help to
// the user, never a reason for a report of its own.
std::vector<QueuedJob> QueueNow(PrintJobs* jobs, std::string& printer) {
  if (jobs == nullptr) return {};
  try {
    return jobs->ListDefaultQueue(printer);
  } catch (const StepError&) {
    return {};
  }
}

}  // namespace

void ReaderPrinter::NoteFailure(const std::function<void()>& step) {
  try {
    step();
  } catch (const StepError& error) {
    failure_ = error.what();
    throw;
  }
}

std::vector<PrintJobRef> ReaderPrinter::DoItByFile(const std::string& path) {
  std::vector<PrintJobRef> jobs;
  failure_.clear();
  MessageBoxes& messages = ports_.messages;
  const std::string location = kDoItByFileLocation;
  std::string programFiles;
  std::string readerPath;
  bool found = false;
  RunStep(messages, location, 100,
          [&] { programFiles = ports_.specialFolders.GetSpecialFolderPath(kProgramFilesId); });
  RunStep(messages, location, 102, [&] {
    const auto search = [&](const std::string& folder) {
      return FindFileInTree(folder + ports_.fs.Separator() + "Adobe", kReaderName, ports_.fs,
                            ports_.wait.pump);
    };
    readerPath = search(programFiles);
    if (!readerPath.empty()) return;
    // A 64-bit program's Program Files folder is not where the 32-bit reader installs itself.
    std::string programFilesX86;
    try {
      programFilesX86 = ports_.specialFolders.GetSpecialFolderPath(kProgramFilesX86Id);
    } catch (const StepError&) {
      return;  // no such folder here: the search stays with the one folder
    }
    if (!programFilesX86.empty() && programFilesX86 != programFiles) {
      readerPath = search(programFilesX86);
    }
  });
  RunStep(messages, location, 104, [&] { found = !readerPath.empty(); });
  if (found) {
    const auto handOver = [&] {
      std::string printer;
      const std::vector<QueuedJob> before = QueueNow(ports_.jobs, printer);
      const ProcessOutcome outcome = RunToEnd(ports_.wait, ReaderCommandLine(readerPath, path));
      jobs = RequestIdsIn(outcome.standardOutput);
      if (outcome.started && jobs.empty() && ports_.jobs != nullptr) {
        const std::vector<QueuedJob> after = QueueNow(ports_.jobs, printer);
        jobs = NewJobsOfFile(printer, path, before, after);
      }
      if (!outcome.started) {
        throw StepError(
            outcome.startError,
            ReaderStartFailure(path, readerPath,
                               ports_.wait.launcher.DescribeStartError(outcome.startError),
                               outcome.startError));
      }
      if (ports_.readerStatusMeaningful && outcome.exitCode != 0 && !outcome.terminated) {
        throw StepError(outcome.exitCode,
                        ReaderStatusFailure(path, outcome.exitCode, outcome.standardError));
      }
    };
    RunStep(messages, location, 106, [&] { NoteFailure(handOver); });
    return jobs;
  }
  failure_ = "the PDF reader could not be found";
  RunStep(messages, location, 108,
          [&] { messages.ShowMessage(kReaderNotFoundMessage, kStyleOkOnly, kApplicationTitle); });
  return jobs;
}

}  // namespace quillmere
