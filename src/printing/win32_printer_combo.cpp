/*
 * Wraps a Windows drop-down list control as the program's PrinterCombo. Each method sends one or
 * more combo-box messages to the child window, converting between the program's UTF-8 text and the
 * control's wide text. The parent forwards the control's notifications to HandleCommand, which
 * passes each user pick to OnPrinterPicked.
 */
#include "printing/win32_printer_combo.h"

#include "core/ports.h"
#include "platform/win32/wide_text.h"

namespace quillmere {

Win32PrinterCombo::Win32PrinterCombo(Settings& settings, HWND parent, int x, int y, int width,
                                     int dropHeight)
    : settings_(settings) {
  // Passing kControlId as the menu handle makes it the control id, so the parent's WM_COMMAND can
  // tell this box apart.
  combo_ = CreateWindowExW(
      0, L"COMBOBOX", L"",
      WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_CLIPSIBLINGS | CBS_DROPDOWNLIST |
          CBS_HASSTRINGS,
      x, y, width, dropHeight, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kControlId)),
      reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)), nullptr);
}

void Win32PrinterCombo::AddItem(const std::string& text) {
  // The wide temporary lives until the end of the full expression, so its pointer stays valid
  // during the send.
  SendMessageW(combo_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ToWide(text).c_str()));
}

int Win32PrinterCombo::ItemCount() const {
  return static_cast<int>(SendMessageW(combo_, CB_GETCOUNT, 0, 0));
}

std::string Win32PrinterCombo::ItemText(int index) const {
  const LRESULT length = SendMessageW(combo_, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length == CB_ERR) return "";
  // The buffer has one extra slot for the terminating null that CB_GETLBTEXT writes. For example,
  // length 5 gives a buffer of 6, and resizing to the 5 characters copied drops the null.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const LRESULT got = SendMessageW(combo_, CB_GETLBTEXT, static_cast<WPARAM>(index),
                                   reinterpret_cast<LPARAM>(text.data()));
  text.resize(got == CB_ERR ? 0 : static_cast<std::size_t>(got));
  return ToUtf8(text);
}

void Win32PrinterCombo::SelectIndex(int index) {
  // An index of -1 is accepted and clears the selection; anything past the last entry throws.
  if (index < -1 || index >= ItemCount()) throw StepError(380, "Invalid property value");
  SendMessageW(combo_, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void Win32PrinterCombo::SetText(const std::string& text) {
  // The box's own search ignores letter case: the entry with exactly this text is taken.
  for (int index = 0; index < ItemCount(); ++index) {
    // The comparison is byte for byte, so "hp" never selects "HP". When nothing matches, the
    // selection stays as it was.
    if (ItemText(index) == text) {
      SendMessageW(combo_, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
      return;
    }
  }
}

void Win32PrinterCombo::RemoveItem(int index) {
  // This is checked before deleting, because deleting shifts every later entry down one index.
  const bool wasSelected = CurrentIndex() == index;
  SendMessageW(combo_, CB_DELETESTRING, static_cast<WPARAM>(index), 0);
  // The box never moves the choice to a neighbour on its own.
  if (wasSelected) SendMessageW(combo_, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

int Win32PrinterCombo::CurrentIndex() const {
  return static_cast<int>(SendMessageW(combo_, CB_GETCURSEL, 0, 0));
}

std::string Win32PrinterCombo::CurrentText() const {
  const int index = CurrentIndex();
  return index < 0 ? std::string() : ItemText(index);
}

void Win32PrinterCombo::HandleCommand(WORD notification) {
  if (notification == CBN_SELCHANGE) OnPrinterPicked(settings_, CurrentIndex());
}

}  // namespace quillmere
