#include "filelist/file_list_view.h"

#include <algorithm>

#include <QAccessible>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFont>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>

#include "filelist/qt_batched_rows.h"
#include "filelist/qt_file_drop.h"

namespace quillmere {

namespace {

const char* const kToolTip =
    "Drag and drop files here. Drag files up and down to change order. Double-click item to "
    "remove it.";

}  // namespace

FileListView::FileListView(QWidget* parent) : QTreeView(parent), model_(new FileListModel(this)) {
  setObjectName("ListView1");
  setModel(model_);
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setSortingEnabled(false);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setDragEnabled(false);
  // The column keeps the width it is given instead of filling the view.
  header()->setStretchLastSection(false);
  header()->setSectionsMovable(false);
  setColumnWidth(0, kInitialColumnWidth);
  setToolTip(QString::fromLatin1(kToolTip));
  QFont listFont(QStringLiteral("Calibri"));
  listFont.setPointSizeF(11.25);
  listFont.setBold(true);
  setFont(listFont);
  rowDrag_ = new QtRowDrag(*this, *model_);
  connect(model_, &FileListModel::MarksChanged, this, &FileListView::AnnounceMarks);
}

void FileListView::RemoveCurrentRow() {
  const QModelIndex current = currentIndex();
  if (!current.isValid()) return;
  const int row = current.row();
  try {
    model_->RemoveRow(row + 1);
  } catch (const StepError&) {
    // A row that is gone already: nothing to remove and nothing to report.
    return;
  }
  // The row that took its place becomes current (the last row when none followed), so repeated
  // Deletes walk down the list; the selection stays as it was.
  const int count = model_->RowCount();
  if (count > 0) {
    selectionModel()->setCurrentIndex(model_->index(std::min(row, count - 1)),
                                      QItemSelectionModel::NoUpdate);
  }
}

void FileListView::ClearSelectedFiles() {
  const int newCurrent = model_->ClearSelected(selectionModel()->selection(), currentIndex().row());
  // A reset forgets the current row, and a removal moves it to the row above; either way it goes
  // where Delete would have left it.
  if (newCurrent >= 0 && currentIndex().row() != newCurrent) {
    selectionModel()->setCurrentIndex(model_->index(newCurrent), QItemSelectionModel::NoUpdate);
  }
}

void FileListView::ClearList() { model_->ClearList(); }

void FileListView::MoveCurrentRow(int step) {
  const int from = currentIndex().row();
  const std::optional<int> moved = rowDrag_->MoveCurrentRow(step);
  if (!moved || !QAccessible::isActive()) return;
  // The two rows exchanged their paths: their cells are named anew. The focus went to the moved
  // row's cell with the current row, so a screen reader reads the path in its new place.
  for (const int row : {from, *moved - 1}) TellCellChanged(row, QAccessible::NameChanged);
}

void FileListView::AnnounceMarks(const std::vector<std::uint64_t>& ids) {
  const QRect shown = viewport()->rect();
  const int top = indexAt(shown.topLeft()).row();
  if (top < 0) return;
  const QModelIndex last = indexAt(shown.bottomLeft());
  const int bottom = last.isValid() ? last.row() : model_->RowCount() - 1;
  for (int row = top; row <= bottom; ++row) {
    if (std::binary_search(ids.begin(), ids.end(), model_->RowId(row + 1))) {
      TellCellChanged(row, QAccessible::DescriptionChanged);
    }
  }
}

void FileListView::TellCellChanged(int row, QAccessible::Event change) {
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(this);
  QAccessibleTableInterface* table = list != nullptr ? list->tableInterface() : nullptr;
  if (table == nullptr) return;
  if (QAccessibleInterface* cell = table->cellAt(row, 0)) {
    QAccessibleEvent changed(cell, change);
    QAccessible::updateAccessibility(&changed);
  }
}

bool FileListView::event(QEvent* event) {
  // Delete belongs to the list while it has the focus, even when a menu or toolbar command is
  // bound to the same key.
  if (event->type() == QEvent::ShortcutOverride &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
    event->accept();
    return true;
  }
  return QTreeView::event(event);
}

void FileListView::keyPressEvent(QKeyEvent* event) {
  const bool altOnly = (event->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier;
  if (event->key() == Qt::Key_Delete) {
    RemoveCurrentRow();
  } else if (altOnly && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
    MoveCurrentRow(event->key() == Qt::Key_Up ? -1 : 1);
  } else {
    QTreeView::keyPressEvent(event);
    return;
  }
  event->accept();
}

void FileListView::mouseDoubleClickEvent(QMouseEvent* event) {
  // The press before it has already made a row under the pointer current; on the empty area the
  // current row stays what it was, and that is the row removed.
  if (event->button() != Qt::LeftButton) {
    QTreeView::mouseDoubleClickEvent(event);
    return;
  }
  RemoveCurrentRow();
  event->accept();
}

void FileListView::mousePressEvent(QMouseEvent* event) {
  QTreeView::mousePressEvent(event);
  rowDrag_->ButtonPressed(*event);
}

void FileListView::mouseMoveEvent(QMouseEvent* event) {
  // During a drag the paths travel instead: no drag-selecting, no scrolling at the edges.
  if (rowDrag_->PointerMoved(*event)) {
    event->accept();
    return;
  }
  QTreeView::mouseMoveEvent(event);
}

void FileListView::mouseReleaseEvent(QMouseEvent* event) {
  QTreeView::mouseReleaseEvent(event);
  rowDrag_->ButtonReleased();
}

void FileListView::SetDropServices(FileSystem& fs, EventPump& pump, MessageBoxes& messages,
                                   const StopSignal* stop) {
  dropPorts_ = std::make_unique<DropPorts>(DropPorts{fs, *model_, pump, messages, stop});
  setAcceptDrops(true);
}

void FileListView::dragEnterEvent(QDragEnterEvent* event) { dragMoveEvent(event); }

void FileListView::dragMoveEvent(QDragMoveEvent* event) {
  // Only the file manager's list of local files is taken, anywhere over the list, and only as a
  // copy (or a link); anything else shows the refusal.
  const Qt::DropAction action = CopyingDropAction(event->possibleActions());
  if (dropPorts_ && action != Qt::IgnoreAction && DraggedLocalPaths(event->mimeData())) {
    event->setDropAction(action);
    event->accept();
  } else {
    event->ignore();
  }
}

void FileListView::dropEvent(QDropEvent* event) {
  const Qt::DropAction action = CopyingDropAction(event->possibleActions());
  std::optional<std::vector<std::string>> paths = dropPorts_ && action != Qt::IgnoreAction
                                                      ? DraggedLocalPaths(event->mimeData())
                                                      : std::nullopt;
  if (!paths) {
    event->ignore();
    return;
  }
  event->setDropAction(action);
  event->accept();
  // The rows go in once the drop has been answered, so the program the files came from is not
  // held up while a large folder is walked; drops are still handled in the order they came.
  QMetaObject::invokeMethod(
      this, [this, dropped = std::move(*paths)] { AddDropped(dropped); }, Qt::QueuedConnection);
}

void FileListView::AddDropped(const std::vector<std::string>& paths) {
  if (!dropPorts_) return;
  BatchedRows batch(*model_, dropPorts_->pump);
  AddDroppedPaths(paths, {dropPorts_->fs, batch, batch, dropPorts_->messages, dropPorts_->stop});
  batch.Flush();
}

}  // namespace quillmere
