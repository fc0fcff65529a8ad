// The printer list Combo1: filling it at start-up with the remembered choice, taking out the
// maker's own entries, and remembering the user's pick.
#pragma once

#include <string>

#include "core/platform.h"
#include "core/settings.h"

namespace quillmere {

// The list of printer names the user picks from, positions counting from 0. The Qt combo box
// implements it; tests use a recording fake.
class PrinterCombo {
 public:
  virtual ~PrinterCombo() = default;
  // Appends an entry; the selection stays as it is (a new list has no entry selected).
  virtual void AddItem(const std::string& text) = 0;
  virtual int ItemCount() const = 0;
  virtual std::string ItemText(int index) const = 0;
  // Selects the entry at `index`; -1 leaves no entry selected. Other positions outside the list
  // throw StepError.
  virtual void SelectIndex(int index) = 0;
  // Shows `text`: the entry with that text becomes the selected one; without such an entry the
  // selection stays as it is.
  virtual void SetText(const std::string& text) = 0;
  // Removes the entry at `index`. When it was the selected one, no entry is selected afterwards
  // (the box never moves the choice to a neighbour on its own).
  virtual void RemoveItem(int index) = 0;
};

// Start-up: lists every printer in the system's order, takes out the maker's own entries
// (RemoveOrvendalEntries), then selects the entry at the saved position (Combo1), or, with no
// saved position, the current default printer. The position is applied to the list the user
// picked from, the one without the maker's entries, so the same printer comes back after a
// restart. A saved position that is not a 16-bit number or lies outside the list leaves no entry
// selected, silently. When the printers or the default cannot be read the box stays empty or
// unselected and start-up goes on; no message is shown here.
void FillPrinterList(PrinterCombo& combo, PrinterService& printers, Settings& settings);

// Takes out every entry whose name contains "Orvendal" (case-sensitive).
void RemoveOrvendalEntries(PrinterCombo& combo);

// The user picked the entry at `index`: remembers its position as 16-bit decimal text. A position
// beyond the 16-bit range is not remembered.
void OnPrinterPicked(Settings& settings, int index);

}  // namespace quillmere
