/*
 * Unit tests for ReaderPrinter::DoItByFile, ErrorReportText and FindFileInTree, run against fakes:
 * a fixed special-folder provider, an in-memory file system, a scripted launcher, a counting pump
 * and a fake clock. Each DoItByFile call asks for a program-files folder, searches below it for
 * the reader, hands a quoted command line to the launcher and waits on the reader through the pump
 * and clock. Every outcome ends as recorded messages, so the tests compare each message's exact
 * text, style number and title. The launcher's script decides whether the reader ends and with
 * which status. An optional print-job view decides whether a job that never appears is reported.
 */
#include "printing/reader_print.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/messages.h"
#include "fake_file_system.h"
#include "fakes.h"
#include "printing/error_report.h"

namespace quillmere {
namespace {

// Records every folder id it is asked for. With fails set it throws before answering. Only id 42
// can differ, and only when x86Path is set; otherwise every id maps to path.
class FixedSpecialFolders final : public SpecialFolders {
 public:
  std::string GetSpecialFolderPath(std::int32_t folderId) override {
    asked.push_back(folderId);
    if (fails) throw StepError(5, "Invalid procedure call or argument");
    return folderId == 42 && x86Path ? *x86Path : path;
  }
  std::string path = "C:\\Program Files";
  std::optional<std::string> x86Path;  // the same folder unless set
  bool fails = false;
  std::vector<std::int32_t> asked;
};

// SetUp builds the folder chain down to the reader's folder but not the reader itself, so each
// test chooses with InstallReader whether the search can succeed.
class DoItByFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs.AddFolder("C:\\Program Files");
    fs.AddFolder("C:\\Program Files\\Adobe");
    fs.AddFolder("C:\\Program Files\\Adobe\\Reader");
  }
  void InstallReader() { fs.AddFile("C:\\Program Files\\Adobe\\Reader\\AcroRd32.exe"); }
  // A fresh ReaderPrinter per call means nothing found for one file carries over to the next.
  // statusMeaningful is passed through unchanged and decides whether the reader's exit status is
  // examined.
  void Print(const std::string& path, bool statusMeaningful = true) {
    ReaderPrinter printer({folders, fs, messages, {launcher, pump, clock}, statusMeaningful});
    printer.DoItByFile(path);
  }
  static std::string Report(const std::string& description) {
    return description +
           "\r\nin Vantrel11/7/2013.Vantrel.DoItByFile at line 106\r\r"
           "Please email screenshot of this message to support@orvendal.example";
  }
  FakeFileSystem fs;
  FixedSpecialFolders folders;
  RecordingMessages messages;
  ScriptedLauncher launcher;
  CountingPump pump;
  FakeClock clock;
};

// The reader sits below the first folder asked, so only one folder id is requested. The expected
// command line quotes the reader path and the file path around the /p /h switches.
TEST_F(DoItByFileTest, StartsTheReaderWithItsPrintCommandLineAndWaits) {
  InstallReader();
  Print("D:\\Docs\\a.pdf");
  EXPECT_EQ(folders.asked, std::vector<std::int32_t>{38});
  EXPECT_EQ(launcher.commandLines,
            std::vector<std::string>{
                "\"C:\\Program Files\\Adobe\\Reader\\AcroRd32.exe\" /p /h \"D:\\Docs\\a.pdf\""});
  EXPECT_EQ(launcher.styles, std::vector<int>{6});
  EXPECT_TRUE(clock.sleeps.empty()) << "a reader that has ended is not waited for";
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DoItByFileTest, AnAwkwardPathStillReachesTheReaderAsOneExactArgument) {
  InstallReader();
  Print("D:\\Odd \"quoted\" folder\\");
  EXPECT_EQ(launcher.commandLines.at(0),
            "\"C:\\Program Files\\Adobe\\Reader\\AcroRd32.exe\" /p /h "
            "\"D:\\Odd \\\"quoted\\\" folder\\\\\"");
}

// The not-found case uses style 0 and the program's own title, unlike the failure reports, which
// use style 48 and "Application Error".
TEST_F(DoItByFileTest, WithoutAReaderShowsTheNotFoundMessageAndStartsNothing) {
  Print("D:\\Docs\\a.pdf");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0], (ShownMessage{kReaderNotFoundMessage, 0, "Quillmere"}));
  EXPECT_TRUE(launcher.commandLines.empty());
}

// A 64-bit program's Program Files folder is "C:\Program Files"; the 32-bit reader lives below
// "C:\Program Files (x86)". The folder of the program's own kind is searched first.
TEST_F(DoItByFileTest, FindsTheReaderInEitherProgramFilesFolder) {
  // With x86Path set, id 42 answers a second folder. The first print finds the reader only there,
  // after asking 38 and then 42. After InstallReader the second print stops at 38, which gives
  // asked {38, 42, 38}.
  folders.x86Path = "C:\\Program Files (x86)";
  fs.AddFolder("C:\\Program Files (x86)");
  fs.AddFolder("C:\\Program Files (x86)\\Adobe");
  fs.AddFolder("C:\\Program Files (x86)\\Adobe\\Acrobat Reader DC");
  fs.AddFile("C:\\Program Files (x86)\\Adobe\\Acrobat Reader DC\\AcroRd32.exe");
  Print("D:\\a.pdf");
  InstallReader();
  Print("D:\\b.pdf");
  EXPECT_EQ(launcher.commandLines,
            (std::vector<std::string>{
                "\"C:\\Program Files (x86)\\Adobe\\Acrobat Reader DC\\AcroRd32.exe\" /p /h "
                "\"D:\\a.pdf\"",
                "\"C:\\Program Files\\Adobe\\Reader\\AcroRd32.exe\" /p /h \"D:\\b.pdf\""}));
  EXPECT_EQ(folders.asked, (std::vector<std::int32_t>{38, 42, 38}));
  EXPECT_TRUE(messages.shown.empty());
}

// Every way the reader fails names the file, says why in the user's words, gives the status, and
// quotes the first line the reader wrote to its standard error, as one printable line.
TEST_F(DoItByFileTest, AReaderThatEndsWithAFailureStatusIsReportedNamingTheFile) {
  InstallReader();
  struct Case {
    std::int32_t status;
    std::string meaning;
    std::string readerError;
    std::string quoted;
  };
  // Traces of the quoting. Status 5 keeps only the first stderr line, with the tab turned into a
  // space and the trailing space and CR dropped. Status 6's lone newline quotes nothing. Status
  // 7's line is the 14-character prefix plus 500 x's; it is cut to 400 characters (14 + 386) and
  // followed by "...". Status 139 has no wording of its own and gets the general one.
  const std::vector<Case> cases{
      {3, "the file is missing or cannot be read", "", ""},
      {4, "there is no default printer to print on", "AcroRd32.exe: no default printer\n",
       ": AcroRd32.exe: no default printer"},
      {5, "the print server cannot be reached", "AcroRd32.exe: not\tanswering \r\nsecond line\n",
       ": AcroRd32.exe: not answering"},
      {6, "the print server refused the job", "\n", ""},
      {7, "the file is not a PDF document", "AcroRd32.exe: " + std::string(500, 'x'),
       ": AcroRd32.exe: " + std::string(386, 'x') + "..."},
      {2, "the PDF reader was not started the way it expects", "", ""},
      {139, "the PDF reader reported a failure", "", ""}};
  for (const Case& c : cases) {
    messages.shown.clear();
    // Each case's script lets the reader end with that case's status.
    launcher.script = {{true, c.status}};
    launcher.standardError = c.readerError;
    Print("/home/ada/My Notes.pdf");
    ASSERT_EQ(messages.shown.size(), 1u) << c.status;
    EXPECT_EQ(messages.shown[0],
              (ShownMessage{Report("\"/home/ada/My Notes.pdf\" was not printed: " + c.meaning +
                                   " (the PDF reader ended with status " +
                                   std::to_string(c.status) + c.quoted + ")."),
                            48, "Application Error"}));
  }
}

// A queue that lists jobs but never shows the file's.
class EmptyQueue final : public PrintJobs {
 public:
  // Names "Office" as the default printer but never lists a job, so the file's job never appears.
  PrinterStatus ReadPrinterStatus(const std::string&) override { return {}; }
  std::vector<JobStatus> ReadJobStates(const std::vector<PrintJobRef>&) override { return {}; }
  std::vector<QueuedJob> ListDefaultQueue(std::string& printer) override {
    printer = "Office";
    return {};
  }
};

// Where the queue tells, a file whose job never appears gets one report: after its reader ended
// (it failed, or handed the file elsewhere), or at the limit while it runs; the reader left
// running is asked to close, then ended, when the run finishes.
TEST_F(DoItByFileTest, AFileWhoseJobNeverAppearsIsReportedAndTheReaderLeftRunningIsClosed) {
  InstallReader();
  EmptyQueue queue;
  const std::string reader = "C:\\Program Files\\Adobe\\Reader\\AcroRd32.exe";
  for (const bool ends : {true, false}) {
    messages.shown.clear();
    // statusMeaningful is false here, so status 1 alone produces no report; only the missing job
    // does.
    launcher.script = {{ends, 1}};
    ReaderPrinter printer(
        {folders, fs, messages, {launcher, pump, clock}, false, &queue, std::chrono::seconds(3)});
    const auto start = clock.now;
    printer.DoItByFile("D:\\a.pdf");
    // A reader that ended gets the fixed 15 s wait for its job, longer than the 3 s limit. A
    // reader still running is given up on at the 3 s limit.
    EXPECT_EQ(clock.now - start, std::chrono::seconds(ends ? 15 : 3));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(
        messages.shown[0].text,
        Report(ends ? "\"D:\\a.pdf\" was not handed to the printer: the PDF reader ended, "
                      "and no print job of the file appeared in the queue of \"Office\" "
                      "within 15 seconds."
                    : "\"D:\\a.pdf\" was not handed to the printer: the PDF reader \"" + reader +
                          "\" had not printed it after 3 seconds. (ReaderWaitSeconds sets "
                          "how long it may take.)"));
    // The reader left running at the limit is terminated only here, once. The reader that ended
    // needs no termination.
    printer.FinishRun();
    EXPECT_EQ(launcher.terminations, ends ? 0 : 1);
  }
}

TEST_F(DoItByFileTest, AReaderThatCannotBeStartedIsReportedNamingTheFile) {
  InstallReader();
  // A start failure is reported the same way whatever statusMeaningful says, and the code 13 shows
  // up in both places of the expected text.
  launcher.startError = 13;
  for (const bool statusMeaningful : {true, false}) {
    messages.shown.clear();
    Print("D:\\Docs\\a.pdf", statusMeaningful);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              Report("\"D:\\Docs\\a.pdf\" was not printed: the PDF reader "
                     "\"C:\\Program Files\\Adobe\\Reader\\AcroRd32.exe\" could not be started "
                     "(system text 13, error 13)."));
  }
}

// A reader that the wait ended because the program is closing is no failure to report.
TEST_F(DoItByFileTest, AReaderEndedByACloseIsNotReported) {
  InstallReader();
  launcher.script = {{false, 0}};
  // The close predicate always holds, so the script's never-ending reader is terminated once and,
  // being the close's doing, is not reported.
  ReaderPrinter printer(
      {folders, fs, messages, {launcher, pump, clock, [] { return true; }}, true});
  printer.DoItByFile("D:\\Docs\\a.pdf");
  EXPECT_EQ(launcher.terminations, 1);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DoItByFileTest, AnotherReadersStatusIsNotExamined) {
  InstallReader();
  // Nothing is shown: with statusMeaningful false the failing status in the script is not looked
  // at, and with it true status 0 counts as success.
  launcher.script = {{false, 0}, {true, 1}};
  Print("D:\\Docs\\a.pdf", false);
  EXPECT_TRUE(messages.shown.empty());
  launcher.script = {{true, 0}};
  Print("D:\\Docs\\a.pdf", true);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DoItByFileTest, SearchesAfreshForEveryFile) {
  // This print finds no reader and shows one message. After InstallReader the next print starts
  // it, so each call follows the tree as it stands then.
  Print("a.pdf");
  InstallReader();
  Print("b.pdf");
  EXPECT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(launcher.commandLines.size(), 1u);
}

TEST_F(DoItByFileTest, AFailureAtStep100IsReportedAndTheSearchGoesOnBelowTheBareAdobeFolder) {
  folders.fails = true;
  Print("a.pdf");
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[0],
            (ShownMessage{"Invalid procedure call or argument\r\n"
                          "in Vantrel11/7/2013.Vantrel.DoItByFile at line 100\r\r"
                          "Please email screenshot of this message to support@orvendal.example",
                          48, "Application Error"}));
  EXPECT_EQ(messages.shown[1].text, kReaderNotFoundMessage);
  EXPECT_NE(std::find(fs.reads.begin(), fs.reads.end(), "\\Adobe"), fs.reads.end());
}

TEST(ErrorReportTest, ComposesTheReportExactly) {
  EXPECT_EQ(ErrorReportText("in Vantrel11/7/2013.Form1.Start ", 106, "Printer not found"),
            "Printer not found\r\nin Vantrel11/7/2013.Form1.Start at line 106\r\r"
            "Please email screenshot of this message to support@orvendal.example");
}

TEST(FindFileInTreeTest, NearestToTheRootWinsThenTheFirstInWalkOrder) {
  FakeFileSystem fs;
  CountingPump pump;
  fs.AddFolder("C:\\Adobe");
  fs.AddFolder("C:\\Adobe\\Reader");
  fs.AddFolder("C:\\Adobe\\Reader\\old");
  fs.AddFolder("C:\\Adobe\\Acrobat");
  fs.AddFile("C:\\Adobe\\Reader\\old\\AcroRd32.exe");
  fs.AddFile("C:\\Adobe\\Acrobat\\AcroRd32.exe");
  fs.AddFile("C:\\Adobe\\Reader\\AcroRd32.exe");
  // Reader lists before Acrobat here, so of the two at equal depth Reader's copy wins; the one in
  // Reader\old is deeper.
  EXPECT_EQ(FindFileInTree("C:\\Adobe", "AcroRd32.exe", fs, pump),
            "C:\\Adobe\\Reader\\AcroRd32.exe");
  // A count above zero shows that the walk lets events run while it searches.
  EXPECT_GT(pump.count, 0);
}

TEST(FindFileInTreeTest, PassesOverTildeNamesAndOtherLetterCase) {
  FakeFileSystem fs;
  CountingPump pump;
  fs.AddFolder("C:\\Adobe");
  fs.AddFile("C:\\Adobe\\~AcroRd32.exe");
  fs.AddFile("C:\\Adobe\\acrord32.exe");
  fs.AddFile("C:\\Adobe\\ACRORD32.EXE");
  EXPECT_EQ(FindFileInTree("C:\\Adobe", "AcroRd32.exe", fs, pump), "");
  // A root that does not exist yields an empty result rather than a failure.
  EXPECT_EQ(FindFileInTree("C:\\Nowhere", "AcroRd32.exe", fs, pump), "");
}

}  // namespace
}  // namespace quillmere
