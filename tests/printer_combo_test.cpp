// The printer list Combo1 as a real combo box, filled from the private print server, with the
// settings in a temp home.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QTest>
#include <string>
#include <vector>

#include "app/settings_store.h"
#include "platform/posix/cups_printers.h"
#include "print_server_support.h"
#include "printing/printer_combo.h"

namespace quillmere {
namespace {

using Names = std::vector<std::string>;

// Members are built in declaration order. environment_ comes first, so the temp home and private
// server are in place before the settings store and printer service are constructed, and it is
// destroyed last, after them.
class PrinterComboTest : public ::testing::Test {
 protected:
  Names Items() const {
    Names items;
    for (int i = 0; i < combo_.count(); ++i) items.push_back(combo_.itemText(i).toStdString());
    return items;
  }
  // "absent" as the default tells a never-stored value apart from any stored position.
  std::string Saved() { return settings_.GetSetting("Orvendal", "Quillmere", "Combo1", "absent"); }
  // Fills the list, then removes the maker's entries, as at program start.
  void StartUp() {
    FillPrinterList(combo_, printers_, settings_);
    RemoveOrvendalEntries(combo_);
  }

  test::IsolatedEnvironment environment_;
  SettingsStore settings_;
  CupsPrinters printers_;
  PrinterComboBox combo_{settings_};
};

TEST_F(PrinterComboTest, IsTheNonEditableCombo1InCalibriBold) {
  EXPECT_EQ(combo_.objectName(), "Combo1");
  EXPECT_FALSE(combo_.isEditable());
  EXPECT_EQ(combo_.font().family(), "Calibri");
  EXPECT_DOUBLE_EQ(combo_.font().pointSizeF(), 11.25);
  EXPECT_TRUE(combo_.font().bold());
}

TEST_F(PrinterComboTest, FirstStartSelectsTheUsersDefaultByName) {
  test::SetUserDefault("B");
  StartUp();
  EXPECT_EQ(Items(), (Names{"A", "B", "C"}));
  EXPECT_EQ(combo_.currentText(), "B");
  EXPECT_EQ(Saved(), "absent") << "the program's own selection is no pick";
}

TEST_F(PrinterComboTest, SavedPositionSelectsThatEntryOrNothing) {
  const std::pair<std::string, std::string> cases[] = {
      {"2", "C"}, {"0", "A"}, {"9", ""}, {"x", ""}, {"-1", ""}};
  for (const auto& [saved, shown] : cases) {
    settings_.SaveSetting("Orvendal", "Quillmere", "Combo1", saved);
    // Clearing before each round keeps the previous round's entries out of the list; the stored
    // value itself stays as written, as the last check shows.
    combo_.clear();
    StartUp();
    EXPECT_EQ(combo_.currentText().toStdString(), shown) << saved;
    EXPECT_EQ(combo_.currentIndex(), shown.empty() ? -1 : combo_.findText(combo_.currentText()));
    EXPECT_EQ(Saved(), saved);
  }
}

TEST_F(PrinterComboTest, UsersPickIsRemembered) {
  StartUp();
  ASSERT_EQ(combo_.currentText(), "A");
  // Keyboard moves are user picks, so each one stores the new position at once.
  QTest::keyClick(&combo_, Qt::Key_Down);
  EXPECT_EQ(combo_.currentText(), "B");
  EXPECT_EQ(Saved(), "1");
  QTest::keyClick(&combo_, Qt::Key_End);
  EXPECT_EQ(Saved(), "2");

  // The next start restores it.
  PrinterComboBox next(settings_);
  // A fresh combo on the same settings restores the last pick, C at position 2.
  FillPrinterList(next, printers_, settings_);
  EXPECT_EQ(next.currentText(), "C");
}

TEST_F(PrinterComboTest, OrvendalEntriesLeaveAndTheChoiceNeverMovesToANeighbour) {
  for (const auto& [selected, shown] : {std::pair<int, std::string>{3, "B"}, {1, ""}, {2, ""}}) {
    combo_.clear();
    for (const char* name : {"A", "Orvendal Writer", "Orvendal Fax", "B"}) combo_.AddItem(name);
    // Selecting from code is no pick, so Combo1 is still absent at the end; a selected maker's
    // entry leaves nothing selected rather than its neighbour.
    combo_.SelectIndex(selected);
    RemoveOrvendalEntries(combo_);
    EXPECT_EQ(Items(), (Names{"A", "B"}));
    EXPECT_EQ(combo_.currentText().toStdString(), shown) << selected;
  }
  EXPECT_EQ(Saved(), "absent");
}

TEST_F(PrinterComboTest, NoPrintServerLeavesTheListEmpty) {
  // This socket path does not exist; environment_ puts CUPS_SERVER back when the test ends.
  setenv("CUPS_SERVER", (environment_.Home().Str() + "/none.sock").c_str(), 1);
  StartUp();
  EXPECT_EQ(combo_.count(), 0);
  EXPECT_EQ(combo_.currentText(), "");
}

}  // namespace
}  // namespace quillmere
