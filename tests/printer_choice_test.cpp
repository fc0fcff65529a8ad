// The printer list's algorithms and the default-printer calls, on recording fakes.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "fakes.h"
#include "printer_fakes.h"
#include "printing/default_printer.h"
#include "printing/printer_choice.h"
#include "settings_fakes.h"

namespace quillmere {
namespace {

using Names = std::vector<std::string>;

// One run of FillPrinterList: the printers the service lists, its default, the stored Combo1 value
// and the entry text the combo should end with; the flags make reading the default or listing the
// printers fail.
struct FillCase {
  const char* name;
  Names printers;
  std::string defaultName;
  std::optional<std::string> saved;  // Combo1 as stored; nullopt when absent
  std::string selected;              // the selected entry's text, "" for none
  bool defaultFails = false;
  bool listFails = false;
};
// Lets gtest show a failing case by its name instead of its bytes.
void PrintTo(const FillCase& c, std::ostream* out) { *out << c.name; }

class FillPrinterListTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillPrinterListTest, ListsEveryPrinterAndSelectsAsSaved) {
  const FillCase& c = GetParam();
  FakePrinterService printers;
  printers.printers = c.printers;
  printers.serverDefault = c.defaultName;
  // Failed calls must not escape FillPrinterList, since the test goes on to check the combo
  // afterwards.
  if (c.defaultFails) printers.defaultFailure = StepError(1030, "No default printer is set.");
  if (c.listFails) printers.listFailure = StepError(1282, "The print server cannot be reached.");
  MemorySettings settings;
  if (c.saved) settings.values["Combo1"] = *c.saved;
  FakePrinterCombo combo;

  FillPrinterList(combo, printers, settings);

  // A failed listing leaves the combo empty; otherwise it holds every printer in the service's
  // order, unsorted.
  EXPECT_EQ(combo.items, c.listFails ? Names{} : c.printers);
  EXPECT_EQ(combo.SelectedText(), c.selected);
  // The default is read first, then the list, in the system's order; the saved position once.
  EXPECT_EQ(printers.calls, (Names{"ReadDefaultPrinterState", "ListPrinters"}));
  // Combo1 is read once with an empty default, so an absent and an empty stored value look the
  // same; the EmptySavedCountsAsAbsent case relies on this.
  ASSERT_EQ(settings.reads.size(), 1u);
  EXPECT_EQ(settings.reads[0], (SettingsCall{"Orvendal", "Quillmere", "Combo1", ""}));
  // Filling the list stores nothing; the selection it makes is not saved as a pick.
  EXPECT_TRUE(settings.writes.empty());
}

// The names are unsorted and mixed in case, so any sorting by FillPrinterList would show up as a
// mismatch.
const Names kThree{"Zeta", "alpha", "Mid"};

// A stored position wins over the default: "2" selects Mid although the default is Zeta. Only a
// plain in-range integer counts, with surrounding blanks allowed. "9", "x", "1.5", "-1" and
// "65537" all select nothing rather than falling back to the default, while an absent or empty
// value selects the default by name.
INSTANTIATE_TEST_SUITE_P(
    Cases, FillPrinterListTest,
    ::testing::Values(FillCase{"FirstStartSelectsDefault", kThree, "alpha", std::nullopt, "alpha"},
                      FillCase{"EmptySavedCountsAsAbsent", kThree, "Mid", "", "Mid"},
                      FillCase{"SavedTwoSelectsThird", kThree, "Zeta", "2", "Mid"},
                      FillCase{"SavedZero", kThree, "Mid", "0", "Zeta"},
                      FillCase{"SavedWithBlanks", kThree, "Zeta", " 1 ", "alpha"},
                      FillCase{"SavedBeyondList", kThree, "Zeta", "9", ""},
                      FillCase{"SavedNotANumber", kThree, "Zeta", "x", ""},
                      FillCase{"SavedFraction", kThree, "Zeta", "1.5", ""},
                      FillCase{"SavedMinusOne", kThree, "Zeta", "-1", ""},
                      FillCase{"SavedNegative", kThree, "Zeta", "-2", ""},
                      FillCase{"SavedBeyondSixteenBits", kThree, "Zeta", "65537", ""},
                      FillCase{"DefaultNotListed", kThree, "Gone", std::nullopt, ""},
                      FillCase{"DefaultUnreadable", kThree, "", std::nullopt, "", true},
                      FillCase{"DefaultUnreadableSavedStillApplies", kThree, "", "1", "alpha",
                               true},
                      FillCase{"NoPrintServer", kThree, "", std::nullopt, "", true, true},
                      FillCase{"NoPrintersAtAll", {}, "", "0", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// selected is the combo's index before removal, -1 for no selection; selectedAfter is the expected
// text afterwards.
struct RemovalCase {
  const char* name;
  Names before;
  int selected;
  Names after;
  std::string selectedAfter;
};
void PrintTo(const RemovalCase& c, std::ostream* out) { *out << c.name; }

class RemoveOrvendalEntriesTest : public ::testing::TestWithParam<RemovalCase> {};

// Any entry containing "Orvendal", case-sensitively, is removed. A surviving selection keeps its
// entry (in OneInTheMiddle, B moves from index 2 to 1 and stays selected), and a removed one
// leaves nothing selected.
TEST_P(RemoveOrvendalEntriesTest, TakesOutEveryEntryNamingTheMaker) {
  const RemovalCase& c = GetParam();
  FakePrinterCombo combo;
  combo.items = c.before;
  combo.selected = c.selected;
  RemoveOrvendalEntries(combo);
  EXPECT_EQ(combo.items, c.after);
  EXPECT_EQ(combo.SelectedText(), c.selectedAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RemoveOrvendalEntriesTest,
    ::testing::Values(
        RemovalCase{"NoneToRemove", {"A", "B"}, 1, {"A", "B"}, "B"},
        RemovalCase{"OneInTheMiddle", {"A", "Orvendal PDF", "B"}, 2, {"A", "B"}, "B"},
        RemovalCase{"TwoAdjacent", {"A", "Orvendal 1", "Orvendal 2", "B"}, 0, {"A", "B"}, "A"},
        RemovalCase{"AllOfThem", {"Orvendal", "xOrvendalx", "Orvendal"}, -1, {}, ""},
        RemovalCase{"SubstringAnywhere", {"MyOrvendal", "A"}, 1, {"A"}, "A"},
        RemovalCase{"CaseSensitive",
                    {"orvendal", "ORVENDAL", "Orvendal"},
                    0,
                    {"orvendal", "ORVENDAL"},
                    "orvendal"},
        RemovalCase{"SelectedEntryRemoved", {"A", "Orvendal"}, 1, {"A"}, ""},
        RemovalCase{"Empty", {}, -1, {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The user picks from the list without the maker's entries and the pick is saved as a position
// in that list: after a restart the same printer is chosen, whatever the maker's entries before it.
TEST(PrinterStartUpTest, ThePickedPrinterIsChosenAgainAfterARestart) {
  // The service's list has the maker's entries at positions 0 and 2, and the shown list drops
  // them, so position 1 is Zeta in the shown list but Desk_Laser in the service's.
  FakePrinterService printers;
  printers.printers = {"Alpha_Orvendal_PDF", "Desk_Laser", "Orvendal", "Zeta"};
  printers.serverDefault = "Desk_Laser";
  MemorySettings settings;
  FakePrinterCombo shown;
  FillPrinterList(shown, printers, settings);
  ASSERT_EQ(shown.items, (Names{"Desk_Laser", "Zeta"}));
  OnPrinterPicked(settings, 1);  // the user picks Zeta

  FakePrinterCombo restarted;
  FillPrinterList(restarted, printers, settings);
  EXPECT_EQ(restarted.items, (Names{"Desk_Laser", "Zeta"}));
  EXPECT_EQ(restarted.SelectedText(), "Zeta");
}

TEST(PrinterStartUpTest, APositionBeyondTheShownListSelectsNothing) {
  FakePrinterService printers;
  printers.printers = {"A", "Orvendal Writer", "C"};
  printers.serverDefault = "A";
  MemorySettings settings;
  // Position 2 would be C in the service's list, but the shown list holds only A and C, so it
  // selects nothing.
  settings.values["Combo1"] = "2";
  FakePrinterCombo combo;
  FillPrinterList(combo, printers, settings);
  EXPECT_EQ(combo.items, (Names{"A", "C"}));
  EXPECT_EQ(combo.SelectedText(), "");
}

TEST(OnPrinterPickedTest, RemembersThePositionAsSixteenBitText) {
  const std::vector<std::pair<int, std::optional<std::string>>> cases{
      {0, "0"}, {2, "2"}, {-1, "-1"}, {32767, "32767"}, {32768, std::nullopt}};
  for (const auto& [index, written] : cases) {
    MemorySettings settings;
    OnPrinterPicked(settings, index);
    if (written) {
      ASSERT_EQ(settings.writes.size(), 1u) << index;
      EXPECT_EQ(settings.writes[0], (SettingsCall{"Orvendal", "Quillmere", "Combo1", *written}));
    } else {
      EXPECT_TRUE(settings.writes.empty()) << index;
    }
  }
}

TEST(GetDefaultPrinterTest, ReturnsTheDefaultAndWhereItComesFromWithoutMessage) {
  FakePrinterService printers;
  printers.printers = {"Office Laser", "Inkjet"};
  RecordingMessages messages;
  // With no default at all the result is an empty name; a default of the user's own overrides the
  // server's and sets the second field.
  EXPECT_EQ(GetDefaultPrinter(printers, messages), (DefaultPrinterState{"", false}));
  printers.serverDefault = "Inkjet";
  EXPECT_EQ(GetDefaultPrinter(printers, messages), (DefaultPrinterState{"Inkjet", false}));
  printers.ownDefault = "Office Laser";
  EXPECT_EQ(GetDefaultPrinter(printers, messages), (DefaultPrinterState{"Office Laser", true}));
  EXPECT_TRUE(messages.shown.empty());
}

TEST(GetDefaultPrinterTest, ReportsAFailureAndReturnsNothing) {
  FakePrinterService printers;
  printers.serverDefault = "ignored";
  printers.defaultFailure = StepError(1282, "The print server /run/cups.sock cannot be reached.");
  RecordingMessages messages;
  // The service's default is not used once reading fails. The failure is reported once as a
  // message whose text joins the number, the description, the place and a closing line with CRLF.
  EXPECT_EQ(GetDefaultPrinter(printers, messages), std::nullopt);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text,
            "Error No: 1282\r\nThe print server /run/cups.sock cannot be reached.\r\n"
            "Has occured in modPrinters.GetDefaultPrinter\r\nPlease contact Technical Support");
  EXPECT_EQ(messages.shown[0].style, 16);
  EXPECT_EQ(messages.shown[0].title, "Quillmere");
}

TEST(SwitchDefaultPrinterTest, AsksTheServiceOnEveryCallAndPassesFailuresOn) {
  FakePrinterService printers;
  printers.printers = {"B"};
  SwitchDefaultPrinter(printers, "B");
  SwitchDefaultPrinter(printers, "B");
  // Each call reaches the service, even with the same name twice, so nothing is cached.
  EXPECT_EQ(printers.calls, (Names{"SetDefaultPrinter B", "SetDefaultPrinter B"}));

  printers.setFailure = StepError(1030, "There is no printer named \"Q\".");
  try {
    // The error reaches the caller with its number and text unchanged.
    SwitchDefaultPrinter(printers, "Q");
    ADD_FAILURE() << "no failure";
  } catch (const StepError& error) {
    EXPECT_EQ(error.Number(), 1030);
    EXPECT_STREQ(error.what(), "There is no printer named \"Q\".");
  }
}

}  // namespace
}  // namespace quillmere
