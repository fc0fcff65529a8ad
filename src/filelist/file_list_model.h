// The file list as a Qt item model: what ListView1 shows and the commands change.
#pragma once

#include <QAbstractListModel>
#include <QItemSelection>
#include <QString>
#include <string>
#include <vector>

#include "core/ports.h"
#include "filelist/file_list.h"

namespace quillmere {

// Owns the program's one FileList and tells attached views about every change. The commands
// reach it through FileRows (positions from 1); views see row r at position r + 1. A row's path
// is converted to text only for display and never written back, so the printed bytes stay the
// added ones. Every method that takes a position throws StepError (kIndexOutOfBounds) when it
// does not exist, and then changes nothing.
class FileListModel final : public QAbstractListModel, public FileRows, public RowMarks {
  Q_OBJECT

 public:
  explicit FileListModel(QObject* parent = nullptr);

  int RowCount() const override;
  std::string RowText(int position) const override;
  void AppendFileRow(const std::string& path) override;
  // Appends many rows with one notification: for the commands that add whole folders.
  void AppendFileRows(std::vector<std::string> paths);
  std::uint64_t RowId(int position) const override;
  void SetRowText(int position, std::string text);
  // Exchanges two rows: one step of reordering.
  void SwapRows(int first, int second);
  void RemoveRow(int position);
  // "Clear Selected Files": removes every row that `selection` covers (rows out of range are
  // ignored). `trackedRow` is a row (from 0) whose place the caller wants to keep, such as the
  // current row; returns its row after the removal, or the row that took its place when it was
  // removed itself (the last row when nothing followed it), or -1 when there is none.
  int ClearSelected(const QItemSelection& selection, int trackedRow = -1);
  // Removes every row in one reset; an empty list stays untouched.
  void ClearList();

  // The marks of the last run: a picture at the start of the row (DecorationRole), and the words
  // of its tooltip and accessible description.
  void ClearMarks() override;
  void MarkRow(std::uint64_t id, RowFate fate, const std::string& why) override;

  const FileList& List() const { return list_; }

 signals:
  // The marks of these rows (their identities, sorted) changed, as the views were just told; sent
  // only while a screen reader or other assistive tool is active, for it to hear of them.
  void MarksChanged(const std::vector<std::uint64_t>& ids);

 public:
  // The text a view shows for a path: invalid byte sequences become U+FFFD and control
  // characters their visible symbols (U+2400 block), so a path with a line break still shows on
  // one line.
  static QString DisplayText(const std::string& path);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  bool IsRow(const QModelIndex& index) const;

  FileList list_;
  bool marksChanged_ = false;            // the views are yet to hear of changed marks
  std::vector<std::uint64_t> remarked_;  // the rows they are yet to hear of, for MarksChanged
};

}  // namespace quillmere
