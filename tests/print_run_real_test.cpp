// The print run in the real main window: the real reader stand-in, real waits and the private
// print server, with printer A the user's default and B chosen in Combo1.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QComboBox>
#include <QFileDialog>
#include <QTimer>
#include <QUrl>
#include <optional>

#include "app/main_window.h"
#include "app/settings_store.h"
#include "core/steady_clock.h"
#include "fakes.h"
#include "filelist/file_list_view.h"
#include "print_server_support.h"

namespace quillmere {
namespace {

using namespace std::chrono_literals;

// Each test gets a fresh isolated home and a main window built on the real platform services.
// Three written PDFs are appended to the list, and every message box is answered OK with its text
// kept in shown.
class PrintRunRealTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The final 1 overwrites any value already set; TearDown removes it again so later tests do
    // not inherit the staged folder.
    setenv("QUILLMERE_PROGRAM_FILES", QUILLMERE_STAGE_DIR "/programfiles", 1);
    test::SetUserDefault("A");
    window = std::make_unique<MainWindow>(
        AppServices{*platform.fs, *platform.launcher, *platform.specialFolders, *platform.printers,
                    *platform.instances, settings, clock, shell, environment.Home().Str(),
                    platform.readerStatusMeaningful, platform.jobs.get()});
    window->Load();
    window->Messages().SetAnswerer([this](const std::string& text, int, const std::string&) {
      shown.push_back(text);
      return kAnswerOk;
    });
    auto* combo = window->findChild<QComboBox*>("Combo1");
    ASSERT_NE(combo, nullptr);
    // For a non-editable combo, setCurrentText only selects an existing item, so the check
    // confirms B is listed; the run must print on B rather than on the default A.
    combo->setCurrentText("B");
    ASSERT_EQ(combo->currentText(), "B");
    for (int i = 1; i <= 3; ++i) {
      const std::string path = environment.Home().Str() + "/file " + std::to_string(i) + ".pdf";
      // Each PDF has its own text, so a queued job can be matched to its file by content.
      pdfs.push_back(test::MakePdf("print run file " + std::to_string(i)));
      test::WriteFile(path, pdfs.back());
      window->List().Rows().AppendFileRow(path);
    }
  }
  void TearDown() override { unsetenv("QUILLMERE_PROGRAM_FILES"); }

  test::IsolatedEnvironment environment;
  PlatformServices platform = CreatePlatformServices();
  // This relies on environment being declared above, because members initialise in declaration
  // order.
  SettingsStore settings{QString::fromStdString(environment.Home().Str() + "/settings.ini")};
  SteadyClock clock;
  RecordingShell shell;
  std::unique_ptr<MainWindow> window;
  std::vector<std::string> pdfs;
  std::vector<std::string> shown;
};

TEST_F(PrintRunRealTest, PrintsTheListInOrderOnTheChosenPrinterAndPutsTheDefaultBack) {
  // Counts are taken before the run, so the assertions look only at the jobs this run adds.
  const std::size_t onA = test::QueueJobs("A").size();
  const std::size_t onB = test::QueueJobs("B").size();

  window->CommandBars_Execute(MainWindow::kStartId);

  const auto jobs = test::WaitForJobs("B", onB + 3, 10s);
  ASSERT_EQ(jobs.size(), onB + 3);
  // The jobs added after onB follow the list order: job onB+i carries pdfs[i].
  for (int i = 0; i < 3; ++i) EXPECT_EQ(test::ReadFile(jobs[onB + i]), pdfs[i]) << i;
  EXPECT_EQ(test::QueueJobs("A").size(), onA);
  EXPECT_EQ(test::LpstatDefault(), "A");
  EXPECT_EQ(shown, std::vector<std::string>{"Done."});
}

// A local file URL for a path given as bytes, as a desktop's file dialog hands it over.
QUrl FileUrl(const std::string& path) {
  // toPercentEncoding("/") keeps slashes and escapes the other reserved and high bytes, so names
  // that are not UTF-8 reach the URL byte for byte.
  return QUrl::fromEncoded("file://" + QByteArray::fromStdString(path).toPercentEncoding("/"));
}

TEST_F(PrintRunRealTest, NamesThatAreNotUtf8ArePickedInBothDialogsAndPrintedUnchanged) {
  window->List().ClearList();
  // These names hold single high bytes that are not valid UTF-8: a file, a folder, and a file
  // below that folder.
  const std::string file = environment.Home().Str() + "/r\xE9sum\xE9.pdf";
  const std::string folder = environment.Home().Str() + "/D\xFCsseldorf";
  const std::string inFolder = folder + "/caf\xE9.pdf";
  const std::string fileContent = test::MakePdf("picked in the open dialog");
  const std::string folderContent = test::MakePdf("found below the picked folder");
  test::WriteFile(file, fileContent);
  test::WriteFile(inFolder, folderContent);
  window->OpenDialog().SetAnswerer(
      [&](QFileDialog&) { return std::optional<QList<QUrl>>({FileUrl(file)}); });
  window->FolderPickerDialog().SetAnswerer(
      [&](QFileDialog&) { return QList<QUrl>{FileUrl(folder)}; });
  window->CommandBars_Execute(MainWindow::kAddFilesId);
  window->CommandBars_Execute(MainWindow::kAddFolderId);
  // Rows are numbered from 1: the picked file comes first, then the file found below the folder.
  ASSERT_EQ(window->List().Rows().RowCount(), 2);
  EXPECT_EQ(window->List().Rows().RowText(1), file);
  EXPECT_EQ(window->List().Rows().RowText(2), inFolder);
  const std::size_t onB = test::QueueJobs("B").size();

  window->CommandBars_Execute(MainWindow::kStartId);

  // Matching contents prove that the raw-byte paths reached the reader unchanged.
  const auto jobs = test::WaitForJobs("B", onB + 2, 10s);
  ASSERT_EQ(jobs.size(), onB + 2);
  EXPECT_EQ(test::ReadFile(jobs[onB]), fileContent);
  EXPECT_EQ(test::ReadFile(jobs[onB + 1]), folderContent);
  EXPECT_EQ(shown, std::vector<std::string>{"Done."});
}

TEST_F(PrintRunRealTest, ClosingTheWindowMidRunStartsNoFurtherFileAndRestoresTheDefault) {
  const std::size_t onB = test::QueueJobs("B").size();
  window->show();
  // The user closes the window once the first file has come out; the run keeps pumping events
  // while it waits, so the close arrives in the middle of the run.
  QTimer watcher;
  // The run keeps pumping events, so this 5 ms timer fires during it and closes the window once
  // B's queue has grown by one job.
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    if (test::QueueJobs("B").size() > onB) {
      watcher.stop();
      window->close();
    }
  });
  watcher.start(5);

  window->CommandBars_Execute(MainWindow::kStartId);

  EXPECT_EQ(test::WaitForJobs("B", onB + 1, 10s).size(), onB + 1);
  // The count is checked again after the wait: no second file was started once the close arrived.
  EXPECT_EQ(test::QueueJobs("B").size(), onB + 1);
  EXPECT_EQ(test::LpstatDefault(), "A");
  // A run cut short shows no message, not even "Done.".
  EXPECT_TRUE(shown.empty());
  EXPECT_FALSE(window->isVisible());
}

}  // namespace
}  // namespace quillmere
