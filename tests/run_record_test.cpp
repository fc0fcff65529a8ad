// The record a run keeps while the default printer is switched, and the start-up that finds one
// left behind by a run that never finished.
#include "printing/run_record.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "printer_fakes.h"
#include "settings_fakes.h"

namespace quillmere {
namespace {

TEST(RunRecordTest, AnyPrinterNamesSurviveTheStoreUnchanged) {
  const std::vector<RunRecord> records{
      {4242, {"Desk_Laser", true}, "Zeta"},
      {1, {"", false}, "B"},
      {7, {"A", false}, ""},
      {99, {"Office, 2nd floor", true}, "\\\\server\\Laser Jet%20"},
      {123456789012, {"na\xEFve \xFF:%", true}, "Ünïcode/draft"},
  };
  for (const RunRecord& record : records) {
    const std::string text = FormatRunRecord(record);
    EXPECT_EQ(text.find(','), std::string::npos) << text;
    EXPECT_EQ(ParseRunRecord(text), record) << text;
  }
  EXPECT_EQ(FormatRunRecord({4242, {"Desk_Laser", true}, "Zeta"}), "4242 own :Desk_Laser :Zeta");
  EXPECT_EQ(FormatRunRecord({5, {"", false}, "My Printer"}), "5 system : :My%20Printer");
}

TEST(RunRecordTest, TextThatIsNoRecordIsRefused) {
  for (const char* text :
       {"", "4242", "4242 own :A", "x own :A :B", "4242 mine :A :B", "4242 own A :B",
        "4242 own :A :B extra", "4242 own :%4 :B", "4242 own :%GG :B", "4242 own :A B :C", "-"}) {
    EXPECT_EQ(ParseRunRecord(text), std::nullopt) << text;
  }
}

class Copies final : public ProgramInstances {
 public:
  std::int64_t OwnProcessId() override { return 500; }
  bool IsCopyRunning(std::int64_t processId) override { return processId == running; }
  std::int64_t running = 0;
};

struct LeftRecordCase {
  const char* name;
  std::string record;              // as found in the settings
  std::optional<std::string> own;  // the user's own default at start-up
  std::int64_t runningCopy = 0;
  bool serverDown = false;
  DefaultPrinterState after;  // the default in force after start-up
  bool recordStays = false;
};
void PrintTo(const LeftRecordCase& c, std::ostream* out) { *out << c.name; }

class RestoreAfterInterruptedRunTest : public ::testing::TestWithParam<LeftRecordCase> {};

TEST_P(RestoreAfterInterruptedRunTest, PutsBackOnlyWhatTheUnfinishedRunLeftSwitched) {
  const LeftRecordCase& c = GetParam();
  FakePrinterService printers;
  printers.printers = {"A", "B", "C"};
  printers.serverDefault = "A";
  printers.ownDefault = c.own;
  if (c.serverDown) printers.defaultFailure = StepError(1282, "The print server went away.");
  MemorySettings settings;
  if (!c.record.empty()) settings.values["RestorePrinter"] = c.record;
  Copies copies;
  copies.running = c.runningCopy;

  RestoreAfterInterruptedRun(printers, settings, copies);

  printers.defaultFailure.reset();
  EXPECT_EQ(printers.State(), c.after);
  EXPECT_EQ(settings.values.count("RestorePrinter"), c.recordStays ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RestoreAfterInterruptedRunTest,
    ::testing::Values(
        LeftRecordCase{"NoRecordChangesNothing", "", "B", 0, false, {"B", true}},
        LeftRecordCase{"OwnDefaultComesBack", "77 own :C :B", "B", 0, false, {"C", true}},
        LeftRecordCase{"ServerDefaultComesBack", "77 system :A :B", "B", 0, false, {"A", false}},
        LeftRecordCase{"NoDefaultComesBack", "77 system : :B", "B", 0, false, {"A", false}},
        LeftRecordCase{"AChangeOfTheUsersIsKept", "77 own :C :B", "A", 0, false, {"A", true}},
        LeftRecordCase{
            "ARunningCopysRunIsLeftAlone", "77 own :C :B", "B", 77, false, {"B", true}, true},
        LeftRecordCase{"ARecordOfThisVeryProcessNumberIsAnEarlierProcesss",
                       "500 own :C :B",
                       "B",
                       500,
                       false,
                       {"C", true}},
        LeftRecordCase{
            "AnUnreachableServerKeepsTheRecord", "77 own :C :B", "B", 0, true, {"B", true}, true},
        LeftRecordCase{"ADamagedRecordIsDropped", "77 own C", "B", 0, false, {"B", true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RestoreAfterInterruptedRunTest, AnEarlierDefaultThatIsGoneEndsTheRecordQuietly) {
  FakePrinterService printers;
  printers.printers = {"A", "B"};
  printers.ownDefault = "B";
  MemorySettings settings;
  settings.values["RestorePrinter"] = "77 own :Removed :B";
  Copies copies;
  RestoreAfterInterruptedRun(printers, settings, copies);
  EXPECT_EQ(printers.State(), (DefaultPrinterState{"B", true}));
  EXPECT_TRUE(settings.values.empty());
}

}  // namespace
}  // namespace quillmere
