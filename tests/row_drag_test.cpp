#include "filelist/row_drag.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quillmere {
namespace {

using Strings = std::vector<std::string>;

// A list of rows 10 pixels high from y = 0, each as wide as the list; records what the drag
// asks of the list and the window.
class RecordingPort final : public RowDragPort {
 public:
  static constexpr int kRowHeight = 10;

  explicit RecordingPort(Strings rows) : rows(std::move(rows)) {}

  // The y of a point on the row at `position`.
  static int Over(int position) { return (position - 1) * kRowHeight + kRowHeight / 2; }

  int RowCount() const override { return static_cast<int>(rows.size()); }
  std::string RowText(int position) const override { return rows.at(position - 1); }
  void SwapRows(int first, int second) override {
    std::swap(rows.at(first - 1), rows.at(second - 1));
    log.push_back("swap " + std::to_string(first) + " " + std::to_string(second));
  }
  std::optional<int> RowAt(int x, int y) const override {
    if (x < 0 || y < 0 || y >= RowCount() * kRowHeight) return std::nullopt;
    return y / kRowHeight + 1;
  }
  void SelectRow(int position) override { selected.push_back(position); }
  void MakeRowVisible(int position) override { madeVisible.push_back(position); }
  int PointerScreenY() const override { return screenY; }
  bool WindowPointerIsBusy() const override { return busy; }
  void ResetWindowPointer() override { log.push_back("reset window pointer"); }
  void ShowDragPointer() override { log.push_back("drag pointer"); }
  void ShowArrowPointer() override { log.push_back("arrow pointer"); }
  void DisableDragOut() override { log.push_back("drag-out off"); }

  Strings rows;
  Strings log;
  std::vector<int> selected;
  std::vector<int> madeVisible;
  int screenY = 330;  // between the scroll lines
  bool busy = false;
};

// A click on `row`, the button held, and the pointer over each of `path` in turn.
void Drag(RowDrag& drag, int row, const std::vector<int>& path) {
  drag.RowClicked(row);
  drag.ButtonDown();
  for (int over : path) drag.PointerMoved(5, RecordingPort::Over(over), true);
}

struct SwapCase {
  const char* name;
  Strings rows;
  int clicked;
  std::vector<int> path;
  Strings expected;
  std::vector<int> selected;
  int draggedAfter;
};

class RowDragSwapTest : public ::testing::TestWithParam<SwapCase> {};

TEST_P(RowDragSwapTest, ExchangesThePathsAlongThePointersWay) {
  const SwapCase& c = GetParam();
  RecordingPort port(c.rows);
  RowDrag drag(port);
  Drag(drag, c.clicked, c.path);
  EXPECT_EQ(port.rows, c.expected);
  EXPECT_EQ(port.selected, c.selected);
  EXPECT_EQ(drag.DraggedItem(), c.draggedAfter);
  EXPECT_EQ(drag.HoverItem(), std::nullopt);
  EXPECT_TRUE(port.madeVisible.empty());
}

const SwapCase kSwapCases[] = {
    {"SlowlyDown", {"A", "B", "C", "D"}, 1, {1, 2, 2, 3}, {"B", "C", "A", "D"}, {2, 3}, 3},
    {"DownAndBack", {"A", "B", "C", "D"}, 1, {2, 3, 2, 1}, {"A", "B", "C", "D"}, {2, 3, 2, 1}, 1},
    // A quick move passes several rows at once: each is passed in turn, as on a slow drag.
    {"JumpOverRows", {"A", "B", "C", "D"}, 1, {4}, {"B", "C", "D", "A"}, {4}, 4},
    {"QuickFlickUp",
     {"a", "b", "c", "d", "e", "f"},
     6,
     {3, 1},
     {"f", "a", "b", "c", "d", "e"},
     {3, 1},
     1},
    {"QuickDownAndBack",
     {"a", "b", "c", "d", "e"},
     2,
     {5, 1},
     {"b", "a", "c", "d", "e"},
     {5, 1},
     1},
    {"SlowlyUp", {"A", "B", "C", "D"}, 4, {3, 2}, {"A", "D", "B", "C"}, {3, 2}, 2},
    {"OverItsOwnRow", {"A", "B", "C"}, 2, {2, 2}, {"A", "B", "C"}, {}, 2},
    {"PassesADuplicate", {"A", "A", "B"}, 1, {2}, {"A", "A", "B"}, {}, 2},
    {"BeyondADuplicate", {"A", "A", "B"}, 1, {2, 3}, {"A", "B", "A"}, {3}, 3},
    {"JumpOverADuplicate", {"A", "B", "A", "C"}, 1, {4}, {"B", "A", "C", "A"}, {4}, 4},
    // Case matters: "a" is another path than "A".
    {"CaseSensitive", {"A", "a"}, 1, {2}, {"a", "A"}, {2}, 2},
    // Below the last row there is no row to swap with.
    {"OffTheRows", {"A", "B"}, 1, {3, 7}, {"A", "B"}, {}, 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, RowDragSwapTest, ::testing::ValuesIn(kSwapCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ScrollCase {
  const char* name;
  int rowCount;
  int clicked;
  int onto;
  int screenY;
  std::vector<int> madeVisible;
};

class RowDragScrollTest : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(RowDragScrollTest, ScrollsOneRowPastTheLines) {
  const ScrollCase& c = GetParam();
  Strings rows;
  for (int i = 1; i <= c.rowCount; ++i) rows.push_back("/r/" + std::to_string(i) + ".pdf");
  RecordingPort port(rows);
  port.screenY = c.screenY;
  RowDrag drag(port);
  Drag(drag, c.clicked, {c.onto});
  EXPECT_EQ(port.madeVisible, c.madeVisible);
}

const ScrollCase kScrollCases[] = {
    {"AboveUpperLine", 8, 6, 5, 304, {4}},   {"FarAbove", 8, 6, 5, -40, {4}},
    {"OnUpperLine", 8, 6, 5, 305, {}},       {"BetweenLines", 8, 6, 5, 364, {}},
    {"OnLowerLine", 8, 4, 5, 365, {6}},      {"BelowLowerLine", 8, 4, 5, 900, {6}},
    {"AboveOntoFirstRow", 8, 2, 1, 100, {}}, {"BelowOntoLastRow", 8, 7, 8, 400, {}},
    {"AboveOntoLastRow", 8, 7, 8, 100, {7}}, {"BelowOntoFirstRow", 8, 2, 1, 400, {2}},
};

INSTANTIATE_TEST_SUITE_P(Cases, RowDragScrollTest, ::testing::ValuesIn(kScrollCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RowDragTest, NoScrollingWithoutASwap) {
  RecordingPort port({"A", "A", "B"});
  port.screenY = 0;
  RowDrag drag(port);
  Drag(drag, 1, {2});
  EXPECT_TRUE(port.madeVisible.empty());
}

TEST(RowDragTest, RowClickShowsTheDragPointerAndPicksTheRow) {
  RecordingPort port({"A", "B"});
  RowDrag drag(port);
  drag.RowClicked(2);
  EXPECT_EQ(port.log, (Strings{"drag pointer", "drag-out off"}));
  EXPECT_EQ(drag.DraggedItem(), 2);
  EXPECT_FALSE(drag.DragActive());
}

TEST(RowDragTest, ButtonsStartAndEndTheDrag) {
  RecordingPort port({"A", "B"});
  RowDrag drag(port);
  drag.ButtonDown();
  EXPECT_TRUE(drag.DragActive());
  drag.ButtonUp();
  EXPECT_FALSE(drag.DragActive());
  EXPECT_EQ(port.log, Strings{"arrow pointer"});
}

TEST(RowDragTest, MovesWithoutAButtonOnlyResetTheWindowPointer) {
  RecordingPort port({"A", "B", "C"});
  RowDrag drag(port);
  drag.RowClicked(1);
  port.log.clear();
  for (int over : {1, 2, 3}) drag.PointerMoved(5, RecordingPort::Over(over), false);
  EXPECT_EQ(port.rows, (Strings{"A", "B", "C"}));
  EXPECT_EQ(port.log, Strings(3, "reset window pointer"));
  // After a drag has ended, too.
  drag.ButtonDown();
  drag.ButtonUp();
  drag.PointerMoved(5, RecordingPort::Over(3), false);
  EXPECT_EQ(port.rows, (Strings{"A", "B", "C"}));
}

// A box that opens in the middle of a drag takes its button-up; the list never hears of it. The
// next move with no button held ends the drag instead of swapping.
TEST(RowDragTest, AMoveWithNoButtonHeldEndsADragWhoseButtonUpWasLost) {
  RecordingPort port({"A", "B", "C", "D"});
  RowDrag drag(port);
  Drag(drag, 1, {1, 2});
  ASSERT_EQ(port.rows, (Strings{"B", "A", "C", "D"}));
  port.log.clear();
  for (int over : {3, 4, 1}) drag.PointerMoved(5, RecordingPort::Over(over), false);
  EXPECT_EQ(port.rows, (Strings{"B", "A", "C", "D"}));
  EXPECT_FALSE(drag.DragActive());
  EXPECT_EQ(port.log, (Strings{"reset window pointer", "arrow pointer", "reset window pointer",
                               "reset window pointer"}));
}

TEST(RowDragTest, TheBusyPointerStays) {
  RecordingPort port({"A", "B"});
  port.busy = true;
  RowDrag drag(port);
  Drag(drag, 1, {1, 2});
  EXPECT_EQ(port.rows, (Strings{"B", "A"}));
  for (const std::string& entry : port.log) EXPECT_NE(entry, "reset window pointer");
}

TEST(RowDragTest, WithoutAClickedRowNothingMoves) {
  RecordingPort port({"A", "B"});
  RowDrag drag(port);
  drag.ButtonDown();
  drag.PointerMoved(5, RecordingPort::Over(2), true);
  EXPECT_EQ(port.rows, (Strings{"A", "B"}));
  EXPECT_EQ(drag.DraggedItem(), std::nullopt);
}

TEST(RowDragTest, APressOffTheRowsDragsTheLastClickedPathAgain) {
  RecordingPort port({"A", "B", "C"});
  RowDrag drag(port);
  Drag(drag, 1, {2});
  drag.ButtonUp();
  // The press below the last row picks no row.
  drag.ButtonDown();
  drag.PointerMoved(5, RecordingPort::Over(3), true);
  EXPECT_EQ(port.rows, (Strings{"B", "C", "A"}));
}

struct RowChangeCase {
  const char* name;
  void (*change)(RowDrag&);
  std::optional<int> draggedAfter;
};

class RowDragRowChangeTest : public ::testing::TestWithParam<RowChangeCase> {};

// The dragged row is row 3 of five when the rows change.
TEST_P(RowDragRowChangeTest, KeepsToItsRowOrForgetsIt) {
  RecordingPort port({"A", "B", "C", "D", "E"});
  RowDrag drag(port);
  drag.RowClicked(3);
  GetParam().change(drag);
  EXPECT_EQ(drag.DraggedItem(), GetParam().draggedAfter);
}

const RowChangeCase kRowChangeCases[] = {
    {"RemovedAbove", [](RowDrag& d) { d.RowsRemoved(1, 2); }, 1},
    {"RemovedBelow", [](RowDrag& d) { d.RowsRemoved(4, 2); }, 3},
    {"RemovedItself", [](RowDrag& d) { d.RowsRemoved(3, 1); }, std::nullopt},
    {"RemovedInABlock", [](RowDrag& d) { d.RowsRemoved(2, 3); }, std::nullopt},
    {"InsertedAbove", [](RowDrag& d) { d.RowsInserted(1, 2); }, 5},
    {"InsertedAtItsPlace", [](RowDrag& d) { d.RowsInserted(3, 1); }, 4},
    {"AppendedBelow", [](RowDrag& d) { d.RowsInserted(6, 4); }, 3},
    {"Reset", [](RowDrag& d) { d.RowsReset(); }, std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Cases, RowDragRowChangeTest, ::testing::ValuesIn(kRowChangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RowDragTest, ARemovedRowIsDraggedNoMore) {
  RecordingPort port({"A", "B", "C", "D"});
  RowDrag drag(port);
  drag.RowClicked(2);
  port.rows.erase(port.rows.begin() + 1);
  drag.RowsRemoved(2, 1);
  drag.ButtonDown();
  for (int over : {1, 2, 3}) drag.PointerMoved(5, RecordingPort::Over(over), true);
  EXPECT_EQ(port.rows, (Strings{"A", "C", "D"}));
  // The next row click drags again.
  drag.RowClicked(3);
  drag.PointerMoved(5, RecordingPort::Over(1), true);
  EXPECT_EQ(port.rows, (Strings{"D", "A", "C"}));
}

TEST(RowDragTest, ARowThatOutlivedItsPositionIsNotSwapped) {
  // A list that shrank without being reported must not be written past its end.
  RecordingPort port({"A", "B", "C"});
  RowDrag drag(port);
  drag.RowClicked(3);
  port.rows.pop_back();
  drag.ButtonDown();
  drag.PointerMoved(5, RecordingPort::Over(1), true);
  EXPECT_EQ(port.rows, (Strings{"A", "B"}));
}

TEST(DragPointerTipTest, IsTheFirstDrawnPixelFromTheTopLeftCornerElseTheCentre) {
  // A 32 x 32 arrow whose tip is drawn at (2, 2) and whose shaft runs down from it.
  const auto arrow = [](int x, int y) { return x >= 2 && y >= 2 && x <= y; };
  EXPECT_EQ(DragPointerTip(32, 32, arrow), (PicturePoint{2, 2}));
  EXPECT_EQ(DragPointerTip(32, 24, [](int, int) { return false; }), (PicturePoint{16, 12}));
}

struct KeyMoveCase {
  const char* name;
  Strings rows;
  int current;
  std::vector<int> steps;  // -1 for Alt+Up, +1 for Alt+Down
  Strings expected;
  std::vector<int> places;  // where the row is after each step (0: nothing moved)
};

// Each step that moves selects the row in its new place alone and shows it; a step that cannot
// move changes, selects and scrolls nothing.
TEST(RowDragTest, TheKeyboardMovesTheCurrentRowOnePlaceAtATime) {
  const KeyMoveCase cases[] = {
      {"down twice", {"A", "B", "C"}, 1, {1, 1}, {"B", "C", "A"}, {2, 3}},
      {"up and down again", {"A", "B", "C"}, 2, {-1, 1}, {"A", "B", "C"}, {1, 2}},
      {"not past the top", {"A", "B"}, 1, {-1, 1}, {"B", "A"}, {0, 2}},
      {"not past the bottom", {"A", "B"}, 2, {1, -1}, {"B", "A"}, {0, 1}},
      {"past a twin of its own path", {"A", "A", "B"}, 1, {1, 1}, {"A", "B", "A"}, {2, 3}},
      {"the only row", {"A"}, 1, {1, -1}, {"A"}, {0, 0}},
      {"no current row", {"A", "B"}, 0, {1, -1}, {"A", "B"}, {0, 0}},
      {"a place that is no row", {"A", "B"}, 3, {-1}, {"A", "B"}, {0}},
  };
  for (const KeyMoveCase& c : cases) {
    RecordingPort port(c.rows);
    int current = c.current;
    std::vector<int> places;
    std::vector<int> shown;
    for (int step : c.steps) {
      const std::size_t selectedBefore = port.selected.size();
      const std::optional<int> moved = MoveRowOnePlace(port, current, step);
      places.push_back(moved.value_or(0));
      if (!moved) {
        EXPECT_EQ(port.selected.size(), selectedBefore) << c.name;
        continue;
      }
      current = *moved;
      shown.push_back(current);
      EXPECT_EQ(port.selected.back(), current) << c.name;
    }
    EXPECT_EQ(port.rows, c.expected) << c.name;
    EXPECT_EQ(places, c.places) << c.name;
    EXPECT_EQ(port.madeVisible, shown) << c.name;
  }
}

}  // namespace
}  // namespace quillmere
