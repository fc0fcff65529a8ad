// ListView1: the list of files to print on the "Files" tab.
#pragma once

#include <QTreeView>

#include "filelist/file_list_model.h"

class QEvent;
class QKeyEvent;
class QMouseEvent;

namespace quillmere {

// The report-style view of the file list. It owns the program's one FileListModel for the whole
// run; the list starts empty and nothing of it is saved. A double-click anywhere on the list and
// the Delete key (with any Shift, Ctrl or Alt) remove the current row only, also when several
// rows are selected; with no current row nothing happens. Rows are not edited in place and no
// drag starts from the list.
class FileListView : public QTreeView {
  Q_OBJECT

 public:
  // The column's width until the main window's resize rule sets it: 5000 twips.
  static constexpr int kInitialColumnWidth = 5000 / 15;

  explicit FileListView(QWidget* parent = nullptr);

  FileListModel& Model() { return *model_; }
  // The rows as the commands see them (the same model).
  FileRows& Rows() { return *model_; }

 public slots:
  // Removes the current row, if any, and makes the row that took its place current; reports
  // nothing.
  void RemoveCurrentRow();
  // "Clear Selected Files": removes every selected row; the current row stays on the same file,
  // or moves to the row that took its place when it was removed.
  void ClearSelectedFiles();
  // Removes every row, without asking.
  void ClearList();

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  FileListModel* model_;
};

}  // namespace quillmere
