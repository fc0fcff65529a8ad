#include "filelist/file_list_model.h"

#include "filelist/qt_row_marks.h"

#include <QAccessible>

#include <algorithm>
#include <utility>

namespace quillmere {

namespace {

// Up to this many separate blocks of selected rows are removed one block at a time, which keeps
// the views' current row and persistent references. Beyond it one reset is far cheaper: a view
// and its selection do work across the whole list for every removal.
constexpr int kMaxSeparateRemovals = 16;

const char* const kColumnHeader = "PDF Files";

const QList<int> kMarkRoles{Qt::DecorationRole, Qt::ToolTipRole, Qt::AccessibleDescriptionRole};

}  // namespace

FileListModel::FileListModel(QObject* parent) : QAbstractListModel(parent) {}

int FileListModel::RowCount() const { return list_.RowCount(); }

std::string FileListModel::RowText(int position) const { return list_.RowText(position); }

void FileListModel::AppendFileRow(const std::string& path) {
  const int row = list_.RowCount();
  beginInsertRows(QModelIndex(), row, row);
  list_.AppendFileRow(path);
  endInsertRows();
}

void FileListModel::AppendFileRows(std::vector<std::string> paths) {
  if (paths.empty()) return;
  const int first = list_.RowCount();
  beginInsertRows(QModelIndex(), first, first + static_cast<int>(paths.size()) - 1);
  list_.AppendFileRows(std::move(paths));
  endInsertRows();
}

void FileListModel::SetRowText(int position, std::string text) {
  list_.SetRowText(position, std::move(text));
  const QModelIndex changed = index(position - 1);
  emit dataChanged(changed, changed, {Qt::DisplayRole});
}

std::uint64_t FileListModel::RowId(int position) const { return list_.RowId(position); }

void FileListModel::SwapRows(int first, int second) {
  list_.SwapRows(first, second);
  for (const int position : {first, second}) {
    const QModelIndex changed = index(position - 1);
    emit dataChanged(changed, changed, {Qt::DisplayRole});
  }
}

void FileListModel::RemoveRow(int position) {
  // Checked before the views hear of a removal that cannot happen.
  if (position < 1 || position > list_.RowCount()) {
    throw StepError(kIndexOutOfBounds, kIndexOutOfBoundsText);
  }
  beginRemoveRows(QModelIndex(), position - 1, position - 1);
  list_.RemoveRow(position);
  endRemoveRows();
}

int FileListModel::ClearSelected(const QItemSelection& selection, int trackedRow) {
  // Read the count once; mark what the selection covers, whatever order or overlap its ranges
  // have.
  const int count = list_.RowCount();
  std::vector<bool> selected(static_cast<std::size_t>(count), false);
  for (const QItemSelectionRange& range : selection) {
    if (range.model() != this) continue;  // a list has no child rows to tell apart
    const int top = std::max(range.top(), 0);
    const int bottom = std::min(range.bottom(), count - 1);
    for (int row = top; row <= bottom; ++row) selected[static_cast<std::size_t>(row)] = true;
  }

  // The blocks of consecutive selected rows, and where the tracked row ends up.
  std::vector<std::pair<int, int>> blocks;  // first row, length
  int removedAboveTracked = 0;
  for (int row = 0; row < count; ++row) {
    if (!selected[static_cast<std::size_t>(row)]) continue;
    if (!blocks.empty() && blocks.back().first + blocks.back().second == row) {
      ++blocks.back().second;
    } else {
      blocks.emplace_back(row, 1);
    }
    if (row < trackedRow) ++removedAboveTracked;
  }
  int removed = 0;
  for (const auto& block : blocks) removed += block.second;
  const int remaining = count - removed;
  const int newTracked = (trackedRow < 0 || trackedRow >= count || remaining == 0)
                             ? -1
                             : std::min(trackedRow - removedAboveTracked, remaining - 1);
  if (blocks.empty()) return newTracked;

  if (static_cast<int>(blocks.size()) <= kMaxSeparateRemovals) {
    // From the last block to the first, so the rows still to be removed keep their places.
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) {
      beginRemoveRows(QModelIndex(), it->first, it->first + it->second - 1);
      list_.RemoveRows(it->first + 1, it->second);
      endRemoveRows();
    }
  } else {
    beginResetModel();
    list_.ClearSelected(selected);
    endResetModel();
  }
  return newTracked;
}

void FileListModel::ClearList() {
  if (list_.RowCount() == 0) return;
  beginResetModel();
  list_.ClearList();
  endResetModel();
}

QString FileListModel::DisplayText(const std::string& path) {
  QString text = QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()));
  for (QChar& c : text) {
    if (c.unicode() < 0x20) {
      c = QChar(static_cast<char16_t>(0x2400 + c.unicode()));
    } else if (c.unicode() == 0x7F) {
      c = QChar(static_cast<char16_t>(0x2421));
    }
  }
  return text;
}

bool FileListModel::IsRow(const QModelIndex& index) const {
  return index.isValid() && index.model() == this && index.column() == 0 && index.row() >= 0 &&
         index.row() < list_.RowCount();
}

int FileListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : list_.RowCount();
}

void FileListModel::ClearMarks() {
  if (!list_.HasMarks()) return;
  list_.ClearMarks();
  if (list_.RowCount() > 0) {
    emit dataChanged(index(0), index(list_.RowCount() - 1), kMarkRoles);
  }
}

void FileListModel::MarkRow(std::uint64_t id, RowFate fate, const std::string& why) {
  list_.SetMark(id, fate, why);
  if (QAccessible::isActive()) remarked_.push_back(id);
  // The views hear of the marks once the events run: a run of a million rows, stopped, marks
  // every row not started at once, and the row of an identity is found only by a search.
  if (marksChanged_) return;
  marksChanged_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        marksChanged_ = false;
        if (list_.RowCount() > 0) {
          emit dataChanged(index(0), index(list_.RowCount() - 1), kMarkRoles);
        }
        if (remarked_.empty()) return;
        std::vector<std::uint64_t> ids;
        ids.swap(remarked_);
        std::sort(ids.begin(), ids.end());
        emit MarksChanged(ids);
      },
      Qt::QueuedConnection);
}

QVariant FileListModel::data(const QModelIndex& index, int role) const {
  if (!IsRow(index)) return QVariant();
  switch (role) {
    case Qt::DisplayRole:
      return DisplayText(list_.RowRef(index.row() + 1));
    case Qt::DecorationRole: {
      const RowFate fate = list_.MarkOf(index.row() + 1);
      return fate == RowFate::kNone ? QVariant() : QVariant(MarkPicture(fate));
    }
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole: {
      const std::string text = list_.MarkText(index.row() + 1);
      return text.empty() ? QVariant() : QVariant(QString::fromStdString(text));
    }
    default:
      return QVariant();
  }
}

QVariant FileListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole) {
    return QString::fromLatin1(kColumnHeader);
  }
  return QVariant();
}

Qt::ItemFlags FileListModel::flags(const QModelIndex& index) const {
  if (!IsRow(index)) return Qt::NoItemFlags;
  return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

}  // namespace quillmere
