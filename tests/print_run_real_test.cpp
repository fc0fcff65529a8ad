// The print run in the real main window: the real reader stand-in, real waits and the private
// print server, with printer A the user's default and B chosen in Combo1.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QTimer>

#include "app/main_window.h"
#include "app/settings_store.h"
#include "core/steady_clock.h"
#include "fakes.h"
#include "filelist/file_list_view.h"
#include "print_server_support.h"

namespace quillmere {
namespace {

using namespace std::chrono_literals;

class PrintRunRealTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("QUILLMERE_PROGRAM_FILES", QUILLMERE_STAGE_DIR "/programfiles", 1);
    test::SetUserDefault("A");
    window = std::make_unique<MainWindow>(
        AppServices{*platform.fs, *platform.launcher, *platform.specialFolders, *platform.printers,
                    *platform.instances, settings, clock, shell, environment.Home().Str(),
                    platform.readerStatusMeaningful});
    window->Load();
    window->Messages().SetAnswerer([this](const std::string& text, int, const std::string&) {
      shown.push_back(text);
      return kAnswerOk;
    });
    auto* combo = window->findChild<QComboBox*>("Combo1");
    ASSERT_NE(combo, nullptr);
    combo->setCurrentText("B");
    ASSERT_EQ(combo->currentText(), "B");
    for (int i = 1; i <= 3; ++i) {
      const std::string path = environment.Home().Str() + "/file " + std::to_string(i) + ".pdf";
      pdfs.push_back(test::MakePdf("print run file " + std::to_string(i)));
      test::WriteFile(path, pdfs.back());
      window->List().Rows().AppendFileRow(path);
    }
  }
  void TearDown() override { unsetenv("QUILLMERE_PROGRAM_FILES"); }

  test::IsolatedEnvironment environment;
  PlatformServices platform = CreatePlatformServices();
  SettingsStore settings{QString::fromStdString(environment.Home().Str() + "/settings.ini")};
  SteadyClock clock;
  RecordingShell shell;
  std::unique_ptr<MainWindow> window;
  std::vector<std::string> pdfs;
  std::vector<std::string> shown;
};

TEST_F(PrintRunRealTest, PrintsTheListInOrderOnTheChosenPrinterAndPutsTheDefaultBack) {
  const std::size_t onA = test::QueueJobs("A").size();
  const std::size_t onB = test::QueueJobs("B").size();

  window->CommandBars_Execute(MainWindow::kStartId);

  const auto jobs = test::WaitForJobs("B", onB + 3, 10s);
  ASSERT_EQ(jobs.size(), onB + 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(test::ReadFile(jobs[onB + i]), pdfs[i]) << i;
  EXPECT_EQ(test::QueueJobs("A").size(), onA);
  EXPECT_EQ(test::LpstatDefault(), "A");
  EXPECT_EQ(shown, std::vector<std::string>{"Done."});
}

TEST_F(PrintRunRealTest, ClosingTheWindowMidRunStartsNoFurtherFileAndRestoresTheDefault) {
  const std::size_t onB = test::QueueJobs("B").size();
  window->show();
  // The user closes the window once the first file has come out; the run keeps pumping events
  // while it waits, so the close arrives in the middle of the run.
  QTimer watcher;
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    if (test::QueueJobs("B").size() > onB) {
      watcher.stop();
      window->close();
    }
  });
  watcher.start(5);

  window->CommandBars_Execute(MainWindow::kStartId);

  EXPECT_EQ(test::WaitForJobs("B", onB + 1, 10s).size(), onB + 1);
  EXPECT_EQ(test::QueueJobs("B").size(), onB + 1);
  EXPECT_EQ(test::LpstatDefault(), "A");
  EXPECT_TRUE(shown.empty());
  EXPECT_FALSE(window->isVisible());
}

}  // namespace
}  // namespace quillmere
