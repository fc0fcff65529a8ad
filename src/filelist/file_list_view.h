// ListView1: the list of files to print on the "Files" tab.
#pragma once

#include <QAccessible>
#include <QTreeView>
#include <memory>

#include "filelist/file_drop.h"
#include "filelist/file_list_model.h"
#include "filelist/qt_row_drag.h"

class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QEvent;
class QKeyEvent;
class QMouseEvent;

namespace quillmere {

// The report-style view of the file list. It owns the program's one FileListModel for the whole
// run; the list starts empty and nothing of it is saved. A double-click anywhere on the list and
// the Delete key (with any Shift, Ctrl or Alt) remove the current row only, also when several
// rows are selected; with no current row nothing happens. Alt+Up and Alt+Down move the current
// row one place, as one step of a drag does. Rows are not edited in place and no drag starts
// from the list.
class FileListView : public QTreeView {
  Q_OBJECT

 public:
  // The column's width until the main window's resize rule sets it: 5000 twips.
  static constexpr int kInitialColumnWidth = 5000 / 15;

  explicit FileListView(QWidget* parent = nullptr);

  FileListModel& Model() { return *model_; }
  // The rows as the commands see them (the same model).
  FileRows& Rows() { return *model_; }

  // Drops from the file manager: the services a dropped folder's walk needs, and what tells it
  // the program is closing. Until they are set the list refuses every drag; from then on it takes
  // drags of local files and folders only.
  void SetDropServices(FileSystem& fs, EventPump& pump, MessageBoxes& messages,
                       const StopSignal* stop = nullptr);
  // Appends the rows for these paths, as a drop of them does (nothing until the services are set).
  void AddDropped(const std::vector<std::string>& paths);

  // Reordering by dragging: the folder that holds "drag.ico" (the executable's unless set), the
  // source of the pointer's screen position (QCursor::pos() unless set), and the drag's state.
  void SetProgramFolder(std::string folder) { rowDrag_->SetProgramFolder(std::move(folder)); }
  void SetScreenPointerSource(std::function<QPoint()> source) {
    rowDrag_->SetScreenPointerSource(std::move(source));
  }
  const RowDrag& Drag() const { return rowDrag_->State(); }

 public slots:
  // Removes the current row, if any, and makes the row that took its place current; reports
  // nothing.
  void RemoveCurrentRow();
  // "Clear Selected Files": removes every selected row; the current row stays on the same file,
  // or moves to the row that took its place when it was removed.
  void ClearSelectedFiles();
  // Removes every row, without asking.
  void ClearList();
  // Moves the current row one place up (-1) or down (+1); it stays the current row, selected
  // alone and in view, and a screen reader hears the new texts of both rows.
  void MoveCurrentRow(int step);

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // A screen reader hears that the marks of these rows (identities, sorted) changed: of the rows
  // in view only, as it reads any other row's mark when it gets there.
  void AnnounceMarks(const std::vector<std::uint64_t>& ids);
  // Tells a screen reader that the cell of `row` (from 0) changed in this way.
  void TellCellChanged(int row, QAccessible::Event change);

  FileListModel* model_;
  std::unique_ptr<DropPorts> dropPorts_;
  QtRowDrag* rowDrag_ = nullptr;  // a child of the view
};

}  // namespace quillmere
