// Recording fakes for the printer list and the printer service.
#pragma once

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "core/platform.h"
#include "core/ports.h"
#include "printing/printer_choice.h"

namespace quillmere {

// Printers as a print server and a user's settings hold them: a server default, and the user's
// own choice that outranks it once made (as lpoptions -d does). A set failure is thrown instead of
// answering; an unknown or empty name cannot become the default.
class FakePrinterService final : public PrinterService {
 public:
  std::vector<std::string> ListPrinters() override {
    calls.push_back("ListPrinters");
    if (listFailure) throw *listFailure;
    return printers;
  }
  DefaultPrinterState ReadDefaultPrinterState() override {
    calls.push_back("ReadDefaultPrinterState");
    if (defaultFailure) throw *defaultFailure;
    return State();
  }
  void SetDefaultPrinter(const std::string& name) override {
    calls.push_back("SetDefaultPrinter " + name);
    if (setFailure) throw *setFailure;
    if (std::none_of(printers.begin(), printers.end(),
                     [&](const std::string& printer) { return SamePrinter(printer, name); })) {
      throw StepError(1030, "There is no printer named \"" + name + "\".");
    }
    ownDefault = name;
  }
  void RestoreDefaultPrinterState(const DefaultPrinterState& state) override {
    calls.push_back("RestoreDefaultPrinterState " + state.name);
    if (restoreFailure) throw *restoreFailure;
    if (state.ownChoice) {
      SetDefaultPrinter(state.name);
    } else {
      ownDefault.reset();
    }
  }

  bool SamePrinter(const std::string& a, const std::string& b) const override {
    if (!namesIgnoreCase) return a == b;
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return std::tolower(static_cast<unsigned char>(x)) ==
             std::tolower(static_cast<unsigned char>(y));
    });
  }

  // The default in force and where it comes from.
  DefaultPrinterState State() const {
    if (ownDefault) return {*ownDefault, true};
    return {serverDefault, false};
  }

  std::vector<std::string> printers;
  std::string serverDefault;
  std::optional<std::string> ownDefault;
  std::optional<StepError> listFailure;
  std::optional<StepError> defaultFailure;
  std::optional<StepError> setFailure;
  std::optional<StepError> restoreFailure;
  std::vector<std::string> calls;
  bool namesIgnoreCase = false;  // as the Windows spooler takes them
};

// The combo box's contract on a plain list.
class FakePrinterCombo final : public PrinterCombo {
 public:
  void AddItem(const std::string& text) override { items.push_back(text); }
  int ItemCount() const override { return static_cast<int>(items.size()); }
  std::string ItemText(int index) const override { return items.at(static_cast<size_t>(index)); }
  void SelectIndex(int index) override {
    if (index < -1 || index >= ItemCount()) throw StepError(380, "Invalid property value");
    selected = index;
  }
  void SetText(const std::string& text) override {
    for (int i = 0; i < ItemCount(); ++i) {
      if (items[static_cast<size_t>(i)] == text) selected = i;
    }
  }
  void RemoveItem(int index) override {
    items.erase(items.begin() + index);
    if (selected == index) {
      selected = -1;
    } else if (selected > index) {
      --selected;
    }
  }
  std::string SelectedText() const {
    return selected < 0 ? "" : items[static_cast<size_t>(selected)];
  }

  std::vector<std::string> items;
  int selected = -1;
};

}  // namespace quillmere
