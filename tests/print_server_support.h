// Access to the private print server the test fixture starts (scripts/print-server): queues A, B
// and C whose jobs land byte-for-byte as OUT/<queue>/<job id>.pdf.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "test_support.h"

namespace quillmere::test {

// Points HOME, XDG_CONFIG_HOME and CUPS_SERVER of this process at private places for its
// lifetime (a fresh temp home, the private server's socket) and clears LPDEST and PRINTER, so
// the per-user default printer and the settings live in the temp home.
class IsolatedEnvironment {
 public:
  IsolatedEnvironment();
  ~IsolatedEnvironment();
  const TempDir& Home() const { return home_; }

 private:
  TempDir home_;
  std::vector<std::pair<std::string, std::string>> saved_;
};

std::filesystem::path PrintServerDir();
std::string PrintServerSocket();
std::filesystem::path QueueOutDir(const std::string& queue);
// The files a queue has produced so far, in job order.
std::vector<std::filesystem::path> QueueJobs(const std::string& queue);
// Waits until the queue has produced at least `count` jobs (polls; gives up after `timeout`) and
// returns its jobs.
std::vector<std::filesystem::path> WaitForJobs(const std::string& queue, std::size_t count,
                                               std::chrono::milliseconds timeout);
// Runs a program with arguments (no shell) in this process's environment; returns its exit code
// and puts its standard output in `output`.
int RunProgram(const std::vector<std::string>& argv, std::string* output = nullptr);
// The per-user default destination as `lpstat -d` reports it ("" when none).
std::string LpstatDefault();
// Sets the per-user default printer as `lpoptions -d` does.
void SetUserDefault(const std::string& queue);
// A small valid one-page PDF whose page shows `text`.
std::string MakePdf(const std::string& text);

}  // namespace quillmere::test
