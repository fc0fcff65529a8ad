// Reordering by dragging on the real list, driven by mouse events as a person's hand makes them.
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <string>
#include <vector>

#include "filelist/file_list_view.h"
#include "filelist/pointer_reset_filter.h"
#include "test_support.h"

namespace quillmere {
namespace {

using Strings = std::vector<std::string>;

// Fixture that shows a FileListView in a 400 x 260 window and drives it with mouse events on its
// viewport. Positions in the tests are 1-based, as in the model's RowCount and RowText, while
// QModelIndex rows are 0-based: Index subtracts one and SelectedPositions adds one.
class RowDragViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_.resize(400, 260);
    auto* layout = new QVBoxLayout(&window_);
    view_ = new FileListView;
    layout->addWidget(view_);
    // The pointer's screen y is read from screenY_ each time the view asks for it, so a test that
    // sets screenY_ before pressing decides whether the drag scrolls. The default 330 lies between
    // the scroll lines; the scroll tests set 300 and 365 to cross them.
    view_->SetScreenPointerSource([this] { return QPoint(10, screenY_); });
    window_.show();
    // Stops the test in SetUp if the window is never exposed, so no test sends mouse events to a
    // list that is not on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  }

  void Fill(const Strings& rows) { view_->Model().AppendFileRows(rows); }

  Strings Rows() const {
    Strings texts;
    for (int position = 1; position <= view_->Model().RowCount(); ++position) {
      texts.push_back(view_->Model().RowText(position));
    }
    return texts;
  }

  QModelIndex Index(int position) { return view_->Model().index(position - 1); }
  // The centre of the row's rectangle, in viewport coordinates, which is what the QTest calls on
  // Surface() take.
  QPoint Over(int position) { return view_->visualRect(Index(position)).center(); }
  // Five pixels above the viewport's bottom edge; it is used only with lists of three or four
  // rows, which leave empty space there, so a press at this point picks no row.
  QPoint BelowTheRows() { return QPoint(20, view_->viewport()->height() - 5); }
  QWidget* Surface() { return view_->viewport(); }

  void Press(QPoint point) { QTest::mousePress(Surface(), Qt::LeftButton, Qt::NoModifier, point); }
  void Release(QPoint point) {
    QTest::mouseRelease(Surface(), Qt::LeftButton, Qt::NoModifier, point);
  }
  // A move with the button held (the press before it holds it).
  void DragOver(const std::vector<int>& positions) {
    // QTest sends each move with the button left held by the earlier Press, so every position is
    // one drag step; the list gets one move per position, so DragOver({4}) goes straight from row
    // 1's centre to row 4's.
    for (int position : positions) QTest::mouseMove(Surface(), Over(position));
  }
  // A move with no button held, which QTest does not send.
  void MoveFreely(QWidget* widget, QPoint point) {
    // NoButton both as the button and as the held buttons; sendEvent delivers the move at once, so
    // the handler has run when this returns.
    QMouseEvent move(QEvent::MouseMove, point, widget->mapToGlobal(point), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
  }

  std::vector<int> SelectedPositions() {
    std::vector<int> positions;
    for (const QModelIndex& index : view_->selectionModel()->selectedRows()) {
      positions.push_back(index.row() + 1);
    }
    return positions;
  }

  // A row counts only when its whole rectangle lies inside the viewport: a partly shown row, or
  // one with an invalid rectangle, is not visible.
  bool Visible(int position) {
    const QRect row = view_->visualRect(Index(position));
    return row.isValid() && view_->viewport()->rect().contains(row);
  }

  QWidget window_;
  FileListView* view_ = nullptr;
  int screenY_ = 330;  // between the scroll lines
};

// Over row 1 nothing swaps; over 2 the list becomes B A C D, over 3 B C A D, and the selection and
// current row follow A to 3. Going back over 2 and 1 undoes both swaps.
TEST_F(RowDragViewTest, SlowDragCarriesThePathDownAndBack) {
  Fill({"A", "B", "C", "D"});
  Press(Over(1));
  DragOver({1, 2, 3});
  EXPECT_EQ(Rows(), (Strings{"B", "C", "A", "D"}));
  EXPECT_EQ(SelectedPositions(), std::vector<int>{3});
  EXPECT_EQ(view_->currentIndex().row() + 1, 3);
  DragOver({2, 1});
  EXPECT_EQ(Rows(), (Strings{"A", "B", "C", "D"}));
  Release(Over(1));
  EXPECT_EQ(SelectedPositions(), std::vector<int>{1});
  EXPECT_EQ(view_->Model().RowCount(), 4);
}

TEST_F(RowDragViewTest, TheDraggedPathKeepsTheSelectionWhenReleasedOffTheRows) {
  // The second press on a selected row: the view leaves its selecting to the release.
  Fill({"A", "B", "C", "D"});
  // This click selects row 1, so the press that follows lands on a row that is already selected.
  QTest::mouseClick(Surface(), Qt::LeftButton, Qt::NoModifier, Over(1));
  Press(Over(1));
  DragOver({2, 3});
  // Below the rows there is no row to swap with, so A stays at row 3 and the release keeps it
  // selected there.
  QTest::mouseMove(Surface(), BelowTheRows());
  Release(BelowTheRows());
  EXPECT_EQ(Rows(), (Strings{"B", "C", "A", "D"}));
  EXPECT_EQ(SelectedPositions(), std::vector<int>{3});
  EXPECT_EQ(view_->currentIndex().row() + 1, 3);
}

// A box that opens during a drag takes the button-up, so the list never hears of it. Moving over
// the rows afterwards with no button held changes no row.
TEST_F(RowDragViewTest, AfterALostButtonUpPlainMovesChangeNothing) {
  Fill({"A", "B", "C", "D"});
  Press(Over(1));
  DragOver({2});
  ASSERT_EQ(Rows(), (Strings{"B", "A", "C", "D"}));
  // The first of these moves ends the drag; none of them swaps a row.
  for (int position : {3, 4, 1}) MoveFreely(Surface(), Over(position));
  EXPECT_EQ(Rows(), (Strings{"B", "A", "C", "D"}));
  EXPECT_FALSE(view_->Drag().DragActive());
  EXPECT_EQ(view_->cursor().shape(), Qt::ArrowCursor);
}

// A quick move over several rows at once passes each of them in turn, as a slow drag does.
TEST_F(RowDragViewTest, AJumpPassesEachRowInTurn) {
  Fill({"A", "B", "C", "D"});
  Press(Over(1));
  // One move from row 1 to row 4: A is exchanged with B, C and D in turn and ends at row 4,
  // selected.
  DragOver({4});
  Release(Over(4));
  EXPECT_EQ(Rows(), (Strings{"B", "C", "D", "A"}));
  EXPECT_EQ(SelectedPositions(), std::vector<int>{4});
}

TEST_F(RowDragViewTest, DuplicatesOfTheDraggedPathArePassedOver) {
  Fill({"A", "A", "B"});
  Press(Over(1));
  // Passing row 2, which holds another "A", leaves the rows reading the same; passing row 3 then
  // puts B above the dragged path.
  DragOver({1, 2});
  EXPECT_EQ(Rows(), (Strings{"A", "A", "B"}));
  DragOver({3});
  EXPECT_EQ(Rows(), (Strings{"A", "B", "A"}));
  Release(Over(3));
}

TEST_F(RowDragViewTest, ThePressedRowIsTheOneDragged) {
  // An earlier click elsewhere does not count: the press on row 3 picks row 3.
  Fill({"A", "B", "C", "D"});
  // Row 1 is clicked first, yet the drag below carries C, the row under the press.
  QTest::mouseClick(Surface(), Qt::LeftButton, Qt::NoModifier, Over(1));
  Press(Over(3));
  DragOver({4});
  Release(Over(4));
  EXPECT_EQ(Rows(), (Strings{"A", "B", "D", "C"}));
}

TEST_F(RowDragViewTest, MovesWithoutAButtonChangeNothingAndTheArrowComesBack) {
  Fill({"A", "B", "C"});
  Press(Over(1));
  EXPECT_TRUE(view_->Drag().DragActive());
  Release(Over(1));
  EXPECT_FALSE(view_->Drag().DragActive());
  EXPECT_EQ(view_->cursor().shape(), Qt::ArrowCursor);
  for (int position : {1, 2, 3, 2}) MoveFreely(Surface(), Over(position));
  EXPECT_EQ(Rows(), (Strings{"A", "B", "C"}));
}

TEST_F(RowDragViewTest, APressBelowTheRowsDragsTheLastClickedPath) {
  Fill({"A", "B", "C"});
  QTest::mouseClick(Surface(), Qt::LeftButton, Qt::NoModifier, Over(2));
  // The press picks no row, so the drag carries B, the row clicked before; passing row 3 swaps B
  // and C.
  Press(BelowTheRows());
  DragOver({3});
  Release(Over(3));
  EXPECT_EQ(Rows(), (Strings{"A", "C", "B"}));
}

TEST_F(RowDragViewTest, ARowClickShowsTheDragPointer) {
  // The test runs from the program's folder, where the build puts "drag.ico".
  Fill({"A", "B"});
  Press(Over(1));
  // A bitmap shape means the pointer was made from the drag.ico picture rather than a standard
  // shape.
  EXPECT_EQ(view_->cursor().shape(), Qt::BitmapCursor);
  // It points with the tip of its arrow, at the top left: drawn, with nothing drawn beyond it.
  const QImage picture = view_->cursor().pixmap().toImage();
  const QPoint tip = view_->cursor().hotSpot();
  // The hot spot's pixel is at least half opaque and the pixel diagonally above and left of it is
  // not; both coordinates lie in the picture's top-left quarter.
  EXPECT_GE(qAlpha(picture.pixel(tip)), 0x80);
  EXPECT_LT(qAlpha(picture.pixel(tip - QPoint(1, 1))), 0x80);
  EXPECT_LT(tip.x(), picture.width() / 4);
  EXPECT_LT(tip.y(), picture.height() / 4);
  // After the press the view's own item dragging is switched off.
  EXPECT_FALSE(view_->dragEnabled());
  Release(Over(1));
  EXPECT_EQ(view_->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(RowDragViewTest, WithoutAReadablePointerFileTheDragUsesAStandardPointer) {
  // An empty folder has no drag.ico, so the press falls back to the standard move pointer; a file
  // that is not a picture does the same, and the rows still swap.
  test::TempDir folder;
  view_->SetProgramFolder(folder.Str());
  Fill({"A", "B"});
  Press(Over(1));
  EXPECT_EQ(view_->cursor().shape(), Qt::DragMoveCursor);
  Release(Over(1));

  test::WriteFile(folder.Path() / "drag.ico", "not a picture");
  Press(Over(1));
  EXPECT_EQ(view_->cursor().shape(), Qt::DragMoveCursor);
  DragOver({2});
  Release(Over(2));
  EXPECT_EQ(Rows(), (Strings{"B", "A"}));
}

TEST_F(RowDragViewTest, TheProgramFolderSuppliesThePointer) {
  test::TempDir folder;
  view_->SetProgramFolder(folder.Str());
  // A blank 16 x 16 picture saved as ICO is enough for a bitmap pointer; what the picture shows
  // does not matter here.
  ASSERT_TRUE(QImage(16, 16, QImage::Format_ARGB32)
                  .save(QString::fromStdString((folder.Path() / "drag.ico").string()), "ICO"));
  Fill({"A", "B"});
  Press(Over(1));
  EXPECT_EQ(view_->cursor().shape(), Qt::BitmapCursor);
  Release(Over(1));
}

class RowDragScrollViewTest : public RowDragViewTest {
 protected:
  void SetUp() override {
    RowDragViewTest::SetUp();
    Strings rows;
    // Forty rows, more than the window shows, so the list can scroll both ways.
    for (int i = 1; i <= 40; ++i) rows.push_back("/r/" + std::to_string(i) + ".pdf");
    Fill(rows);
  }
};

TEST_F(RowDragScrollViewTest, AboveTheUpperLineTheRowAboveComesIntoView) {
  // Row 5 at the top leaves row 4 just out of view, which the assertion checks.
  view_->scrollTo(Index(5), QAbstractItemView::PositionAtTop);
  ASSERT_FALSE(Visible(4));
  // 300 lies above the upper line, so moving row 6 onto row 5 brings the row above, row 4, into
  // view.
  screenY_ = 300;
  Press(Over(6));
  DragOver({5});
  Release(Over(5));
  EXPECT_EQ(view_->Model().RowText(5), "/r/6.pdf");
  EXPECT_TRUE(Visible(4));
}

TEST_F(RowDragScrollViewTest, AtTheLowerLineTheRowBelowComesIntoView) {
  // Finds the last row that is wholly in view; the assertion makes sure row last + 1 exists and is
  // out of view.
  int last = 1;
  while (Visible(last + 1)) ++last;
  ASSERT_LT(last, 39);
  // On the lower line: dragging row last - 1 onto row last brings row last + 1 into view.
  screenY_ = 365;
  Press(Over(last - 1));
  DragOver({last});
  Release(Over(last));
  EXPECT_EQ(view_->Model().RowText(last), "/r/" + std::to_string(last - 1) + ".pdf");
  EXPECT_TRUE(Visible(last + 1));
}

TEST_F(RowDragScrollViewTest, BetweenTheLinesNothingScrolls) {
  view_->scrollTo(Index(5), QAbstractItemView::PositionAtTop);
  // screenY_ stays at 330, between the lines, so the swap must leave the scroll bar's value as it
  // was.
  const int before = view_->verticalScrollBar()->value();
  Press(Over(6));
  DragOver({5});
  Release(Over(5));
  EXPECT_EQ(view_->verticalScrollBar()->value(), before);
}

TEST_F(RowDragViewTest, TheBusyPointerSurvivesMoves) {
  Fill({"A", "B", "C"});
  QGroupBox frame("Select Printer", &window_);
  // The filter watches the frame and the window and turns on their mouse tracking, so moves with
  // no button reach it; the list's viewport is not watched.
  PointerResetFilter filter;
  filter.Watch(frame);
  filter.Watch(window_);
  EXPECT_TRUE(frame.hasMouseTracking());

  // With the wait pointer set, free moves over the list, the frame and the window, and a whole
  // drag, must all leave it in place while the rows still swap.
  window_.setCursor(Qt::WaitCursor);
  MoveFreely(Surface(), Over(2));
  MoveFreely(&frame, QPoint(5, 5));
  MoveFreely(&window_, QPoint(2, 2));
  Press(Over(1));
  DragOver({2});
  Release(Over(2));
  EXPECT_EQ(window_.cursor().shape(), Qt::WaitCursor);
  EXPECT_EQ(Rows(), (Strings{"B", "A", "C"}));
}

TEST_F(RowDragViewTest, OtherWindowPointersGoBackToTheDefault) {
  QGroupBox frame("Select Printer", &window_);
  PointerResetFilter filter;
  filter.Watch(frame);
  filter.Watch(window_);
  const std::vector<QWidget*> surfaces{Surface(), &frame, &window_};
  // For each surface the window is given a cross pointer and one free move over that surface must
  // turn it back into the arrow.
  for (QWidget* surface : surfaces) {
    window_.setCursor(Qt::CrossCursor);
    MoveFreely(surface, QPoint(5, 5));
    EXPECT_EQ(window_.cursor().shape(), Qt::ArrowCursor) << surface->metaObject()->className();
  }
}

TEST_F(RowDragViewTest, ADoubleClickedRowIsDraggedNoMore) {
  Fill({"A", "B", "C", "D"});
  QTest::mouseClick(Surface(), Qt::LeftButton, Qt::NoModifier, Over(2));
  // The double click removes row 2, leaving A C D, and the drag forgets the row; the press below
  // the rows then has nothing to carry.
  QTest::mouseDClick(Surface(), Qt::LeftButton, Qt::NoModifier, Over(2));
  ASSERT_EQ(Rows(), (Strings{"A", "C", "D"}));
  EXPECT_EQ(view_->Drag().DraggedItem(), std::nullopt);
  Press(BelowTheRows());
  DragOver({1, 2, 3});
  Release(Over(3));
  EXPECT_EQ(Rows(), (Strings{"A", "C", "D"}));
}

TEST_F(RowDragViewTest, TheDraggedRowFollowsRemovalsAboveIt) {
  Fill({"A", "B", "C", "D"});
  QTest::mouseClick(Surface(), Qt::LeftButton, Qt::NoModifier, Over(3));
  // Removing A moves the clicked C up to row 2; the press below the rows still drags C, and
  // passing row 1 puts it on top.
  view_->Model().RemoveRow(1);
  Press(BelowTheRows());
  DragOver({1});
  Release(Over(1));
  EXPECT_EQ(Rows(), (Strings{"C", "B", "D"}));
}

TEST_F(RowDragViewTest, ClearedListsForgetTheDraggedRow) {
  Fill({"A", "B", "C"});
  QTest::mouseClick(Surface(), Qt::LeftButton, Qt::NoModifier, Over(1));
  // After clearing, the press below the rows finds no remembered row, so the new rows stay as they
  // are.
  view_->ClearList();
  Fill({"X", "Y", "Z"});
  Press(BelowTheRows());
  DragOver({1, 2, 3});
  Release(Over(3));
  EXPECT_EQ(Rows(), (Strings{"X", "Y", "Z"}));

  QTest::mouseClick(Surface(), Qt::LeftButton, Qt::NoModifier, Over(3));
  // Removing the selected files, which include the clicked row, forgets the dragged row too.
  view_->ClearSelectedFiles();
  EXPECT_EQ(view_->Drag().DraggedItem(), std::nullopt);
}

TEST_F(RowDragViewTest, DeleteStillRemovesTheRowHoldingTheDraggedPath) {
  Fill({"A", "B", "C"});
  Press(Over(1));
  DragOver({2});
  Release(Over(2));
  // After the drag A is at row 2, selected, so Delete removes it.
  QTest::keyClick(view_, Qt::Key_Delete);
  EXPECT_EQ(Rows(), (Strings{"B", "C"}));
}

// Alt+Down carries the clicked path to the bottom of a list longer than the view, Alt+Up back
// to the top; at either end the keys change nothing. The path stays the current row, selected
// alone, in view, and the list keeps the focus.
TEST_F(RowDragViewTest, AltUpAndDownCarryTheCurrentRowAndKeepItInView) {
  Strings rows;
  // Thirty rows, more than the view shows, so carrying a row to either end needs scrolling.
  for (int i = 1; i <= 30; ++i) rows.push_back("row " + std::to_string(i));
  Fill(rows);
  QTest::mouseClick(Surface(), Qt::LeftButton, Qt::NoModifier, Over(2));
  ASSERT_TRUE(view_->hasFocus());
  const auto expectCarried = [&](int position) {
    EXPECT_EQ(view_->Model().RowText(position), "row 2");
    EXPECT_EQ(view_->currentIndex(), Index(position));
    EXPECT_EQ(view_->selectionModel()->selectedRows(), QModelIndexList{Index(position)});
    EXPECT_TRUE(view_->viewport()->rect().contains(view_->visualRect(Index(position))))
        << "row " << position << " out of view";
    EXPECT_TRUE(view_->hasFocus());
  };
  // Twenty-nine presses: the first 28 carry row 2 down to row 30, the last finds it at the bottom
  // and changes nothing, hence the expectation is capped at 30.
  for (int position = 3; position <= 31; ++position) {
    QTest::keyClick(view_, Qt::Key_Down, Qt::AltModifier);
    expectCarried(std::min(position, 30));
  }
  Strings expected = rows;
  // The expected list: "row 2" taken from index 1 and put last.
  expected.erase(expected.begin() + 1);
  expected.push_back("row 2");
  EXPECT_EQ(Rows(), expected);
  // Thirty presses: 29 carry the row from 30 back to 1, and the last, at the top, changes nothing,
  // hence the floor of 1.
  for (int position = 29; position >= 0; --position) {
    QTest::keyClick(view_, Qt::Key_Up, Qt::AltModifier);
    expectCarried(std::max(position, 1));
  }
  expected.pop_back();
  // Now "row 2" is first and the rest keep their order.
  expected.insert(expected.begin(), "row 2");
  EXPECT_EQ(Rows(), expected);
}

}  // namespace
}  // namespace quillmere
