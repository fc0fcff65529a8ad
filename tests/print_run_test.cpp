#include "printing/print_run.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "fakes.h"

namespace quillmere {
namespace {

using Log = std::vector<std::string>;

// Every fake writes what it was asked into one log, stamped with the fake clock's milliseconds,
// so a test sees the whole run in order.
struct Recorder {
  FakeClock clock;
  Log log;
  void Add(const std::string& what) {
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(clock.now - FakeClock().now).count();
    log.push_back(std::to_string(ms) + " " + what);
  }
};

class LoggedWindow final : public RunWindow {
 public:
  explicit LoggedWindow(Recorder& r) : r_(r) {}
  void SetBusyPointer() override { r_.Add("busy"); }
  void SetDefaultPointer() override { r_.Add("default pointer"); }
  void SetProgress(double value) override {
    std::ostringstream text;
    text.precision(17);
    text << "progress " << value;
    r_.Add(text.str());
    if (value < 0 || value > 100) throw StepError(380, "Invalid property value");
  }
  std::string ChosenPrinterName() override { return chosen; }
  bool CloseRequested() override { return closeRequested; }
  std::string chosen = "B";
  bool closeRequested = false;

 private:
  Recorder& r_;
};

class LoggedMessages final : public MessageBoxes {
 public:
  explicit LoggedMessages(Recorder& r) : r_(r) {}
  int ShowMessage(const std::string& text, int style, const std::string& title) override {
    r_.Add("message " + std::to_string(style) + " " + title + ": " + text);
    return kAnswerOk;
  }

 private:
  Recorder& r_;
};

class LoggedPrinters final : public PrinterService {
 public:
  explicit LoggedPrinters(Recorder& r) : r_(r) {}
  std::vector<std::string> ListPrinters() override { return {"A", "B"}; }
  std::string DefaultPrinterName() override {
    r_.Add("read default");
    if (defaultFails) throw StepError(1801, "No default printer is set");
    return defaultName;
  }
  void SetDefaultPrinter(const std::string& name) override {
    r_.Add("switch to '" + name + "'");
    if (name.empty() || name == "gone") throw StepError(1801, "The printer name is invalid.");
    defaultName = name;
  }
  std::string defaultName = "A";
  bool defaultFails = false;

 private:
  Recorder& r_;
};

class LoggedFilePrinter final : public FilePrinter {
 public:
  explicit LoggedFilePrinter(Recorder& r) : r_(r) {}
  void DoItByFile(const std::string& path) override {
    r_.Add("print " + path);
    if (whilePrinting) whilePrinting();
  }
  std::function<void()> whilePrinting;

 private:
  Recorder& r_;
};

class StartTest : public ::testing::Test {
 protected:
  void Run() { Start({window, messages, pump, recorder.clock, rows, printers, filePrinter}); }
  Log Lines(const std::string& prefix) const {
    Log lines;
    for (const std::string& line : recorder.log) {
      if (line.find(prefix) != std::string::npos) lines.push_back(line);
    }
    return lines;
  }
  Recorder recorder;
  LoggedWindow window{recorder};
  LoggedMessages messages{recorder};
  LoggedPrinters printers{recorder};
  LoggedFilePrinter filePrinter{recorder};
  VectorRows rows;
  CountingPump pump;
};

TEST_F(StartTest, AnEmptyListSaysSoAndTouchesNeitherPrintersNorTheReader) {
  Run();
  EXPECT_EQ(recorder.log, (Log{"0 busy", "0 message 0 Quillmere: No files added.", "0 progress 0",
                               "0 default pointer"}));
}

TEST_F(StartTest, OneRowPrintsPausesRestoresThenSaysDone) {
  rows.rows = {"/docs/a.pdf"};
  Run();
  EXPECT_EQ(recorder.log,
            (Log{"0 busy", "0 read default", "0 switch to 'B'", "0 progress 100", "0 busy",
                 "0 busy", "0 print /docs/a.pdf", "2000 busy", "2000 switch to 'A'",
                 "2000 message 0 Quillmere: Done.", "2000 progress 0", "2000 default pointer"}));
  EXPECT_GT(pump.count, 2);
}

TEST_F(StartTest, ThreeRowsInOrderWithProgressSetBeforeEachFile) {
  rows.rows = {"/a.pdf", "/b.pdf", "/c.pdf"};
  Run();
  EXPECT_EQ(Lines("progress"),
            (Log{"0 progress 33.333333333333329", "2000 progress 66.666666666666657",
                 "4000 progress 100", "6000 progress 0"}));
  EXPECT_EQ(Lines(" print /"), (Log{"0 print /a.pdf", "2000 print /b.pdf", "4000 print /c.pdf"}));
  EXPECT_EQ(Lines("switch"), (Log{"0 switch to 'B'", "6000 switch to 'A'"}));
  EXPECT_EQ(Lines("message"), (Log{"6000 message 0 Quillmere: Done."}));
}

TEST_F(StartTest, ASwitchFailureIsReportedAtLine106AndTheFilesStillPrint) {
  rows.rows = {"/a.pdf", "/b.pdf"};
  window.chosen = "";
  Run();
  EXPECT_EQ(Lines("message"),
            (Log{"0 message 48 Application Error: The printer name is invalid.\r\n"
                 "in Vantrel11/7/2013.Form1.Start at line 106\r\r"
                 "Please email screenshot of this message to support@orvendal.example",
                 "4000 message 0 Quillmere: Done."}));
  EXPECT_EQ(Lines(" print /").size(), 2u);
}

TEST_F(StartTest, AnUnreadableDefaultIsReportedByItselfThenTheRestoreFailsAt130) {
  rows.rows = {"/a.pdf"};
  printers.defaultFails = true;
  Run();
  const Log shown = Lines("message");
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0],
            "0 message 16 Quillmere: Error No: 1801\r\nNo default printer is set\r\n"
            "Has occured in modPrinters.GetDefaultPrinter\r\nPlease contact Technical Support");
  EXPECT_NE(shown[1].find("in Vantrel11/7/2013.Form1.Start at line 130"), std::string::npos);
  EXPECT_EQ(shown[2], "2000 message 0 Quillmere: Done.");
}

TEST_F(StartTest, TheChosenPrinterBeingTheDefaultAlreadyStillSwitchesAndRestores) {
  rows.rows = {"/a.pdf"};
  window.chosen = "A";
  Run();
  EXPECT_EQ(Lines("switch"), (Log{"0 switch to 'A'", "2000 switch to 'A'"}));
}

TEST_F(StartTest, RowsRemovedMidRunAreReportedAt116AndNothingIsPrintedTwice) {
  rows.rows = {"/a.pdf", "/b.pdf", "/c.pdf"};
  filePrinter.whilePrinting = [&] {
    if (rows.rows.size() == 3) rows.rows.resize(1);
  };
  Run();
  EXPECT_EQ(Lines(" print /"), (Log{"0 print /a.pdf"}));
  const Log shown = Lines("Application Error");
  ASSERT_EQ(shown.size(), 4u);  // rows 2 and 3: the progress value and the read both fail
  EXPECT_NE(shown[0].find("at line 112"), std::string::npos);
  EXPECT_NE(shown[1].find("Index out of bounds\r\nin Vantrel11/7/2013.Form1.Start at line 116"),
            std::string::npos);
  EXPECT_EQ(Lines("Done.").size(), 1u);
}

TEST_F(StartTest, AClosedWindowStartsNoFurtherFileAndPutsTheDefaultBack) {
  rows.rows = {"/a.pdf", "/b.pdf", "/c.pdf"};
  filePrinter.whilePrinting = [&] { window.closeRequested = true; };
  Run();
  EXPECT_EQ(Lines(" print /"), (Log{"0 print /a.pdf"}));
  EXPECT_EQ(Lines("switch"), (Log{"0 switch to 'B'", "0 switch to 'A'"}));
  EXPECT_TRUE(Lines("Done.").empty());
  EXPECT_EQ(recorder.log.back(), "0 default pointer");
}

TEST_F(StartTest, ASecondRunStartedFromInsideTheFirstFinishesCleanly) {
  rows.rows = {"/a.pdf", "/b.pdf"};
  bool nested = false;
  filePrinter.whilePrinting = [&] {
    if (nested) return;
    nested = true;
    Run();
  };
  Run();
  EXPECT_EQ(Lines(" print /").size(), 4u);
  EXPECT_EQ(Lines("Done.").size(), 2u);
  EXPECT_EQ(printers.defaultName, "A");
}

}  // namespace
}  // namespace quillmere
