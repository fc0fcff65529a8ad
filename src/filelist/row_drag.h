// Reordering the file list by dragging: the path of the clicked row travels with the pointer,
// exchanged row by row with the paths it passes.
#pragma once

#include <optional>
#include <string>

namespace quillmere {

// What a drag asks of the list and the window. Positions count from 1.
class RowDragPort {
 public:
  virtual ~RowDragPort() = default;

  virtual int RowCount() const = 0;
  virtual std::string RowText(int position) const = 0;
  // Exchanges two rows: their paths and their identities.
  virtual void SwapRows(int first, int second) = 0;
  // The row at a point of the list (the list's own coordinates), or none.
  virtual std::optional<int> RowAt(int x, int y) const = 0;
  // Marks the row as selected (and as the row the selection focus is on).
  virtual void SelectRow(int position) = 0;
  // Scrolls the list as far as needed for the row to be seen.
  virtual void MakeRowVisible(int position) = 0;
  // The pointer's vertical position on the screen, in logical pixels from its top.
  virtual int PointerScreenY() const = 0;

  // The main window's pointer: whether it is the busy pointer, and putting the default back.
  virtual bool WindowPointerIsBusy() const = 0;
  virtual void ResetWindowPointer() = 0;
  // The list's own pointer: the drag pointer from a row click, the arrow after the button-up.
  virtual void ShowDragPointer() = 0;
  virtual void ShowArrowPointer() = 0;
  // The list must not start an outgoing drag of its own: a drag only exchanges paths.
  virtual void DisableDragOut() = 0;
};

// The drag's state and rules, fed with the list's events. Rows are never added or removed here:
// two rows exchange places, so the list keeps its count. The row whose path
// is dragged is kept as a row identity: the owner reports every insertion, removal and reset of
// rows, and a removed (or reset) row is no longer dragged until the next row click.
class RowDrag {
 public:
  // Screen lines (logical pixels from the top of the screen): above the upper line a swap scrolls
  // the list up by one row, at or below the lower line down by one row.
  static constexpr int kUpperScrollLine = 305;
  static constexpr int kLowerScrollLine = 365;

  explicit RowDrag(RowDragPort& port) : port_(port) {}

  // A click on a row; `currentRow` is the list's current row after the click.
  void RowClicked(std::optional<int> currentRow);
  // Any mouse button down on the list, anywhere.
  void ButtonDown();
  // Any mouse button up on the list.
  void ButtonUp();
  // The pointer moved to (x, y) of the list; `buttonHeld` tells whether any mouse button is down.
  // A move with no button held never swaps: it ends a drag whose button-up never reached the
  // list (a box that opened meanwhile took it), as that button-up would have.
  void PointerMoved(int x, int y, bool buttonHeld);

  // Changes of the rows themselves, so that DraggedItem keeps to its row.
  void RowsInserted(int position, int count);
  void RowsRemoved(int position, int count);
  // Every row replaced at once: no row is known to survive.
  void RowsReset();

  bool DragActive() const { return dragActive_; }
  std::optional<int> DraggedItem() const { return draggedItem_; }
  std::optional<int> HoverItem() const { return hoverItem_; }

 private:
  void SwapOnto(int hover);

  RowDragPort& port_;
  bool dragActive_ = false;
  std::optional<int> draggedItem_;
  std::optional<int> hoverItem_;
};

}  // namespace quillmere
