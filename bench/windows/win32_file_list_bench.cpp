// ListView1 of the Win32 window at a million rows, under Wine or on Windows: appending them, the
// first paint, reading every row back, and "Clear Selected Files" of half of the rows, scattered
// (every other row). Prints numbers; checks only that the rows come out right.
#include <windows.h>
// windows.h first: the common controls build on it.
#include <commctrl.h>
#include <fcntl.h>
#include <io.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/win32_event_pump.h"
#include "filelist/win32_file_list_view.h"
#include "list_bench.h"

namespace {

using namespace quillmere::bench;
using Clock = BenchClock;

std::string PathNumber(int i) {
  return quillmere::bench::NumberedPath(
      "C:\\Users\\reader\\Documents\\Quarterly reports\\2024\\report-", i);
}

}  // namespace

int main() {
  _setmode(_fileno(stdout), _O_BINARY);
  const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&controls);
  HWND parent = CreateWindowExW(0, L"STATIC", L"bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 700,
                                500, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  quillmere::Win32FileListView view(parent, 10, 10, 600, 400);
  view.AddColumn();
  view.SetColumnWidth(560);
  quillmere::RunPendingMessages(nullptr);

  std::vector<std::string> paths;
  paths.reserve(kRows);
  for (int i = 0; i < kRows; ++i) paths.push_back(PathNumber(i));

  auto start = Clock::now();
  view.AppendFileRows(std::move(paths));
  view.SyncRowCount();
  Report("append 1,000,000 rows to ListView1", MillisecondsSince(start), "(target < 1000 ms)");
  start = Clock::now();
  RedrawWindow(view.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  quillmere::RunPendingMessages(nullptr);
  Report("first paint of 1,000,000 rows", MillisecondsSince(start));
  if (ListView_GetItemCount(view.Handle()) != kRows) {
    std::printf("wrong row count %d\n", ListView_GetItemCount(view.Handle()));
    return 1;
  }

  start = Clock::now();
  std::size_t characters = 0;
  for (int row = 1; row <= kRows; ++row) characters += view.RowText(row).size();
  Report("read every row back", MillisecondsSince(start));
  if (characters != kRows * kPathLength) return 1;

  // Every other row selected: 500,000 selected rows, none next to another.
  for (int row = 0; row < kRows; row += 2) {
    ListView_SetItemState(view.Handle(), row, LVIS_SELECTED, LVIS_SELECTED);
  }
  ListView_SetItemState(view.Handle(), 0, LVIS_FOCUSED, LVIS_FOCUSED);
  start = Clock::now();
  view.ClearSelectedFiles();
  quillmere::RunPendingMessages(nullptr);
  Report("Clear Selected Files of 500,000 scattered rows", MillisecondsSince(start),
         "(target < 500 ms)");
  if (view.RowCount() != kRows / 2 || view.RowText(1) != PathNumber(1) ||
      view.RowText(kRows / 2) != PathNumber(kRows - 1) ||
      ListView_GetItemCount(view.Handle()) != kRows / 2 ||
      ListView_GetSelectedCount(view.Handle()) != 0) {
    std::printf("wrong rows after Clear Selected Files\n");
    return 1;
  }

  view.ClearList();
  start = Clock::now();
  for (int i = 0; i < kSingleAppends; ++i) {
    view.AppendFileRow(PathNumber(i));
    if (i % 1000 == 0) quillmere::RunPendingMessages(nullptr);
  }
  quillmere::RunPendingMessages(nullptr);
  Report("append 100,000 rows one at a time (pumping)", MillisecondsSince(start));
  if (ListView_GetItemCount(view.Handle()) != kSingleAppends) return 1;
  DestroyWindow(parent);
  return 0;
}
