// AddFiles: the rows the open dialog's result becomes, on both path syntaxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/root_joins.h"
#include "fakes.h"
#include "filelist/add_files.h"

namespace quillmere {
namespace {

using Strings = std::vector<std::string>;

// Answers the dialog with a fixed pick and keeps the set-ups it was shown with.
class ScriptedOpenDialog final : public OpenFileDialog {
 public:
  std::vector<std::string> PickFiles(const OpenDialogSettings& settings) override {
    shown.push_back(settings);
    return picked;
  }
  Strings picked;
  std::vector<OpenDialogSettings> shown;
};

struct CompositionCase {
  const char* name;
  char separator;
  Strings parts;  // the dialog's result: one full path, or the folder and the names
  Strings rows;
};

class ComposePickedRowsTest : public ::testing::TestWithParam<CompositionCase> {};

TEST_P(ComposePickedRowsTest, ComposesRowsAsTheDialogResultReads) {
  const CompositionCase& c = GetParam();
  EXPECT_EQ(ComposePickedRows(c.parts, c.separator), c.rows) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    BothPathSyntaxes, ComposePickedRowsTest,
    ::testing::Values(
        CompositionCase{"single file", '\\', {"D:\\Docs\\a.pdf"}, {"D:\\Docs\\a.pdf"}},
        // One file is taken as it comes, even where a join would have been reduced.
        CompositionCase{"single file unchanged", '/', {"/srv//a.pdf"}, {"/srv//a.pdf"}},
        CompositionCase{"two files",
                        '\\',
                        {"D:\\Docs", "a.pdf", "b.pdf"},
                        {"D:\\Docs\\a.pdf", "D:\\Docs\\b.pdf"}},
        CompositionCase{"two files, dialog order",
                        '/',
                        {"/home/u/Docs", "b.pdf", "a.pdf"},
                        {"/home/u/Docs/b.pdf", "/home/u/Docs/a.pdf"}},
        CompositionCase{"drive root", '\\', {"D:\\", "a.pdf", "b.pdf"}, {"D:\\a.pdf", "D:\\b.pdf"}},
        CompositionCase{"root folder", '/', {"/", "a.pdf", "b.pdf"}, {"/a.pdf", "/b.pdf"}},
        CompositionCase{"nothing picked", '/', {}, {}}));

TEST(ReduceRootJoinsTest, ReducesEveryDoubledRootJoinAndNothingElse) {
  const struct {
    char separator;
    const char* path;
    const char* reduced;
  } cases[] = {
      {'\\', "D:\\\\a.pdf", "D:\\a.pdf"},
      {'\\', "D:\\\\Sub\\\\y.pdf", "D:\\Sub\\\\y.pdf"},  // only ":\\" is a root join there
      {'\\', "\\\\server\\share\\a.pdf", "\\\\server\\share\\a.pdf"},
      {'/', "//a.pdf", "/a.pdf"},
      {'/', "//Sub//y.pdf", "/Sub/y.pdf"},
      {'/', "/home/u/a.pdf", "/home/u/a.pdf"},
      {'/', "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReduceRootJoins(c.path, c.separator), c.reduced) << c.path;
  }
}

TEST(RowsForPickedFilesTest, TakesSeveralFilesApartIntoTheirFolderAndNames) {
  EXPECT_EQ(RowsForPickedFiles({"/r/a.pdf"}, '/'), (Strings{"/r/a.pdf"}));
  EXPECT_EQ(RowsForPickedFiles({"/r/a.pdf", "/r/b.pdf"}, '/'), (Strings{"/r/a.pdf", "/r/b.pdf"}));
  EXPECT_EQ(RowsForPickedFiles({"/a.pdf", "/b.pdf"}, '/'), (Strings{"/a.pdf", "/b.pdf"}));
  EXPECT_EQ(RowsForPickedFiles({"D:\\a.pdf", "D:\\b.pdf"}, '\\'),
            (Strings{"D:\\a.pdf", "D:\\b.pdf"}));
  // Names typed from another folder each keep their own path instead of borrowing the first's.
  EXPECT_EQ(RowsForPickedFiles({"/r/a.pdf", "/s/b.pdf"}, '/'), (Strings{"/r/a.pdf", "/s/b.pdf"}));
}

class AddFilesTest : public ::testing::Test {
 protected:
  ScriptedOpenDialog dialog;
  VectorRows rows;
};

TEST_F(AddFilesTest, ShowsTheDialogSetUpAfreshEachTime) {
  AddFiles(dialog, rows, '/');
  AddFiles(dialog, rows, '/');
  ASSERT_EQ(dialog.shown.size(), 2u);
  for (const OpenDialogSettings& settings : dialog.shown) {
    EXPECT_EQ(settings.title, "Add File(s) - Hold Ctrl to select multiple files");
    EXPECT_EQ(settings.filters, (std::vector<FileFilter>{{"PDF Files (*.pdf)", "*.pdf"},
                                                         {"All Files (*.*)", "*.*"}}));
    EXPECT_TRUE(settings.multipleFiles);
  }
}

TEST_F(AddFilesTest, AppendsPickedFilesAfterTheRowsThereWithoutAnyCheck) {
  rows.rows = {"/docs/a.pdf"};
  // A file already listed, a text file picked through "All Files (*.*)", a missing file.
  dialog.picked = {"/docs/a.pdf", "/docs/notes.txt", "/docs/gone.pdf"};
  AddFiles(dialog, rows, '/');
  EXPECT_EQ(rows.rows,
            (Strings{"/docs/a.pdf", "/docs/a.pdf", "/docs/notes.txt", "/docs/gone.pdf"}));
}

TEST_F(AddFilesTest, CancelChangesNothing) {
  rows.rows = {"/docs/a.pdf"};
  AddFiles(dialog, rows, '/');
  EXPECT_EQ(rows.rows, (Strings{"/docs/a.pdf"}));
  EXPECT_EQ(dialog.shown.size(), 1u);
}

}  // namespace
}  // namespace quillmere
