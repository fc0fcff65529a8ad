/*
 * Finds the PDF reader, has it print one file, and turns each way that can fail into a StepError
 * whose text names the file. DoItByFile walks the "Adobe" folder below Program Files, then the
 * 32-bit Program Files folder, and hands the reader's command line to WaitForReader. It keeps the
 * failure text for LastFailure. Readers still running after their wait pile up in leftRunning_
 * until FinishRun closes them, so FinishRun belongs after the run's last file.
 */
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
        // An entry without a list of names is passed over, and the walk goes on.
        if (!names) return true;
        for (const std::string& file : *names) {
          // The empty check keeps front() off an empty name.
          if (!file.empty() && file.front() == '~') continue;
          if (file == name) {
            found = entry + file;
            // Returning false ends the walk at the first match.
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
  // Without a newline, find gives npos and the whole text is kept.
  std::string line = text.substr(0, text.find('\n'));
  if (line.size() > kLongest) line = line.substr(0, kLongest) + "...";
  for (char& c : line) {
    // Tabs and carriage returns become spaces too, so "Bad file\r\nmore" ends up as "Bad file"
    // once trailing spaces are trimmed.
    if (static_cast<unsigned char>(c) < 0x20 || c == '\x7f') c = ' ';
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

}  // namespace

std::string ReaderStatusFailure(const std::string& path, std::int32_t status,
                                const std::string& readerError) {
  const std::string said = FirstLine(readerError);
  // With status 3 and nothing written to standard error, this ends "(the PDF reader ended with
  // status 3)."
  return "\"" + path + "\" was not printed: " + std::string(ReaderStatusMeaning(status)) +
         " (the PDF reader ended with status " + std::to_string(status) +
         (said.empty() ? "" : ": " + said) + ").";
}

std::string ReaderCommandLine(const std::string& readerPath, const std::string& filePath) {
  return QuoteArgument(readerPath) + " /p /h " + QuoteArgument(filePath);
}

std::string NoJobFailure(const std::string& path, const std::string& printer) {
  return "\"" + path +
         "\" was not handed to the printer: the PDF reader ended, and no print job of "
         "the file appeared in the queue of \"" +
         printer + "\" within " + std::to_string(kJobAfterReaderEndLimit.count()) + " seconds.";
}

std::string ReaderTooLongFailure(const std::string& path, const std::string& readerPath,
                                 std::chrono::milliseconds limit, bool ended) {
  // duration_cast truncates, so a limit of 90500 ms reads "90 seconds".
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(limit).count();
  return "\"" + path + "\" was not handed to the printer: the PDF reader \"" + readerPath +
         "\" had not printed it after " + std::to_string(seconds) + " seconds" +
         (ended ? ", and was ended." : ".") + " (ReaderWaitSeconds sets how long it may take.)";
}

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
  // Cleared first, so LastFailure tells only about this call.
  failure_.clear();
  MessageBoxes& messages = ports_.messages;
  const std::string location = kDoItByFileLocation;
  std::string programFiles;
  std::string readerPath;
  bool found = false;
  // If this step fails, programFiles stays empty, and the search below still runs from "" plus the
  // separator.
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
    // A folder equal to the first one is not walked a second time.
    if (!programFilesX86.empty() && programFilesX86 != programFiles) {
      readerPath = search(programFilesX86);
    }
  });
  RunStep(messages, location, 104, [&] { found = !readerPath.empty(); });
  if (found) {
    const auto handOver = [&] {
      std::optional<QueueJobLook> look;
      // look must outlive WaitForReader, which reads it through a pointer.
      if (ports_.jobs != nullptr) look.emplace(*ports_.jobs);
      ReaderWaitResult waited = WaitForReader({ports_.wait,
                                               look ? &*look : nullptr,
                                               ports_.readerStatusMeaningful,
                                               {.reader = ports_.readerWait}},
                                              ReaderCommandLine(readerPath, path), path);
      // Kept for FinishRun, which closes only readers this printer started.
      if (waited.stillRunning) leftRunning_.push_back(std::move(waited.stillRunning));
      const ProcessOutcome& outcome = waited.outcome;
      // Jobs the reader names take precedence; the queue's findings are the fallback. jobs is set
      // before any throw below, so a failing call still returns what is known.
      jobs = RequestIdsIn(outcome.standardOutput);
      if (jobs.empty()) jobs = waited.jobs;
      if (!outcome.started) {
        throw StepError(
            outcome.startError,
            ReaderStartFailure(path, readerPath,
                               ports_.wait.launcher.DescribeStartError(outcome.startError),
                               outcome.startError));
      }
      // A reader ended by the wait is not judged by its exit status.
      if (ports_.readerStatusMeaningful && outcome.exitCode != 0 && !outcome.terminated) {
        throw StepError(outcome.exitCode,
                        ReaderStatusFailure(path, outcome.exitCode, outcome.standardError));
      }
      if (waited.verdict == ReaderWaitVerdict::kReaderEndedNoJob) {
        // DecideReaderWait gives this verdict only while the queue is listed, and that needs look,
        // so look is set here.
        throw StepError(kReaderWaitError, NoJobFailure(path, look->Printer()));
      }
      if (waited.verdict == ReaderWaitVerdict::kReaderTooLong) {
        throw StepError(kReaderWaitError, ReaderTooLongFailure(path, readerPath, ports_.readerWait,
                                                               outcome.terminated));
      }
    };
    // NoteFailure records the text and rethrows, so RunStep still shows the report.
    RunStep(messages, location, 106, [&] { NoteFailure(handOver); });
    return jobs;
  }
  // Set before the message step, so LastFailure has it even if showing the box fails.
  failure_ = "the PDF reader could not be found";
  RunStep(messages, location, 108,
          [&] { messages.ShowMessage(kReaderNotFoundMessage, kStyleOkOnly, kApplicationTitle); });
  return jobs;
}

// Readers that do not close within the closing limit are terminated.
void ReaderPrinter::FinishRun() { CloseReaders(ports_.wait, leftRunning_); }

}  // namespace quillmere
