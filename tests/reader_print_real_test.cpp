// One file printed for real: the reader stand-in found below the staged Program Files folder,
// started with its command line, and its job landing on the private print server.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cerrno>
#include <string>

#include "core/steady_clock.h"
#include "fakes.h"
#include "platform/posix/posix_file_system.h"
#include "platform/posix/posix_processes.h"
#include "platform/posix/posix_shell_folders.h"
#include "print_server_support.h"
#include "printing/reader_print.h"
#include "test_support.h"

namespace quillmere {
namespace {

using namespace std::chrono_literals;

class ReaderPrintRealTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("QUILLMERE_PROGRAM_FILES", QUILLMERE_STAGE_DIR "/programfiles", 1);
    test::SetUserDefault("B");
  }
  void TearDown() override { unsetenv("QUILLMERE_PROGRAM_FILES"); }
  void Print(const std::string& path) {
    ReaderPrinter printer({folders, files, messages, {launcher, pump, clock}, true});
    printer.DoItByFile(path);
  }

  test::IsolatedEnvironment environment;
  PosixSpecialFolders folders;
  PosixFileSystem files;
  RecordingMessages messages;
  PosixProcessLauncher launcher;
  CountingPump pump;
  SteadyClock clock;
};

TEST_F(ReaderPrintRealTest, PrintsExactlyTheNamedFileOnTheDefaultPrinter) {
  const auto before = std::make_tuple(test::QueueJobs("A").size(), test::QueueJobs("B").size(),
                                      test::QueueJobs("C").size());
  const std::string pdf = test::MakePdf("reader print real test");
  const std::string path = environment.Home().Str() + "/My \"quoted\" report.pdf";
  test::WriteFile(path, pdf);
  test::WriteFile(environment.Home().Str() + "/My.pdf", test::MakePdf("wrong file"));

  Print(path);

  EXPECT_TRUE(messages.shown.empty());
  auto jobs = test::WaitForJobs("B", std::get<1>(before) + 1, 10s);
  ASSERT_EQ(jobs.size(), std::get<1>(before) + 1);
  EXPECT_EQ(test::ReadFile(jobs.back()), pdf);
  EXPECT_EQ(test::QueueJobs("A").size(), std::get<0>(before));
  EXPECT_EQ(test::QueueJobs("C").size(), std::get<2>(before));
}

TEST_F(ReaderPrintRealTest, APrinterNamedInTheEnvironmentDoesNotTakeOverTheUsersDefault) {
  setenv("PRINTER", "C", 1);
  setenv("LPDEST", "C", 1);
  PrepareProcess();
  PlatformServices services = CreatePlatformServices();
  const auto onB = test::QueueJobs("B").size();
  const auto onC = test::QueueJobs("C").size();
  const std::string path = environment.Home().Str() + "/env.pdf";
  test::WriteFile(path, test::MakePdf("environment"));
  ReaderPrinter printer(
      {*services.specialFolders, *services.fs, messages, {*services.launcher, pump, clock}});
  printer.DoItByFile(path);
  EXPECT_EQ(test::WaitForJobs("B", onB + 1, 10s).size(), onB + 1);
  EXPECT_EQ(test::QueueJobs("C").size(), onC);
}

// The reader refuses a file that is not a PDF document: the program's report is the one place
// that says so, and it quotes the reader's own line.
TEST_F(ReaderPrintRealTest, ARefusedFileGivesOneReportThatQuotesTheReader) {
  const std::string path = environment.Home().Str() + "/list.pdf";
  test::WriteFile(path, "Shopping list: bread, milk\n");
  const auto before = test::QueueJobs("B").size();
  Print(path);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text.rfind(
                "\"" + path +
                    "\" was not printed: the file is not a PDF document (the PDF reader ended "
                    "with status 7: AcroRd32.exe: not printed: \"" +
                    path + "\" is not a PDF document).\r\n",
                0),
            0u)
      << messages.shown[0].text;
  EXPECT_EQ(test::QueueJobs("B").size(), before);
}

// A reader stopped in the middle (as by a terminal) does not keep a closing program: ten seconds
// after the close it is ended, with its whole process group, and collected; the file is not
// printed and, the end being the user's own wish, not reported.
TEST_F(ReaderPrintRealTest, AStoppedReaderIsEndedByAClose) {
  const std::string path = environment.Home().Str() + "/stopped.pdf";
  test::WriteFile(path, test::MakePdf("stopped reader"));
  const auto before = test::QueueJobs("B").size();
  FakeClock fakeClock;  // the ten seconds pass without being waited for
  pid_t reader = 0;
  pump.whilePumping = [&] {
    if (reader != 0) return;
    for (const test::ProcessEntry& process : test::Processes()) {
      if (process.parent == getpid() && process.name == "AcroRd32.exe") {
        reader = static_cast<pid_t>(process.pid);
      }
    }
    if (reader != 0) kill(reader, SIGSTOP);
  };
  ReaderPrinter printer(
      {folders, files, messages, {launcher, pump, fakeClock, [&] { return reader != 0; }}, true});
  printer.DoItByFile(path);
  ASSERT_NE(reader, 0);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(test::LiveMembers(reader), 0);
  errno = 0;
  EXPECT_EQ(waitpid(reader, nullptr, WNOHANG), -1);  // collected already: no zombie of ours
  EXPECT_EQ(errno, ECHILD);
  EXPECT_EQ(test::QueueJobs("B").size(), before);
}

// A reader that hangs (stopped here) is ended at the limit, cancelling its unfinished job, and
// the file gets one report naming it and the reader.
TEST_F(ReaderPrintRealTest, AReaderThatHangsIsEndedAtTheLimitAndTheFileReported) {
  const std::string path = environment.Home().Str() + "/hung.pdf";
  test::WriteFile(path, test::MakePdf("hung reader"));
  const auto before = test::QueueJobs("B").size();
  FakeClock fakeClock;  // the limit passes without being waited for
  pid_t reader = 0;
  pump.whilePumping = [&] {
    for (const test::ProcessEntry& process : test::Processes()) {
      if (reader == 0 && process.parent == getpid() && process.name == "AcroRd32.exe") {
        reader = static_cast<pid_t>(process.pid);
        kill(reader, SIGSTOP);
      }
    }
  };
  ReaderPrinter printer({folders, files, messages, {launcher, pump, fakeClock}, true, nullptr, 3s});
  printer.DoItByFile(path);
  ASSERT_NE(reader, 0);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find("\"" + path +
                                        "\" was not handed to the printer: the PDF reader \""),
            std::string::npos);
  EXPECT_NE(messages.shown[0].text.find("had not printed it after 3 seconds, and was ended."),
            std::string::npos);
  EXPECT_EQ(test::LiveMembers(reader), 0);
  EXPECT_EQ(test::QueueJobs("B").size(), before);
}

TEST_F(ReaderPrintRealTest, WithoutTheReaderSaysSoAndPrintsNothing) {
  setenv("QUILLMERE_PROGRAM_FILES", (environment.Home().Str() + "/empty").c_str(), 1);
  const auto before = test::QueueJobs("B").size();
  Print(environment.Home().Str() + "/a.pdf");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text.rfind("Quillmere's PDF reader could not be found.", 0), 0u);
  EXPECT_EQ(test::QueueJobs("B").size(), before);
}

}  // namespace
}  // namespace quillmere
