// The file list at a million rows, through the model and view the window uses: batch append,
// reading every row back, "Clear Selected Files" on half of the rows scattered at random, and the
// memory each row costs. Prints numbers; checks only that the rows come out right.
#include <QApplication>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "filelist/file_list_view.h"
#include "list_bench.h"

namespace {

using namespace quillmere::bench;
using Clock = BenchClock;

constexpr int kSelected = kRows / 2;

// Resident memory of this process in bytes.
long long ResidentBytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atoll(line.c_str() + 6) * 1024;
  }
  return 0;
}

std::string PathNumber(int i) {
  return quillmere::bench::NumberedPath(
      "/home/reader/Documents/Quarterly reports/2024/batch/report-", i);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
  quillmere::FileListView view;
  view.resize(600, 400);
  view.show();
  QApplication::processEvents();
  quillmere::FileListModel& model = view.Model();
  quillmere::FileRows& rows = view.Rows();

  const long long residentBefore = ResidentBytes();
  std::vector<std::string> paths;
  paths.reserve(kRows);
  for (int i = 0; i < kRows; ++i) paths.push_back(PathNumber(i));
  const long long residentPaths = ResidentBytes();

  auto start = Clock::now();
  model.AppendFileRows(std::move(paths));
  Report("append 1,000,000 rows (batch)", MillisecondsSince(start), "(target < 1000 ms)");
  start = Clock::now();
  QApplication::processEvents();
  view.viewport()->repaint();
  Report("first layout and paint", MillisecondsSince(start));
  const long long residentAfter = ResidentBytes();
  std::printf("%-52s %10.1f B (target <= 200 B; model and view, path included)\n",
              "memory growth per row", static_cast<double>(residentAfter - residentBefore) / kRows);
  std::printf("%-52s %10.1f B\n", "  of which the rows themselves",
              static_cast<double>(residentPaths - residentBefore) / kRows);

  // A stopped run of the whole list marks every row "not started".
  start = Clock::now();
  for (int position = 1; position <= kRows; ++position) {
    model.MarkRow(rows.RowId(position), quillmere::RowFate::kNotStarted, "");
  }
  QApplication::processEvents();
  view.viewport()->repaint();
  Report("mark 1,000,000 rows, then paint", MillisecondsSince(start));
  std::printf("%-52s %10.1f B (target <= 200 B)\n", "memory growth per row, every row marked",
              static_cast<double>(ResidentBytes() - residentBefore) / kRows);

  start = Clock::now();
  std::size_t characters = 0;
  const int count = rows.RowCount();
  for (int position = 1; position <= count; ++position) {
    characters += rows.RowText(position).size();
  }
  Report("read 1,000,000 rows back (RowText)", MillisecondsSince(start));
  if (characters != static_cast<std::size_t>(kRows) * kPathLength) {
    std::fprintf(stderr, "rows read back wrong\n");
    return 1;
  }

  // Half of the rows, in random order, each selected on its own as by Ctrl+click.
  std::vector<int> order(kRows);
  std::iota(order.begin(), order.end(), 0);
  std::mt19937 random(20240607);
  std::shuffle(order.begin(), order.end(), random);
  std::vector<bool> chosen(kRows, false);
  QItemSelection selection;
  for (int i = 0; i < kSelected; ++i) {
    chosen[static_cast<std::size_t>(order[i])] = true;
    const QModelIndex row = model.index(order[i]);
    selection.append(QItemSelectionRange(row, row));
  }
  // A visible view repaints the region of every selected range, which grows quadratically with
  // their number; the selection is the set-up here, not what is measured.
  start = Clock::now();
  view.hide();
  view.selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  view.show();
  view.selectionModel()->setCurrentIndex(model.index(kRows / 2), QItemSelectionModel::NoUpdate);
  selection.clear();
  QApplication::processEvents();
  Report("select 500,000 scattered rows (set-up, not timed)", MillisecondsSince(start));

  start = Clock::now();
  view.ClearSelectedFiles();
  Report("Clear Selected Files, 500,000 of 1,000,000", MillisecondsSince(start),
         "(target < 500 ms)");
  start = Clock::now();
  QApplication::processEvents();
  view.viewport()->repaint();
  Report("layout and paint after it", MillisecondsSince(start));

  int position = 1;
  for (int i = 0; i < kRows; ++i) {
    if (chosen[static_cast<std::size_t>(i)]) continue;
    if (position > rows.RowCount() || rows.RowText(position) != PathNumber(i)) {
      std::fprintf(stderr, "row %d wrong after Clear Selected Files\n", position);
      return 1;
    }
    ++position;
  }
  if (rows.RowCount() != kRows - kSelected) {
    std::fprintf(stderr, "wrong row count after Clear Selected Files\n");
    return 1;
  }

  start = Clock::now();
  view.ClearList();
  QApplication::processEvents();
  Report("ClearList of 500,000 rows", MillisecondsSince(start));

  // The add commands append one row at a time through the port.
  start = Clock::now();
  for (int i = 0; i < kSingleAppends; ++i) rows.AppendFileRow(PathNumber(i));
  QApplication::processEvents();
  Report("100,000 single AppendFileRow calls, view attached", MillisecondsSince(start));
  return 0;
}
