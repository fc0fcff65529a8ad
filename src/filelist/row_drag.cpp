#include "filelist/row_drag.h"

#include <utility>

namespace quillmere {

void RowDrag::RowClicked(std::optional<int> currentRow) {
  port_.ShowDragPointer();
  port_.DisableDragOut();
  draggedItem_ = currentRow;
}

void RowDrag::ButtonDown() { dragActive_ = true; }

void RowDrag::ButtonUp() {
  dragActive_ = false;
  port_.ShowArrowPointer();
}

void RowDrag::PointerMoved(int x, int y, bool buttonHeld) {
  if (!port_.WindowPointerIsBusy()) port_.ResetWindowPointer();
  if (!dragActive_) return;
  if (!buttonHeld) {
    ButtonUp();
    return;
  }
  hoverItem_ = port_.RowAt(x, y);
  if (hoverItem_ && draggedItem_) SwapOnto(*hoverItem_);
  hoverItem_.reset();
}

void RowDrag::SwapOnto(int hover) {
  const int dragged = *draggedItem_;
  const int count = port_.RowCount();
  // Row changes are reported to us; this only guards against a list changed behind our back.
  if (dragged < 1 || dragged > count || hover < 1 || hover > count) return;
  // A row holding the same path (the dragged row itself, or a duplicate) is passed over.
  if (port_.RowText(hover) == port_.RowText(dragged)) return;
  port_.SwapRows(dragged, hover);
  port_.SelectRow(hover);
  draggedItem_ = hover;

  const int screenY = port_.PointerScreenY();
  if (screenY < kUpperScrollLine) {
    if (hover > 1) port_.MakeRowVisible(hover - 1);
  } else if (screenY >= kLowerScrollLine) {
    if (count >= hover + 1) port_.MakeRowVisible(hover + 1);
  }
}

void RowDrag::RowsInserted(int position, int count) {
  if (draggedItem_ && count > 0 && *draggedItem_ >= position) *draggedItem_ += count;
}

void RowDrag::RowsRemoved(int position, int count) {
  if (!draggedItem_ || count <= 0) return;
  if (*draggedItem_ >= position + count) {
    *draggedItem_ -= count;
  } else if (*draggedItem_ >= position) {
    draggedItem_.reset();
  }
}

void RowDrag::RowsReset() { draggedItem_.reset(); }

}  // namespace quillmere
