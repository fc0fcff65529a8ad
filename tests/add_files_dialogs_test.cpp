// The open-file dialog and the folder picker as Qt shows them: their set-up, the answers tests
// give through the hooks, and the real dialogs driven like a user would.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QTimer>
#include <QUrl>
#include <QtTest/QTest>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>

#include "app/main_window.h"
#include "app/settings_store.h"
#include "fakes.h"
#include "filelist/add_files.h"
#include "filelist/file_list_view.h"
#include "filelist/qt_file_dialogs.h"
#include "platform/posix/posix_file_system.h"
#include "platform/posix/posix_processes.h"
#include "platform/posix/posix_program_instances.h"
#include "print_server_support.h"
#include "printer_fakes.h"
#include "scan/qt_folder_picker.h"
#include "test_support.h"

namespace quillmere {
namespace {

using Strings = std::vector<std::string>;

// Qt's own dialog keeps its state in the user's configuration folder: a temp home instead, set
// before anything in this process reads settings.
class IsolatedHome final : public ::testing::Environment {
 public:
  void SetUp() override { environment_ = std::make_unique<test::IsolatedEnvironment>(); }
  void TearDown() override { environment_.reset(); }

 private:
  std::unique_ptr<test::IsolatedEnvironment> environment_;
};
::testing::Environment* const kIsolatedHome = ::testing::AddGlobalTestEnvironment(new IsolatedHome);

// Acts on the next modal file dialog once it is up, as a user would. A watchdog fails the test
// and closes whatever modal window is still open after five seconds, so nothing ever blocks.
class DialogDriver {
 public:
  explicit DialogDriver(std::function<void(QFileDialog&)> act) : act_(std::move(act)) {
    started_.start();
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    timer_.start(10);
  }

 private:
  void Tick() {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* dialog = qobject_cast<QFileDialog*>(modal); dialog != nullptr && !acted_) {
      acted_ = true;
      act_(*dialog);
    } else if (started_.elapsed() > 5000) {
      ADD_FAILURE() << "the dialog was not answered";
      if (auto* open = qobject_cast<QDialog*>(modal)) open->done(QDialog::Rejected);
      timer_.stop();
    }
  }

  std::function<void(QFileDialog&)> act_;
  QTimer timer_;
  QElapsedTimer started_;
  bool acted_ = false;
};

class FileDialogsTest : public ::testing::Test {
 protected:
  QWidget owner;
  VectorRows rows;
  test::TempDir temp;
};

// The entries of the dialog's file-type list, as the user sees them.
QStringList FileTypeCaptions(QFileDialog& dialog) {
  QStringList captions;
  auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
  if (types == nullptr) return captions;
  for (int i = 0; i < types->count(); ++i) captions << types->itemText(i);
  return captions;
}

// A local file URL for a path given as bytes, as a dialog or a file manager hands it over.
QUrl FileUrl(const std::string& path) {
  return QUrl::fromEncoded("file://" + QByteArray::fromStdString(path).toPercentEncoding("/"));
}

TEST_F(FileDialogsTest, OpenDialogIsSetUpAfreshForEveryShowing) {
  QtOpenFileDialog dialog(&owner);
  int shown = 0;
  dialog.SetAnswerer([&](QFileDialog& d) -> std::optional<QList<QUrl>> {
    ++shown;
    EXPECT_EQ(d.parentWidget(), &owner);
    EXPECT_EQ(d.windowTitle(), "Add File(s) - Hold Ctrl to select multiple files");
    EXPECT_EQ(FileTypeCaptions(d), (QStringList{"PDF Files (*.pdf)", "All Files (*.*)"}));
    EXPECT_EQ(d.selectedNameFilter(), "PDF Files (*.pdf)");
    EXPECT_EQ(d.acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(d.fileMode(), QFileDialog::ExistingFiles);
    EXPECT_EQ(d.supportedSchemes(), QStringList{"file"});
    EXPECT_TRUE(d.selectedFiles().isEmpty());
    // The user switches to all files and picks a text file; the next showing starts over.
    d.selectNameFilter(d.nameFilters().value(1));
    d.selectFile("/docs/notes.txt");
    return QList<QUrl>{QUrl::fromLocalFile("/docs/notes.txt")};
  });
  AddFiles(dialog, rows, '/');
  AddFiles(dialog, rows, '/');
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(rows.rows, (Strings{"/docs/notes.txt", "/docs/notes.txt"}));
}

TEST_F(FileDialogsTest, OpenDialogAnswersComposeRowsAndCancelAddsNothing) {
  QtOpenFileDialog dialog(&owner);
  std::optional<QList<QUrl>> answer =
      QList<QUrl>{QUrl::fromLocalFile("/a.pdf"), QUrl::fromLocalFile("/b.pdf")};
  dialog.SetAnswerer([&](QFileDialog&) { return answer; });
  AddFiles(dialog, rows, '/');
  answer = std::nullopt;
  AddFiles(dialog, rows, '/');
  EXPECT_EQ(rows.rows, (Strings{"/a.pdf", "/b.pdf"}));
}

TEST_F(FileDialogsTest, NamesThatAreNotUtf8KeepTheirBytesThroughBothDialogs) {
  const std::string folder = temp.Str() + "/d\xFCr";
  const std::string file = folder + "/caf\xE9 r\xE9sum\xE9.pdf";
  QtOpenFileDialog dialog(&owner);
  dialog.SetAnswerer([&](QFileDialog&) { return std::optional<QList<QUrl>>({FileUrl(file)}); });
  AddFiles(dialog, rows, '/');
  QtFolderPicker picker(&owner);
  picker.SetAnswerer([&](QFileDialog&) { return QList<QUrl>{FileUrl(folder + "/")}; });
  EXPECT_EQ(rows.rows, Strings{file});
  EXPECT_EQ(picker.BrowseForFolderPath("Please select folder:"), folder);
}

TEST_F(FileDialogsTest, TheRealOpenDialogReturnsThePickedFiles) {
  test::WriteFile(temp.Path() / "a.pdf", "");
  test::WriteFile(temp.Path() / "b.pdf", "");
  QtOpenFileDialog dialog(&owner);
  {
    DialogDriver user([&](QFileDialog& d) {
      d.setDirectory(QString::fromStdString(temp.Str()));
      d.findChild<QLineEdit*>("fileNameEdit")->setText("\"a.pdf\" \"b.pdf\"");
      static_cast<QDialog&>(d).accept();  // the dialog's own checks run as for a click
    });
    AddFiles(dialog, rows, '/');
  }
  {
    DialogDriver user([](QFileDialog& d) { d.reject(); });
    AddFiles(dialog, rows, '/');
  }
  EXPECT_EQ(rows.rows, (Strings{temp.Str() + "/a.pdf", temp.Str() + "/b.pdf"}));
}

TEST_F(FileDialogsTest, FolderPickerAsksForRealFoldersUnderThePrompt) {
  QtFolderPicker picker(&owner);
  QList<QUrl> answer;
  picker.SetAnswerer([&](QFileDialog& d) {
    EXPECT_EQ(d.parentWidget(), &owner);
    EXPECT_EQ(d.windowTitle(), "Please select folder:");
    EXPECT_EQ(d.fileMode(), QFileDialog::Directory);
    EXPECT_TRUE(d.testOption(QFileDialog::ShowDirsOnly));
    EXPECT_EQ(d.supportedSchemes(), QStringList{"file"});
    return answer;
  });
  const struct {
    QList<QUrl> chosen;
    const char* returned;
  } cases[] = {{{QUrl::fromLocalFile("/srv/Reports/2013")}, "/srv/Reports/2013"},
               {{QUrl::fromLocalFile("/srv/Reports/2013/")}, "/srv/Reports/2013"},
               {{QUrl::fromLocalFile("/")}, "/"},
               {{}, ""}};
  for (const auto& c : cases) {
    answer = c.chosen;
    EXPECT_EQ(picker.BrowseForFolderPath("Please select folder:"), c.returned) << c.returned;
  }
}

TEST_F(FileDialogsTest, TheRealFolderPickerReturnsTheChosenFolderOrNothing) {
  const std::string folder = temp.Str() + "/Reports";
  std::filesystem::create_directories(folder);
  QtFolderPicker picker(&owner);
  {
    DialogDriver user([&](QFileDialog& d) {
      d.setDirectory(QString::fromStdString(folder));
      static_cast<QDialog&>(d).accept();  // the dialog's own checks run as for a click
    });
    EXPECT_EQ(picker.BrowseForFolderPath("Please select folder:"), folder);
  }
  {
    DialogDriver user([](QFileDialog& d) { d.reject(); });
    EXPECT_EQ(picker.BrowseForFolderPath("Please select folder:"), "");
  }
}

// Whether the dialog's file list shows `name` in the folder it shows.
bool Listed(QFileDialog& dialog, const QString& name) {
  auto* view = dialog.findChild<QListView*>("listView");
  if (view == nullptr || view->model() == nullptr) return false;
  const QModelIndex root = view->rootIndex();
  for (int row = 0; row < view->model()->rowCount(root); ++row) {
    if (view->model()->index(row, 0, root).data().toString() == name) return true;
  }
  return false;
}

// Lets the dialog's file list fill in (Qt reads folders on a thread of its own) until `ready`.
bool WaitFor(const std::function<bool()>& ready) {
  QElapsedTimer waited;
  waited.start();
  while (!ready()) {
    if (waited.elapsed() > 5000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

TEST_F(FileDialogsTest, UnderAllFilesANameWithoutADotIsListedAndCanBePicked) {
  test::WriteFile(temp.Path() / "a.pdf", "");
  test::WriteFile(temp.Path() / "invoice", "");
  QtOpenFileDialog dialog(&owner);
  bool listedUnderPdfFiles = true;
  bool listedUnderAllFiles = false;
  DialogDriver user([&](QFileDialog& d) {
    d.setDirectory(QString::fromStdString(temp.Str()));
    ASSERT_TRUE(WaitFor([&] { return Listed(d, "a.pdf"); }));
    listedUnderPdfFiles = Listed(d, "invoice");
    // The user picks the second file type with the keyboard, then clicks the file.
    auto* types = d.findChild<QComboBox*>("fileTypeCombo");
    QTest::keyClick(types, Qt::Key_Down);
    EXPECT_EQ(types->currentText(), "All Files (*.*)");
    listedUnderAllFiles = WaitFor([&] { return Listed(d, "invoice"); });
    auto* view = d.findChild<QListView*>("listView");
    for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row) {
      const QModelIndex index = view->model()->index(row, 0, view->rootIndex());
      if (index.data().toString() == "invoice") {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
      }
    }
    static_cast<QDialog&>(d).accept();  // the dialog's own checks run as for a click
  });
  AddFiles(dialog, rows, '/');
  EXPECT_FALSE(listedUnderPdfFiles);
  EXPECT_TRUE(listedUnderAllFiles);
  EXPECT_EQ(rows.rows, Strings{temp.Str() + "/invoice"});
}

TEST_F(FileDialogsTest, TheFolderPickerOpensOnTheHomeFolderEveryTime) {
  const std::string folder = temp.Str() + "/Reports";
  std::filesystem::create_directories(folder);
  QtFolderPicker picker(&owner);
  QStringList openedAt;
  for (int showing = 0; showing < 2; ++showing) {
    DialogDriver user([&](QFileDialog& d) {
      openedAt << d.directory().absolutePath();
      d.setDirectory(QString::fromStdString(folder));
      static_cast<QDialog&>(d).accept();
    });
    EXPECT_EQ(picker.BrowseForFolderPath("Please select folder:"), folder);
  }
  EXPECT_EQ(openedAt, (QStringList{QDir::homePath(), QDir::homePath()}));
}

// Every file and folder below `folder`, relative to it.
std::set<std::string> Contents(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    names.insert(std::filesystem::relative(entry.path(), folder).string());
  }
  return names;
}

TEST_F(FileDialogsTest, AfterAddFilesAndAddFolderTheConfigurationFolderHoldsOnlyTheSettings) {
  const std::filesystem::path config = std::getenv("XDG_CONFIG_HOME");
  const std::string docs = temp.Str() + "/docs";
  test::WriteFile(docs + "/a.pdf", "");
  PosixFileSystem files;
  ScriptedLauncher launcher;
  test::TempDir programFolder;
  FakePrinterService printers;
  printers.printers = {"Laser"};
  PosixProgramInstances instances;
  SettingsStore settings;  // the user's own store, in this process's configuration folder
  FakeClock clock;
  RecordingShell shell;
  class NoSpecialFolders final : public SpecialFolders {
   public:
    std::string GetSpecialFolderPath(std::int32_t) override { return {}; }
  } folders;
  MainWindow window(AppServices{files, launcher, folders, printers, instances, settings, clock,
                                shell, programFolder.Str()});
  window.Load();
  window.show();
  {
    DialogDriver user([&](QFileDialog& d) {
      d.setDirectory(QString::fromStdString(docs));
      d.findChild<QLineEdit*>("fileNameEdit")->setText("a.pdf");
      static_cast<QDialog&>(d).accept();
    });
    window.AddFiles();
  }
  {
    DialogDriver user([&](QFileDialog& d) {
      d.setDirectory(QString::fromStdString(docs));
      static_cast<QDialog&>(d).accept();
    });
    window.AddFolder();
  }
  window.close();
  EXPECT_EQ(window.List().Rows().RowCount(), 2);
  EXPECT_EQ(Contents(config), (std::set<std::string>{"Orvendal", "Orvendal/Quillmere.ini"}));
}

TEST(QtNameFilterTest, ShowsTheCaptionAndGivesQtThePatternInItsOwnTerms) {
  // Qt reads the names to show from the last parentheses, which the dialog hides.
  EXPECT_EQ(QtNameFilter({"PDF Files (*.pdf)", "*.pdf"}), "PDF Files (*.pdf) (*.pdf)");
  EXPECT_EQ(QtNameFilter({"Text", "*.txt"}), "Text (*.txt) (*.txt)");
  EXPECT_EQ(QtNameFilter({"All Files (*.*)", "*.*"}), "All Files (*.*) (*)");
}

}  // namespace
}  // namespace quillmere
