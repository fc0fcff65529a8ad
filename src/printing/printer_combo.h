// The printer list Combo1 as a Qt combo box.
#pragma once

#include <QComboBox>

#include "printing/printer_choice.h"

namespace quillmere {

// A non-editable combo box named "Combo1" in Calibri 11.25 pt bold. Each pick by the user (not a
// selection made by the program) is remembered through OnPrinterPicked.
class PrinterComboBox final : public QComboBox, public PrinterCombo {
  Q_OBJECT

 public:
  explicit PrinterComboBox(Settings& settings, QWidget* parent = nullptr);

  void AddItem(const std::string& text) override;
  int ItemCount() const override;
  std::string ItemText(int index) const override;
  void SelectIndex(int index) override;
  void SetText(const std::string& text) override;
  void RemoveItem(int index) override;

 private:
  Settings& settings_;
};

}  // namespace quillmere
