#include "filelist/qt_row_drag.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QCursor>
#include <QFile>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPixmap>
#include <utility>

#include "filelist/file_list_model.h"
#include "filelist/pointer_reset_filter.h"

namespace quillmere {

QtRowDrag::QtRowDrag(QAbstractItemView& view, FileListModel& model)
    : QObject(&view), view_(view), model_(model) {
  // Every move over the list resets the window's pointer, not only moves with a button held.
  view_.viewport()->setMouseTracking(true);
  connect(&model_, &QAbstractItemModel::rowsInserted, this,
          [this](const QModelIndex&, int first, int last) {
            drag_.RowsInserted(first + 1, last - first + 1);
          });
  connect(&model_, &QAbstractItemModel::rowsRemoved, this,
          [this](const QModelIndex&, int first, int last) {
            drag_.RowsRemoved(first + 1, last - first + 1);
          });
  connect(&model_, &QAbstractItemModel::modelReset, this, [this] { drag_.RowsReset(); });
  // The file list never moves or re-sorts rows; should it ever, no row is trusted to survive.
  connect(&model_, &QAbstractItemModel::rowsMoved, this, [this] { drag_.RowsReset(); });
  connect(&model_, &QAbstractItemModel::layoutChanged, this, [this] { drag_.RowsReset(); });
}

void QtRowDrag::ButtonPressed(const QMouseEvent& event) {
  // The list reports a row click as the button goes down on a row; the press has just made that
  // row current.
  if (view_.indexAt(event.position().toPoint()).isValid()) {
    const QModelIndex current = view_.currentIndex();
    drag_.RowClicked(current.isValid() ? std::optional<int>(current.row() + 1) : std::nullopt);
  }
  drag_.ButtonDown();
  swappedThisPress_ = false;
}

bool QtRowDrag::PointerMoved(const QMouseEvent& event) {
  const QPoint point = event.position().toPoint();
  drag_.PointerMoved(point.x(), point.y(), event.buttons() != Qt::NoButton);
  return drag_.DragActive();
}

void QtRowDrag::ButtonReleased() {
  drag_.ButtonUp();
  // A press on a row that was selected already leaves the selecting to the release, which then
  // selects the row under the pointer (none below the rows); the dragged path keeps it instead.
  if (swappedThisPress_ && drag_.DraggedItem()) SelectRow(*drag_.DraggedItem());
  swappedThisPress_ = false;
}

int QtRowDrag::RowCount() const { return model_.RowCount(); }

std::string QtRowDrag::RowText(int position) const { return model_.RowText(position); }

void QtRowDrag::SwapRows(int first, int second) { model_.SwapRows(first, second); }

std::optional<int> QtRowDrag::RowAt(int x, int y) const {
  const QModelIndex index = view_.indexAt(QPoint(x, y));
  if (!index.isValid()) return std::nullopt;
  return index.row() + 1;
}

void QtRowDrag::SelectRow(int position) {
  // The dragged path alone is selected, and Delete acts on the row that now holds it.
  view_.selectionModel()->setCurrentIndex(
      model_.index(position - 1), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  swappedThisPress_ = true;
}

void QtRowDrag::MakeRowVisible(int position) {
  view_.scrollTo(model_.index(position - 1), QAbstractItemView::EnsureVisible);
}

int QtRowDrag::PointerScreenY() const {
  return (screenPointer_ ? screenPointer_() : QCursor::pos()).y();
}

bool QtRowDrag::WindowPointerIsBusy() const {
  return quillmere::WindowPointerIsBusy(*view_.window());
}

void QtRowDrag::ResetWindowPointer() { quillmere::ResetWindowPointer(*view_.window()); }

void QtRowDrag::ShowDragPointer() {
  const std::string folder =
      programFolder_.empty()
          ? QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString()
          : programFolder_;
  // Read at every row click, as the pointer file beside the program may change; without a
  // readable picture the drag goes on with a standard pointer.
  const QPixmap picture(QFile::decodeName(QByteArray::fromStdString(folder + "/drag.ico")));
  view_.setCursor(picture.isNull() ? QCursor(Qt::DragMoveCursor) : QCursor(picture));
}

void QtRowDrag::ShowArrowPointer() { view_.setCursor(Qt::ArrowCursor); }

void QtRowDrag::DisableDragOut() { view_.setDragEnabled(false); }

}  // namespace quillmere
