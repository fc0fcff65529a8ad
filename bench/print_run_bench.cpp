// Wall time of a 20-file print run against a private print server, with the real reader stand-in
// and the real waits, and what the run adds per file beyond its 2-second pause (the reader
// search, the reader's own work and the wait for its end included): once without following the
// jobs, once following them as the window does (the print server asked once a second while the
// run pumps events), and the difference.
//   print_run_bench [FILES]
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/steady_clock.h"
#include "platform/posix/cups_jobs.h"
#include "platform/posix/cups_printers.h"
#include "platform/posix/posix_file_system.h"
#include "platform/posix/posix_processes.h"
#include "platform/posix/posix_program_instances.h"
#include "platform/posix/posix_shell_folders.h"
#include "printing/print_run.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace quillmere;

int Run(std::vector<std::string> argv) {
  std::vector<char*> args;
  for (std::string& arg : argv) args.push_back(arg.data());
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class Rows final : public FileRows {
 public:
  int RowCount() const override { return static_cast<int>(rows.size()); }
  std::string RowText(int position) const override { return rows.at(position - 1); }
  // Rows are only ever appended here, so a position names one row for good.
  std::uint64_t RowId(int position) const override { return static_cast<std::uint64_t>(position); }
  void AppendFileRow(const std::string& path) override { rows.push_back(path); }
  std::vector<std::string> rows;
};

class Window final : public RunWindow {
 public:
  void SetBusyPointer() override {}
  void SetDefaultPointer() override {}
  void SetProgress(double) override {}
  std::string ChosenPrinterName() override { return "B"; }
  bool CloseRequested() override { return false; }
};

class CountingMessages final : public MessageBoxes {
 public:
  int ShowMessage(const std::string& text, int, const std::string&) override {
    std::printf("message: %s\n", text.c_str());
    return kAnswerOk;
  }
};

// The run's record goes nowhere: the benchmark keeps no settings.
class NoSettings final : public Settings {
 public:
  std::string GetSetting(const std::string&, const std::string&, const std::string&,
                         const std::string& defaultValue) override {
    return defaultValue;
  }
  void SaveSetting(const std::string&, const std::string&, const std::string&,
                   const std::string&) override {}
  void DeleteSetting(const std::string&, const std::string&, const std::string&) override {}
};

// The window's pump with its one-second timer: every pump gives the watcher a chance to poll.
class WatchingPump final : public EventPump {
 public:
  void Pump() override {
    if (watcher != nullptr) watcher->Poll();
  }
  // As the window's loop sleeps: until the reader ends or the time is up.
  bool AwaitEvents(std::intptr_t notice, std::chrono::milliseconds timeout) override {
    pollfd ended{static_cast<int>(notice), POLLIN, 0};
    poll(&ended, notice == kNoNotice ? 0 : 1, static_cast<int>(timeout.count()));
    Pump();
    return true;
  }
  JobWatcher* watcher = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  const int files = argc > 1 ? std::atoi(argv[1]) : 20;
  char base[] = "/tmp/qmbench-XXXXXX";
  if (mkdtemp(base) == nullptr) return 1;
  const std::string dir = base;
  const std::string server = dir + "/cups";
  const std::string script = std::string(QUILLMERE_SOURCE_DIR) + "/scripts/print-server";
  if (Run({script, "start", server}) != 0) return 1;
  fs::create_directories(dir + "/home");
  setenv("HOME", (dir + "/home").c_str(), 1);
  setenv("CUPS_SERVER", (server + "/run/cups.sock").c_str(), 1);
  setenv("QUILLMERE_PROGRAM_FILES", QUILLMERE_STAGE_DIR "/programfiles", 1);
  unsetenv("LPDEST");
  unsetenv("PRINTER");
  Run({"lpoptions", "-d", "A"});

  Rows rows;
  for (int i = 0; i < files; ++i) {
    const std::string path = dir + "/file " + std::to_string(i) + ".pdf";
    std::ofstream(path) << "%PDF-1.4\n% benchmark file " << i << "\n%%EOF\n";
    rows.AppendFileRow(path);
  }
  Window window;
  CountingMessages messages;
  WatchingPump pump;
  SteadyClock clock;
  PosixFileSystem fileSystem;
  PosixProcessLauncher launcher;
  PosixSpecialFolders folders;
  CupsPrinters printers;
  PosixProgramInstances instances;
  NoSettings settings;
  CupsJobs jobs;
  JobWatcher watcher(jobs, messages, clock);

  double perFile[2] = {0, 0};
  for (const bool following : {false, true}) {
    pump.watcher = following ? &watcher : nullptr;
    ReaderPrinter reader({folders,
                          fileSystem,
                          messages,
                          {launcher, pump, clock},
                          true,
                          following ? &jobs : nullptr});
    const auto start = std::chrono::steady_clock::now();
    PrintRunner runner;
    runner.Start({window, messages, pump, clock, rows, printers, reader, settings, instances,
                  following ? &watcher : nullptr});
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    perFile[following] = (seconds - files * kPauseAfterFileSeconds) / files * 1000;
    std::printf(
        "%s: files: %d, run wall time: %.3f s, added per file beyond the 2 s pause: "
        "%.1f ms\n",
        following ? "following the jobs" : "without following", files, seconds, perFile[following]);
  }
  std::size_t printed = 0;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(server + "/out/B", error)) {
    printed += entry.path().extension() == ".pdf";
  }
  std::printf("jobs on B so far: %zu of %d; still followed: %s\n", printed, 2 * files,
              watcher.Following() ? "yes" : "no");
  std::printf("following adds %.1f ms per file (target < 50 ms)\n", perFile[1] - perFile[0]);
  Run({script, "stop", server});
  fs::remove_all(dir, error);
  return 0;
}
