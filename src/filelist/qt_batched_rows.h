// Rows that reach the list model in batches, for commands that add whole folder trees.
#pragma once

#include <string>
#include <vector>

#include "core/ports.h"
#include "filelist/file_list_model.h"

namespace quillmere {

// Stands between a long command and the model as both its rows and its event pump: appended
// rows wait here and go to the model with one notification per batch, before every pump (so a
// command started during the pump sees every row added so far, and appends after them) and at
// Flush. One notification per row would cost the views more than the folder walk itself.
class BatchedRows final : public FileRows, public EventPump {
 public:
  BatchedRows(FileListModel& model, EventPump& pump) : model_(model), pump_(pump) {}

  int RowCount() const override;
  std::string RowText(int position) const override;
  void AppendFileRow(const std::string& path) override { pending_.push_back(path); }
  // The identity of a row in the model; a row still waiting here has none yet (StepError).
  std::uint64_t RowId(int position) const override { return model_.RowId(position); }
  void Pump() override;
  // Hands the waiting rows to the model; the command's last step.
  void Flush();

 private:
  FileListModel& model_;
  EventPump& pump_;
  std::vector<std::string> pending_;
};

}  // namespace quillmere
