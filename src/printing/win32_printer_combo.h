// The printer list Combo1 as a Windows drop-down list.
#pragma once

#include <windows.h>

#include <string>

#include "core/settings.h"
#include "printing/printer_choice.h"

namespace quillmere {

// A drop-down list (CBS_DROPDOWNLIST: no typing) in the printers' own order. Each pick by the user
// (CBN_SELCHANGE, which a selection made by the program never sends) is remembered through
// OnPrinterPicked.
class Win32PrinterCombo final : public PrinterCombo {
 public:
  static constexpr int kControlId = 13;

  // Creates the box as a child of `parent`: (x, y) and the width in pixels; `dropHeight` is the
  // height of the opened list.
  Win32PrinterCombo(Settings& settings, HWND parent, int x, int y, int width, int dropHeight);

  HWND Handle() const { return combo_; }

  // PrinterCombo: the entries,
  int ItemCount() const override;
  std::string ItemText(int index) const override;
  void AddItem(const std::string& text) override;
  void RemoveItem(int index) override;
  // and the one selected.
  void SelectIndex(int index) override;
  void SetText(const std::string& text) override;

  // The text the box shows: the selected entry, "" when none is.
  std::string CurrentText() const;
  int CurrentIndex() const;

  // The parent's WM_COMMAND from the box: a pick by the user is remembered.
  void HandleCommand(WORD notification);

 private:
  Settings& settings_;
  HWND combo_;
};

}  // namespace quillmere
