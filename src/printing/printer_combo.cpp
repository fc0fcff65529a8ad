#include "printing/printer_combo.h"

#include <QFont>

#include "core/ports.h"

namespace quillmere {

PrinterComboBox::PrinterComboBox(Settings& settings, QWidget* parent)
    : QComboBox(parent), settings_(settings) {
  setObjectName("Combo1");
  setEditable(false);
  QFont font("Calibri");
  font.setPointSizeF(11.25);
  font.setBold(true);
  setFont(font);
  // activated is emitted for the user's picks only, never for the program's own selections.
  connect(this, &QComboBox::activated, this,
          [this](int index) { OnPrinterPicked(settings_, index); });
}

void PrinterComboBox::AddItem(const std::string& text) {
  // A QComboBox selects its first entry by itself; this list selects only when told to.
  const int selected = currentIndex();
  addItem(QString::fromStdString(text));
  if (currentIndex() != selected) setCurrentIndex(selected);
}

int PrinterComboBox::ItemCount() const { return count(); }

std::string PrinterComboBox::ItemText(int index) const { return itemText(index).toStdString(); }

void PrinterComboBox::SelectIndex(int index) {
  if (index < -1 || index >= count()) {
    throw StepError(380, "Invalid property value");
  }
  setCurrentIndex(index);
}

void PrinterComboBox::SetText(const std::string& text) {
  const int index = findText(QString::fromStdString(text), Qt::MatchFixedString);
  if (index >= 0) setCurrentIndex(index);
}

void PrinterComboBox::RemoveItem(int index) {
  const bool wasSelected = index == currentIndex();
  removeItem(index);
  if (wasSelected) setCurrentIndex(-1);
}

}  // namespace quillmere
