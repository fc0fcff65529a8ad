/*
 * Keeps the file list's row texts beside a parallel vector of ids. Each id comes from a rising
 * counter when the row is added and moves with its row through swaps, removals and compaction.
 * Positions are 1-based and checked, throwing StepError outside 1..RowCount. Marks (a fate and an
 * optional reason) are keyed by id, not position, so reordering keeps each row's mark. Fates sit
 * in a dense vector starting at firstMarked_, and reasons sit in a sparse map.
 */
#include "filelist/file_list.h"

#include <iterator>
#include <utility>

namespace quillmere {

int FileList::RowCount() const { return static_cast<int>(rows_.size()); }

std::string FileList::RowText(int position) const { return RowRef(position); }

void FileList::AppendFileRow(const std::string& path) {
  rows_.push_back(path);
  AddIds(1);
}

std::uint64_t FileList::RowId(int position) const {
  CheckPosition(position);
  return ids_[static_cast<std::size_t>(position - 1)];
}

void FileList::AddIds(std::size_t count) {
  // Ids are handed out from nextId_, one per row, in the order the rows are added.
  for (std::size_t i = 0; i < count; ++i) ids_.push_back(nextId_++);
}

void FileList::AppendFileRows(std::vector<std::string> paths) {
  // A path composed by concatenation may carry up to twice its length in spare capacity; a list
  // of a million rows keeps only what it holds.
  for (std::string& path : paths) {
    // Example: a 40-character path may keep up to 40 + 10 + 16 = 66 characters of capacity;
    // anything beyond that is shrunk.
    if (path.capacity() > path.size() + path.size() / 4 + 16) path.shrink_to_fit();
  }
  const std::size_t added = paths.size();
  // An empty list takes the whole vector over, with no per-element moves.
  if (rows_.empty()) {
    rows_ = std::move(paths);
  } else {
    rows_.insert(rows_.end(), std::make_move_iterator(paths.begin()),
                 std::make_move_iterator(paths.end()));
  }
  AddIds(added);
}

const std::string& FileList::RowRef(int position) const {
  CheckPosition(position);
  return rows_[static_cast<std::size_t>(position - 1)];
}

void FileList::SetRowText(int position, std::string text) {
  CheckPosition(position);
  rows_[static_cast<std::size_t>(position - 1)] = std::move(text);
}

void FileList::SwapRows(int first, int second) {
  CheckPosition(first);
  CheckPosition(second);
  const auto a = static_cast<std::size_t>(first - 1);
  const auto b = static_cast<std::size_t>(second - 1);
  std::swap(rows_[a], rows_[b]);
  // The ids swap along with their rows, so each row's mark follows it.
  std::swap(ids_[a], ids_[b]);
}

void FileList::RemoveRow(int position) { RemoveRows(position, 1); }

void FileList::RemoveRows(int position, int count) {
  if (count <= 0) return;
  CheckPosition(position);
  // The count may reach the last row at most: from position 3 of 5, up to 3 rows.
  if (count > RowCount() - position + 1) throw StepError(kIndexOutOfBounds, kIndexOutOfBoundsText);
  auto first = rows_.begin() + (position - 1);
  rows_.erase(first, first + count);
  auto firstId = ids_.begin() + (position - 1);
  ids_.erase(firstId, firstId + count);
}

int FileList::ClearSelected(const std::vector<bool>& selected) {
  // Removing the selected rows from the last to the first leaves the others in their order; a
  // stable compaction gives the same rows without shifting the list once per removed row.
  const std::size_t count = rows_.size();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < count; ++i) {
    // Rows past the end of `selected` count as unselected and are kept.
    if (i < selected.size() && selected[i]) continue;
    if (kept != i) {
      rows_[kept] = std::move(rows_[i]);
      ids_[kept] = ids_[i];
    }
    ++kept;
  }
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(kept), rows_.end());
  ids_.erase(ids_.begin() + static_cast<std::ptrdiff_t>(kept), ids_.end());
  return static_cast<int>(count - kept);
}

void FileList::ClearList() {
  // Swapping with a fresh vector hands the memory of a large list back at once.
  std::vector<std::string>().swap(rows_);
  std::vector<std::uint64_t>().swap(ids_);
  ClearMarks();
}

RowFate FileList::MarkOf(int position) const {
  const std::uint64_t id = RowId(position);
  // An id below firstMarked_ or past the end of fates_ has never been marked.
  if (id < firstMarked_ || id - firstMarked_ >= fates_.size()) return RowFate::kNone;
  return fates_[static_cast<std::size_t>(id - firstMarked_)];
}

std::string FileList::MarkText(int position) const {
  const RowFate fate = MarkOf(position);
  if (fate == RowFate::kNone) return "";
  const auto why = whys_.find(RowId(position));
  return FateText(fate, why == whys_.end() ? "" : why->second);
}

void FileList::SetMark(std::uint64_t id, RowFate fate, const std::string& why) {
  // The first mark anchors firstMarked_ at its id. A smaller id later grows fates_ at the front:
  // marks at 10 and then 7 insert three empty slots, firstMarked_ becomes 7, and id 10 moves to
  // index 3.
  if (fates_.empty()) firstMarked_ = id;
  if (id < firstMarked_) {
    fates_.insert(fates_.begin(), static_cast<std::size_t>(firstMarked_ - id), RowFate::kNone);
    firstMarked_ = id;
  }
  const auto index = static_cast<std::size_t>(id - firstMarked_);
  if (index >= fates_.size()) fates_.resize(index + 1, RowFate::kNone);
  fates_[index] = fate;
  // An empty reason drops any earlier one, so MarkText then passes "" as the reason.
  if (why.empty()) {
    whys_.erase(id);
  } else {
    whys_[id] = why;
  }
}

void FileList::ClearMarks() {
  std::vector<RowFate>().swap(fates_);
  std::unordered_map<std::uint64_t, std::string>().swap(whys_);
}

void FileList::CheckPosition(int position) const {
  if (position < 1 || position > RowCount()) {
    throw StepError(kIndexOutOfBounds, kIndexOutOfBoundsText);
  }
}

}  // namespace quillmere
