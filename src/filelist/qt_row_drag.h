// Reordering by dragging on the real list: the list's mouse events drive a RowDrag, which reaches
// the list's rows, selection, scrolling and pointers through this adapter.
#pragma once

#include <QObject>
#include <QPoint>
#include <functional>
#include <optional>
#include <string>

#include "filelist/row_drag.h"

class QAbstractItemView;
class QMouseEvent;

namespace quillmere {

class FileListModel;

class QtRowDrag final : public QObject, private RowDragPort {
 public:
  // Lives as long as the view (its child); follows the model's row changes from now on.
  QtRowDrag(QAbstractItemView& view, FileListModel& model);

  // The folder that holds "drag.ico"; the executable's folder unless set.
  void SetProgramFolder(std::string folder) { programFolder_ = std::move(folder); }
  // Where the pointer's screen position comes from; QCursor::pos() unless set.
  void SetScreenPointerSource(std::function<QPoint()> source) {
    screenPointer_ = std::move(source);
  }

  // To be called after the view's own press handling (which makes the pressed row current), and
  // ButtonReleased after its own release handling.
  void ButtonPressed(const QMouseEvent& event);
  // Returns whether the move belongs to a drag; the view's own move handling (drag-selecting,
  // scrolling at the edges) must then stay out of it.
  bool PointerMoved(const QMouseEvent& event);
  void ButtonReleased();

  const RowDrag& State() const { return drag_; }

 private:
  int RowCount() const override;
  std::string RowText(int position) const override;
  void SwapRows(int first, int second) override;
  std::optional<int> RowAt(int x, int y) const override;
  void SelectRow(int position) override;
  void MakeRowVisible(int position) override;
  int PointerScreenY() const override;
  bool WindowPointerIsBusy() const override;
  void ResetWindowPointer() override;
  void ShowDragPointer() override;
  void ShowArrowPointer() override;
  void DisableDragOut() override;

  QAbstractItemView& view_;
  FileListModel& model_;
  RowDrag drag_{*this};
  std::string programFolder_;
  std::function<QPoint()> screenPointer_;
  bool swappedThisPress_ = false;
};

}  // namespace quillmere
