// The main window on real widgets (offscreen): layout, menus, toolbar, start-up and shutdown.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QSet>
#include <QSettings>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include "app/main_window.h"
#include "app/settings_store.h"
#include "fakes.h"
#include "filelist/file_list_view.h"
#include "platform/posix/posix_file_system.h"
#include "platform/posix/posix_processes.h"
#include "platform/posix/posix_program_instances.h"
#include "platform/posix/posix_shell_folders.h"
#include "printer_fakes.h"
#include "qt_printers.h"
#include "test_support.h"

namespace quillmere {
namespace {

// The window's printer list should hold only Laser and Inkjet, with Inkjet chosen, so the middle
// name is one the window leaves out.
FakePrinterService ListedPrinters() {
  FakePrinterService printers;
  printers.printers = {"Laser", "Orvendal Writer", "Inkjet"};
  printers.serverDefault = "Inkjet";
  return printers;
}

class MainWindowTest : public ::testing::Test {
 protected:
  // Builds the window on first use, so a test can seed settings or files before calling it.
  // Resetting window_ makes the next call build and load a new window.
  MainWindow& Window() {
    if (!window_) {
      window_ = std::make_unique<MainWindow>(AppServices{
          files, launcher, folders, printers, instances, settings, clock, shell, temp.Str()});
      // Records the text of each message the window shows and answers OK, so `shown` lists every
      // message in order.
      window_->Messages().SetAnswerer([this](const std::string& text, int, const std::string&) {
        shown.push_back(text);
        return kAnswerOk;
      });
      // Fixes the random draw to `draw` before Load, so the start-up choice it drives is
      // repeatable.
      window_->SetRandomDraw([this] { return draw; });
      window_->Load();
    }
    return *window_;
  }
  template <typename T>
  T* Find(const char* name) {
    // A missing child fails the test under its name but still returns null, so callers that
    // dereference it guard with ASSERT.
    T* found = Window().findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  std::string Stored(const char* key) {
    // The default "<absent>" lets a test tell a missing key from a stored empty value.
    return settings.GetSetting("Orvendal", "Quillmere", key, "<absent>");
  }

  test::TempDir temp;
  PosixFileSystem files;
  PosixProcessLauncher launcher;
  PosixSpecialFolders folders;
  FakePrinterService printers = ListedPrinters();
  PosixProgramInstances instances;
  FakeClock clock;
  RecordingShell shell;
  // The settings file lives in the per-test temp directory, so each test starts with no stored
  // values.
  QString iniPath = QString::fromStdString(temp.Str() + "/settings/Quillmere.ini");
  SettingsStore settings{iniPath};
  std::vector<std::string> shown;
  double draw = 0.5;
  // Declared last, so it is destroyed before the services above it.
  std::unique_ptr<MainWindow> window_;
};

TEST_F(MainWindowTest, LaysTheControlsOutByTheRuleAtTheDesignSize) {
  MainWindow& window = Window();
  window.show();
  // Each pixel size is the layout rule's twip value divided by 15 and truncated. For example, 5975
  // / 15 = 398.3 gives 398, 7725 / 15 = 515 gives the list width and the bar's top, and 7225 / 15
  // = 481.7 gives the column width of 481.
  ASSERT_EQ(window.centralWidget()->size(), QSize(563, 549));
  EXPECT_EQ(Find<QTabWidget>("TabControl1")->geometry(), QRect(8, 108, 547, 398));
  EXPECT_EQ(Find<FileListView>("ListView1")->size(), QSize(515, 356));
  EXPECT_EQ(Find<QGroupBox>("Frame1")->width(), 515);
  EXPECT_EQ(Find<QComboBox>("Combo1")->width(), 483);
  EXPECT_EQ(Find<QProgressBar>("ProgressBar1")->geometry(), QRect(8, 515, 547, 27));
  EXPECT_EQ(Find<FileListView>("ListView1")->header()->sectionSize(0), 481);
}

TEST_F(MainWindowTest, ResizingFollowsTheRuleAndMinimisingChangesNothing) {
  MainWindow& window = Window();
  window.show();
  // Adding 150 pixels of height adds 150 to the tab height and moves the bar down by 150. The 240
  // twip margin is the 16 pixels taken from the width.
  window.resize(1000, window.height() + 150);
  auto* tabs = Find<QTabWidget>("TabControl1");
  EXPECT_EQ(tabs->geometry(), QRect(8, 108, 1000 - 16, 398 + 150));
  EXPECT_EQ(Find<QProgressBar>("ProgressBar1")->geometry(), QRect(8, 515 + 150, 984, 27));
  const QSize before = tabs->size();
  // A resize while the window is minimised must leave the controls as they were.
  window.showMinimized();
  window.resize(400, 300);
  EXPECT_EQ(tabs->size(), before);
}

TEST_F(MainWindowTest, ALowWindowKeepsHeightsAndAppliesWidths) {
  MainWindow& window = Window();
  window.show();
  const int menuHeight = window.height() - window.centralWidget()->height();
  // The computed tab height would be 2100 − 2260 = −160, so the heights and the bar's top stay at
  // their design values while the width still changes.
  window.resize(700, menuHeight + 140);  // 2100 twips of client height
  auto* tabs = Find<QTabWidget>("TabControl1");
  EXPECT_EQ(tabs->size(), QSize(700 - 16, 398));
  EXPECT_EQ(Find<QProgressBar>("ProgressBar1")->y(), 515);
}

TEST_F(MainWindowTest, MenusHoldTheCommandsInOrder) {
  QMenuBar* bar = Window().menuBar();
  QStringList menus;
  for (QAction* action : bar->actions()) menus << action->text();
  EXPECT_EQ(menus, QStringList({"&File", "&Options", "&Help"}));
  const auto items = [&](int menu) {
    QStringList captions;
    for (QAction* action : bar->actions()[menu]->menu()->actions()) {
      captions << (action->isSeparator() ? "-" : action->text());
      // Every menu item must be enabled and have no shortcut.
      EXPECT_TRUE(action->shortcut().isEmpty());
      EXPECT_TRUE(action->isEnabled());
    }
    return captions;
  };
  EXPECT_EQ(items(0), QStringList({"A&dd Files", "Add &Folder", "-", "Clear Selected Files",
                                   "Clear All Files", "-", "&Exit"}));
  EXPECT_EQ(items(1), QStringList({"Show Files Tab", "Show Options Tab"}));
  EXPECT_EQ(items(2), QStringList({"Help", "Load Sample/Example Files", "Watch Old Demo Video", "-",
                                   "FAQ", "Visit Orvendal Main Page"}));
}

TEST_F(MainWindowTest, TheToolbarHasFourButtonsWithIconsInOrder) {
  auto* bar = Find<QToolBar>("Standard");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->iconSize(), QSize(48, 48));
  QStringList captions;
  QList<int> ids;
  for (QAction* action : bar->actions()) {
    captions << action->text();
    // The ids are read from each action's data. Clear List carries 1003 and Start Printing 1002,
    // so the ids do not follow the button order.
    ids << action->data().toInt();
    EXPECT_FALSE(action->icon().pixmap(48, 48).isNull()) << action->text().toStdString();
  }
  EXPECT_EQ(captions, QStringList({"Add Files", "Add Folder", "Clear List", "Start Printing"}));
  EXPECT_EQ(ids, QList<int>({1000, 1001, 1003, 1002}));
}

TEST_F(MainWindowTest, StartPrintingOnAnEmptyListSaysSoAndClearCommandsEmptyTheList) {
  MainWindow& window = Window();
  // Button 3 is Start Printing. With no rows it shows a single message and prints nothing.
  Find<QToolBar>("Standard")->actions()[3]->trigger();
  EXPECT_EQ(shown, std::vector<std::string>{"No files added."});
  FileRows& rows = window.List().Rows();
  rows.AppendFileRow("/a.pdf");
  rows.AppendFileRow("/b.pdf");
  // Button 2 is Clear List. It removes every row, and the menu item m6 below does the same.
  Find<QToolBar>("Standard")->actions()[2]->trigger();
  EXPECT_EQ(rows.RowCount(), 0);
  rows.AppendFileRow("/c.pdf");
  Find<QAction>("m6")->trigger();
  EXPECT_EQ(rows.RowCount(), 0);
  window.CommandBars_Execute(4711);  // an unknown id does nothing
}

TEST_F(MainWindowTest, AddCommandsFromMenuAndToolbarAppendRows) {
  MainWindow& window = Window();
  const std::string docs = temp.Str() + "/docs";
  test::WriteFile(docs + "/a.pdf", "a");
  test::WriteFile(docs + "/sub/b.pdf", "b");
  window.OpenDialog().SetAnswerer([&](QFileDialog&) {
    return std::optional<QList<QUrl>>(
        {QUrl::fromLocalFile(QString::fromStdString(docs + "/a.pdf"))});
  });
  window.FolderPickerDialog().SetAnswerer(
      [&](QFileDialog&) { return QList<QUrl>{QUrl::fromLocalFile(QString::fromStdString(docs))}; });
  // Menu and toolbar add the same things. Add Files gives one a.pdf row each time. Add Folder
  // gives a.pdf and then sub/b.pdf, so the folder walk goes into subfolders. Duplicates are kept,
  // which makes six rows in all.
  Find<QAction>("m2")->trigger();
  Find<QToolBar>("Standard")->actions()[0]->trigger();
  Find<QAction>("m3")->trigger();
  Find<QToolBar>("Standard")->actions()[1]->trigger();
  FileRows& rows = window.List().Rows();
  std::vector<std::string> texts;
  // Rows are numbered from 1.
  for (int row = 1; row <= rows.RowCount(); ++row) texts.push_back(rows.RowText(row));
  EXPECT_EQ(texts,
            (std::vector<std::string>{docs + "/a.pdf", docs + "/a.pdf", docs + "/a.pdf",
                                      docs + "/sub/b.pdf", docs + "/a.pdf", docs + "/sub/b.pdf"}));
  EXPECT_TRUE(shown.empty());
}

TEST_F(MainWindowTest, StartsCentredCaptionedWithPrintersAndTheFilesTab) {
  MainWindow& window = Window();
  EXPECT_EQ(window.windowTitle(), "Quillmere");
  EXPECT_FALSE(window.windowIcon().isNull());
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  // Both centres are halved before comparing, so an off-by-one from rounding still passes.
  EXPECT_EQ(window.frameGeometry().center().x() / 2, screen.center().x() / 2);
  EXPECT_EQ(Find<FileListView>("ListView1")->model()->headerData(0, Qt::Horizontal).toString(),
            "PDF Files");
  auto* combo = Find<QComboBox>("Combo1");
  // Three printers are offered and two are listed, and the server default is the one chosen.
  ASSERT_EQ(combo->count(), 2);
  EXPECT_EQ(combo->itemText(0), "Laser");
  EXPECT_EQ(combo->itemText(1), "Inkjet");
  EXPECT_EQ(combo->currentText(), "Inkjet");
  EXPECT_EQ(Find<QTabWidget>("TabControl1")->currentIndex(), 0);
}

// How many colours a part of a picture holds, up to three.
int Colours(const QImage& picture, const QRect& part) {
  QSet<QRgb> seen;
  const QRect inside = part.intersected(picture.rect());
  // The part is clipped to the picture first, and both loops stop once three colours are seen,
  // since the caller only needs to know whether three are reached.
  for (int y = inside.top(); y <= inside.bottom() && seen.size() < 3; ++y) {
    for (int x = inside.left(); x <= inside.right() && seen.size() < 3; ++x) {
      seen.insert(picture.pixel(x, y));
    }
  }
  return static_cast<int>(seen.size());
}

TEST_F(MainWindowTest, EachTabShowsEveryControlDrawnAndThePrinterListItsPrinter) {
  MainWindow& window = Window();
  window.show();
  auto* tabs = Find<QTabWidget>("TabControl1");
  auto* combo = Find<QComboBox>("Combo1");
  const auto shot = [&] {
    QApplication::processEvents();
    return window.grab().toImage();
  };
  const auto area = [&](const QWidget* control) {
    return QRect(control->mapTo(&window, QPoint(0, 0)), control->size());
  };
  for (const int tab : {0, 1}) {
    tabs->setCurrentIndex(tab);
    const QImage picture = shot();
    for (const char* name :
         {"Standard", "TabControl1", "ListView1", "Frame1", "Combo1", "ProgressBar1"}) {
      const auto* control = Find<QWidget>(name);
      // Controls on the tab that is not shown are hidden and skipped, so each tab checks only what
      // it displays.
      if (!control->isVisible()) continue;
      // Three colours means the control drew more than a flat fill, such as text or borders.
      EXPECT_EQ(Colours(picture, area(control)), 3) << name << " on tab " << tab;
    }
  }
  // The printer list shows the chosen printer's name: it looks otherwise without one.
  ASSERT_EQ(combo->currentText(), "Inkjet");
  const QImage withPrinter = shot().copy(area(combo));
  // Index −1 leaves the combo with no current item, so the grab of the same area must change.
  combo->setCurrentIndex(-1);
  EXPECT_NE(shot().copy(area(combo)), withPrinter);
}

TEST_F(MainWindowTest, TheHomePageOpensOnlyWhenTheDrawGivesSeven) {
  // Each reset rebuilds the window, and its Load consults the new draw. None of these values may
  // open a page, including 0.0599 and 0.07 on either side of the opening range.
  for (double r : {0.0, 0.05, 0.0599, 0.07, 0.99}) {
    draw = r;
    window_.reset();
    Window();
  }
  EXPECT_TRUE(shell.paths.empty());
  // Both ends of the range from 0.06 up to just below 0.07 open index.html once each.
  for (double r : {0.06, 0.0699}) {
    draw = r;
    window_.reset();
    Window();
  }
  EXPECT_EQ(shell.paths,
            (std::vector<std::string>{temp.Str() + "/index.html", temp.Str() + "/index.html"}));
}

TEST_F(MainWindowTest, HelpMenuCommandsRun) {
  Find<QAction>("m15")->trigger();
  ASSERT_EQ(shown.size(), 1u);
  // rfind with a start of 0 matches only at position 0, which makes it a prefix check.
  EXPECT_EQ(shown[0].rfind("This software prints with the PDF reader that comes with it.", 0), 0u);
  Find<QAction>("m19")->trigger();
  Find<QAction>("m20")->trigger();
  EXPECT_EQ(shell.paths,
            (std::vector<std::string>{temp.Str() + "/faq.html", temp.Str() + "/index.html"}));
  // Sample files are read from the Samples folder under the directory given as temp.
  test::WriteFile(temp.Path() / "Samples" / "one.pdf", "x");
  Find<QAction>("m16")->trigger();
  EXPECT_EQ(Window().List().Rows().RowCount(), 1);
  EXPECT_EQ(Window().List().Rows().RowText(1), temp.Str() + "/Samples/one.pdf");
}

TEST_F(MainWindowTest, ASkinFileGivesTheWindowAndFrameTheButtonFaceColour) {
  const QColor face = QApplication::palette().color(QPalette::Button);
  // Without a skin file the window colour must differ from the button face, or the check after the
  // reset would prove nothing.
  EXPECT_NE(Window().centralWidget()->palette().color(QPalette::Window), face);
  window_.reset();
  // The file's presence is what the window checks; its content is not examined by this test.
  test::WriteFile(temp.Path() / "x" / "o.cjs", "skin");
  EXPECT_EQ(Window().centralWidget()->palette().color(QPalette::Window), face);
  EXPECT_EQ(Find<QGroupBox>("Frame1")->palette().color(QPalette::Window), face);
}

TEST_F(MainWindowTest, TheStoredTabIsSelectedAndEveryChangeIsStored) {
  // Stored before the window is first built, so Load selects tab 1.
  settings.SaveSetting("Orvendal", "Quillmere", "TabControl1", "1");
  auto* tabs = Find<QTabWidget>("TabControl1");
  EXPECT_EQ(tabs->currentIndex(), 1);
  // m10 shows the files tab, and each change of tab writes its index at once.
  Find<QAction>("m10")->trigger();
  EXPECT_EQ(tabs->currentIndex(), 0);
  EXPECT_EQ(Stored("TabControl1"), "0");
  Find<QAction>("m11")->trigger();
  EXPECT_EQ(Stored("TabControl1"), "1");
}

TEST_F(MainWindowTest, ExitAndTheCloseBoxLeaveTheSameStore) {
  MainWindow& window = Window();
  window.show();
  window.move(40, 30);
  // m8 is Exit. It hides the window and leaves the position in the store.
  Find<QAction>("m8")->trigger();
  EXPECT_FALSE(window.isVisible());
  const std::string afterExit = test::ReadFile(iniPath.toStdString());
  EXPECT_NE(afterExit.find("Left="), std::string::npos);

  window_.reset();
  // The file is removed so that the comparison sees only what the close box writes. The same
  // position is used so both stores can match byte for byte.
  std::filesystem::remove(iniPath.toStdString());
  Window().show();
  Window().move(40, 30);
  Window().close();
  EXPECT_EQ(test::ReadFile(iniPath.toStdString()), afterExit);
}

TEST_F(MainWindowTest, ClosingWhileMaximisedWritesNoPlacement) {
  MainWindow& window = Window();
  window.showMaximized();
  // A maximised window writes no placement keys at all.
  window.close();
  EXPECT_EQ(Stored("Left"), "<absent>");
  EXPECT_EQ(Stored("Height"), "<absent>");
}

}  // namespace
}  // namespace quillmere
