// Tests for the reader stand-in (AcroRd32.exe) against the private test print
// server.
//
// Needs two environment variables:
//   QUILLMERE_READER  path of the built AcroRd32.exe
//   CUPS_SERVER       unix socket of the test print server, DIR/run/cups.sock,
//                     as set up by "scripts/print-server start DIR"; its queues
//                     A, B and C store every job as DIR/out/<queue>/<id>.pdf.
//
// The reader runs with a fresh HOME and CUPS_SERVERROOT, no DISPLAY, and no
// LPDEST or PRINTER, so neither the real user's nor the system's printer
// settings are read or changed. Other tests may print on the same server at
// the same time, so each document carries a unique marker and is recognised
// by its content, not by which files are new.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace quillmere {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

constexpr char kReaderEnv[] = "QUILLMERE_READER";
constexpr char kServerEnv[] = "CUPS_SERVER";
constexpr char kErrorPrefix[] = "AcroRd32.exe: ";
const std::vector<std::string> kQueues = {"A", "B", "C"};
constexpr milliseconds kRunLimit{20000};
constexpr milliseconds kJobArrivalLimit{15000};
constexpr milliseconds kPollInterval{20};
// A server nobody listens on must be reported within this time.
constexpr milliseconds kUnreachableLimit{3000};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << "cannot write " << path;
}

// A small but complete one-page PDF (valid cross-reference offsets) whose
// bytes include |marker|, so that each test's document is unique.
std::string MakePdf(const std::string& marker) {
  const std::string content = "BT /F1 12 Tf 20 100 Td (" + marker + ") Tj ET";
  const std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R "
      "/Resources << /Font << /F1 5 0 R >> >> >>",
      "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
  };
  std::string pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xrefOffset = pdf.size();
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (const std::size_t offset : offsets) {
    char entry[32];
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    pdf += entry;
  }
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
         " /Root 1 0 R >>\nstartxref\n" + std::to_string(xrefOffset) + "\n%%EOF\n";
  return pdf;
}

std::string UniqueMarker() {
  static std::atomic<int> counter{0};
  return "quillmere-reader-test-" + std::to_string(::getpid()) + "-" +
         std::to_string(Clock::now().time_since_epoch().count()) + "-" + std::to_string(counter++);
}

struct RunResult {
  int exitCode = -1;  // -1 if killed by a signal or by the time limit
  bool timedOut = false;
  int signal = 0;  // the signal that ended it, if one did
  std::string stdoutText;
  std::string stderrText;
  milliseconds elapsed{0};
};

// Runs |argv| (argv[0] is the program; looked up in PATH if |searchPath|)
// with exactly |env| as its environment, no shell involved. Stdin is
// /dev/null; stdout and stderr are captured through files in |scratch|.
// |whileRunning| is called with the process id while the program runs.
RunResult RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                     const fs::path& scratch, bool searchPath = false,
                     milliseconds limit = kRunLimit,
                     const std::function<void(pid_t)>& whileRunning = {}) {
  RunResult result;
  static std::atomic<int> runCount{0};
  const int run = runCount++;
  const fs::path outPath = scratch / ("stdout-" + std::to_string(run) + ".txt");
  const fs::path errPath = scratch / ("stderr-" + std::to_string(run) + ".txt");

  std::vector<char*> argvPointers;
  for (const std::string& arg : argv) {
    argvPointers.push_back(const_cast<char*>(arg.c_str()));
  }
  argvPointers.push_back(nullptr);
  std::vector<char*> envPointers;
  for (const std::string& entry : env) {
    envPointers.push_back(const_cast<char*>(entry.c_str()));
  }
  envPointers.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);

  const Clock::time_point start = Clock::now();
  pid_t pid = -1;
  const int spawnError = searchPath ? posix_spawnp(&pid, argv[0].c_str(), &actions, nullptr,
                                                   argvPointers.data(), envPointers.data())
                                    : posix_spawn(&pid, argv[0].c_str(), &actions, nullptr,
                                                  argvPointers.data(), envPointers.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawnError != 0) {
    ADD_FAILURE() << "cannot start " << argv[0] << ": " << std::strerror(spawnError);
    return result;
  }

  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      break;
    }
    if (done < 0 && errno != EINTR) {
      ADD_FAILURE() << "waitpid: " << std::strerror(errno);
      return result;
    }
    if (Clock::now() - start > limit) {
      result.timedOut = true;
      ::kill(pid, SIGKILL);
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      break;
    }
    if (whileRunning) {
      whileRunning(pid);
    }
    std::this_thread::sleep_for(milliseconds(5));
  }
  result.elapsed = std::chrono::duration_cast<milliseconds>(Clock::now() - start);
  if (!result.timedOut && WIFEXITED(status)) {
    result.exitCode = WEXITSTATUS(status);
  }
  if (!result.timedOut && WIFSIGNALED(status)) {
    result.signal = WTERMSIG(status);
  }
  result.stdoutText = ReadFile(outPath);
  result.stderrText = ReadFile(errPath);
  return result;
}

// Fresh temporary folder, removed with everything in it at the end.
class TempDir {
 public:
  TempDir() {
    const fs::path base = fs::temp_directory_path();
    std::string pattern = (base / "qm-reader-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      ADD_FAILURE() << "mkdtemp: " << std::strerror(errno);
    }
    path_ = pattern;
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

class ReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* reader = std::getenv(kReaderEnv);
    const char* server = std::getenv(kServerEnv);
    ASSERT_NE(reader, nullptr) << kReaderEnv << " must name the built AcroRd32.exe";
    ASSERT_NE(server, nullptr) << kServerEnv << " must name the test print server's socket";
    reader_ = reader;
    server_ = server;
    ASSERT_TRUE(fs::is_regular_file(reader_)) << reader_;
    // DIR/run/cups.sock -> DIR/out
    const fs::path socket(server_);
    ASSERT_EQ(socket.filename(), "cups.sock") << server_ << " is not DIR/run/cups.sock";
    ASSERT_EQ(socket.parent_path().filename(), "run") << server_ << " is not DIR/run/cups.sock";
    outDir_ = socket.parent_path().parent_path() / "out";

    home_ = temp_.path() / "home";
    serverRoot_ = temp_.path() / "cupsroot";
    documents_ = temp_.path() / "docs";
    for (const fs::path& dir : {home_, home_ / ".cups", serverRoot_, documents_}) {
      fs::create_directories(dir);
    }
  }

  // Environment of every program the tests start.
  std::vector<std::string> ChildEnv(const std::string& server) const {
    const char* path = std::getenv("PATH");
    return {
        "PATH=" + std::string(path != nullptr ? path : "/usr/sbin:/usr/bin:/sbin:/bin"),
        "HOME=" + home_.string(),
        "CUPS_SERVER=" + server,
        "CUPS_SERVERROOT=" + serverRoot_.string(),
        "TMPDIR=" + temp_.path().string(),
        "LC_ALL=C",
    };
  }
  std::vector<std::string> ChildEnv() const { return ChildEnv(server_); }

  // Makes |queue| the user's default printer, as "lpoptions -d" would.
  void SetUserDefault(const std::string& queue) {
    WriteFile(home_ / ".cups" / "lpoptions", "Default " + queue + "\n");
  }

  RunResult RunReader(const std::vector<std::string>& args,
                      const std::vector<std::string>& env) const {
    std::vector<std::string> argv = {reader_};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunProgram(argv, env, temp_.path());
  }
  RunResult RunReader(const std::vector<std::string>& args) const {
    return RunReader(args, ChildEnv());
  }

  // Writes a unique PDF named |name| and returns its path and bytes.
  std::pair<fs::path, std::string> MakeDocument(const std::string& name) const {
    const fs::path path = documents_ / name;
    const std::string bytes = MakePdf(UniqueMarker());
    WriteFile(path, bytes);
    return {path, bytes};
  }

  // Stored jobs of |queue| whose bytes are exactly |bytes|.
  std::vector<fs::path> CopiesIn(const std::string& queue, const std::string& bytes) const {
    std::vector<fs::path> found;
    std::error_code error;
    for (fs::directory_iterator it(outDir_ / queue, error), end; !error && it != end;
         it.increment(error)) {
      const fs::path& file = it->path();
      const std::string name = file.filename().string();
      // Jobs still being written have a hidden temporary name.
      if (name.empty() || name.front() == '.' || file.extension() != ".pdf") {
        continue;
      }
      if (fs::file_size(file, error) == bytes.size() && ReadFile(file) == bytes) {
        found.push_back(file);
      }
    }
    return found;
  }

  // Polls until a job with exactly |bytes| has been stored for |queue|.
  bool WaitForCopy(const std::string& queue, const std::string& bytes) const {
    const Clock::time_point deadline = Clock::now() + kJobArrivalLimit;
    while (Clock::now() < deadline) {
      if (!CopiesIn(queue, bytes).empty()) {
        return true;
      }
      std::this_thread::sleep_for(kPollInterval);
    }
    return false;
  }

  void ExpectPrintedOnlyOn(const std::string& queue, const std::string& bytes) const {
    ASSERT_TRUE(WaitForCopy(queue, bytes))
        << "no job with the document's bytes appeared in " << (outDir_ / queue);
    EXPECT_EQ(CopiesIn(queue, bytes).size(), 1u) << "document printed more than once";
    for (const std::string& other : kQueues) {
      if (other != queue) {
        EXPECT_TRUE(CopiesIn(other, bytes).empty()) << "document also printed on " << other;
      }
    }
  }

  void ExpectPrintedNowhere(const std::string& bytes) const {
    for (const std::string& queue : kQueues) {
      EXPECT_TRUE(CopiesIn(queue, bytes).empty()) << "document printed on " << queue;
    }
  }

  TempDir temp_;
  std::string reader_;
  std::string server_;
  fs::path outDir_;
  fs::path home_;
  fs::path serverRoot_;
  fs::path documents_;
};

void ExpectOneErrorLine(const RunResult& result) {
  EXPECT_EQ(result.stdoutText, "");
  EXPECT_EQ(result.stderrText.rfind(kErrorPrefix, 0), 0u)
      << "stderr does not start with \"" << kErrorPrefix << "\": " << result.stderrText;
  ASSERT_FALSE(result.stderrText.empty());
  EXPECT_EQ(result.stderrText.back(), '\n');
  EXPECT_EQ(result.stderrText.find('\n'), result.stderrText.size() - 1)
      << "more than one line: " << result.stderrText;
}

// --- Printing ---------------------------------------------------------------

// File names the reader has to pass on untouched: spaces, quotes, a newline,
// bytes that are not UTF-8, a leading dash.
class ReaderPrintsFileNameTest : public ReaderTest,
                                 public ::testing::WithParamInterface<std::string> {};

TEST_P(ReaderPrintsFileNameTest, PrintsExactBytesOnUsersDefaultPrinter) {
  SetUserDefault("B");
  const auto [path, bytes] = MakeDocument(GetParam());

  const RunResult result = RunReader({"/p", "/h", path.string()});

  ASSERT_FALSE(result.timedOut);
  EXPECT_EQ(result.exitCode, 0) << result.stderrText;
  EXPECT_EQ(result.stderrText, "");
  ExpectPrintedOnlyOn("B", bytes);
  // Like the system's print command, it says which job carries the file: the stored copy is
  // named by the job's number.
  const std::vector<fs::path> copies = CopiesIn("B", bytes);
  ASSERT_EQ(copies.size(), 1u);
  const int jobId = std::stoi(copies[0].stem().string());
  EXPECT_EQ(result.stdoutText, "request id is B-" + std::to_string(jobId) + " (1 file(s))\n");
}

INSTANTIATE_TEST_SUITE_P(
    Names, ReaderPrintsFileNameTest,
    ::testing::Values(std::string("annual report \"final\" copy.pdf"),
                      std::string("line\nbreak \xFF\xFE not utf8.pdf"),
                      std::string("-platform caf\xC3\xA9 'single' $HOME `x`.pdf")));

TEST_F(ReaderTest, UsesServerDefaultWhenUserHasNone) {
  // The test server's own default is A.
  const auto [path, bytes] = MakeDocument("server default.pdf");

  const RunResult result = RunReader({"/p", "/h", path.string()});

  EXPECT_EQ(result.exitCode, 0) << result.stderrText;
  ExpectPrintedOnlyOn("A", bytes);
}

TEST_F(ReaderTest, UsersDefaultOverridesServerDefault) {
  SetUserDefault("C");
  const auto [path, bytes] = MakeDocument("user default.pdf");

  const RunResult result = RunReader({"/p", "/h", path.string()});

  EXPECT_EQ(result.exitCode, 0) << result.stderrText;
  ExpectPrintedOnlyOn("C", bytes);
}

// --- Argument errors (exit 2) ------------------------------------------------

struct ArgumentCase {
  std::string label;
  std::vector<std::string> args;  // "FILE" stands for an existing PDF
};

void PrintTo(const ArgumentCase& argumentCase, std::ostream* out) { *out << argumentCase.label; }

class ReaderArgumentTest : public ReaderTest, public ::testing::WithParamInterface<ArgumentCase> {};

TEST_P(ReaderArgumentTest, RejectsAnythingButPrintHiddenAndOneFile) {
  SetUserDefault("B");
  const auto [path, bytes] = MakeDocument("argument case.pdf");
  std::vector<std::string> args = GetParam().args;
  for (std::string& arg : args) {
    if (arg == "FILE") {
      arg = path.string();
    }
  }

  const RunResult result = RunReader(args);

  EXPECT_EQ(result.exitCode, 2) << result.stderrText;
  ExpectOneErrorLine(result);
  ExpectPrintedNowhere(bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReaderArgumentTest,
    ::testing::Values(ArgumentCase{"NoArguments", {}}, ArgumentCase{"OnlyFile", {"FILE"}},
                      ArgumentCase{"NoFile", {"/p", "/h"}},
                      ArgumentCase{"MissingHidden", {"/p", "FILE"}},
                      ArgumentCase{"SwitchesSwapped", {"/h", "/p", "FILE"}},
                      ArgumentCase{"UpperCaseSwitches", {"/P", "/H", "FILE"}},
                      ArgumentCase{"UnixStyleSwitches", {"-p", "-h", "FILE"}},
                      ArgumentCase{"TwoFiles", {"/p", "/h", "FILE", "FILE"}},
                      ArgumentCase{"TrailingSwitch", {"/p", "/h", "FILE", "/p"}}),
    [](const ::testing::TestParamInfo<ArgumentCase>& info) { return info.param.label; });

// --- File errors (exit 3) ----------------------------------------------------

TEST_F(ReaderTest, MissingFileExitsThreeWithReason) {
  SetUserDefault("B");
  const fs::path missing = documents_ / "not \"here\".pdf";

  const RunResult result = RunReader({"/p", "/h", missing.string()});

  EXPECT_EQ(result.exitCode, 3) << result.stderrText;
  ExpectOneErrorLine(result);
  EXPECT_NE(result.stderrText.find("not \"here\".pdf"), std::string::npos) << result.stderrText;
}

TEST_F(ReaderTest, FolderIsNotAPrintableFile) {
  SetUserDefault("B");

  const RunResult result = RunReader({"/p", "/h", documents_.string()});

  EXPECT_EQ(result.exitCode, 3) << result.stderrText;
  ExpectOneErrorLine(result);
}

TEST_F(ReaderTest, ErrorLineStaysOneLineForNewlineInName) {
  SetUserDefault("B");
  const fs::path missing = documents_ / "two\nlines.pdf";

  const RunResult result = RunReader({"/p", "/h", missing.string()});

  EXPECT_EQ(result.exitCode, 3) << result.stderrText;
  ExpectOneErrorLine(result);
}

// --- Not a PDF document (exit 7) ---------------------------------------------

// A printer's filter would fail on such a file after the job was accepted, and nothing would come
// out; the reader refuses it before sending anything. The marker may stand anywhere in the first
// 1024 bytes (some writers put bytes before it), not later.
TEST_F(ReaderTest, AFileWithoutThePdfMarkerIsRefusedAndNothingIsSent) {
  SetUserDefault("B");
  const std::string marker = UniqueMarker();
  const std::pair<std::string, std::string> notPdf[] = {
      {"fake.pdf", "Meeting notes " + marker + "\n"},
      {"empty.pdf", ""},
      {"late marker.pdf", std::string(1024, ' ') + "%PDF-1.4 " + marker + "\n%%EOF\n"},
      {"cut marker.pdf", std::string(1020, ' ') + "%PDF-1.4 " + marker}};
  for (const auto& [name, bytes] : notPdf) {
    WriteFile(documents_ / name, bytes);
    const RunResult result = RunReader({"/p", "/h", (documents_ / name).string()});
    EXPECT_EQ(result.exitCode, 7) << name << ": " << result.stderrText;
    ExpectOneErrorLine(result);
    EXPECT_NE(result.stderrText.find(name), std::string::npos) << result.stderrText;
    EXPECT_NE(result.stderrText.find("not a PDF document"), std::string::npos);
    if (!bytes.empty()) ExpectPrintedNowhere(bytes);
  }

  const std::string leading = std::string(1000, '\n') + MakePdf(UniqueMarker());
  WriteFile(documents_ / "leading bytes.pdf", leading);
  const RunResult result = RunReader({"/p", "/h", (documents_ / "leading bytes.pdf").string()});
  EXPECT_EQ(result.exitCode, 0) << result.stderrText;
  ExpectPrintedOnlyOn("B", leading);
}

// --- Printer and server errors (exit 4, 5, 6) ---------------------------------

TEST_F(ReaderTest, DefaultNamingUnknownPrinterExitsFour) {
  // A user default that names no queue on the server means "no default
  // printer": libcups does not fall back to the server's default then.
  SetUserDefault("NoSuchQueue");
  const auto [path, bytes] = MakeDocument("no default.pdf");

  const RunResult result = RunReader({"/p", "/h", path.string()});

  EXPECT_EQ(result.exitCode, 4) << result.stderrText;
  ExpectOneErrorLine(result);
  ExpectPrintedNowhere(bytes);
}

TEST_F(ReaderTest, ServerNobodyListensOnExitsFiveQuickly) {
  SetUserDefault("B");
  const auto [path, bytes] = MakeDocument("unreachable.pdf");
  const std::string deadSocket = (temp_.path() / "nobody.sock").string();

  const RunResult result = RunReader({"/p", "/h", path.string()}, ChildEnv(deadSocket));

  EXPECT_EQ(result.exitCode, 5) << result.stderrText;
  ExpectOneErrorLine(result);
  EXPECT_LT(result.elapsed, kUnreachableLimit);
}

// A queue of the test's own: created without -E it rejects jobs.
class ReaderOwnQueueTest : public ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    if (HasFatalFailure()) {
      return;
    }
    queue_ = "QmRefuses" + std::to_string(::getpid());
    const RunResult added =
        RunProgram({"lpadmin", "-p", queue_, "-v", "pdfcopy:" + outDir_.string()}, ChildEnv(),
                   temp_.path(), /*searchPath=*/true);
    ASSERT_EQ(added.exitCode, 0) << "lpadmin could not add " << queue_ << ": " << added.stderrText;
    queueAdded_ = true;
  }

  void TearDown() override {
    if (queueAdded_) {
      const RunResult removed =
          RunProgram({"lpadmin", "-x", queue_}, ChildEnv(), temp_.path(), /*searchPath=*/true);
      EXPECT_EQ(removed.exitCode, 0) << removed.stderrText;
    }
  }

  std::string queue_;
  bool queueAdded_ = false;
};

TEST_F(ReaderOwnQueueTest, QueueNotAcceptingJobsExitsSix) {
  SetUserDefault(queue_);
  const auto [path, bytes] = MakeDocument("refused.pdf");

  const RunResult result = RunReader({"/p", "/h", path.string()});

  EXPECT_EQ(result.exitCode, 6) << result.stderrText;
  ExpectOneErrorLine(result);
  ExpectPrintedNowhere(bytes);
}

// Asked to end (stopped first, then SIGTERM and SIGCONT, as the program does when it closes)
// while it sends a long document, the reader cancels the job it created and ends by the signal.
// The queue holds its jobs, so a job that is over was cancelled, not printed.
TEST_F(ReaderOwnQueueTest, ATerminatedReaderCancelsItsUnfinishedJob) {
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"lpadmin", "-p", queue_, "-E"}, {"cupsdisable", queue_}}) {
    const RunResult done = RunProgram(command, ChildEnv(), temp_.path(), /*searchPath=*/true);
    ASSERT_EQ(done.exitCode, 0) << done.stderrText;
  }
  SetUserDefault(queue_);
  // Long, but sparse: the reader sends far more than it can before it is stopped.
  const fs::path path = documents_ / "long.pdf";
  WriteFile(path, "%PDF-1.4\n");
  fs::resize_file(path, std::uintmax_t{8} << 30);
  const auto jobs = [this](const std::string& which) {
    return RunProgram({"lpstat", "-W", which, "-o", queue_}, ChildEnv(), temp_.path(),
                      /*searchPath=*/true)
        .stdoutText;
  };
  bool terminated = false;
  const RunResult result = RunProgram({reader_, "/p", "/h", path.string()}, ChildEnv(),
                                      temp_.path(), false, kRunLimit, [&](pid_t reader) {
                                        if (terminated || jobs("not-completed").empty()) {
                                          return;
                                        }
                                        ::kill(reader, SIGSTOP);
                                        ::kill(reader, SIGTERM);
                                        ::kill(reader, SIGCONT);
                                        terminated = true;
                                      });
  ASSERT_TRUE(terminated);
  EXPECT_EQ(result.signal, SIGTERM) << result.stderrText;
  ExpectOneErrorLine(result);
  EXPECT_EQ(jobs("not-completed"), "");
  EXPECT_NE(jobs("completed").find(queue_ + "-"), std::string::npos);
}

}  // namespace
}  // namespace quillmere
