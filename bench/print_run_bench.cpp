// Wall time of a 20-file print run against a private print server, with the real reader stand-in
// and the real waits, and what the run adds per file beyond its 2-second pause (the reader
// search, the reader's own work and the 100 ms poll cycle included).
//   print_run_bench [FILES]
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
  NoEventPump pump;
  SteadyClock clock;
  PosixFileSystem fileSystem;
  PosixProcessLauncher launcher;
  PosixSpecialFolders folders;
  CupsPrinters printers;
  PosixProgramInstances instances;
  NoSettings settings;
  ReaderPrinter reader({folders, fileSystem, messages, {launcher, pump, clock}, true});

  const auto start = std::chrono::steady_clock::now();
  PrintRunner runner;
  runner.Start({window, messages, pump, clock, rows, printers, reader, settings, instances});
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  std::size_t printed = 0;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(server + "/out/B", error)) {
    printed += entry.path().extension() == ".pdf";
  }
  std::printf("files: %d, jobs on B so far: %zu\n", files, printed);
  std::printf("run wall time: %.3f s\n", seconds);
  std::printf("added per file beyond the 2 s pause: %.1f ms (target < 250 ms)\n",
              (seconds - files * kPauseAfterFileSeconds) / files * 1000);
  Run({script, "stop", server});
  fs::remove_all(dir, error);
  return 0;
}
