// ListView1 as a Windows list view: report view, one column "PDF Files", owner data.
#pragma once

#include <windows.h>
// windows.h first: the common controls and the shell build on it.
#include <commctrl.h>
#include <shellapi.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ports.h"
#include "filelist/file_drop.h"
#include "filelist/file_list.h"
#include "filelist/row_drag.h"
#include "filelist/win32_row_descriptions.h"

namespace quillmere {

// The list view holds no rows of its own: it shows the program's one FileList (LVS_OWNERDATA),
// asking for each visible row's text, so a million rows cost no more than their paths. Rows
// appended reach the view at the next pass of the message loop, in one count change for all of
// them; the commands see them at once. A double-click anywhere on the list and the Delete key
// (with any Shift, Ctrl or Alt) remove the current row only, also when several rows are
// selected; with no current row nothing happens. Alt+Up and Alt+Down move the current row one
// place, as one step of a drag does. Files and folders dropped from the file manager
// are appended (WM_DROPFILES, which is always a copy). Dragging with a button held over the rows
// reorders them (RowDrag). Rows are not edited in place and no drag starts from the list. The
// list answers its own notifications to the parent window, and keeps a record of which rows are
// selected from them, so "Clear Selected Files" need not ask the view for each of half a million
// selected rows; a record that does not match the view's own count is not trusted.
class Win32FileListView final : public FileRows, public RowMarks, private RowDragPort {
 public:
  static constexpr int kControlId = 11;
  static constexpr int kInitialColumnWidthTwips = 5000;

  // Creates the list view as a child of `parent` at (x, y) with the given size, in pixels.
  Win32FileListView(HWND parent, int x, int y, int width, int height);
  ~Win32FileListView() override;
  Win32FileListView(const Win32FileListView&) = delete;
  Win32FileListView& operator=(const Win32FileListView&) = delete;

  HWND Handle() const { return list_; }

  // The one column, "PDF Files", 5000 twips wide.
  void AddColumn();
  void SetColumnWidth(int pixels);

  // FileRows (and the drag's rows): positions count from 1.
  int RowCount() const override { return rows_.RowCount(); }
  std::string RowText(int position) const override { return rows_.RowText(position); }
  std::uint64_t RowId(int position) const override { return rows_.RowId(position); }
  void AppendFileRow(const std::string& path) override;
  // Appends many rows at once.
  void AppendFileRows(std::vector<std::string> paths);
  // Shows every row appended so far (the message loop does it on its own).
  void SyncRowCount();
  // The marks of the last run: a picture at the start of each row of that run, its words as the
  // row's tooltip and accessible description; a screen reader hears of a shown row's new mark.
  void ClearMarks() override;
  void MarkRow(std::uint64_t id, RowFate fate, const std::string& why) override;
  const FileList& List() const { return rows_; }

  // Removes the current row, if any, and makes the row that took its place current; reports
  // nothing.
  void RemoveCurrentRow();
  // "Clear Selected Files": removes every selected row; the current row stays on the same file,
  // or moves to the row that took its place when it was removed.
  void ClearSelectedFiles();
  // Removes every row, without asking.
  void ClearList();
  // Moves the current row one place up (-1) or down (+1); it stays the current row, selected
  // alone and in view, and a screen reader is told that both rows have new names.
  void MoveCurrentRow(int step);

  // Drops from the file manager: the services a dropped folder's walk needs, and what tells it
  // the program is closing. Until they are set the list takes no drops.
  void SetDropServices(FileSystem& fs, EventPump& pump, MessageBoxes& messages,
                       const StopSignal* stop);
  // Appends the rows for dropped paths, as a drop does.
  void AddDropped(const std::vector<std::string>& paths);

  // Reordering by dragging: the folder that holds "drag.ico", whether the main window shows the
  // busy pointer, and where the pointer's screen position comes from (GetCursorPos unless set).
  void SetProgramFolder(std::string folder) { programFolder_ = std::move(folder); }
  void SetWindowBusyQuery(std::function<bool()> busy) { windowBusy_ = std::move(busy); }
  void SetScreenPointerSource(std::function<int()> source) { screenPointerY_ = std::move(source); }
  const RowDrag& Drag() const { return drag_; }
  // The list's tooltip, a tool of `tips` for the list: it stands clear of the rows, and is off
  // while a mouse button is held on the list. Over a marked row it tells the row's mark, elsewhere
  // `listText`.
  void SetToolTip(HWND tips, std::wstring listText);

  // Row positions (from 1) whose selected flag is set, and the current row (none when -1).
  std::vector<bool> SelectedFlags() const;
  int CurrentRow() const;

 private:
  static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR self);
  static LRESULT CALLBACK ParentSubclassProc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam, UINT_PTR id, DWORD_PTR self);
  static LRESULT CALLBACK ToolTipSubclassProc(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam, UINT_PTR id, DWORD_PTR self);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // Where the tooltip goes as it is shown.
  void PlaceToolTip(WINDOWPOS& place) const;
  // The tooltip's text over this row (or off the rows).
  std::wstring ToolTipText(std::optional<int> row) const;
  // The tooltip's text is asked for as it shows: that of the row under the pointer.
  void AnswerToolTipText(NMTTDISPINFOW& info);
  // The pointer moved to (x, y) with no button held: a tip shown for another text is renewed.
  void RenewToolTip(int x, int y);
  // The list's notifications to its parent: the text of the rows it shows, and the selection's
  // changes. Returns whether the notification was the list's to answer.
  bool HandleNotify(const NMHDR& header, LRESULT& result);
  // Rows from..to (from 0; -1 for every row) were selected or deselected.
  void RecordSelection(int from, int to, bool selected);
  // Rows from the view's own selection, one question per selected row.
  std::vector<bool> AskSelectedFlags() const;
  LRESULT OnButtonDown(UINT message, WPARAM wParam, LPARAM lParam);
  void ButtonReleased();
  // Every button is up again: the pointer and the tooltip go back to how they were.
  void PressEnded();
  void OnDropFiles(HDROP drop);
  void SetCurrent(int row);
  void DeselectAll();
  void ScheduleSync();

  // RowDragPort: the pointers of the window and of the list,
  bool WindowPointerIsBusy() const override;
  void ResetWindowPointer() override;
  void ShowDragPointer() override;
  void ShowArrowPointer() override;
  int PointerScreenY() const override;
  // and the list's rows (RowCount and RowText are FileRows' own).
  void SwapRows(int first, int second) override;
  std::optional<int> RowAt(int x, int y) const override;
  void SelectRow(int position) override;
  void MakeRowVisible(int position) override;
  void DisableDragOut() override;

  HWND parent_ = nullptr;
  HWND list_ = nullptr;
  FileList rows_;
  // Which rows (from 0) are selected, as the view has told; the program's own changes of the
  // view's rows are made with the view's notifications ignored and recorded here directly.
  std::vector<bool> selected_;
  int selectedCount_ = 0;
  bool adjusting_ = false;
  bool syncScheduled_ = false;
  RowDrag drag_{*this};
  bool swappedThisPress_ = false;
  std::string programFolder_;
  std::function<bool()> windowBusy_;
  std::function<int()> screenPointerY_;
  HCURSOR listCursor_ = nullptr;  // the list's own pointer once a row was clicked
  HCURSOR dragCursor_ = nullptr;  // drag.ico as last loaded
  HWND toolTip_ = nullptr;
  std::wstring listToolTip_;  // the tooltip over the list off the marked rows
  std::wstring toolTipText_;  // the text the tooltip was last given
  std::unique_ptr<Win32RowDescriptions> descriptions_;
  bool pressed_ = false;       // a button went down on the list and has not come up yet
  bool pointerTaken_ = false;  // the list holds the pointer for a press off the rows
  std::optional<DropPorts> dropPorts_;
  std::wstring shownText_;  // the text handed to the list for the row it asked for last
};

}  // namespace quillmere
