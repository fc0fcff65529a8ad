// The ways the program is asked to end from outside its window (signals), and what closing does
// to work in progress: a folder scan stops at once, open boxes close, later boxes never show.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QSignalSpy>
#include <QTimer>
#include <QUrl>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>

#include "app/main_window.h"
#include "app/qt_close_signals.h"
#include "app/qt_message_boxes.h"
#include "app/settings_store.h"
#include "fakes.h"
#include "filelist/file_list_view.h"
#include "platform/posix/posix_file_system.h"
#include "platform/posix/posix_processes.h"
#include "platform/posix/posix_program_instances.h"
#include "platform/posix/posix_shell_folders.h"
#include "printer_fakes.h"
#include "test_support.h"

namespace quillmere {
namespace {

namespace fs = std::filesystem;
constexpr int kWaitMs = 5000;

// Each of the three signals arrives through the event loop as one close request, and leaves the
// process running: nothing is done inside the handler, and a second one changes nothing.
TEST(CloseSignalsTest, TermHangUpAndInterruptBecomeCloseRequests) {
  QtCloseSignals closeSignals;
  QSignalSpy requests(&closeSignals, &QtCloseSignals::CloseRequested);
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
    const int before = requests.count();
    ASSERT_EQ(raise(signal), 0);
    ASSERT_TRUE(requests.count() > before || requests.wait(kWaitMs)) << signal;
  }
  ASSERT_EQ(raise(SIGTERM), 0);
  ASSERT_EQ(raise(SIGTERM), 0);
  EXPECT_TRUE(requests.wait(kWaitMs));
}

// Fails the test and closes any box still open after a while, so a box that should never have
// shown cannot hang the test.
class BoxWatchdog {
 public:
  BoxWatchdog() {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        ADD_FAILURE() << "a box was left open";
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->done(0);
      }
    });
    timer_.start(kWaitMs);
  }

 private:
  QTimer timer_;
};

TEST(CloseMessageBoxesTest, TheOpenBoxClosesAndNoLaterBoxShows) {
  BoxWatchdog watchdog;
  QtMessageBoxes boxes(nullptr);
  bool shown = false;
  QTimer::singleShot(0, [&] {
    shown = QApplication::activeModalWidget() != nullptr;
    boxes.CloseAll();
  });
  EXPECT_EQ(boxes.ShowMessage("Done.", kStyleOkOnly, "Quillmere"), kAnswerOk);
  EXPECT_TRUE(shown);
  // From now on nothing shows; a question is answered as dismissed.
  EXPECT_EQ(boxes.ShowMessage("Again?", kStyleYesNo, "Quillmere"), kAnswerNo);
  EXPECT_EQ(boxes.ShowMessage("Done.", kStyleOkOnly, "Quillmere"), kAnswerOk);
}

// The real file system, with the close box pressed while the walk reads its third folder (as a
// click handled during one of the walk's pumps would).
class ClosingFileSystem final : public FileSystem {
 public:
  char Separator() const override { return files_.Separator(); }
  bool QuestionMarkIsPlaceholder() const override { return files_.QuestionMarkIsPlaceholder(); }
  std::optional<std::vector<DirectoryEntry>> ReadDirectory(const std::string& folder) override {
    if (++reads == 3 && closeWindow) closeWindow();
    return files_.ReadDirectory(folder);
  }
  bool IsDirectory(const std::string& path) override { return files_.IsDirectory(path); }
  bool HasModificationTime(const std::string& path) override {
    return files_.HasModificationTime(path);
  }
  std::optional<FolderId> IdentifyFolder(const std::string& path) override {
    return files_.IdentifyFolder(path);
  }
  int reads = 0;
  std::function<void()> closeWindow;

 private:
  PosixFileSystem files_;
};

class ScanCloseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 4; ++i) {
      for (int j = 0; j < 3; ++j) {
        const fs::path folder =
            tree.Path() / ("part " + std::to_string(i)) / ("sub " + std::to_string(j));
        fs::create_directories(folder);
        test::WriteFile(folder / "page.pdf", "%PDF-1.4\n");
      }
    }
    window = std::make_unique<MainWindow>(AppServices{files, launcher, folders, printers, instances,
                                                      settings, clock, shell, home.Str()});
    window->Load();
    window->show();
  }

  test::TempDir home;
  test::TempDir tree;
  ClosingFileSystem files;
  PosixProcessLauncher launcher;
  PosixSpecialFolders folders;
  FakePrinterService printers;
  PosixProgramInstances instances;
  FakeClock clock;
  RecordingShell shell;
  SettingsStore settings{QString::fromStdString(home.Str() + "/Quillmere.ini")};
  std::unique_ptr<MainWindow> window;
};

// The close box in the middle of Add Folder's walk: the walk stops at its next pump, nothing is
// said, nothing more is read, and the program ends then, once.
TEST_F(ScanCloseTest, ClosingDuringAddFolderStopsTheWalkAndEndsTheProgram) {
  BoxWatchdog watchdog;
  QSignalSpy ended(window.get(), &MainWindow::ProgramEnded);
  window->FolderPickerDialog().SetAnswerer([&](QFileDialog&) {
    return QList<QUrl>{QUrl::fromLocalFile(QString::fromStdString(tree.Str()))};
  });
  window->Messages().SetAnswerer([](const std::string& text, int, const std::string&) {
    ADD_FAILURE() << "a message was shown: " << text;
    return kAnswerOk;
  });
  files.reads = 0;
  files.closeWindow = [&] {
    EXPECT_EQ(ended.count(), 0);
    window->close();
  };

  window->AddFolder();

  EXPECT_EQ(ended.count(), 1);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(window->List().Rows().RowCount(), 0);
  EXPECT_EQ(files.reads, 3);
  EXPECT_TRUE(window->ProgramHasEnded());
}

}  // namespace
}  // namespace quillmere
