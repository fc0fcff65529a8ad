// The commands every window runs from its menus and toolbar, one print run at a time, when the
// program may end, and the placement written at shutdown.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "app/program_commands.h"
#include "app/window_placement.h"
#include "fake_file_system.h"
#include "fakes.h"
#include "printer_fakes.h"
#include "printing/run_record.h"

namespace quillmere {
namespace {

using Strings = std::vector<std::string>;

// The window as the commands see it, recording what they ask of it.
class RecordingWindow final : public CommandWindow {
 public:
  // The pointer changes are recorded alongside the other window calls, so tests can check their
  // order.
  void SetBusyPointer() override { calls.push_back("busy"); }
  void SetDefaultPointer() override { calls.push_back("default"); }
  // Progress is ignored; no test here looks at it.
  void SetProgress(double) override {}
  // Every run in these tests switches to printer B.
  std::string ChosenPrinterName() override { return "B"; }
  // Asks the test's closing hook when one is set; without a hook no close is ever requested.
  bool CloseRequested() override { return closing ? closing() : false; }
  void ClearSelectedFiles() override { calls.push_back("clear selected"); }
  void ClearList() override { calls.push_back("clear list"); }
  void ShowTab(int index) override { calls.push_back("tab " + std::to_string(index)); }
  void Unload() override { calls.push_back("unload"); }
  // A fixed double-click time, so the commands do not depend on the system's setting.
  std::chrono::milliseconds DoubleClickTime() const override { return kDoubleClick; }
  static constexpr std::chrono::milliseconds kDoubleClick{500};
  Strings calls;
  std::function<bool()> closing;
};

// Counts how often the dialog is shown and returns the same picked files each time, whatever the
// settings.
class PickingDialog final : public OpenFileDialog {
 public:
  std::vector<std::string> PickFiles(const OpenDialogSettings&) override {
    ++shown;
    return picked;
  }
  int shown = 0;
  std::vector<std::string> picked;
};

// Records each prompt and always returns an empty path.
class PickingFolder final : public FolderPicker {
 public:
  std::string BrowseForFolderPath(const std::string& prompt) override {
    prompts.push_back(prompt);
    return "";
  }
  Strings prompts;
};

// Every special folder comes back as an empty path.
class NoFolders final : public SpecialFolders {
 public:
  std::string GetSpecialFolderPath(std::int32_t) override { return ""; }
};

class ProgramCommandsTest : public ::testing::Test {
 protected:
  // ProgramCommands is built on first use, so a test can set up its fakes first. Resetting
  // commands_ builds a fresh one on the next call. The end callback counts into ended, so tests
  // can check the program ends exactly once.
  ProgramCommands& Commands() {
    if (!commands_) {
      commands_ = std::make_unique<ProgramCommands>(
          AppServices{fs, launcher, folders, printers, instances, settings, clock, shell,
                      "C:\\Quillmere"},
          CommandPorts{window, messages, pump, rows, dialog, picker}, [this] { ++ended; });
    }
    return *commands_;
  }

  FakeFileSystem fs;
  ScriptedLauncher launcher;
  NoFolders folders;
  FakePrinterService printers;
  FakeInstances instances;
  // Values are held by key alone; the first two arguments are ignored. A missing key returns the
  // caller's default.
  class MemorySettings final : public Settings {
   public:
    std::string GetSetting(const std::string&, const std::string&, const std::string& key,
                           const std::string& defaultValue) override {
      const auto found = values.find(key);
      return found == values.end() ? defaultValue : found->second;
    }
    void SaveSetting(const std::string&, const std::string&, const std::string& key,
                     const std::string& value) override {
      values[key] = value;
    }
    void DeleteSetting(const std::string&, const std::string&, const std::string& key) override {
      values.erase(key);
    }
    std::map<std::string, std::string> values;
  } settings;
  FakeClock clock;
  RecordingShell shell;
  RecordingWindow window;
  RecordingMessages messages;
  CountingPump pump;
  VectorRows rows;
  PickingDialog dialog;
  PickingFolder picker;
  int ended = 0;
  std::unique_ptr<ProgramCommands> commands_;
};

TEST_F(ProgramCommandsTest, EveryMenuItemAndToolbarButtonRunsItsCommand) {
  dialog.picked = {"D:\\a.pdf"};
  // Each toolbar id is executed once. Together they show the file dialog once, prompt for a folder
  // once, and add the picked file to the rows. The launcher is never called because the fake file
  // system holds no reader.
  for (const int toolbarId : {1000, 1001, 1002, 1003, 4711})
    Commands().CommandBars_Execute(toolbarId);
  EXPECT_EQ(dialog.shown, 1);
  EXPECT_EQ(picker.prompts, Strings{"Please select folder:"});
  EXPECT_EQ(rows.rows, Strings{"D:\\a.pdf"});
  ASSERT_EQ(launcher.commandLines.size(), 0u);  // no reader: the not-found message
  EXPECT_EQ(window.calls.back(), "clear list");

  window.calls.clear();
  for (const Menu& menu : kMenuBar) {
    for (const MenuItem& item : menu.items) {
      // Skips the two commands that open the file dialog and the folder picker.
      if (item.command != Command::kAddFiles && item.command != Command::kAddFolder) {
        Commands().Run(MenuItemCommand(item.Number()));
      }
    }
  }
  // The window calls from all the other menu items, in menu order.
  EXPECT_EQ(window.calls, (Strings{"clear selected", "clear list", "unload", "tab 0", "tab 1"}));
  EXPECT_EQ(messages.shown.back().text,
            "Would you like this software to open the folder where these sample files are "
            "stored (so that you can view them before working with them)?");
  EXPECT_EQ(shell.paths, (Strings{"C:\\Quillmere\\faq.html", "C:\\Quillmere\\index.html"}));
}

TEST_F(ProgramCommandsTest, NoMenuItemStartsPrinting) {
  for (const Menu& menu : kMenuBar) {
    for (const MenuItem& item : menu.items) EXPECT_NE(item.command, Command::kStart) << item.name;
  }
  // Number 4 is a separator and 99 matches no item; both map to kNone.
  EXPECT_EQ(MenuItemCommand(4), Command::kNone);   // a separator
  EXPECT_EQ(MenuItemCommand(99), Command::kNone);  // no such item
}

TEST_F(ProgramCommandsTest, OnceClosingNoRunAndNoFolderScanStarts) {
  rows.rows = {"C:\\a.pdf"};
  // With no run going, the close ends the program at once. After that, Start and AddFolder touch
  // neither the window nor the picker.
  Commands().RequestClose();
  EXPECT_EQ(ended, 1);
  Commands().Start();
  Commands().AddFolder();
  EXPECT_TRUE(window.calls.empty());
  EXPECT_TRUE(picker.prompts.empty());
  Commands().RequestClose();
  EXPECT_EQ(ended, 1) << "the program ends once";
}

TEST_F(ProgramCommandsTest, ACloseDuringARunEndsTheProgramWhenTheRunIsOver) {
  rows.rows = {"C:\\a.pdf", "C:\\b.pdf"};
  printers.printers = {"A", "B"};
  printers.ownDefault = "A";
  // The hook asks for the close from inside the run. The program must not end yet, and work must
  // still count as in progress. Returning true lets the run see the close.
  window.closing = [this] {
    if (!Commands().RunInProgress()) return false;
    Commands().RequestClose();
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(Commands().WorkInProgress());
    return true;
  };
  Commands().Start();
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(Commands().RunInProgress());
  // The run had switched to B; the user's own default A is back once it ends.
  EXPECT_EQ(printers.State().name, "A");
}

// A close while the reader does not end (hung, or stopped) waits ten more seconds at most: then
// the reader is ended, no further file starts, the default comes back, and the program ends.
TEST_F(ProgramCommandsTest, ACloseWhileTheReaderDoesNotEndEndsItAfterTenSeconds) {
  // A reader file is present so the run launches it. A script of one still-running answer keeps it
  // from ever ending.
  fs.AddFolder("\\Adobe");
  fs.AddFile("\\Adobe\\AcroRd32.exe");
  rows.rows = {"C:\\a.pdf", "C:\\b.pdf"};
  printers.printers = {"A", "B"};
  printers.ownDefault = "A";
  launcher.script = {{false, 0}};
  window.closing = [this] { return Commands().Closing(); };  // as both windows answer
  std::optional<std::chrono::steady_clock::time_point> closedAt;
  // The close is requested at the first pump after the launch.
  pump.whilePumping = [&] {
    if (closedAt || launcher.commandLines.empty()) return;
    closedAt = clock.Now();
    Commands().RequestClose();
  };
  Commands().Start();
  ASSERT_TRUE(closedAt);
  EXPECT_EQ(launcher.terminations, 1);
  // The reader is terminated once and b.pdf is never launched. Everything ends within the closing
  // limit plus one second, with no message shown.
  EXPECT_EQ(launcher.commandLines.size(), 1u);
  EXPECT_LE(clock.Now() - *closedAt, kClosingWaitLimit + std::chrono::seconds(1));
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(printers.State().name, "A");
  EXPECT_TRUE(messages.shown.empty());
}

// A run killed while it had the default switched left its record. With no printer position
// saved, the list pre-selects the default the start-up has just put back, not the printer the
// killed run switched to.
TEST_F(ProgramCommandsTest, AfterRepairingAKilledRunTheListPreselectsTheDefaultPutBack) {
  printers.printers = {"A", "B", "C"};
  printers.serverDefault = "C";
  printers.ownDefault = "B";
  // The record holds the default from before the killed run (A as the user's own choice) and the
  // printer it switched to (B). FillPrinters puts A back as the user's own default and selects it,
  // even though the current default is B.
  KeepRunRecord(settings, {7001, {"A", true}, "B"});
  FakePrinterCombo combo;
  Commands().FillPrinters(combo);
  EXPECT_EQ(printers.State(), (DefaultPrinterState{"A", true}));
  EXPECT_EQ(combo.SelectedText(), "A");
}

TEST_F(ProgramCommandsTest, OneStartInAHundredOpensTheHomePage) {
  struct Draw {
    double r;
    bool opens;
  };
  // Only draws with 0.06 <= r < 0.07 open the page: 0.0599 and 0.07 do not, while 0.06 and 0.0699
  // do.
  for (const Draw draw : {Draw{0.0, false}, Draw{0.0599, false}, Draw{0.06, true},
                          Draw{0.0699, true}, Draw{0.07, false}, Draw{0.9999, false}}) {
    RecordingShell fresh;
    // The shell is cleared and the commands rebuilt, so each draw counts only its own opened
    // paths.
    shell = fresh;
    commands_.reset();
    Commands().SetRandomDraw([&] { return draw.r; });
    Commands().MaybeOpenHomePage();
    EXPECT_EQ(shell.paths.size(), draw.opens ? 1u : 0u) << draw.r;
  }
}

TEST_F(ProgramCommandsTest, TheSkinFileCountsOnlyAsAnOrdinaryFile) {
  EXPECT_FALSE(SkinFilePresent(fs, "C:\\Quillmere"));
  // A folder at the skin file's path does not count.
  fs.AddFolder("C:\\Quillmere\\x");
  fs.AddFolder("C:\\Quillmere\\x\\o.cjs");
  EXPECT_FALSE(SkinFilePresent(fs, "C:\\Quillmere"));
  FakeFileSystem hidden;
  // A hidden file there does not count either; only the plain file does.
  hidden.AddFile("C:\\Quillmere\\x\\o.cjs", true);
  EXPECT_FALSE(SkinFilePresent(hidden, "C:\\Quillmere"));
  FakeFileSystem plain;
  plain.AddFile("C:\\Quillmere\\x\\o.cjs");
  EXPECT_TRUE(SkinFilePresent(plain, "C:\\Quillmere"));
}

TEST(WindowPlacementTest, WritesTwipsWhileNormalAndStopsWhenTheStateChanges) {
  class Writes final : public Settings {
   public:
    std::string GetSetting(const std::string&, const std::string&, const std::string&,
                           const std::string& value) override {
      return value;
    }
    void SaveSetting(const std::string&, const std::string&, const std::string& key,
                     const std::string& value) override {
      written.push_back(key + "=" + value);
    }
    void DeleteSetting(const std::string&, const std::string&, const std::string&) override {}
    Strings written;
  } settings;
  // Each value is written multiplied by 15: -8 becomes -120, 30 becomes 450, 600 becomes 9000 and
  // 500 becomes 7500.
  SaveWindowPlacement(settings, {-8, 30, 600, 500}, [] { return true; });
  EXPECT_EQ(settings.written, (Strings{"Left=-120", "Top=450", "Width=9000", "Height=7500"}));
  settings.written.clear();
  int asked = 0;
  // The predicate is asked before each write and holds only twice, so only Left=15 and Top=30 are
  // written.
  SaveWindowPlacement(settings, {1, 2, 3, 4}, [&] { return ++asked <= 2; });
  EXPECT_EQ(settings.written, (Strings{"Left=15", "Top=30"}));
}

TEST(ProgressBarValueTest, RoundsToTheNearestAndRefusesValuesOutsideTheBar) {
  EXPECT_EQ(ProgressBarValue(0), 0);
  // 33.33 rounds to 33 and 66.67 to 67. Anything below 0, above 100, or NaN throws StepError.
  EXPECT_EQ(ProgressBarValue(100.0 / 3), 33);
  EXPECT_EQ(ProgressBarValue(200.0 / 3), 67);
  EXPECT_EQ(ProgressBarValue(100), 100);
  for (const double bad : {-0.5, 100.5, std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_THROW(ProgressBarValue(bad), StepError) << bad;
  }
}

}  // namespace
}  // namespace quillmere
