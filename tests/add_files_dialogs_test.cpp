// The open-file dialog and the folder picker as Qt shows them: their set-up, the answers tests
// give through the hooks, and the real dialogs driven like a user would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "fakes.h"
#include "filelist/add_files.h"
#include "filelist/qt_file_dialogs.h"
#include "print_server_support.h"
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

TEST_F(FileDialogsTest, OpenDialogIsSetUpAfreshForEveryShowing) {
  QtOpenFileDialog dialog(&owner);
  int shown = 0;
  dialog.SetAnswerer([&](QFileDialog& d) -> std::optional<QStringList> {
    ++shown;
    EXPECT_EQ(d.parentWidget(), &owner);
    EXPECT_EQ(d.windowTitle(), "Add File(s) - Hold Ctrl to select multiple files");
    EXPECT_EQ(d.nameFilters(), (QStringList{"PDF Files (*.pdf)", "All Files (*.*)"}));
    EXPECT_EQ(d.selectedNameFilter(), "PDF Files (*.pdf)");
    EXPECT_EQ(d.acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(d.fileMode(), QFileDialog::ExistingFiles);
    EXPECT_EQ(d.supportedSchemes(), QStringList{"file"});
    EXPECT_TRUE(d.selectedFiles().isEmpty());
    // The user switches to all files and picks a text file; the next showing starts over.
    d.selectNameFilter("All Files (*.*)");
    d.selectFile("/docs/notes.txt");
    return QStringList{"/docs/notes.txt"};
  });
  AddFiles(dialog, rows, '/');
  AddFiles(dialog, rows, '/');
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(rows.rows, (Strings{"/docs/notes.txt", "/docs/notes.txt"}));
}

TEST_F(FileDialogsTest, OpenDialogAnswersComposeRowsAndCancelAddsNothing) {
  QtOpenFileDialog dialog(&owner);
  std::optional<QStringList> answer = QStringList{"/a.pdf", "/b.pdf"};
  dialog.SetAnswerer([&](QFileDialog&) { return answer; });
  AddFiles(dialog, rows, '/');
  answer = std::nullopt;
  AddFiles(dialog, rows, '/');
  EXPECT_EQ(rows.rows, (Strings{"/a.pdf", "/b.pdf"}));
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
  QString answer;
  picker.SetAnswerer([&](QFileDialog& d) {
    EXPECT_EQ(d.parentWidget(), &owner);
    EXPECT_EQ(d.windowTitle(), "Please select folder:");
    EXPECT_EQ(d.fileMode(), QFileDialog::Directory);
    EXPECT_TRUE(d.testOption(QFileDialog::ShowDirsOnly));
    EXPECT_EQ(d.supportedSchemes(), QStringList{"file"});
    return answer;
  });
  const struct {
    const char* chosen;
    const char* returned;
  } cases[] = {{"/srv/Reports/2013", "/srv/Reports/2013"},
               {"/srv/Reports/2013/", "/srv/Reports/2013"},
               {"/", "/"},
               {"", ""}};
  for (const auto& c : cases) {
    answer = c.chosen;
    EXPECT_EQ(picker.BrowseForFolderPath("Please select folder:"), c.returned) << c.chosen;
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

TEST(QtNameFilterTest, KeepsADescriptionThatAlreadyNamesItsPattern) {
  EXPECT_EQ(QtNameFilter({"PDF Files (*.pdf)", "*.pdf"}), "PDF Files (*.pdf)");
  EXPECT_EQ(QtNameFilter({"Text", "*.txt"}), "Text (*.txt)");
}

}  // namespace
}  // namespace quillmere
