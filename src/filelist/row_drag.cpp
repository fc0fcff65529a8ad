#include "filelist/row_drag.h"

#include <algorithm>
#include <utility>

namespace quillmere {
namespace {

// Exchanges two rows that exist, their paths and identities; rows holding the same path stay as
// they are. Returns whether the paths differed.
bool ExchangeRowTexts(RowDragPort& port, int first, int second) {
  if (port.RowText(first) == port.RowText(second)) return false;
  port.SwapRows(first, second);
  return true;
}

}  // namespace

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
  const int count = port_.RowCount();
  // Row changes are reported to us; this only guards against a list changed behind our back.
  if (*draggedItem_ < 1 || *draggedItem_ > count || hover < 1 || hover > count) return;
  // A quick move may carry the pointer over several rows at once: the dragged path passes each
  // of them in turn, as it does when the pointer stops on every row, so the rows passed keep
  // their order. A row holding the same path (a duplicate) keeps its text, but the place moves on.
  const int step = hover > *draggedItem_ ? 1 : -1;
  bool exchanged = false;
  for (int place = *draggedItem_; place != hover; place += step) {
    exchanged = ExchangeRowTexts(port_, place, place + step) || exchanged;
  }
  draggedItem_ = hover;
  if (!exchanged) return;
  port_.SelectRow(hover);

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

PicturePoint DragPointerTip(int width, int height, const std::function<bool(int, int)>& drawn) {
  const int length = std::min(width, height);
  for (int step = 0; step < length; ++step) {
    if (drawn(step, step)) return {step, step};
  }
  return {width / 2, height / 2};
}

std::optional<int> MoveRowOnePlace(RowDragPort& port, int position, int step) {
  const int count = port.RowCount();
  const int target = position + step;
  if ((step != -1 && step != 1) || position < 1 || position > count || target < 1 ||
      target > count) {
    return std::nullopt;
  }
  ExchangeRowTexts(port, position, target);
  port.SelectRow(target);
  port.MakeRowVisible(target);
  return target;
}

}  // namespace quillmere
