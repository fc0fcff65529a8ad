/*
 * Gives the tests a private print-server setting: IsolatedEnvironment redirects HOME,
 * XDG_CONFIG_HOME and CUPS_SERVER for its lifetime and restores them afterwards, while the path
 * helpers locate the server's socket and per-queue output folders. QueueJobs lists the PDFs a
 * queue has written, and WaitForJobs polls it. RunProgram spawns a command without a shell and
 * captures its standard output; LpstatDefault and SetUserDefault use it to read and set the
 * per-user default. MakePdf builds a minimal one-page PDF to print.
 */
#include "print_server_support.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace quillmere::test {

namespace fs = std::filesystem;

IsolatedEnvironment::IsolatedEnvironment() {
  for (const char* name : {"HOME", "XDG_CONFIG_HOME", "CUPS_SERVER", "LPDEST", "PRINTER"}) {
    const char* value = std::getenv(name);
    // An unset variable is saved as a single NUL character, a value no environment variable can
    // hold, so the destructor can tell it apart from one set to an empty string.
    saved_.emplace_back(name, value != nullptr ? value : std::string(1, '\0'));
  }
  fs::create_directories(home_.Path() / ".config");
  setenv("HOME", home_.Str().c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home_.Str() + "/.config").c_str(), 1);
  setenv("CUPS_SERVER", PrintServerSocket().c_str(), 1);
  unsetenv("LPDEST");
  unsetenv("PRINTER");
}

IsolatedEnvironment::~IsolatedEnvironment() {
  for (const auto& [name, value] : saved_) {
    if (value == std::string(1, '\0')) {
      unsetenv(name.c_str());
    } else {
      setenv(name.c_str(), value.c_str(), 1);
    }
  }
}

fs::path PrintServerDir() { return QUILLMERE_PRINT_SERVER_DIR; }

std::string PrintServerSocket() { return (PrintServerDir() / "run" / "cups.sock").string(); }

fs::path QueueOutDir(const std::string& queue) { return PrintServerDir() / "out" / queue; }

std::vector<fs::path> QueueJobs(const std::string& queue) {
  std::vector<fs::path> jobs;
  std::error_code error;
  // The error_code overload makes a missing output folder yield an empty list instead of throwing.
  for (const auto& entry : fs::directory_iterator(QueueOutDir(queue), error)) {
    if (entry.path().extension() == ".pdf") jobs.push_back(entry.path());
  }
  std::sort(jobs.begin(), jobs.end());
  return jobs;
}

std::vector<fs::path> WaitForJobs(const std::string& queue, std::size_t count,
                                  std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (true) {
    auto jobs = QueueJobs(queue);
    // The count is checked before the deadline, so even a zero timeout scans once; on timeout the
    // shorter list is returned for the caller to assert on.
    if (jobs.size() >= count || std::chrono::steady_clock::now() > deadline) return jobs;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

int RunProgram(const std::vector<std::string>& argv, std::string* output) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  // Only standard output keeps the pipe open: a daemon the program leaves running (a print
  // server it starts) must not hold it open, or the read below would never end.
  posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
  std::vector<char*> args;
  // posix_spawnp takes non-const char pointers, so the arguments are copied into a vector that
  // outlives the spawn, and the list ends in the null pointer argv requires.
  std::vector<std::string> copy = argv;
  for (std::string& arg : copy) args.push_back(arg.data());
  args.push_back(nullptr);
  pid_t pid = 0;
  int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent closes its write end, so read sees end-of-file once the child's standard output
  // closes.
  close(pipeFds[1]);
  std::string text;
  char buffer[4096];
  ssize_t n = 0;
  while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) text.append(buffer, n);
  close(pipeFds[0]);
  // Output is drained before waitpid, so a child writing more than the pipe holds cannot block
  // forever; a failed spawn returns -1 and leaves output untouched.
  if (error != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  if (output != nullptr) *output = text;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string LpstatDefault() {
  std::string output;
  // LC_ALL=C keeps lpstat's message in the untranslated form that the prefix below matches.
  setenv("LC_ALL", "C", 1);
  RunProgram({"lpstat", "-d"}, &output);
  unsetenv("LC_ALL");
  const std::string prefix = "system default destination: ";
  auto at = output.find(prefix);
  if (at == std::string::npos) return "";
  std::string name = output.substr(at + prefix.size());
  return name.substr(0, name.find('\n'));
}

void SetUserDefault(const std::string& queue) {
  if (RunProgram({"lpoptions", "-d", queue}) != 0) {
    throw std::runtime_error("lpoptions -d " + queue + " failed");
  }
}

std::string MakePdf(const std::string& text) {
  std::ostringstream pdf;
  std::vector<std::size_t> offsets;
  // For text "hi" the content stream is 33 bytes long, and that is the /Length written into object
  // 4.
  const std::string content = "BT /F1 24 Tf 72 720 Td (" + text + ") Tj ET";
  const std::string objects[] = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
      "/Resources << /Font << /F1 5 0 R >> >> >>",
      "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
  };
  pdf << "%PDF-1.4\n";
  for (std::size_t i = 0; i < std::size(objects); ++i) {
    // Each object's byte offset is recorded before the object is written; objects are numbered
    // i+1, so the catalog is 1 and the font is 5, matching the references inside them.
    offsets.push_back(static_cast<std::size_t>(pdf.tellp()));
    pdf << (i + 1) << " 0 obj\n" << objects[i] << "\nendobj\n";
  }
  const auto xref = pdf.tellp();
  // The table starts at object 0, the free entry, so it has one more entry than there are objects;
  // every entry is exactly 20 bytes, hence the ten-digit zero padding.
  pdf << "xref\n0 " << offsets.size() + 1 << "\n0000000000 65535 f \n";
  for (std::size_t offset : offsets) {
    char line[32];
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    pdf << line;
  }
  pdf << "trailer\n<< /Size " << offsets.size() + 1 << " /Root 1 0 R >>\nstartxref\n"
      << xref << "\n%%EOF\n";
  return pdf.str();
}

}  // namespace quillmere::test
