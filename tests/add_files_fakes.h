// Fakes for the add commands: the in-memory tree as a real drive shows it, rows that fill up.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/ports.h"
#include "fake_file_system.h"

namespace quillmere {

// The in-memory tree with Windows paths as a real drive answers: a doubled separator reads like
// a single one, and the drive root "D:\" exists and can be listed. Root joins such as
// D:\\R\x.pdf therefore reach the same entries as D:\R\x.pdf.
class DriveFiles final : public FileSystem {
 public:
  explicit DriveFiles(FakeFileSystem& tree) : tree_(tree) {}
  char Separator() const override { return '\\'; }
  bool QuestionMarkIsPlaceholder() const override { return tree_.QuestionMarkIsPlaceholder(); }
  std::optional<std::vector<DirectoryEntry>> ReadDirectory(const std::string& folder) override {
    return tree_.ReadDirectory(Normal(folder));
  }
  bool IsDirectory(const std::string& path) override {
    return IsRoot(path) || tree_.IsDirectory(Normal(path));
  }
  bool HasModificationTime(const std::string& path) override {
    return IsRoot(path) || tree_.HasModificationTime(Normal(path));
  }
  std::optional<FolderId> IdentifyFolder(const std::string& path) override {
    if (IsRoot(path)) return FolderId{1, 0};
    return tree_.IdentifyFolder(Normal(path));
  }

 private:
  static std::string Normal(const std::string& path) {
    std::string normal;
    for (char c : path) {
      if (c == '\\' && !normal.empty() && normal.back() == '\\') continue;
      normal += c;
    }
    if (normal.size() > 1 && normal.back() == '\\') normal.pop_back();
    return normal;
  }
  static bool IsRoot(const std::string& path) { return Normal(path) == "D:"; }
  FakeFileSystem& tree_;
};

// Rows that take no more than `limit` rows, failing as a list that cannot grow would.
class LimitedRows final : public FileRows {
 public:
  int RowCount() const override { return static_cast<int>(rows.size()); }
  std::string RowText(int position) const override { return rows.at(position - 1); }
  // Rows are only ever appended here, so a position names one row for good.
  std::uint64_t RowId(int position) const override { return static_cast<std::uint64_t>(position); }
  void AppendFileRow(const std::string& path) override {
    if (rows.size() >= limit) throw StepError(7, "Out of memory");
    rows.push_back(path);
  }
  std::size_t limit = 1;
  std::vector<std::string> rows;
};

}  // namespace quillmere
