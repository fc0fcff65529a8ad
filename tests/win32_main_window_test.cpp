// The Win32 main window, real and hidden, driven by the messages a person's mouse and keyboard
// would send: its menus and toolbar, the rows of ListView1, the layout rule, the remembered tab,
// drops from the file manager, reordering by dragging, and the ways it closes.
#include <gtest/gtest.h>
#include <windows.h>
// windows.h first: the shell header builds on it.
#include <cderr.h>
#include <oleacc.h>
#include <shlobj.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/layout_rule.h"
#include "app/win32_event_pump.h"
#include "platform/win32/wide_text.h"
#include "ui/win32_center_form.h"
#include "ui/win32_controls.h"
#include "win32_window_fixture.h"

namespace quillmere {
namespace {

using Strings = std::vector<std::string>;
using test::Win32WindowTest;

// Reads the caption of the item at a zero-based position: TRUE makes GetMenuItemInfoW take the
// number as a position, not a command id. A separator comes back as "-", so the expected lists can
// show separators in place. The buffer holds 128 wide characters, so a longer caption would come
// back cut short. A failed call leaves the zeroed buffer and gives an empty string.
std::string MenuText(HMENU menu, int position) {
  wchar_t text[128] = {};
  MENUITEMINFOW item{};
  item.cbSize = sizeof(item);
  item.fMask = MIIM_FTYPE | MIIM_STRING;
  item.dwTypeData = text;
  item.cch = 128;
  GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &item);
  return (item.fType & MFT_SEPARATOR) != 0 ? "-" : ToUtf8(text);
}

// The tooltip window owned by a window.
HWND ToolTipsOf(HWND owner) {
  HWND tips = nullptr;
  // With a null parent, FindWindowExW walks the top-level tooltip windows, each call starting
  // after the previous match. The loop stops at the first one owned by the given window, or yields
  // nullptr when the walk runs out.
  while ((tips = FindWindowExW(nullptr, tips, TOOLTIPS_CLASSW, nullptr)) != nullptr) {
    if (GetWindow(tips, GW_OWNER) == owner) break;
  }
  return tips;
}

TEST_F(Win32WindowTest, MenuBarHoldsTheThreeMenusWithTheirItemsInOrder) {
  HMENU bar = GetMenu(Form());
  ASSERT_NE(bar, nullptr);
  // Each pair is a top-level caption and the captions of its drop-down in order, with "-" for a
  // separator as MenuText returns it. The ampersands stay because the raw menu text carries the
  // mnemonic markers.
  const std::vector<std::pair<std::string, Strings>> expected = {
      {"&File",
       {"A&dd Files", "Add &Folder", "-", "Clear Selected Files", "Clear All Files", "-", "&Exit"}},
      {"&Options", {"Show Files Tab", "Show Options Tab"}},
      {"&Help",
       {"Help", "Load Sample/Example Files", "Watch Old Demo Video", "-", "FAQ",
        "Visit Orvendal Main Page"}},
  };
  // Asserted rather than expected, so the loop below can index all three expected entries without
  // reading past the vector.
  ASSERT_EQ(GetMenuItemCount(bar), 3);
  for (int menu = 0; menu < 3; ++menu) {
    EXPECT_EQ(MenuText(bar, menu), expected[menu].first);
    HMENU items = GetSubMenu(bar, menu);
    Strings captions;
    for (int item = 0; item < GetMenuItemCount(items); ++item) {
      captions.push_back(MenuText(items, item));
    }
    EXPECT_EQ(captions, expected[menu].second);
  }
}

TEST_F(Win32WindowTest, ToolbarStandardHasFourButtonsWithIconsAndCaptionsUnderThem) {
  HWND toolBar = Window().ToolBar();
  ASSERT_NE(toolBar, nullptr);
  EXPECT_EQ(WindowText(toolBar), "Standard");
  // Asserted so that the loop below, which reads four buttons by index, never reads a button that
  // is not there.
  ASSERT_EQ(SendMessageW(toolBar, TB_BUTTONCOUNT, 0, 0), 4);
  // Command ids in toolbar order: the third button carries 1003 and the fourth 1002, so the ids do
  // not follow the left-to-right order.
  const std::vector<std::pair<int, std::string>> expected = {
      {1000, "Add Files"}, {1001, "Add Folder"}, {1003, "Clear List"}, {1002, "Start Printing"}};
  HIMAGELIST icons = reinterpret_cast<HIMAGELIST>(SendMessageW(toolBar, TB_GETIMAGELIST, 0, 0));
  int iconWidth = 0;
  int iconHeight = 0;
  ImageList_GetIconSize(icons, &iconWidth, &iconHeight);
  EXPECT_EQ(iconWidth, 48);
  EXPECT_EQ(iconHeight, 48);
  // Beside the four buttons' pictures, the one "Start Printing" shows while it reads "Stop
  // Printing".
  EXPECT_EQ(ImageList_GetImageCount(icons), 5);
  for (int index = 0; index < 4; ++index) {
    TBBUTTON button{};
    SendMessageW(toolBar, TB_GETBUTTON, index, reinterpret_cast<LPARAM>(&button));
    EXPECT_EQ(button.idCommand, expected[index].first);
    EXPECT_NE(button.iBitmap, I_IMAGENONE);
    wchar_t caption[64] = {};
    // TB_GETBUTTONTEXTW takes the command id, not the index, so the caption is looked up through
    // the id just read by TB_GETBUTTON.
    SendMessageW(toolBar, TB_GETBUTTONTEXTW, button.idCommand, reinterpret_cast<LPARAM>(caption));
    EXPECT_EQ(ToUtf8(caption), expected[index].second);
  }
  // The captions stand under the icons, and the bar fits the strip above the tabs (1620 twips).
  EXPECT_EQ(GetWindowLongPtrW(toolBar, GWL_STYLE) & TBSTYLE_LIST, 0);
  // 1620 twips at 15 twips per pixel is 108 pixels, the upper bound. The lower bound of 48 leaves
  // at least the icon's height, with the caption under it taking the rest.
  EXPECT_LE(SizeOf(toolBar).cy, 1620 / 15);
  EXPECT_GT(SizeOf(toolBar).cy, 48);
}

TEST_F(Win32WindowTest, MenuItemsAndToolbarButtonsRunTheirCommands) {
  int dialogs = 0;
  int pickers = 0;
  // Stands in for the file dialog: it counts each showing and returns false with error 0, the way
  // a cancelled dialog reports, so nothing is added.
  Window().OpenDialog().SetAnswerer([&](OPENFILENAMEW&, DWORD& error) {
    ++dialogs;
    error = 0;
    return false;
  });
  // An empty path is the picker's cancel, so each Add Folder only counts a showing.
  Window().FolderPickerDialog().SetAnswerer([&](const BROWSEINFOW&) {
    ++pickers;
    return std::wstring();
  });

  // Each command is reached both ways, by toolbar button and by menu item, and the counts check
  // that both routes open the same dialog.
  ClickToolbarButton(1000);
  ChooseMenuItem(2);
  EXPECT_EQ(dialogs, 2) << "Add Files";
  ClickToolbarButton(1001);
  ChooseMenuItem(3);
  EXPECT_EQ(pickers, 2) << "Add Folder";

  // With an empty list, Start Printing only shows a message; shown holds the messages the window
  // showed, as the fixture collects them.
  ClickToolbarButton(1002);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown.back(), (ShownMessage{"No files added.", 0, "Quillmere"})) << "Start Printing";

  AppendRows({"C:\\a.pdf", "C:\\b.pdf"});
  ClickToolbarButton(1003);
  EXPECT_TRUE(ShownRows().empty()) << "Clear List";
  AppendRows({"C:\\a.pdf", "C:\\b.pdf"});
  ChooseMenuItem(6);
  EXPECT_TRUE(ShownRows().empty()) << "Clear All Files";

  // Show Options Tab then Show Files Tab select tab 1, then tab 0, of the tab control.
  ChooseMenuItem(11);
  EXPECT_EQ(TabCtrl_GetCurSel(Window().TabControl()), 1);
  ChooseMenuItem(10);
  EXPECT_EQ(TabCtrl_GetCurSel(Window().TabControl()), 0);

  ChooseMenuItem(15);
  // rfind with position 0 returns 0 only when the text starts with the phrase, so this is a prefix
  // check.
  EXPECT_EQ(shown.back().text.rfind("Adobe Acrobat must be installed", 0), 0u) << "Help";
  ChooseMenuItem(16);
  EXPECT_EQ(shown.back().style, kStyleYesNo) << "Load Sample/Example Files";
  // The video file is made before its menu item is chosen. The three items below hand their paths
  // to the fixture's shell, which keeps them in order.
  test::MakeFile(temp.Str() + "\\Video\\demo.webm");
  ChooseMenuItem(17);
  ChooseMenuItem(19);
  ChooseMenuItem(20);
  EXPECT_EQ(shell.paths, (Strings{temp.Str() + "\\Video\\demo.webm", temp.Str() + "\\faq.html",
                                  temp.Str() + "\\index.html"}));

  // Exit is chosen last: ended must still be 0 here, so that the count of 1 below belongs to Exit
  // alone.
  EXPECT_EQ(ended, 0);
  ChooseMenuItem(8);
  EXPECT_EQ(ended, 1) << "Exit";
}

// The program's resources, as the window's tests carry them: the application icon in its four
// sizes, and the version information Explorer shows.
TEST(Win32ResourcesTest, ApplicationIconHasFourSizesAndTheProgramItsVersionInformation) {
#pragma pack(push, 2)
  // With pack(2) these structs follow the icon group resource layout: no padding is inserted
  // before the WORD fields, and each image ends in the WORD id that names its icon resource.
  struct IconEntry {
    BYTE width;
    BYTE height;
    BYTE colours;
    BYTE reserved;
    WORD planes;
    WORD bits;
    DWORD bytes;
    WORD id;
  };
  struct IconGroup {
    WORD reserved;
    WORD type;
    WORD count;
    IconEntry entries[4];
  };
#pragma pack(pop)
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), RT_GROUP_ICON);
  ASSERT_NE(found, nullptr);
  const auto* group = static_cast<const IconGroup*>(LockResource(LoadResource(module, found)));
  // The count is asserted before the range-for walks the four fixed slots, so all four are real
  // entries.
  ASSERT_EQ(group->count, 4);
  std::vector<int> sizes;
  for (const IconEntry& entry : group->entries) {
    // In the icon format a width byte of 0 stands for 256 pixels, which does not fit in a byte, so
    // the largest image is mapped back to 256 here.
    sizes.push_back(entry.width == 0 ? 256 : entry.width);
    EXPECT_EQ(entry.bits, 32);
  }
  EXPECT_EQ(sizes, (std::vector<int>{32, 48, 128, 256}));

  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  // GetFileVersionInfoSizeW returns 0 when the executable has no version resource, and the empty
  // check catches that before the block is read.
  std::vector<BYTE> version(GetFileVersionInfoSizeW(path, nullptr));
  ASSERT_FALSE(version.empty());
  ASSERT_TRUE(GetFileVersionInfoW(path, 0, static_cast<DWORD>(version.size()), version.data()));
  wchar_t* product = nullptr;
  UINT length = 0;
  // The query names a single language and code-page block, so a product name stored under another
  // block would fail this lookup.
  ASSERT_TRUE(VerQueryValueW(version.data(), L"\\StringFileInfo\\040904B0\\ProductName",
                             reinterpret_cast<void**>(&product), &length));
  EXPECT_EQ(std::wstring(product), L"Quillmere");
}

TEST_F(Win32WindowTest, ControlsGoByTheirDesignNamesAsIdsAndAreNamedForAScreenReader) {
  // Each row pairs a control id with its window class and with the window text that a screen
  // reader reads as its name. The printer combo is expected to carry no text of its own.
  const struct {
    int id;
    const wchar_t* className;
    const char* name;
  } controls[] = {
      {Win32MainWindow::kTabControl1Id, WC_TABCONTROLW, "Files and Options"},
      {Win32FileListView::kControlId, WC_LISTVIEWW, "PDF Files"},
      {Win32MainWindow::kFrame1Id, L"Button", "Select Printer"},
      {Win32PrinterCombo::kControlId, L"ComboBox", ""},
      {Win32MainWindow::kProgressBar1Id, PROGRESS_CLASSW, "Print progress"},
      {Win32MainWindow::kToolbarId, TOOLBARCLASSNAMEW, "Standard"},
  };
  for (const auto& control : controls) {
    HWND found = GetDlgItem(Form(), control.id);
    ASSERT_NE(found, nullptr) << control.name;
    wchar_t className[64] = {};
    GetClassNameW(found, className, 64);
    // Class names in Win32 compare without regard to case, so the comparison passes TRUE to ignore
    // case.
    EXPECT_EQ(CompareStringOrdinal(className, -1, control.className, -1, TRUE), CSTR_EQUAL);
    EXPECT_EQ(WindowText(found), control.name);
  }
  wchar_t className[64] = {};
  GetClassNameW(Form(), className, 64);
  EXPECT_EQ(std::wstring(className), L"Form1");
  EXPECT_EQ(WindowText(Form()), "Quillmere");
}

TEST_F(Win32WindowTest, ListViewHasItsColumnTooltipAndFont) {
  HWND header = ListView_GetHeader(List());
  wchar_t caption[32] = {};
  HDITEMW column{};
  column.mask = HDI_TEXT;
  column.pszText = caption;
  column.cchTextMax = 32;
  Header_GetItem(header, 0, &column);
  EXPECT_EQ(ToUtf8(caption), "PDF Files");
  EXPECT_EQ(Header_GetItemCount(header), 1);
  // LVS_OWNERDATA makes the list virtual: it stores no rows and asks its owner for each row's
  // text.
  EXPECT_NE(GetWindowLongPtrW(List(), GWL_STYLE) & LVS_OWNERDATA, 0);
  EXPECT_EQ(GetWindowLongPtrW(List(), GWL_STYLE) & LVS_TYPEMASK, LVS_REPORT);

  LOGFONTW font{};
  // WM_GETFONT returns the font handle, and GetObjectW fills the LOGFONT so that the face and the
  // weight can be compared.
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(List(), WM_GETFONT, 0, 0)), sizeof(font), &font);
  EXPECT_EQ(std::wstring(font.lfFaceName), L"Calibri");
  EXPECT_EQ(font.lfWeight, FW_BOLD);

  // The tooltip is a tool of a tooltip window owned by the main window.
  HWND tips = ToolTipsOf(Form());
  ASSERT_NE(tips, nullptr);
  wchar_t text[256] = {};
  TTTOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.hwnd = Form();
  // A tool is found by the pair of window and id: here the main window, with the list's handle as
  // the id.
  tool.uId = reinterpret_cast<UINT_PTR>(List());
  tool.lpszText = text;
  SendMessageW(tips, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&tool));
  EXPECT_EQ(ToUtf8(text),
            "Drag and drop files here. Drag files up and down to change order. Double-click item "
            "to remove it.");
}

TEST_F(Win32WindowTest, AMarkedRowsAccessibleDescriptionTellsItsMarkAndItsChangeIsAnnounced) {
  AppendRows({"A", "B", "C"});
  // Static because the hook callback is a captureless lambda turned into a plain function pointer,
  // which cannot capture. clear() starts it empty on each run.
  static std::vector<std::pair<HWND, LONG>> changed;
  changed.clear();
  // An out-of-context hook gets its events through the message queue, so RunMessages has to run
  // before the events are read.
  const HWINEVENTHOOK hook = SetWinEventHook(
      EVENT_OBJECT_DESCRIPTIONCHANGE, EVENT_OBJECT_DESCRIPTIONCHANGE, nullptr,
      [](HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD) {
        // Only events on the client object count. child is the row's accessibility child id, which
        // counts from 1 with 0 for the list itself, so the third row reports 3.
        if (object == OBJID_CLIENT) changed.emplace_back(window, child);
      },
      GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
  Window().List().MarkRow(Window().List().RowId(3), RowFate::kWaiting, "printer stopped");
  RunMessages();
  UnhookWinEvent(hook);
  EXPECT_EQ(changed, (std::vector<std::pair<HWND, LONG>>{{List(), 3}}));

  // AccessibleObjectFromWindow needs COM on this thread, and CoUninitialize at the end balances
  // the successful CoInitializeEx.
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  IAccessible* list = nullptr;
  ASSERT_EQ(AccessibleObjectFromWindow(List(), static_cast<DWORD>(OBJID_CLIENT),
                                       __uuidof(IAccessible), reinterpret_cast<void**>(&list)),
            S_OK);
  // Asks the list for one child's description. A null BSTR reads as empty, and SysFreeString
  // accepts null, so the text is freed either way.
  const auto description = [&](long child) {
    VARIANT row{};
    row.vt = VT_I4;
    row.lVal = child;
    BSTR text = nullptr;
    list->get_accDescription(row, &text);
    const std::string read = text != nullptr ? ToUtf8(text) : "";
    SysFreeString(text);
    return read;
  };
  EXPECT_EQ(description(3), FateText(RowFate::kWaiting, "printer stopped"));
  // Row 2 has no mark, so its description must be empty: only marked rows describe themselves.
  EXPECT_EQ(description(2), "");
  list->Release();
  CoUninitialize();
}

TEST_F(Win32WindowTest, RowsAreShownInOrderAndRemovedByDeleteAndDoubleClick) {
  // Positions count from 1. Rows 1 and 3 hold the same path, and the accented name checks that
  // non-ASCII text is shown.
  AppendRows({"C:\\a.pdf", "D:\\Docs\\b c.pdf", "C:\\a.pdf", "E:\\\u00e9t\u00e9.pdf", "F:\\e.pdf"});
  EXPECT_EQ(ShownRows(), (Strings{"C:\\a.pdf", "D:\\Docs\\b c.pdf", "C:\\a.pdf",
                                  "E:\\\u00e9t\u00e9.pdf", "F:\\e.pdf"}));

  // Delete, with any of Shift, Ctrl or Alt, removes the current row only, also with several
  // selected; the row that took its place becomes current.
  SelectRows({1, 2, 3});
  // The click makes row 2 current, and the second SelectRows leaves rows 1 and 3 selected beside
  // it. Delete must still take only the current row, "D:\Docs\b c.pdf".
  ClickList(RowCentre(2));
  SelectRows({1, 3});
  SendMessageW(List(), WM_KEYDOWN, VK_DELETE, 0);
  EXPECT_EQ(ShownRows(), (Strings{"C:\\a.pdf", "C:\\a.pdf", "E:\\\u00e9t\u00e9.pdf", "F:\\e.pdf"}));
  // Bit 29 of lParam is the context code that the system sets with WM_SYSKEYDOWN while Alt is
  // held. The current row is now the second "C:\a.pdf", which took the removed row's place.
  SendMessageW(List(), WM_SYSKEYDOWN, VK_DELETE, 1 << 29);  // Alt+Delete
  EXPECT_EQ(ShownRows(), (Strings{"C:\\a.pdf", "E:\\\u00e9t\u00e9.pdf", "F:\\e.pdf"}));

  // The second argument is the click count, so this double-click on row 3 removes "F:\e.pdf".
  ClickList(RowCentre(3), 2);
  EXPECT_EQ(ShownRows(), (Strings{"C:\\a.pdf", "E:\\\u00e9t\u00e9.pdf"}));
  // A double-click below the rows removes the current row (the last one, which took its place).
  ClickList({20, SizeOf(List()).cy - 10}, 2);
  EXPECT_EQ(ShownRows(), (Strings{"C:\\a.pdf"}));

  // Clear All Files empties the list for the empty-list case below.
  ChooseMenuItem(6);
  EXPECT_TRUE(ShownRows().empty());
  // On an empty list neither removes anything, and nothing is said.
  SendMessageW(List(), WM_KEYDOWN, VK_DELETE, 0);
  ClickList({20, 20}, 2);
  EXPECT_TRUE(ShownRows().empty());
  EXPECT_TRUE(shown.empty());
}

// Alt+Down carries the clicked row's path to the bottom of a list longer than the view, Alt+Up
// back to the top; at either end the keys change nothing. The path stays the current row,
// selected alone and in view.
TEST_F(Win32WindowTest, AltUpAndDownCarryTheCurrentRowAndKeepItInView) {
  // Forty rows are more than the view holds, so carrying a row to either end has to scroll.
  Strings rows;
  for (int i = 1; i <= 40; ++i) rows.push_back("C:\\" + std::to_string(i) + ".pdf");
  AppendRows(rows);
  ClickList(RowCentre(2));
  // Checks that at a 1-based position the carried path is shown, is the focused item and the only
  // selected one, and lies between the top index and the last row the page holds.
  const auto expectCarried = [&](int position) {
    const int row = position - 1;
    EXPECT_EQ(ShownRows()[static_cast<std::size_t>(row)], "C:\\2.pdf");
    EXPECT_EQ(ListView_GetNextItem(List(), -1, LVNI_FOCUSED), row);
    EXPECT_EQ(ListView_GetSelectedCount(List()), 1u);
    EXPECT_EQ(ListView_GetNextItem(List(), -1, LVNI_SELECTED), row);
    const int top = ListView_GetTopIndex(List());
    EXPECT_TRUE(row >= top && row < top + ListView_GetCountPerPage(List()))
        << "row " << position << " out of view";
  };
  // 39 presses from position 2. The first 38 carry the row to 40, and the 39th, counted as 41,
  // finds it already last and changes nothing, hence min(position, 40).
  for (int position = 3; position <= 41; ++position) {
    SendMessageW(List(), WM_SYSKEYDOWN, VK_DOWN, 1 << 29);
    expectCarried(std::min(position, 40));
  }
  // 40 presses upward. 39 of them bring the row to position 1, and the last, counted as 0, must
  // leave it there.
  for (int position = 39; position >= 0; --position) {
    SendMessageW(List(), WM_SYSKEYDOWN, VK_UP, 1 << 29);
    expectCarried(std::max(position, 1));
  }
  // Down to the bottom gives 1, 3, ..., 40, 2, and back up to the top gives 2, 1, 3, ..., 40: the
  // starting list with its first two rows swapped.
  Strings expected = rows;
  std::swap(expected[0], expected[1]);
  EXPECT_EQ(ShownRows(), expected);
}

// A window far larger than the screen is brought inside the monitor's work area, frame and all,
// and its controls are laid out for the size it got.
TEST_F(Win32WindowTest, CenterFormFitsAWindowLargerThanTheScreen) {
  // SWP_NOMOVE keeps the position, so only the size is out of range when CenterForm runs.
  SetWindowPos(Form(), nullptr, 0, 0, 6000, 5000, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
  CenterForm(Form());
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  // The monitor is the one holding the window after centring, or the primary one. rcWork leaves
  // out the taskbar.
  ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(Form(), MONITOR_DEFAULTTOPRIMARY), &monitor));
  RECT outer{};
  GetWindowRect(Form(), &outer);
  const RECT& work = monitor.rcWork;
  EXPECT_TRUE(outer.left >= work.left && outer.top >= work.top && outer.right <= work.right &&
              outer.bottom <= work.bottom)
      << "window (" << outer.left << ", " << outer.top << ")-(" << outer.right << ", "
      << outer.bottom << ") outside the work area (" << work.left << ", " << work.top << ")-("
      << work.right << ", " << work.bottom << ")";
  RECT client{};
  GetClientRect(Form(), &client);
  RECT list{};
  GetWindowRect(List(), &list);
  // The list's screen rectangle is mapped into the form's client coordinates as two POINTs, so its
  // right and bottom can be compared with the client size.
  MapWindowPoints(nullptr, Form(), reinterpret_cast<POINT*>(&list), 2);
  EXPECT_LE(list.right, client.right);
  EXPECT_LE(list.bottom, client.bottom);
}

TEST_F(Win32WindowTest, ClearSelectedFilesRemovesTheSelectedRowsOnly) {
  AppendRows({"1.pdf", "2.pdf", "3.pdf", "4.pdf", "5.pdf"});
  // With nothing selected, the command must leave all five rows.
  ChooseMenuItem(5);
  EXPECT_EQ(ShownRows().size(), 5u) << "nothing selected, nothing removed";
  // Rows 2 and 4 are selected, and item index 3 (row 4) is made focused, so the current row is one
  // of those removed.
  SelectRows({2, 4});
  ListView_SetItemState(List(), 3, LVIS_FOCUSED, LVIS_FOCUSED);
  ChooseMenuItem(5);
  EXPECT_EQ(ShownRows(), (Strings{"1.pdf", "3.pdf", "5.pdf"}));
  EXPECT_EQ(ListView_GetSelectedCount(List()), 0u);
  // The current row (4, removed) moved to the row that took its place.
  EXPECT_EQ(ListView_GetNextItem(List(), -1, LVNI_FOCUSED), 2);
}

TEST_F(Win32WindowTest, ClearSelectedFilesTakesRowsSelectedByClicksAndShiftClicks) {
  AppendRows({"1.pdf", "2.pdf", "3.pdf", "4.pdf", "5.pdf", "6.pdf"});
  // The click on row 2 sets the anchor. The shift-click on row 4 then selects rows 2 to 4, which
  // makes three rows.
  ClickList(RowCentre(2));
  const POINT fourth = RowCentre(4);
  // Button down and up are sent directly with MK_SHIFT in wParam, which is where a mouse message
  // carries the Shift state.
  SendMessageW(List(), WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(fourth.x, fourth.y));
  SendMessageW(List(), WM_LBUTTONUP, MK_SHIFT, MAKELPARAM(fourth.x, fourth.y));
  RunMessages();
  ASSERT_EQ(ListView_GetSelectedCount(List()), 3u);
  ChooseMenuItem(5);
  // Rows 2, 3 and 4 go, leaving 1, 5 and 6.
  EXPECT_EQ(ShownRows(), (Strings{"1.pdf", "5.pdf", "6.pdf"}));
  // The rows that came later, and a click after the clearing, are taken as the list shows them.
  AppendRows({"7.pdf"});
  // After the append, row 4 is "7.pdf". The click selects it and the clear removes it, so the list
  // is back to three rows.
  ClickList(RowCentre(4));
  ChooseMenuItem(5);
  EXPECT_EQ(ShownRows(), (Strings{"1.pdf", "5.pdf", "6.pdf"}));
}

TEST_F(Win32WindowTest, AddFilesShowsTheDesignsDialogAndComposesItsResult) {
  // Each answer is built with an explicit length so that its embedded NULs survive. A single pick
  // is the full path; a multiple pick is the folder followed by the names, each ending in NUL.
  std::vector<std::wstring> answers = {
      std::wstring(L"D:\\Docs\\a.pdf\0", 14),
      std::wstring(L"D:\\Docs\0a.pdf\0b.pdf\0", 21),
      std::wstring(L"D:\\\0x.pdf\0y.pdf\0", 16),
  };
  std::size_t next = 0;
  Window().OpenDialog().SetAnswerer([&](OPENFILENAMEW& dialog, DWORD&) {
    // The flags are compared as a whole, so any flag added or dropped fails the test.
    EXPECT_EQ(dialog.Flags, 0x280201u);
    EXPECT_EQ(ToUtf8(dialog.lpstrTitle), "Add File(s) - Hold Ctrl to select multiple files");
    // Description and pattern of each entry, each ending in NUL, and one NUL more at the end.
    constexpr wchar_t kFilter[] = L"PDF Files (*.pdf)\0*.pdf\0All Files (*.*)\0*.*\0";
    // std::size counts the literal's implicit terminator too, so the comparison covers the final
    // double NUL that ends the filter list.
    EXPECT_EQ(std::wstring(dialog.lpstrFilter, std::size(kFilter)),
              std::wstring(kFilter, std::size(kFilter)));
    EXPECT_EQ(dialog.nFilterIndex, 1u);
    // nMaxFile is the buffer's size in characters. When the picks need more room, the dialog fails
    // with FNERR_BUFFERTOOSMALL.
    EXPECT_EQ(dialog.nMaxFile, 30000u);
    EXPECT_EQ(dialog.lpstrFile[0], L'\0');
    EXPECT_EQ(dialog.lpstrInitialDir, nullptr);
    EXPECT_EQ(dialog.hwndOwner, Form());
    const std::wstring& answer = answers.at(next++);
    // Writes the answer into the window's buffer as the dialog would, then reports success.
    std::copy(answer.begin(), answer.end(), dialog.lpstrFile);
    return true;
  });
  // Three uses take the three answers in order. The third folder, "D:\", already ends in a
  // backslash, and the expected rows show it joined without a second one.
  for (int use = 0; use < 3; ++use) ClickToolbarButton(1000);
  EXPECT_EQ(ShownRows(), (Strings{"D:\\Docs\\a.pdf", "D:\\Docs\\a.pdf", "D:\\Docs\\b.pdf",
                                  "D:\\x.pdf", "D:\\y.pdf"}));

  // Names too many for the dialog's room: nothing is added, and the user is told.
  Window().OpenDialog().SetAnswerer([](OPENFILENAMEW&, DWORD& error) {
    // The dialog reports a full buffer by returning false with this error. Unlike the silent
    // cancel, this one must bring an exclamation message and add no rows.
    error = FNERR_BUFFERTOOSMALL;
    return false;
  });
  ClickToolbarButton(1000);
  EXPECT_EQ(ShownRows().size(), 5u);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].style, kStyleExclamation);
}

TEST_F(Win32WindowTest, AddFolderAsksWithTheDesignsPromptAndAddsThePdfFilesBelow) {
  // Only a.pdf and the upper-case b.PDF in a subfolder are expected. The name starting with "~"
  // and the text file are left out.
  test::MakeFile(temp.Str() + "\\R\\a.pdf");
  test::MakeFile(temp.Str() + "\\R\\~lock.pdf");
  test::MakeFile(temp.Str() + "\\R\\notes.txt");
  test::MakeFile(temp.Str() + "\\R\\2012\\b.PDF");
  Window().FolderPickerDialog().SetAnswerer([&](const BROWSEINFOW& dialog) {
    EXPECT_EQ(ToUtf8(dialog.lpszTitle), "Please select folder:");
    EXPECT_EQ(dialog.ulFlags, static_cast<UINT>(BIF_RETURNONLYFSDIRS));
    EXPECT_EQ(dialog.pidlRoot, nullptr);
    EXPECT_EQ(dialog.hwndOwner, Form());
    return ToWide(temp.Str() + "\\R");
  });
  ChooseMenuItem(3);
  EXPECT_EQ(ShownRows(), (Strings{temp.Str() + "\\R\\a.pdf", temp.Str() + "\\R\\2012\\b.PDF"}));
  // The busy pointer shown during the search must be gone once it ends.
  EXPECT_FALSE(Window().BusyPointerShown());
}

TEST_F(Win32WindowTest, ResizingAppliesTheLayoutRuleExceptWhileMinimised) {
  // Shown without activation, so the window reacts to the resizes below as a visible window.
  ShowWindow(Form(), SW_SHOWNOACTIVATE);
  // Each resize reads the sizes the one before it set (a too small height keeps the heights).
  ControlSizes sizes;
  // Client areas in pixels; the rule works in twips.
  for (const SIZE client : {SIZE{563, 549}, SIZE{800, 600}, SIZE{300, 140}}) {
    RECT outer{0, 0, client.cx, client.cy};
    // AdjustWindowRectEx turns the wanted client area into an outer size, and its TRUE allows for
    // the menu bar.
    AdjustWindowRectEx(&outer, GetWindowLongW(Form(), GWL_STYLE), TRUE, 0);
    SetWindowPos(Form(), nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT actual{};
    // The actual client area is read back in case the system gave another size. For example, 563 x
    // 549 pixels become 8445 x 8235 twips for the rule.
    GetClientRect(Form(), &actual);
    // The rule gets the sizes from the previous pass, just as the window works from what it set
    // last time.
    sizes = ApplyLayoutRule(sizes, actual.right * 15, actual.bottom * 15);
    // Integer division truncates, so the window must round twips down to pixels the same way for
    // the comparisons to hold. For example, 8445 twips is 563 pixels.
    const auto px = [](int twips) { return twips / 15; };
    SCOPED_TRACE(std::to_string(actual.right) + " x " + std::to_string(actual.bottom));
    EXPECT_EQ(SizeOf(Window().TabControl()).cx, px(sizes.tabWidth));
    EXPECT_EQ(SizeOf(Window().ProgressBar()).cx, px(sizes.barWidth));
    EXPECT_EQ(SizeOf(Window().Frame()).cx, px(sizes.frameWidth));
    EXPECT_EQ(ListView_GetColumnWidth(List(), 0), px(sizes.columnWidth));
    RECT bar{};
    GetWindowRect(Window().ProgressBar(), &bar);
    MapWindowPoints(nullptr, Form(), reinterpret_cast<POINT*>(&bar), 2);
    EXPECT_EQ(bar.top, px(sizes.barTop));
    // The progress bar's left edge stays at 8 pixels whatever the width.
    EXPECT_EQ(bar.left, 8);
    EXPECT_EQ(SizeOf(Window().TabControl()).cy, px(sizes.tabHeight));
    EXPECT_EQ(SizeOf(List()).cy, px(sizes.listHeight));
  }
  // Minimised, nothing moves.
  const SIZE before = SizeOf(Window().TabControl());
  // A minimised window reports a zero client area. Applying the rule to it would shrink every
  // control, so the sizes must stay as they were.
  SendMessageW(Form(), WM_SIZE, SIZE_MINIMIZED, MAKELPARAM(0, 0));
  EXPECT_EQ(SizeOf(Window().TabControl()).cx, before.cx);
  EXPECT_EQ(SizeOf(Window().TabControl()).cy, before.cy);
}

TEST_F(Win32WindowTest, TheChosenTabIsRememberedInTheRegistry) {
  EXPECT_EQ(TabCtrl_GetCurSel(Window().TabControl()), 0);
  // While the form is hidden, IsWindowVisible is false for every child, so this check then passes
  // trivially. The WS_VISIBLE style below shows whether the list itself is set to be visible.
  EXPECT_TRUE(IsWindowVisible(List()) || !IsWindowVisible(Form()));
  EXPECT_EQ(GetWindowLongPtrW(List(), GWL_STYLE) & WS_VISIBLE, WS_VISIBLE);
  // A click on the "Options" tab, as the mouse gives it.
  RECT tab{};
  TabCtrl_GetItemRect(Window().TabControl(), 1, &tab);
  // The centre of tab 1's rectangle, in the tab control's client coordinates, packed as a mouse
  // lParam.
  const LPARAM at = MAKELPARAM((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2);
  SendMessageW(Window().TabControl(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(Window().TabControl(), WM_LBUTTONUP, 0, at);
  // The selection change reaches the form through messages, which RunMessages delivers before the
  // checks.
  RunMessages();
  EXPECT_EQ(TabCtrl_GetCurSel(Window().TabControl()), 1);
  EXPECT_EQ(registry.Stored("TabControl1"), "1");
  EXPECT_EQ(GetWindowLongPtrW(List(), GWL_STYLE) & WS_VISIBLE, 0);
  EXPECT_EQ(GetWindowLongPtrW(Window().Frame(), GWL_STYLE) & WS_VISIBLE, WS_VISIBLE);

  // Restart builds the window again over the same fake registry, so the stored "1" must bring back
  // the Options tab with the printer combo showing.
  Restart();
  EXPECT_EQ(TabCtrl_GetCurSel(Window().TabControl()), 1);
  EXPECT_EQ(GetWindowLongPtrW(Window().Combo().Handle(), GWL_STYLE) & WS_VISIBLE, WS_VISIBLE);
  // A tab chosen through the menu is stored as well.
  ChooseMenuItem(10);
  EXPECT_EQ(registry.Stored("TabControl1"), "0");
}

TEST_F(Win32WindowTest, ThePrinterPickedIsRememberedAndPreselectedAtTheNextStart) {
  printers.printers = {"Alpha_Orvendal_PDF", "Desk_Laser", "Orvendal", "Zeta"};
  printers.ownDefault = "Desk_Laser";
  Win32PrinterCombo& combo = Window().Combo();
  // Of the four printers two are left out, and the default comes from ownDefault.
  EXPECT_EQ(combo.ItemCount(), 2);  // the maker's own entries are taken out
  EXPECT_EQ(combo.CurrentText(), "Desk_Laser");
  // The user picks the next entry with the keyboard.
  SendMessageW(combo.Handle(), WM_KEYDOWN, VK_DOWN, 0);
  RunMessages();
  EXPECT_EQ(combo.CurrentText(), "Zeta");
  // The stored index is "1", Zeta's place among the two entries shown, not among the four
  // printers.
  EXPECT_EQ(registry.Stored("Combo1"), "1");
  Restart();
  EXPECT_EQ(Window().Combo().CurrentText(), "Zeta");
}

// A drop as the shell hands it over: a DROPFILES block with the paths.
HDROP MakeDrop(const std::vector<std::string>& paths) {
  std::wstring names;
  for (const std::string& path : paths) {
    names += ToWide(path);
    names += L'\0';
  }
  // One NUL after each name and one more at the end, which is how the drop lists its names.
  names += L'\0';
  // GHND gives a movable, zero-filled block. Its size is the header plus every character, the
  // final NUL included.
  HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + names.size() * sizeof(wchar_t));
  auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
  // pFiles is the byte offset from the start of the block to the first name, and fWide says the
  // names are UTF-16.
  drop->pFiles = sizeof(DROPFILES);
  drop->fWide = TRUE;
  std::copy(names.begin(), names.end(),
            reinterpret_cast<wchar_t*>(reinterpret_cast<BYTE*>(drop) + sizeof(DROPFILES)));
  GlobalUnlock(memory);
  // An HDROP is the global handle itself, so the handle is returned as it stands.
  return static_cast<HDROP>(memory);
}

TEST_F(Win32WindowTest, DroppedFilesAndFoldersAreAppendedInTheirOrder) {
  const std::string root = temp.Str();
  test::MakeFile(root + "\\R\\x.pdf");
  test::MakeFile(root + "\\R\\~lock.pdf");
  test::MakeFile(root + "\\R\\S\\y.doc");
  test::MakeFile(root + "\\~draft.pdf");
  test::MakeFile(root + "\\b.txt");
  AppendRows({"C:\\first.pdf"});
  // WS_EX_ACCEPTFILES is what lets the list receive WM_DROPFILES.
  EXPECT_NE(GetWindowLongPtrW(List(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
  // Posted, as a drop arrives, and delivered by RunMessages. It holds a folder, a file starting
  // with "~", a file that does not exist, and a non-PDF file.
  PostMessageW(List(), WM_DROPFILES,
               reinterpret_cast<WPARAM>(MakeDrop(
                   {root + "\\R", root + "\\~draft.pdf", root + "\\gone.pdf", root + "\\b.txt"})),
               0);
  RunMessages();
  // The folder gives the files below it, y.doc included but not ~lock.pdf. The "~" file dropped on
  // its own is kept, the missing file is passed over without a message, and b.txt is kept.
  EXPECT_EQ(ShownRows(), (Strings{"C:\\first.pdf", root + "\\R\\x.pdf", root + "\\R\\S\\y.doc",
                                  root + "\\~draft.pdf", root + "\\b.txt"}));
  EXPECT_TRUE(shown.empty());
}

class Win32RowDragTest : public Win32WindowTest {
 protected:
  // Every drag test starts from rows A to D at positions 1 to 4.
  void SetUp() override { AppendRows({"A", "B", "C", "D"}); }
  // Sends a move to a row's centre. The left button is held by default, and 0 means a move with no
  // button down.
  void Move(int position, WPARAM buttons = MK_LBUTTON) {
    const POINT at = RowCentre(position);
    SendMessageW(List(), WM_MOUSEMOVE, buttons, MAKELPARAM(at.x, at.y));
    RunMessages();
  }
  void Press(int position) {
    const POINT at = RowCentre(position);
    SendMessageW(List(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    RunMessages();
  }
  void Release(int position) {
    const POINT at = RowCentre(position);
    SendMessageW(List(), WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    RunMessages();
  }
  bool Selected(int position) {
    // The list view's index counts from 0, one less than the position.
    return ListView_GetItemState(List(), position - 1, LVIS_SELECTED) != 0;
  }
  // The pointer goes onto a row; while a tip shows, it rests there; otherwise until one shows.
  LPARAM PointTo(HWND tips, int position) {
    POINT over = RowCentre(position);
    const LPARAM at = MAKELPARAM(over.x, over.y);
    // SetCursorPos moves the real pointer, so the tooltip finds the pointer where the messages say
    // it is.
    ClientToScreen(List(), &over);
    SetCursorPos(over.x, over.y);
    // An initial delay of 1 ms makes the tip appear almost at once.
    SendMessageW(tips, TTM_SETDELAYTIME, TTDT_INITIAL, 1);
    const DWORD start = GetTickCount();
    // The do-while sends at least one move, so even with a tip already showing the pointer lands
    // on the new row. Otherwise it keeps moving, waiting 50 ms each time, until the tip shows or
    // 10 seconds pass.
    do {
      SendMessageW(List(), WM_MOUSEMOVE, 0, at);
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
      RunMessages();
    } while (!IsWindowVisible(tips) && GetTickCount() - start < 10000);
    return at;
  }
};

TEST_F(Win32RowDragTest, TheClickedRowsPathTravelsWithThePointerWhileTheButtonIsHeld) {
  // 330 lies between the lines probed by the scroll cases below, so these drags never scroll.
  Window().List().SetScreenPointerSource([] { return 330; });
  Press(1);
  // A swaps with B, then with C, giving B C A D, with A selected at position 3.
  Move(2);
  Move(3);
  EXPECT_EQ(ShownRows(), (Strings{"B", "C", "A", "D"}));
  EXPECT_TRUE(Selected(3));
  EXPECT_FALSE(Selected(1));
  Move(2);
  Move(1);
  EXPECT_EQ(ShownRows(), (Strings{"A", "B", "C", "D"}));
  Move(4);  // a jump over rows passes each of them in turn
  EXPECT_EQ(ShownRows(), (Strings{"B", "C", "D", "A"}));
  // The release ends the drag, and A stays selected at position 4.
  Release(4);
  EXPECT_FALSE(Window().List().Drag().DragActive());
  EXPECT_TRUE(Selected(4));
  // With no button held a move never swaps.
  Move(1, 0);
  Move(2, 0);
  EXPECT_EQ(ShownRows(), (Strings{"B", "C", "D", "A"}));
}

TEST_F(Win32RowDragTest, AButtonUpThatNeverArrivedEndsTheDragAtTheNextPlainMove) {
  Window().List().SetScreenPointerSource([] { return 330; });
  Press(1);
  Move(2);
  EXPECT_EQ(ShownRows(), (Strings{"B", "A", "C", "D"}));
  // A move with no button held means the button was let go elsewhere. The drag is over, so the
  // later move with the button held swaps nothing.
  Move(3, 0);  // the button went up elsewhere
  Move(4, MK_LBUTTON);
  EXPECT_EQ(ShownRows(), (Strings{"B", "A", "C", "D"}));
}

TEST_F(Win32RowDragTest, ARowGoneSinceItsClickIsNotDraggedAnyMore) {
  Window().List().SetScreenPointerSource([] { return 330; });
  Press(2);
  Release(2);
  // After the press and release on B, B is the current row, and Delete removes it.
  SendMessageW(List(), WM_KEYDOWN, VK_DELETE, 0);  // removes B, the row clicked
  // A press below the rows would drag the last clicked path, but B is gone, so the moves leave A C
  // D as they are.
  SendMessageW(List(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, SizeOf(List()).cy - 5));
  Move(1);
  Move(3);
  EXPECT_EQ(ShownRows(), (Strings{"A", "C", "D"}));
}

TEST_F(Win32RowDragTest, APressBelowTheRowsHoldsThePointerAndDragsTheLastClickedPath) {
  Window().List().SetScreenPointerSource([] { return 330; });
  Press(2);
  Release(2);
  const LPARAM below = MAKELPARAM(20, SizeOf(List()).cy - 5);
  SendMessageW(List(), WM_LBUTTONDOWN, MK_LBUTTON, below);
  // The list has the pointer until the button is up, not a selection frame of its own.
  EXPECT_EQ(GetCapture(), List());
  Move(3);
  // B, the last path clicked, goes to position 3 although the press was below the rows.
  EXPECT_EQ(ShownRows(), (Strings{"A", "C", "B", "D"}));
  SendMessageW(List(), WM_LBUTTONUP, 0, below);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Win32RowDragTest, ThePointersPointWithWhatTheyDraw) {
  const std::string pictures = QUILLMERE_PICTURES;
  // drag.ico is copied into the temporary folder before the press whose pointer is read.
  ASSERT_TRUE(CopyFileW(ToWide(pictures + "\\drag.ico").c_str(),
                        ToWide(temp.Str() + "\\drag.ico").c_str(), FALSE));
  Press(1);
  // GetCursor reads the pointer set by the press, which is the drag pointer.
  const PointerPicture drag = ReadPointerPicture(GetCursor());
  Release(1);
  ASSERT_GT(drag.width, 0);
  // The drag pointer points with the tip of its arrow, at the top left of the picture: drawn,
  // with nothing drawn beyond it.
  const POINT tip = drag.hotSpot;
  EXPECT_TRUE(drag.Drawn(tip.x, tip.y));
  // Drawn at the hot spot but not one pixel up and to the left of it, so the tip is the drawn
  // corner.
  EXPECT_FALSE(drag.Drawn(tip.x - 1, tip.y - 1));
  // The tip has to lie in the picture's top-left quarter.
  EXPECT_LT(tip.x, drag.width / 4);
  EXPECT_LT(tip.y, drag.height / 4);

  // The window's own pointer, loaded as the program loads it, points with its finger.
  const UniqueIcon hand(static_cast<HICON>(LoadImageW(
      nullptr, ToWide(pictures + "\\HAND-M.CUR").c_str(), IMAGE_CURSOR, 0, 0, LR_LOADFROMFILE)));
  const PointerPicture finger = ReadPointerPicture(hand.get());
  EXPECT_TRUE(finger.Drawn(finger.hotSpot.x, finger.hotSpot.y));
}

TEST_F(Win32RowDragTest, TheListsTooltipHidesNoRowAndNoneShowsWhileAButtonIsHeld) {
  ShowWindow(Form(), SW_SHOWNOACTIVATE);
  RunMessages();
  HWND tips = ToolTipsOf(Form());
  ASSERT_NE(tips, nullptr);
  // PointTo waits until the tip shows over row 2.
  const LPARAM at = PointTo(tips, 2);
  ASSERT_TRUE(IsWindowVisible(tips));
  RECT tip{};
  GetWindowRect(tips, &tip);
  RECT list{};
  GetWindowRect(List(), &list);
  RECT overlap{};
  // IntersectRect returns FALSE when the rectangles do not overlap, so the tip must sit wholly
  // outside the list.
  EXPECT_FALSE(IntersectRect(&overlap, &tip, &list));

  // A press hides it, and while the button is held it does not come back.
  Press(2);
  EXPECT_FALSE(IsWindowVisible(tips));
  // Five moves with the button held, 50 ms apart, give the tip time to come back if it would.
  for (int move = 0; move < 5; ++move) {
    SendMessageW(List(), WM_MOUSEMOVE, MK_LBUTTON, at);
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    RunMessages();
  }
  EXPECT_FALSE(IsWindowVisible(tips));
  Release(2);
}

TEST_F(Win32RowDragTest, OverAMarkedRowTheTooltipTellsItsMarkAndElsewhereTheList) {
  ShowWindow(Form(), SW_SHOWNOACTIVATE);
  Window().List().MarkRow(Window().List().RowId(2), RowFate::kNotPrinted, "no paper");
  HWND tips = ToolTipsOf(Form());
  const auto shown = [&] {
    wchar_t text[256] = {};
    // The tooltip window's text is the text it shows.
    GetWindowTextW(tips, text, 256);
    return ToUtf8(text);
  };
  PointTo(tips, 2);
  ASSERT_TRUE(IsWindowVisible(tips));
  EXPECT_EQ(shown(), FateText(RowFate::kNotPrinted, "no paper"));
  // Onto the next row, with the tip still shown: its text is renewed.
  PointTo(tips, 3);
  EXPECT_TRUE(IsWindowVisible(tips));
  // The first 25 characters match the opening of the list's own tooltip text.
  EXPECT_EQ(shown().substr(0, 25), "Drag and drop files here.");
}

struct ScrollCase {
  const char* name;
  // The value the pointer source reports as the screen y during the drag.
  int screenY;
  int expectedTopChange;  // by the swap onto the first (-1) or last (+1) visible row
  bool downwards;
};

class Win32RowDragScrollTest : public Win32WindowTest,
                               public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(Win32RowDragScrollTest, ScrollsOneRowOnlyPastTheFixedScreenLines) {
  const ScrollCase& scroll = GetParam();
  std::vector<std::string> rows;
  for (int i = 1; i <= 60; ++i) rows.push_back("row " + std::to_string(i) + ".pdf");
  AppendRows(rows);
  // Bringing row 59 into view, then row 20, leaves rows both above and below the view. The
  // assertion makes sure there is room to scroll up.
  ListView_EnsureVisible(List(), 59, FALSE);
  ListView_EnsureVisible(List(), 20, FALSE);
  RunMessages();
  const int top = ListView_GetTopIndex(List());
  const int perPage = ListView_GetCountPerPage(List());
  ASSERT_GT(top, 2);
  Window().List().SetScreenPointerSource([&] { return scroll.screenY; });
  // From the row next to the edge onto the edge row itself.
  const int edge = scroll.downwards ? top + perPage : top + 1;
  const int from = scroll.downwards ? edge - 1 : edge + 1;
  const POINT press = RowCentre(from);
  SendMessageW(List(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
  const POINT onto = RowCentre(edge);
  SendMessageW(List(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(onto.x, onto.y));
  RunMessages();
  // 304, above the upper line, scrolls up one row. 305 on the upper line and 364 between the lines
  // scroll nothing. 365 on the lower line scrolls down one row.
  EXPECT_EQ(ListView_GetTopIndex(List()) - top, scroll.expectedTopChange);
  SendMessageW(List(), WM_LBUTTONUP, 0, MAKELPARAM(onto.x, onto.y));
}

INSTANTIATE_TEST_SUITE_P(Cases, Win32RowDragScrollTest,
                         ::testing::Values(ScrollCase{"AboveUpperLine", 304, -1, false},
                                           ScrollCase{"OnUpperLine", 305, 0, false},
                                           ScrollCase{"BetweenTheLines", 364, 0, true},
                                           ScrollCase{"OnLowerLine", 365, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Win32WindowTest, ClosingSavesThePlacementInTwipsAndEndsTheProgram) {
  ShowWindow(Form(), SW_SHOWNOACTIVATE);
  SetWindowPos(Form(), nullptr, 40, 30, 600, 500, SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageW(Form(), WM_CLOSE, 0, 0);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(IsWindowVisible(Form()));
  // At 15 twips per pixel: left 40 is 600, top 30 is 450, width 600 is 9000 and height 500 is
  // 7500.
  EXPECT_EQ(registry.Stored("Left"), "600");
  EXPECT_EQ(registry.Stored("Top"), "450");
  EXPECT_EQ(registry.Stored("Width"), "9000");
  EXPECT_EQ(registry.Stored("Height"), "7500");
  // Exit afterwards changes nothing: the placement is written once.
  SetWindowPos(Form(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ChooseMenuItem(8);
  EXPECT_EQ(registry.Stored("Left"), "600");
}

TEST_F(Win32WindowTest, ClosingWhileMaximisedWritesNoPlacement) {
  ShowWindow(Form(), SW_SHOWMAXIMIZED);
  SendMessageW(Form(), WM_CLOSE, 0, 0);
  EXPECT_EQ(ended, 1);
  // "<absent>" is what the fake registry reports for a value never written.
  EXPECT_EQ(registry.Stored("Left"), "<absent>");
}

class Win32RunClosingTest : public Win32WindowTest {
 protected:
  void SetUp() override {
    // An empty executable under a temporary program-files folder, which folders now reports, gives
    // the run a reader to launch.
    test::MakeFile(temp.Str() + "\\programfiles\\Adobe\\Reader\\AcroRd32.exe");
    folders.programFiles = temp.Str() + "\\programfiles";
    printers.printers = {"A", "B"};
    printers.ownDefault = "A";
    // Index 1 picks B for printing, while A stays the system default.
    Window().Combo().SelectIndex(1);
    AppendRows({"C:\\one.pdf", "C:\\two.pdf", "C:\\three.pdf"});
  }
};

TEST_F(Win32RunClosingTest, StartPrintingPrintsEveryRowOnTheChosenPrinterOnce) {
  std::vector<std::string> defaults;
  bool busyDuringRun = false;
  // Runs inside the run, while the default is switched, and records which printer is the default
  // then.
  launcher.duringRun = [&] {
    defaults.push_back(printers.State().name);
    busyDuringRun = Window().BusyPointerShown();
    ClickToolbarButton(1002);  // a second click while the run is in progress does nothing
  };
  ClickToolbarButton(1002);
  EXPECT_EQ(launcher.commandLines.size(), 3u);
  // B is the default during the run, and A is back afterwards.
  EXPECT_EQ(defaults, Strings{"B"});
  EXPECT_EQ(printers.State().name, "A");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Done.");
  // The progress bar returns to 0 after the run.
  EXPECT_EQ(SendMessageW(Window().ProgressBar(), PBM_GETPOS, 0, 0), 0);
  EXPECT_TRUE(busyDuringRun);
  EXPECT_FALSE(Window().BusyPointerShown());
}

TEST_F(Win32RunClosingTest, CtrlPTypedOnTheKeyboardStartsTheRun) {
  ShowWindow(Form(), SW_SHOW);
  // SendInput feeds the foreground window's thread, so the form is brought forward and the list
  // focused before typing.
  SetForegroundWindow(Form());
  SetFocus(List());
  RunMessages();
  // Typed as a person types it: Ctrl down, P down and up, Ctrl up, through the system's input.
  const WORD keys[] = {VK_CONTROL, 'P', 'P', VK_CONTROL};
  INPUT typed[4] = {};
  for (int key = 0; key < 4; ++key) {
    typed[key].type = INPUT_KEYBOARD;
    typed[key].ki.wVk = keys[key];
    // The first two entries are presses and the last two releases: Ctrl down, P down, P up, Ctrl
    // up.
    typed[key].ki.dwFlags = key < 2 ? 0 : KEYEVENTF_KEYUP;
  }
  ASSERT_EQ(SendInput(4, typed, sizeof(INPUT)), 4u);
  const DWORD start = GetTickCount();
  // Waits up to 10 seconds for the message that ends the run, handling input as it arrives.
  while (shown.empty() && GetTickCount() - start < 10000) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    RunPendingMessages(Form());
  }
  EXPECT_EQ(launcher.commandLines.size(), 3u);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Done.");
}

TEST_F(Win32RunClosingTest, ClosingDuringARunEndsTheProgramOnceTheDefaultIsBack) {
  launcher.duringRun = [&] {
    SendMessageW(Form(), WM_CLOSE, 0, 0);
    EXPECT_EQ(ended, 0) << "the run still has the default switched";
  };
  ClickToolbarButton(1002);
  EXPECT_EQ(ended, 1);
  // Only the first file was launched.
  EXPECT_EQ(launcher.commandLines.size(), 1u) << "no further file after the close";
  EXPECT_EQ(printers.State().name, "A");
  EXPECT_TRUE(shown.empty()) << "no \"Done.\" for a window that is gone";
}

TEST_F(Win32RunClosingTest, TheSessionEndingWaitsForTheRunAndFindsTheDefaultBack) {
  LRESULT query = TRUE;
  std::string defaultWhenEnded;
  launcher.duringRun = [&] {
    // The answer is kept and checked after the run.
    query = SendMessageW(Form(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
    EXPECT_EQ(ended, 0) << "the logout may yet be cancelled";
    // Windows may end the process as soon as WM_ENDSESSION returns: the default is back by then.
    SendMessageW(Form(), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    defaultWhenEnded = printers.State().name;
  };
  ClickToolbarButton(1002);
  // FALSE asks Windows to hold off ending the session.
  EXPECT_EQ(query, FALSE) << "Windows is asked to wait while the run has the default switched";
  EXPECT_EQ(defaultWhenEnded, "A");
  // Nothing is left in the registry to restore later, since the default is already back.
  EXPECT_EQ(registry.Stored("RestorePrinter"), "<absent>");
  EXPECT_EQ(launcher.commandLines.size(), 1u);
  EXPECT_EQ(ended, 1);
}

TEST_F(Win32RunClosingTest, DuringARunTheButtonReadsStopPrintingAndEscStopsAfterTheFile) {
  const auto caption = [&] {
    wchar_t text[64] = {};
    SendMessageW(Window().ToolBar(), TB_GETBUTTONTEXTW, 1002, reinterpret_cast<LPARAM>(text));
    return ToUtf8(text);
  };
  Strings captions;
  // Answers yes to the question about stopping.
  answer = kAnswerYes;
  launcher.duringRun = [&] {
    captions.push_back(caption());
    // An Esc keydown aimed at the list is routed through the window's own dispatch, as if it came
    // off the queue during the run.
    MSG escape{List(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
    DispatchWindowMessage(escape, Form());
  };
  ClickToolbarButton(1002);
  captions.push_back(caption());
  EXPECT_EQ(captions, (Strings{"Stop Printing", "Start Printing"}));
  EXPECT_EQ(launcher.commandLines.size(), 1u) << "no further file after the stop";
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, "Stop printing after \"C:\\one.pdf\"?");
  EXPECT_EQ(shown[1].text, "Stopped after 1 of 3 files.");
  EXPECT_EQ(printers.State().name, "A");
}

// A logout that another program cancels: the run stopped at the next file with the default put
// back, and the window stays with its list.
TEST_F(Win32RunClosingTest, ACancelledLogoutLeavesTheWindowOpenWithTheDefaultBack) {
  launcher.duringRun = [&] {
    // Acts only while exactly one command line has been recorded.
    if (launcher.commandLines.size() != 1) return;
    EXPECT_EQ(SendMessageW(Form(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), FALSE);
    // WM_ENDSESSION with FALSE tells the window that the logout was cancelled.
    SendMessageW(Form(), WM_ENDSESSION, FALSE, ENDSESSION_LOGOFF);
  };
  ClickToolbarButton(1002);
  EXPECT_EQ(launcher.commandLines.size(), 1u) << "no further file after the session's question";
  EXPECT_EQ(printers.State().name, "A");
  EXPECT_EQ(registry.Stored("RestorePrinter"), "<absent>");
  EXPECT_EQ(ended, 0);
  ASSERT_EQ(shown.size(), 1u);
  // Only a fragment of the message is checked.
  EXPECT_NE(shown[0].text.find("files were printed. Printing stopped"), std::string::npos);
}

TEST_F(Win32WindowTest, TheSessionEndingWithNothingInProgressIsAllowedAndEndsTheProgram) {
  // With no run in progress the ending is allowed at once, but the program ends only when
  // WM_ENDSESSION arrives with TRUE.
  EXPECT_EQ(SendMessageW(Form(), WM_QUERYENDSESSION, 0, 0), TRUE);
  EXPECT_EQ(ended, 0);
  SendMessageW(Form(), WM_ENDSESSION, TRUE, 0);
  EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace quillmere
