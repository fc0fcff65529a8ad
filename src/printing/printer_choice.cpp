#include "printing/printer_choice.h"

#include <cstdint>
#include <limits>
#include <vector>

#include "core/ports.h"

namespace quillmere {

void FillPrinterList(PrinterCombo& combo, PrinterService& printers, Settings& settings) {
  // Without a print server or without any printer, the box stays empty and the program still
  // starts; the print run reports the missing printer when the user starts one.
  std::string defaultName;
  try {
    defaultName = printers.ReadDefaultPrinterState().name;
  } catch (const StepError&) {
  }
  std::vector<std::string> names;
  try {
    names = printers.ListPrinters();
  } catch (const StepError&) {
  }
  for (const std::string& name : names) combo.AddItem(name);
  // The user picked from the list without the maker's own entries, and the position was saved in
  // that list: it is applied to the same list.
  RemoveOrvendalEntries(combo);

  const std::string saved = ReadSetting(settings, kPrinterPositionSetting);
  if (!saved.empty()) {
    // Every error here is ignored: a damaged or outdated position selects nothing.
    const auto position = ParsePrinterPosition(saved);
    if (position && *position >= -1 && *position < combo.ItemCount()) {
      try {
        combo.SelectIndex(*position);
      } catch (const StepError&) {
      }
    }
  } else if (!defaultName.empty()) {
    combo.SetText(defaultName);
  }
}

void RemoveOrvendalEntries(PrinterCombo& combo) {
  // From the end, so removing one entry never moves an unchecked one past the walk.
  for (int index = combo.ItemCount() - 1; index >= 0; --index) {
    if (combo.ItemText(index).find("Orvendal") != std::string::npos) combo.RemoveItem(index);
  }
}

void OnPrinterPicked(Settings& settings, int index) {
  if (index < std::numeric_limits<std::int16_t>::min() ||
      index > std::numeric_limits<std::int16_t>::max()) {
    return;
  }
  WriteSetting(settings, kPrinterPositionSetting, std::to_string(index));
}

}  // namespace quillmere
