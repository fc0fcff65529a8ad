#include "filelist/win32_file_list_view.h"

#include <windowsx.h>
// windows.h first: the shell header builds on it.
#include <shellapi.h>

#include <algorithm>

#include "filelist/win32_file_drop.h"
#include "platform/win32/wide_text.h"
#include "ui/win32_controls.h"

namespace quillmere {
namespace {

constexpr UINT_PTR kSubclassId = 1;
// Posted to the list when rows were appended: the view learns the new count once for all of them.
constexpr UINT kSyncRowsMessage = WM_APP + 1;
constexpr wchar_t kColumnCaption[] = L"PDF Files";

constexpr WPARAM kAnyButton = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_XBUTTON1 | MK_XBUTTON2;
// The gap between the list's tooltip and the list, in pixels.
constexpr int kToolTipGap = 2;

// drag.ico as the pointer of a drag. An icon points with its centre; this picture points with
// the tip of its arrow, so the row under the tip is the row dragged over.
HCURSOR LoadDragPointer(const std::string& file) {
  UniqueIcon icon(static_cast<HICON>(LoadImageW(nullptr, ToWide(file).c_str(), IMAGE_ICON, 0, 0,
                                                LR_LOADFROMFILE | LR_DEFAULTSIZE)));
  const PointerPicture picture = ReadPointerPicture(icon.get());
  ICONINFO pointer{};
  if (picture.drawn.empty() || !GetIconInfo(icon.get(), &pointer)) return nullptr;
  const PicturePoint tip = DragPointerTip(picture.width, picture.height,
                                          [&](int x, int y) { return picture.Drawn(x, y); });
  pointer.fIcon = FALSE;
  pointer.xHotspot = static_cast<DWORD>(tip.x);
  pointer.yHotspot = static_cast<DWORD>(tip.y);
  HCURSOR cursor = CreateIconIndirect(&pointer);
  DeleteObject(pointer.hbmMask);
  if (pointer.hbmColor != nullptr) DeleteObject(pointer.hbmColor);
  return cursor;
}

// The marks' pictures, one per fate in RowFate's order, the first (no mark) left empty.
HIMAGELIST DrawMarkPictures() {
  constexpr COLORREF kKey = RGB(255, 0, 255);
  constexpr int kFates = static_cast<int>(RowFate::kNotStarted) + 1;
  HIMAGELIST pictures = ImageList_Create(kMarkSize, kMarkSize, ILC_COLOR32 | ILC_MASK, kFates, 0);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  for (int fate = 0; fate < kFates; ++fate) {
    HBITMAP picture = CreateCompatibleBitmap(screen, kMarkSize, kMarkSize);
    const HGDIOBJ oldPicture = SelectObject(dc, picture);
    const RECT all{0, 0, kMarkSize, kMarkSize};
    HBRUSH key = CreateSolidBrush(kKey);
    FillRect(dc, &all, key);
    DeleteObject(key);
    const MarkArt& art = MarkArtOf(static_cast<RowFate>(fate));
    if (fate != 0) {
      const COLORREF colour = RGB((art.rgb >> 16) & 0xff, (art.rgb >> 8) & 0xff, art.rgb & 0xff);
      HPEN ring = CreatePen(PS_SOLID, art.filled ? 1 : 2, colour);
      HBRUSH fill = art.filled ? CreateSolidBrush(colour) : nullptr;
      const HGDIOBJ oldPen = SelectObject(dc, ring);
      const HGDIOBJ oldBrush = SelectObject(
          dc, fill != nullptr ? static_cast<HGDIOBJ>(fill) : GetStockObject(NULL_BRUSH));
      Ellipse(dc, 1, 1, kMarkSize - 1, kMarkSize - 1);
      HPEN white = CreatePen(PS_SOLID, 2, RGB(255, 255, 255));
      SelectObject(dc, white);
      for (const std::vector<MarkPoint>& stroke : art.strokes) {
        MoveToEx(dc, stroke.front().x, stroke.front().y, nullptr);
        for (const MarkPoint& point : stroke) LineTo(dc, point.x, point.y);
      }
      SelectObject(dc, oldPen);
      SelectObject(dc, oldBrush);
      DeleteObject(white);
      DeleteObject(ring);
      if (fill != nullptr) DeleteObject(fill);
    }
    SelectObject(dc, oldPicture);
    ImageList_AddMasked(pictures, picture, kKey);
    DeleteObject(picture);
  }
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return pictures;
}

}  // namespace

Win32FileListView::Win32FileListView(HWND parent, int x, int y, int width, int height)
    : parent_(parent) {
  list_ = CreateWindowExW(
      WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"PDF Files",
      WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | LVS_REPORT | LVS_OWNERDATA |
          LVS_SHOWSELALWAYS | LVS_NOSORTHEADER,
      x, y, width, height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kControlId)),
      reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)), nullptr);
  ListView_SetExtendedListViewStyle(list_, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
  // The list view destroys its pictures with itself.
  ListView_SetImageList(list_, DrawMarkPictures(), LVSIL_SMALL);
  // A row's accessible description is its mark's words, asked for when a screen reader reads it.
  descriptions_ = std::make_unique<Win32RowDescriptions>(list_, [this](long child) {
    const auto position = static_cast<int>(child);
    return position >= 1 && position <= rows_.RowCount() ? ToWide(rows_.MarkText(position))
                                                         : std::wstring();
  });
  SetWindowSubclass(list_, SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
  SetWindowSubclass(parent_, ParentSubclassProc, reinterpret_cast<UINT_PTR>(this),
                    reinterpret_cast<DWORD_PTR>(this));
}

Win32FileListView::~Win32FileListView() {
  if (IsWindow(list_)) RemoveWindowSubclass(list_, SubclassProc, kSubclassId);
  if (IsWindow(parent_)) {
    RemoveWindowSubclass(parent_, ParentSubclassProc, reinterpret_cast<UINT_PTR>(this));
  }
  if (IsWindow(toolTip_)) RemoveWindowSubclass(toolTip_, ToolTipSubclassProc, kSubclassId);
  if (dragCursor_ != nullptr) DestroyCursor(dragCursor_);
}

void Win32FileListView::AddColumn() {
  LVCOLUMNW column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.pszText = const_cast<wchar_t*>(kColumnCaption);
  column.cx = kInitialColumnWidthTwips / 15;
  ListView_InsertColumn(list_, 0, &column);
}

void Win32FileListView::SetColumnWidth(int pixels) { ListView_SetColumnWidth(list_, 0, pixels); }

void Win32FileListView::AppendFileRow(const std::string& path) {
  rows_.AppendFileRow(path);
  ScheduleSync();
}

void Win32FileListView::ClearMarks() {
  if (!rows_.HasMarks()) return;
  rows_.ClearMarks();
  InvalidateRect(list_, nullptr, FALSE);
}

void Win32FileListView::MarkRow(std::uint64_t id, RowFate fate, const std::string& why) {
  // The rows shown are painted again: finding the row of an identity takes a search. Only the
  // rows in view are searched, for a screen reader to hear of the new description.
  rows_.SetMark(id, fate, why);
  InvalidateRect(list_, nullptr, FALSE);
  const int top = ListView_GetTopIndex(list_);
  const int end = std::min(
      {top + ListView_GetCountPerPage(list_) + 1, ListView_GetItemCount(list_), rows_.RowCount()});
  for (int row = std::max(top, 0); row < end; ++row) {
    if (rows_.RowId(row + 1) != id) continue;
    NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, list_, OBJID_CLIENT, row + 1);
    break;
  }
}

void Win32FileListView::AppendFileRows(std::vector<std::string> paths) {
  rows_.AppendFileRows(std::move(paths));
  ScheduleSync();
}

void Win32FileListView::ScheduleSync() {
  if (syncScheduled_) return;
  syncScheduled_ = PostMessageW(list_, kSyncRowsMessage, 0, 0) != FALSE;
  if (!syncScheduled_) SyncRowCount();  // the queue is full: show them now
}

void Win32FileListView::SyncRowCount() {
  syncScheduled_ = false;
  if (ListView_GetItemCount(list_) == rows_.RowCount()) return;
  adjusting_ = true;
  ListView_SetItemCountEx(list_, rows_.RowCount(), LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
  adjusting_ = false;
  // Rows only ever arrive at the end, unselected.
  selected_.resize(static_cast<std::size_t>(rows_.RowCount()), false);
}

int Win32FileListView::CurrentRow() const { return ListView_GetNextItem(list_, -1, LVNI_FOCUSED); }

std::vector<bool> Win32FileListView::SelectedFlags() const {
  if (selectedCount_ == static_cast<int>(ListView_GetSelectedCount(list_)) &&
      selected_.size() == static_cast<std::size_t>(ListView_GetItemCount(list_))) {
    return selected_;
  }
  return AskSelectedFlags();
}

std::vector<bool> Win32FileListView::AskSelectedFlags() const {
  std::vector<bool> flags(static_cast<std::size_t>(ListView_GetItemCount(list_)), false);
  for (int row = ListView_GetNextItem(list_, -1, LVNI_SELECTED); row >= 0;
       row = ListView_GetNextItem(list_, row, LVNI_SELECTED)) {
    if (static_cast<std::size_t>(row) >= flags.size()) break;
    flags[static_cast<std::size_t>(row)] = true;
  }
  return flags;
}

void Win32FileListView::SetCurrent(int row) {
  ListView_SetItemState(list_, row, LVIS_FOCUSED, LVIS_FOCUSED);
  ListView_SetSelectionMark(list_, row);
}

void Win32FileListView::DeselectAll() {
  // Only the selected rows are told: a million rows with a few selected cost a few calls.
  const std::vector<bool> flags = SelectedFlags();
  for (std::size_t row = 0; row < flags.size(); ++row) {
    if (flags[row]) ListView_SetItemState(list_, static_cast<int>(row), 0, LVIS_SELECTED);
  }
}

void Win32FileListView::RecordSelection(int from, int to, bool selected) {
  if (from < 0) {
    from = 0;
    to = static_cast<int>(selected_.size()) - 1;
  }
  to = std::min(to, static_cast<int>(selected_.size()) - 1);
  for (auto row = static_cast<std::size_t>(from); static_cast<int>(row) <= to; ++row) {
    if (selected_[row] == selected) continue;
    selected_[row] = selected;
    selectedCount_ += selected ? 1 : -1;
  }
}

void Win32FileListView::RemoveCurrentRow() {
  SyncRowCount();
  const int current = CurrentRow();
  if (current < 0) return;
  try {
    rows_.RemoveRow(current + 1);
  } catch (const StepError&) {
    // A row that is gone already: nothing to remove and nothing to report.
    return;
  }
  drag_.RowsRemoved(current + 1, 1);
  // The view moves the selection of the rows below up by one and forgets the current row.
  adjusting_ = true;
  ListView_DeleteItem(list_, current);
  adjusting_ = false;
  const auto removed = selected_.begin() + current;
  if (*removed) --selectedCount_;
  selected_.erase(removed);
  // The row that took its place becomes current (the last row when none followed), so repeated
  // Deletes walk down the list; the selection stays as it was.
  const int count = rows_.RowCount();
  if (count > 0) SetCurrent(std::min(current, count - 1));
}

void Win32FileListView::ClearSelectedFiles() {
  SyncRowCount();
  const std::vector<bool> selected = SelectedFlags();
  const int current = CurrentRow();
  const int removed = rows_.ClearSelected(selected);
  if (removed == 0) return;
  drag_.RowsReset();
  // Where the current row goes: it keeps its file, or moves to the row that took its place.
  int newCurrent = -1;
  if (current >= 0) {
    const auto before = static_cast<int>(
        std::count(selected.begin(),
                   selected.begin() + std::min<std::size_t>(current, selected.size()), true));
    newCurrent = std::min(current - before, rows_.RowCount() - 1);
  }
  // Emptying the view drops every selection at once (taking the rows away one by one, or by a
  // smaller count, costs the view time for each of its selected ranges); it then shows the rows
  // that are left.
  adjusting_ = true;
  ListView_DeleteAllItems(list_);
  ListView_SetItemCountEx(list_, rows_.RowCount(), LVSICF_NOSCROLL);
  adjusting_ = false;
  selected_.assign(static_cast<std::size_t>(rows_.RowCount()), false);
  selectedCount_ = 0;
  if (newCurrent >= 0) SetCurrent(newCurrent);
}

void Win32FileListView::ClearList() {
  SyncRowCount();
  if (rows_.RowCount() == 0) return;
  rows_.ClearList();
  drag_.RowsReset();
  adjusting_ = true;
  ListView_DeleteAllItems(list_);
  adjusting_ = false;
  selected_.clear();
  selectedCount_ = 0;
}

void Win32FileListView::MoveCurrentRow(int step) {
  SyncRowCount();
  const int current = CurrentRow();
  if (current < 0) return;
  const std::optional<int> moved = MoveRowOnePlace(*this, current + 1, step);
  if (!moved) return;
  // The rows' names are their texts; the list's focus event for the new current row follows on
  // its own.
  NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, list_, OBJID_CLIENT, current + 1);
  NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, list_, OBJID_CLIENT, *moved);
}

void Win32FileListView::SetDropServices(FileSystem& fs, EventPump& pump, MessageBoxes& messages,
                                        const StopSignal* stop) {
  dropPorts_.emplace(DropPorts{fs, *this, pump, messages, stop});
  DragAcceptFiles(list_, TRUE);
}

void Win32FileListView::AddDropped(const std::vector<std::string>& paths) {
  if (!dropPorts_) return;
  AddDroppedPaths(paths, *dropPorts_);
}

void Win32FileListView::OnDropFiles(HDROP drop) {
  // The shell's drop target behind DragAcceptFiles copies; it never moves the files.
  const std::vector<std::string> paths = DroppedPaths(drop);
  DragFinish(drop);
  AddDropped(paths);
}

bool Win32FileListView::HandleNotify(const NMHDR& header, LRESULT& result) {
  if (header.hwndFrom == toolTip_ && header.code == TTN_GETDISPINFOW &&
      header.idFrom == reinterpret_cast<UINT_PTR>(list_)) {
    AnswerToolTipText(const_cast<NMTTDISPINFOW&>(reinterpret_cast<const NMTTDISPINFOW&>(header)));
    result = 0;
    return true;
  }
  if (header.hwndFrom != list_) return false;
  switch (header.code) {
    case LVN_GETDISPINFOW: {
      auto& info = const_cast<NMLVDISPINFOW&>(reinterpret_cast<const NMLVDISPINFOW&>(header));
      const int position = info.item.iItem + 1;
      if ((info.item.mask & LVIF_IMAGE) != 0) {
        info.item.iImage = position >= 1 && position <= rows_.RowCount()
                               ? static_cast<int>(rows_.MarkOf(position))
                               : 0;
      }
      if ((info.item.mask & LVIF_TEXT) == 0 || info.item.cchTextMax <= 0) break;
      shownText_ = position >= 1 && position <= rows_.RowCount() && info.item.iSubItem == 0
                       ? ToWide(rows_.RowRef(position))
                       : std::wstring();
      // The list gives a buffer of its own size: the row's text, cut short to fit.
      const auto room = static_cast<std::size_t>(info.item.cchTextMax - 1);
      const std::size_t length = std::min(shownText_.size(), room);
      std::copy_n(shownText_.c_str(), length, info.item.pszText);
      info.item.pszText[length] = L'\0';
      break;
    }
    case LVN_ITEMCHANGED: {
      const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
      if (!adjusting_ && (change.uChanged & LVIF_STATE) != 0 &&
          ((change.uOldState ^ change.uNewState) & LVIS_SELECTED) != 0) {
        RecordSelection(change.iItem, change.iItem, (change.uNewState & LVIS_SELECTED) != 0);
      }
      return false;
    }
    case LVN_ODSTATECHANGED: {
      const auto& change = reinterpret_cast<const NMLVODSTATECHANGE&>(header);
      if (!adjusting_ && ((change.uOldState ^ change.uNewState) & LVIS_SELECTED) != 0) {
        RecordSelection(change.iFrom, change.iTo, (change.uNewState & LVIS_SELECTED) != 0);
      }
      return false;
    }
    case LVN_ODFINDITEMW:
      // Typing a row's first letters finds nothing: the rows are paths, alike at their start.
      result = -1;
      return true;
    default:
      return false;
  }
  result = 0;
  return true;
}

LRESULT CALLBACK Win32FileListView::SubclassProc(HWND window, UINT message, WPARAM wParam,
                                                 LPARAM lParam, UINT_PTR /*id*/, DWORD_PTR self) {
  auto* view = reinterpret_cast<Win32FileListView*>(self);
  if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(window, SubclassProc, kSubclassId);
    return DefSubclassProc(window, message, wParam, lParam);
  }
  return view->HandleMessage(message, wParam, lParam);
}

LRESULT CALLBACK Win32FileListView::ParentSubclassProc(HWND window, UINT message, WPARAM wParam,
                                                       LPARAM lParam, UINT_PTR id, DWORD_PTR self) {
  if (message == WM_NOTIFY) {
    LRESULT result = 0;
    const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
    if (reinterpret_cast<Win32FileListView*>(self)->HandleNotify(header, result)) return result;
  } else if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(window, ParentSubclassProc, id);
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

void Win32FileListView::SetToolTip(HWND tips, std::wstring listText) {
  toolTip_ = tips;
  listToolTip_ = std::move(listText);
  // One tool for the whole list, whose text is asked for each time the tip shows.
  TTTOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = parent_;
  tool.uId = reinterpret_cast<UINT_PTR>(list_);
  tool.lpszText = LPSTR_TEXTCALLBACKW;
  SendMessageW(tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  SetWindowSubclass(tips, ToolTipSubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

LRESULT CALLBACK Win32FileListView::ToolTipSubclassProc(HWND window, UINT message, WPARAM wParam,
                                                        LPARAM lParam, UINT_PTR id,
                                                        DWORD_PTR self) {
  if (message == WM_WINDOWPOSCHANGING) {
    auto& place = *reinterpret_cast<WINDOWPOS*>(lParam);
    if ((place.flags & SWP_NOMOVE) == 0) {
      reinterpret_cast<const Win32FileListView*>(self)->PlaceToolTip(place);
    }
  } else if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(window, ToolTipSubclassProc, id);
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

void Win32FileListView::PlaceToolTip(WINDOWPOS& place) const {
  // Shown below the pointer, the tip would hide the rows the pointer is about to reach. It keeps
  // its left edge by the pointer and stands just above the list instead, over the tabs; on a
  // screen without room there, just below the list.
  RECT tip{};
  GetWindowRect(toolTip_, &tip);
  const int height = (place.flags & SWP_NOSIZE) != 0 ? tip.bottom - tip.top : place.cy;
  RECT list{};
  GetWindowRect(list_, &list);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  GetMonitorInfoW(MonitorFromWindow(list_, MONITOR_DEFAULTTONEAREST), &monitor);
  const int above = list.top - kToolTipGap - height;
  place.y = above >= monitor.rcWork.top ? above : list.bottom + kToolTipGap;
}

std::wstring Win32FileListView::ToolTipText(std::optional<int> row) const {
  const std::string mark = row ? rows_.MarkText(*row) : std::string();
  return mark.empty() ? listToolTip_ : ToWide(mark);
}

void Win32FileListView::AnswerToolTipText(NMTTDISPINFOW& info) {
  POINT pointer{};
  GetCursorPos(&pointer);
  ScreenToClient(list_, &pointer);
  toolTipText_ = ToolTipText(RowAt(pointer.x, pointer.y));
  info.hinst = nullptr;
  info.lpszText = toolTipText_.data();
}

void Win32FileListView::RenewToolTip(int x, int y) {
  // The tool is the whole list, so the tip would keep the first row's text over every row.
  if (toolTip_ == nullptr || !IsWindowVisible(toolTip_)) return;
  if (ToolTipText(RowAt(x, y)) == toolTipText_) return;
  // Giving the tool its text anew makes the tip shown ask for it again.
  TTTOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.hwnd = parent_;
  tool.uId = reinterpret_cast<UINT_PTR>(list_);
  tool.lpszText = LPSTR_TEXTCALLBACKW;
  SendMessageW(toolTip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

LRESULT Win32FileListView::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kSyncRowsMessage:
      SyncRowCount();
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (wParam == VK_DELETE) {
        RemoveCurrentRow();
        return 0;
      }
      // Alt+Up and Alt+Down come as system keys (the list's own LVN_KEYDOWN never sees them);
      // bit 29 says Alt is held.
      if (message == WM_SYSKEYDOWN && (lParam & (1 << 29)) != 0 &&
          (wParam == VK_UP || wParam == VK_DOWN)) {
        MoveCurrentRow(wParam == VK_UP ? -1 : 1);
        return 0;
      }
      break;
    case WM_LBUTTONDBLCLK: {
      // The list's own handling first: on a row it makes that row current; on the empty area the
      // current row stays what it was, and that is the row removed.
      const LRESULT result = DefSubclassProc(list_, message, wParam, lParam);
      RemoveCurrentRow();
      return result;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      return OnButtonDown(message, wParam, lParam);
    case WM_MOUSEMOVE: {
      drag_.PointerMoved(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), (wParam & kAnyButton) != 0);
      // During a drag the paths travel instead: no drag-selecting, no drag of the list's own.
      if (drag_.DragActive()) return 0;
      // A button-up that never reached the list has ended the drag.
      PressEnded();
      if ((wParam & kAnyButton) == 0) RenewToolTip(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      break;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
      const LRESULT result = DefSubclassProc(list_, message, wParam, lParam);
      ButtonReleased();
      if ((wParam & kAnyButton) == 0) PressEnded();
      return result;
    }
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT && listCursor_ != nullptr && !WindowPointerIsBusy()) {
        SetCursor(listCursor_);
        return TRUE;
      }
      break;
    case WM_DROPFILES:
      OnDropFiles(reinterpret_cast<HDROP>(wParam));
      return 0;
    case WM_GETOBJECT:
      if (const std::optional<LRESULT> answer = descriptions_->Answer(wParam, lParam)) {
        return *answer;
      }
      break;
    default:
      break;
  }
  return DefSubclassProc(list_, message, wParam, lParam);
}

LRESULT Win32FileListView::OnButtonDown(UINT message, WPARAM wParam, LPARAM lParam) {
  SyncRowCount();
  // The press is the drag's before it is the list's. On Windows the list's own handling of a
  // press waits in a loop of its own until the pointer has moved a few pixels or the button is up
  // again, and the moves it takes meanwhile never come here; with the drag started first, the
  // moves after that loop carry the path on.
  if (toolTip_ != nullptr) {
    // No tooltip over the rows while a button is held.
    SendMessageW(toolTip_, TTM_ACTIVATE, FALSE, 0);
  }
  pressed_ = true;
  const std::optional<int> row = RowAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  // A press on a row is the list's row click: the list is about to make that row current.
  if (row) drag_.RowClicked(row);
  drag_.ButtonDown();
  swappedThisPress_ = false;
  if (row) return DefSubclassProc(list_, message, wParam, lParam);
  // A press off the rows would start the list's frame for selecting rows, whose loop keeps every
  // move until the button is up, so a drag of the last clicked path could never follow it. The
  // list takes the pointer itself instead, and does what a plain click there does: it takes the
  // keyboard focus and clears the selection.
  SetFocus(list_);
  if ((wParam & (MK_CONTROL | MK_SHIFT)) == 0) DeselectAll();
  SetCapture(list_);
  pointerTaken_ = true;
  return 0;
}

void Win32FileListView::PressEnded() {
  if (!pressed_) return;
  pressed_ = false;
  if (pointerTaken_ && GetCapture() == list_) ReleaseCapture();
  pointerTaken_ = false;
  if (toolTip_ != nullptr) SendMessageW(toolTip_, TTM_ACTIVATE, TRUE, 0);
}

void Win32FileListView::ButtonReleased() {
  drag_.ButtonUp();
  // The list may select the row under the pointer as the button comes up; the dragged path keeps
  // the selection instead.
  if (swappedThisPress_ && drag_.DraggedItem()) SelectRow(*drag_.DraggedItem());
  swappedThisPress_ = false;
}

void Win32FileListView::SwapRows(int first, int second) {
  rows_.SwapRows(first, second);
  ListView_RedrawItems(list_, first - 1, first - 1);
  ListView_RedrawItems(list_, second - 1, second - 1);
}

std::optional<int> Win32FileListView::RowAt(int x, int y) const {
  LVHITTESTINFO hit{};
  hit.pt = {x, y};
  const int row = ListView_HitTest(list_, &hit);
  if (row < 0 || row >= rows_.RowCount()) return std::nullopt;
  return row + 1;
}

void Win32FileListView::SelectRow(int position) {
  // The dragged path alone is selected, and Delete acts on the row that now holds it.
  DeselectAll();
  ListView_SetItemState(list_, position - 1, LVIS_SELECTED | LVIS_FOCUSED,
                        LVIS_SELECTED | LVIS_FOCUSED);
  ListView_SetSelectionMark(list_, position - 1);
  swappedThisPress_ = true;
}

void Win32FileListView::MakeRowVisible(int position) {
  ListView_EnsureVisible(list_, position - 1, FALSE);
}

int Win32FileListView::PointerScreenY() const {
  if (screenPointerY_) return screenPointerY_();
  POINT pointer{};
  GetCursorPos(&pointer);
  return pointer.y;
}

bool Win32FileListView::WindowPointerIsBusy() const { return windowBusy_ && windowBusy_(); }

void Win32FileListView::ResetWindowPointer() {
  // The main window's pointer is the busy or the default one; its default needs no reset.
}

void Win32FileListView::ShowDragPointer() {
  // Read at every row click, as the pointer file beside the program may change; without a
  // readable picture the drag goes on with a standard pointer.
  HCURSOR earlier = dragCursor_;
  dragCursor_ = LoadDragPointer(programFolder_ + "\\drag.ico");
  listCursor_ = dragCursor_ != nullptr ? dragCursor_ : LoadCursorW(nullptr, IDC_SIZENS);
  if (!WindowPointerIsBusy()) SetCursor(listCursor_);
  // The earlier picture goes only once it is no longer the pointer shown.
  if (earlier != nullptr) DestroyCursor(earlier);
}

void Win32FileListView::ShowArrowPointer() {
  listCursor_ = LoadCursorW(nullptr, IDC_ARROW);
  if (!WindowPointerIsBusy() && GetCapture() == nullptr) {
    POINT pointer{};
    GetCursorPos(&pointer);
    if (WindowFromPoint(pointer) == list_) SetCursor(listCursor_);
  }
}

void Win32FileListView::DisableDragOut() {
  // Nothing to switch off: the list's own drag (LVN_BEGINDRAG) is never answered, so no drag
  // ever leaves the list.
}

}  // namespace quillmere
