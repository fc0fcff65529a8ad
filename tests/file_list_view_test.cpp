/*
 * Exercises the Qt side of the file list: FileListModel, which offers the same 1-based FileRows
 * port on top of a one-column list model, and FileListView, the widget that shows it and removes
 * rows on double-click, Delete and its clear commands. Every model test runs under Qt's model
 * tester, whose complaints ModelTesterLog captures so TearDown can fail the test on them.
 * QSignalSpy checks which change signals each call sends, and a persistent index checks that rows
 * outside a removal keep their references. The view tests drive a shown view with simulated mouse
 * and key events and read the rows back through the port.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QFontInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <QTest>
#include <string>
#include <vector>

#include "filelist/file_list_model.h"
#include "filelist/file_list_view.h"

namespace quillmere {
namespace {

using Strings = std::vector<std::string>;

// Reads through the FileRows port from position 1, so it serves both the model and the view's
// rows.
Strings Rows(const FileRows& rows) {
  Strings texts;
  for (int position = 1; position <= rows.RowCount(); ++position) {
    texts.push_back(rows.RowText(position));
  }
  return texts;
}

// Paths /r/1.pdf up to /r/count.pdf, the texts the view tests expect back.
Strings Numbered(int count) {
  Strings paths;
  for (int i = 1; i <= count; ++i) paths.push_back("/r/" + std::to_string(i) + ".pdf");
  return paths;
}

// Collects what Qt's model tester finds wrong, so each test can fail on it.
class ModelTesterLog {
 public:
  // The messages live in a static list because a Qt message handler is a plain function with no
  // object to write to, so each new log empties what the previous test left.
  ModelTesterLog() {
    messages_.clear();
    previous_ = qInstallMessageHandler(&ModelTesterLog::Handle);
  }
  // Restores the earlier handler so later code logs as before.
  ~ModelTesterLog() { qInstallMessageHandler(previous_); }
  const QStringList& Messages() const { return messages_; }

 private:
  static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // Only the model tester's category is kept; any other message goes on to the handler installed
    // before, if there was one.
    if (QByteArray(context.category) == "qt.modeltest") {
      messages_.append(text);
    } else if (previous_ != nullptr) {
      previous_(type, context, text);
    }
  }
  static inline QStringList messages_;
  static inline QtMessageHandler previous_ = nullptr;
};

class FileListModelTest : public ::testing::Test {
 protected:
  void TearDown() override {
    EXPECT_TRUE(log_.Messages().isEmpty()) << log_.Messages().join('\n').toStdString();
  }

  // Selects the given rows (from 0) of the model, each as a range of its own.
  QItemSelection Selection(const std::vector<int>& rows) {
    // Each row becomes its own one-row range in the order given, so callers may pass rows
    // unsorted.
    QItemSelection selection;
    for (int row : rows) selection.select(model_.index(row), model_.index(row));
    return selection;
  }

  // Declared before the model and tester so the handler is in place when the tester first checks
  // the model, and, destroyed last, still catches anything reported while they go away.
  ModelTesterLog log_;
  FileListModel model_;
  // Warning mode makes the tester report through Qt's logging instead of stopping the test, which
  // is what lets the log collect its messages.
  QAbstractItemModelTester tester_{&model_,
                                   QAbstractItemModelTester::FailureReportingMode::Warning};
};

TEST_F(FileListModelTest, AppendsThroughThePortAndTellsTheViews) {
  // Two single appends and one batch of three give three signals, and the empty batch gives none;
  // the third signal covers rows 2 to 4 from 0 as one insertion.
  QSignalSpy inserted(&model_, &QAbstractItemModel::rowsInserted);
  FileRows& rows = model_;
  rows.AppendFileRow("/r/a.pdf");
  rows.AppendFileRow("/r/a.pdf");
  model_.AppendFileRows({"/r/b.pdf", "/r/c.pdf", "/r/d.pdf"});
  model_.AppendFileRows({});
  EXPECT_EQ(Rows(model_), (Strings{"/r/a.pdf", "/r/a.pdf", "/r/b.pdf", "/r/c.pdf", "/r/d.pdf"}));
  EXPECT_EQ(model_.rowCount(), 5);
  ASSERT_EQ(inserted.count(), 3);
  EXPECT_EQ(inserted[2][1].toInt(), 2);
  EXPECT_EQ(inserted[2][2].toInt(), 4);
}

TEST_F(FileListModelTest, ShowsOneColumnOfPathsThatCannotBeEditedOrDragged) {
  model_.AppendFileRow("/r/a.pdf");
  // The cast reaches columnCount through the base model class, where it is public.
  EXPECT_EQ(static_cast<QAbstractItemModel&>(model_).columnCount(), 1);
  EXPECT_EQ(model_.headerData(0, Qt::Horizontal).toString(), "PDF Files");
  const QModelIndex row = model_.index(0);
  EXPECT_EQ(row.data().toString(), "/r/a.pdf");
  const Qt::ItemFlags flags = model_.flags(row);
  EXPECT_TRUE(flags.testFlag(Qt::ItemIsSelectable));
  EXPECT_TRUE(flags.testFlag(Qt::ItemIsEnabled));
  EXPECT_FALSE(flags.testFlag(Qt::ItemIsEditable));
  EXPECT_FALSE(flags.testFlag(Qt::ItemIsDragEnabled));
  // setData refuses the change, and the stored bytes stay as added.
  EXPECT_FALSE(model_.setData(row, "/r/other.pdf"));
  EXPECT_EQ(model_.RowText(1), "/r/a.pdf");
}

TEST_F(FileListModelTest, DisplayConvertsOnlyForShowing) {
  const Strings odd = {std::string("/r/caf\xE9.pdf"), std::string("/r/line\nbreak.pdf"),
                       std::string("/r/\xC3\xA9t\xC3\xA9.pdf")};
  model_.AppendFileRows(odd);
  // Only the displayed text is converted: the invalid byte and the newline are replaced for
  // showing, while RowText still returns the bytes that were added.
  EXPECT_EQ(model_.index(0).data().toString(), QString::fromUtf8("/r/caf\uFFFD.pdf"));
  EXPECT_EQ(model_.index(1).data().toString(), QString::fromUtf8("/r/line\u240Abreak.pdf"));
  EXPECT_EQ(model_.index(2).data().toString(), QString::fromUtf8("/r/\u00E9t\u00E9.pdf"));
  EXPECT_EQ(Rows(model_), odd);  // the printed bytes stay the added ones
}

TEST_F(FileListModelTest, SetRowTextChangesOneRow) {
  model_.AppendFileRows({"a", "b"});
  QSignalSpy changed(&model_, &QAbstractItemModel::dataChanged);
  model_.SetRowText(2, "c");
  EXPECT_EQ(Rows(model_), (Strings{"a", "c"}));
  ASSERT_EQ(changed.count(), 1);
  // Port position 2 is model row 1, and only that row is reported as changed.
  EXPECT_EQ(changed[0][0].toModelIndex().row(), 1);
}

TEST_F(FileListModelTest, PositionsThatDoNotExistThrowWithoutSignals) {
  model_.AppendFileRows({"a", "b", "c"});
  QSignalSpy removing(&model_, &QAbstractItemModel::rowsAboutToBeRemoved);
  QSignalSpy changed(&model_, &QAbstractItemModel::dataChanged);
  for (int position : {0, 4, -1}) {
    EXPECT_THROW(model_.RowText(position), StepError);
    EXPECT_THROW(model_.RemoveRow(position), StepError);
    EXPECT_THROW(model_.SetRowText(position, "x"), StepError);
  }
  // A bad position is rejected before the model announces anything, so views never hear of a
  // removal or change that does not happen.
  EXPECT_EQ(removing.count(), 0);
  EXPECT_EQ(changed.count(), 0);
  EXPECT_EQ(Rows(model_), (Strings{"a", "b", "c"}));
}

TEST_F(FileListModelTest, ClearSelectedRemovesRowsTwoAndFourOfFive) {
  model_.AppendFileRows({"1", "2", "3", "4", "5"});
  const QPersistentModelIndex kept = model_.index(4);
  // The second argument is the tracked row from 0, here "5"; the result is where it ends up: 4
  // minus the two removed rows above it gives 2.
  EXPECT_EQ(model_.ClearSelected(Selection({3, 1}), 4), 2);
  EXPECT_EQ(Rows(model_), (Strings{"1", "3", "5"}));
  // A few blocks go one by one, so references to the other rows stay good.
  EXPECT_EQ(kept.row(), 2);
}

TEST_F(FileListModelTest, ClearSelectedWithNothingSelectedChangesNothing) {
  model_.AppendFileRows({"1", "2", "3"});
  QSignalSpy reset(&model_, &QAbstractItemModel::modelAboutToBeReset);
  QSignalSpy removing(&model_, &QAbstractItemModel::rowsAboutToBeRemoved);
  // With nothing to remove, the tracked row comes back unchanged and no signal is sent.
  EXPECT_EQ(model_.ClearSelected(QItemSelection(), 1), 1);
  EXPECT_EQ(Rows(model_), (Strings{"1", "2", "3"}));
  EXPECT_EQ(reset.count() + removing.count(), 0);
}

TEST_F(FileListModelTest, ClearSelectedOfManyScatteredRowsResetsOnce) {
  // 100 rows: the 50 odd rows from 0 are selected, and the even ones are expected to stay in
  // order.
  model_.AppendFileRows(Numbered(100));
  std::vector<int> odd;
  Strings expected;
  for (int row = 0; row < 100; ++row) {
    if (row % 2 == 1) {
      odd.push_back(row);
    } else {
      expected.push_back("/r/" + std::to_string(row + 1) + ".pdf");
    }
  }
  // Repeated and overlapping ranges mark a row once.
  QItemSelection selection = Selection(odd);
  selection.append(QItemSelectionRange(model_.index(1), model_.index(1)));
  selection.append(QItemSelectionRange(model_.index(99), model_.index(99)));
  QSignalSpy reset(&model_, &QAbstractItemModel::modelReset);
  QSignalSpy removing(&model_, &QAbstractItemModel::rowsAboutToBeRemoved);
  // Row 10 (from 0) is kept and moves up by the five selected rows above it.
  EXPECT_EQ(model_.ClearSelected(selection, 10), 5);
  EXPECT_EQ(Rows(model_), expected);
  // Fifty scattered removals arrive as one reset with no removal signals.
  EXPECT_EQ(reset.count(), 1);
  EXPECT_EQ(removing.count(), 0);
}

TEST_F(FileListModelTest, ClearSelectedTracksTheCurrentRow) {
  struct Case {
    std::vector<int> selected;
    int tracked;
    int expected;
  };
  const Case cases[] = {
      {{1, 3}, 2, 1},            // kept, one removed above
      {{1, 3}, 3, 2},            // removed: the next row takes its place
      {{3, 4}, 4, 2},            // removed with nothing after it: the last row
      {{0, 1, 2, 3, 4}, 2, -1},  // nothing left
      {{1}, -1, -1},             // no current row
  };
  for (const Case& c : cases) {
    // The fixture's model is shared by all cases, so each case starts again from five fresh rows.
    model_.ClearList();
    model_.AppendFileRows({"1", "2", "3", "4", "5"});
    EXPECT_EQ(model_.ClearSelected(Selection(c.selected), c.tracked), c.expected) << c.tracked;
  }
}

TEST_F(FileListModelTest, ClearListEmptiesInOneReset) {
  QSignalSpy reset(&model_, &QAbstractItemModel::modelReset);
  model_.ClearList();  // an empty list: nothing happens at all
  EXPECT_EQ(reset.count(), 0);
  model_.AppendFileRows({"a", "b"});
  model_.ClearList();
  EXPECT_EQ(model_.RowCount(), 0);
  // Emptying a list that has rows sends exactly one reset, not a removal per row.
  EXPECT_EQ(reset.count(), 1);
  model_.AppendFileRow("c");
  EXPECT_EQ(Rows(model_), (Strings{"c"}));
}

// The real view, offscreen, with five rows "/r/1.pdf" to "/r/5.pdf".
class FileListViewTest : public ::testing::Test {
 protected:
  // The view is sized and shown so row rectangles and hit tests have real geometry.
  void SetUp() override {
    view_.resize(400, 300);
    view_.show();
    view_.Model().AppendFileRows(Numbered(5));
  }

  QModelIndex Index(int row) { return view_.Model().index(row); }
  QPoint RowCentre(int row) { return view_.visualRect(Index(row)).center(); }
  // A point near the bottom of the viewport, below the five rows; the tests that rely on it check
  // that it hits no row.
  QPoint EmptyArea() { return QPoint(20, view_.viewport()->height() - 10); }

  // Row `current` (from 0) current and selected, and the rows in `alsoSelected` selected too.
  void Select(int current, const std::vector<int>& alsoSelected) {
    // ClearAndSelect with Rows leaves the current row as the only selected row before the others
    // are added.
    auto* selection = view_.selectionModel();
    selection->setCurrentIndex(Index(current),
                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    for (int row : alsoSelected) {
      selection->select(Index(row), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
  }

  // As a person double-clicks: a click, then the second press that is the double-click.
  void DoubleClick(QPoint position) {
    // mouseDClick alone sends only the double-click event, so a click first supplies the press and
    // release of a person's first click.
    QTest::mouseClick(view_.viewport(), Qt::LeftButton, Qt::NoModifier, position);
    QTest::mouseDClick(view_.viewport(), Qt::LeftButton, Qt::NoModifier, position);
  }

  FileListView view_;
};

TEST_F(FileListViewTest, LooksAsTheListShould) {
  EXPECT_EQ(view_.objectName(), "ListView1");
  EXPECT_EQ(view_.toolTip(),
            "Drag and drop files here. Drag files up and down to change order. Double-click item "
            "to remove it.");
  EXPECT_FALSE(view_.header()->isHidden());
  EXPECT_EQ(view_.model()->headerData(0, Qt::Horizontal).toString(), "PDF Files");
  EXPECT_EQ(view_.model()->columnCount(), 1);
  EXPECT_EQ(view_.columnWidth(0), 333);
  EXPECT_FALSE(view_.dragEnabled());
  EXPECT_EQ(view_.font().family(), "Calibri");
  EXPECT_DOUBLE_EQ(view_.font().pointSizeF(), 11.25);
  EXPECT_TRUE(view_.font().bold());
  // QFontInfo gives the family actually matched on this system, which the test expects to differ
  // from the one requested.
  EXPECT_EQ(QFontInfo(view_.font()).family(), "Carlito");
  EXPECT_EQ(view_.Model().index(4).data().toString(), "/r/5.pdf");
}

TEST_F(FileListViewTest, RowsCannotBeEditedInPlace) {
  Select(1, {});
  // Neither a direct edit request nor F2 may open an editor on a row.
  view_.edit(Index(1));
  QTest::keyClick(&view_, Qt::Key_F2);
  EXPECT_EQ(view_.findChild<QLineEdit*>(), nullptr);
}

TEST_F(FileListViewTest, DoubleClickOnARowRemovesThatRow) {
  Select(0, {});
  // Row 2 ("/r/3.pdf") goes although row 0 is current: the row under the pointer decides.
  DoubleClick(RowCentre(2));
  EXPECT_EQ(Rows(view_.Rows()), (Strings{"/r/1.pdf", "/r/2.pdf", "/r/4.pdf", "/r/5.pdf"}));
}

TEST_F(FileListViewTest, DoubleClickOnTheEmptyAreaRemovesTheCurrentRow) {
  // Row 3 is current and rows 0 and 1 are also selected, yet only the current row "/r/4.pdf" goes.
  Select(3, {0, 1});
  ASSERT_FALSE(view_.indexAt(EmptyArea()).isValid());
  DoubleClick(EmptyArea());
  EXPECT_EQ(Rows(view_.Rows()), (Strings{"/r/1.pdf", "/r/2.pdf", "/r/3.pdf", "/r/5.pdf"}));
}

TEST_F(FileListViewTest, DeleteRemovesOnlyTheCurrentRowWhateverTheModifiers) {
  const Qt::KeyboardModifiers modifiers[] = {
      Qt::NoModifier,
      Qt::ShiftModifier,
      Qt::ControlModifier,
      Qt::AltModifier,
      Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier,
      Qt::KeypadModifier};
  for (Qt::KeyboardModifiers modifier : modifiers) {
    SCOPED_TRACE(modifier.toInt());
    view_.ClearList();
    // Each modifier starts from five fresh rows with row 1 current and rows 3 and 4 also selected,
    // and only "/r/2.pdf" may go.
    view_.Model().AppendFileRows(Numbered(5));
    Select(1, {3, 4});
    QTest::keyClick(&view_, Qt::Key_Delete, modifier);
    EXPECT_EQ(Rows(view_.Rows()), (Strings{"/r/1.pdf", "/r/3.pdf", "/r/4.pdf", "/r/5.pdf"}));
  }
}

TEST_F(FileListViewTest, OtherKeysRemoveNothing) {
  const Qt::Key keys[] = {Qt::Key_Backspace, Qt::Key_Period, Qt::Key_X,      Qt::Key_Insert,
                          Qt::Key_Minus,     Qt::Key_Return, Qt::Key_Escape, Qt::Key_Down};
  Select(1, {3});
  for (Qt::Key key : keys) {
    QTest::keyClick(&view_, key);
    // Each key is tried plain and with Control.
    QTest::keyClick(&view_, key, Qt::ControlModifier);
  }
  EXPECT_EQ(Rows(view_.Rows()), Numbered(5));
  // The view's own handling still runs: Down moved the current row.
  EXPECT_GT(view_.currentIndex().row(), 1);
}

TEST_F(FileListViewTest, WithoutACurrentRowNothingHappens) {
  const QWidgetList windowsBefore = QApplication::topLevelWidgets();
  // Clearing the selection model also drops the current index, as the assertion checks.
  view_.selectionModel()->clear();
  ASSERT_FALSE(view_.currentIndex().isValid());
  DoubleClick(EmptyArea());
  QTest::keyClick(&view_, Qt::Key_Delete);
  // Called directly as well as through the events above.
  view_.RemoveCurrentRow();
  EXPECT_EQ(Rows(view_.Rows()), Numbered(5));

  // On an empty list the same actions must neither fail nor show anything.
  view_.ClearList();
  DoubleClick(EmptyArea());
  QTest::keyClick(&view_, Qt::Key_Delete);
  EXPECT_EQ(view_.Rows().RowCount(), 0);
  EXPECT_EQ(QApplication::topLevelWidgets(), windowsBefore);  // no message was shown
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(FileListViewTest, DeleteRepeatedWalksDownTheList) {
  // The row that takes the removed row's place becomes current; the selection stays as it was.
  Select(2, {4});
  // Trace: "/r/3.pdf" goes and "/r/4.pdf" moves into row 2, then that goes and "/r/5.pdf" moves
  // into row 2; it was selected from the start and is the one row still selected.
  QTest::keyClick(&view_, Qt::Key_Delete);
  QTest::keyClick(&view_, Qt::Key_Delete);
  EXPECT_EQ(Rows(view_.Rows()), (Strings{"/r/1.pdf", "/r/2.pdf", "/r/5.pdf"}));
  EXPECT_EQ(view_.currentIndex().row(), 2);
  EXPECT_EQ(view_.selectionModel()->selectedRows().size(), 1);
  QTest::keyClick(&view_, Qt::Key_Delete);  // the last row: the row above becomes current
  QTest::keyClick(&view_, Qt::Key_Delete);
  QTest::keyClick(&view_, Qt::Key_Delete);
  QTest::keyClick(&view_, Qt::Key_Delete);  // empty now: nothing happens
  EXPECT_EQ(view_.Rows().RowCount(), 0);
}

TEST_F(FileListViewTest, ClearSelectedFilesRemovesTheSelectedRows) {
  Select(1, {3});
  // Rows 1 and 3 ("/r/2.pdf" and "/r/4.pdf") go, and the selection is emptied afterwards.
  view_.ClearSelectedFiles();
  EXPECT_EQ(Rows(view_.Rows()), (Strings{"/r/1.pdf", "/r/3.pdf", "/r/5.pdf"}));
  EXPECT_FALSE(view_.selectionModel()->hasSelection());
  EXPECT_EQ(view_.currentIndex().row(), 1);  // the row that took the removed current row's place

  view_.selectionModel()->clearSelection();
  view_.ClearSelectedFiles();  // nothing selected: nothing changes
  EXPECT_EQ(Rows(view_.Rows()), (Strings{"/r/1.pdf", "/r/3.pdf", "/r/5.pdf"}));
}

TEST_F(FileListViewTest, ClearSelectedFilesOfManyRowsKeepsTheCurrentFile) {
  view_.ClearList();
  view_.Model().AppendFileRows(Numbered(60));
  // Every other row selected, the current row among the kept ones.
  Select(0, {});
  // NoUpdate moves the current row to 40 ("/r/41.pdf") without touching the selection.
  view_.selectionModel()->setCurrentIndex(Index(40), QItemSelectionModel::NoUpdate);
  for (int row = 1; row < 60; row += 2) {
    view_.selectionModel()->select(Index(row), QItemSelectionModel::Select);
  }
  // Row 0 was selected by Select and is deselected here, so only the 30 odd rows go.
  view_.selectionModel()->select(Index(0), QItemSelectionModel::Deselect);
  view_.ClearSelectedFiles();
  ASSERT_EQ(view_.Rows().RowCount(), 30);
  // currentIndex counts from 0 and RowText from 1, hence the plus one.
  EXPECT_EQ(view_.Rows().RowText(view_.currentIndex().row() + 1), "/r/41.pdf");
  // Delete then removes that file.
  QTest::keyClick(&view_, Qt::Key_Delete);
  EXPECT_EQ(view_.Rows().RowCount(), 29);
  for (const std::string& path : Rows(view_.Rows())) EXPECT_NE(path, "/r/41.pdf");
}

TEST_F(FileListViewTest, ClearListRemovesEveryRow) {
  Select(1, {2});
  view_.ClearList();
  EXPECT_EQ(view_.Rows().RowCount(), 0);
  // Clearing also leaves no current row, and a second clear on the empty list changes nothing.
  EXPECT_FALSE(view_.currentIndex().isValid());
  view_.ClearList();
  EXPECT_EQ(view_.Rows().RowCount(), 0);
}

}  // namespace
}  // namespace quillmere
