/*
 * Shows the model's rows followed by the waiting ones as one list, moving the waiting ones over in
 * one append before each pump.
 */
#include "filelist/qt_batched_rows.h"

#include <utility>

namespace quillmere {

int BatchedRows::RowCount() const { return model_.RowCount() + static_cast<int>(pending_.size()); }

std::string BatchedRows::RowText(int position) const {
  const int inModel = model_.RowCount();
  // With 3 rows in the model, position 5 reads pending_[1]; any other position goes to the model.
  if (position > inModel && position <= RowCount()) {
    return pending_[static_cast<std::size_t>(position - inModel - 1)];
  }
  return model_.RowText(position);
}

void BatchedRows::Pump() {
  Flush();
  pump_.Pump();
}

void BatchedRows::Flush() {
  if (pending_.empty()) return;
  std::vector<std::string> batch = std::exchange(pending_, {});
  model_.AppendFileRows(std::move(batch));
}

}  // namespace quillmere
