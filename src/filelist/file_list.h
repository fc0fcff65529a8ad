// The file list: the ordered rows of one print run, each holding the full path of a file.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/ports.h"
#include "printing/run_fates.h"

namespace quillmere {

// Error number and description of a row position that does not exist.
inline constexpr std::int32_t kIndexOutOfBounds = 35600;
inline constexpr const char* kIndexOutOfBoundsText = "Index out of bounds";

// The rows in display order, which is print order. A row's only value is its path, kept byte for
// byte as the adding command composed it (a name that is not valid text still names the right
// file). Positions count from 1; duplicates are allowed; the list is never sorted. Every
// operation that takes a position throws StepError (kIndexOutOfBounds) when the position does
// not exist, and then changes nothing.
class FileList final : public FileRows {
 public:
  int RowCount() const override;
  std::string RowText(int position) const override;
  // Appends one row at the end and does nothing else.
  void AppendFileRow(const std::string& path) override;
  std::uint64_t RowId(int position) const override;
  // Appends many rows at once, in the given order.
  void AppendFileRows(std::vector<std::string> paths);

  // The row's text without a copy; valid until the list next changes.
  const std::string& RowRef(int position) const;
  // Replaces the row's text; the row keeps its identity.
  void SetRowText(int position, std::string text);
  // Exchanges two rows, texts and identities: one step of reordering.
  void SwapRows(int first, int second);

  void RemoveRow(int position);
  // Removes `count` rows starting at `position`.
  void RemoveRows(int position, int count);
  // "Clear Selected Files": selected[i] is the selected flag of row i + 1 (missing entries are
  // not selected). The result is that of reading the count once and removing every selected row
  // from the last to the first, made in one pass over the list. Returns the number removed.
  int ClearSelected(const std::vector<bool>& selected);
  // Removes every row at once, and every mark with them.
  void ClearList();

  // The marks of the last run: each row's fate, kept by the row's identity so that it follows the
  // row through moves. Rows never in a run have none (kNone, "").
  RowFate MarkOf(int position) const;
  std::string MarkText(int position) const;
  void SetMark(std::uint64_t id, RowFate fate, const std::string& why);
  void ClearMarks();
  bool HasMarks() const { return !fates_.empty(); }

 private:
  void CheckPosition(int position) const;
  void AddIds(std::size_t count);

  std::vector<std::string> rows_;
  std::vector<std::uint64_t> ids_;  // ids_[i] is the identity of rows_[i]
  std::uint64_t nextId_ = 1;
  // One byte per identity from the lowest one marked: identities are handed out in order, so the
  // rows of a run lie close together.
  std::vector<RowFate> fates_;  // fates_[id - firstMarked_]
  std::uint64_t firstMarked_ = 0;
  std::unordered_map<std::uint64_t, std::string> whys_;  // only for marks with a reason
};

}  // namespace quillmere
