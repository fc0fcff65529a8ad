// The record a run keeps while the default printer is switched, and the start-up that finds one
// left behind by a run that never finished.
#include "printing/run_record.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "fakes.h"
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

// What start-up (and a window's close) does with a record: the lock free or held by another copy's
// run, the default still the switched-to printer or changed since, the restore possible or not.
struct LeftRecordCase {
  const char* name;
  std::string record;                       // as found in the settings
  std::optional<std::string> own;           // the user's own default at start-up
  bool lockHeld = false;                    // another copy's run holds the user's run lock
  std::optional<StepError> serverFailure;   // reading the default fails
  std::optional<StepError> restoreFailure;  // putting it back fails
  DefaultPrinterState after;                // the default in force after start-up
  bool recordStays = false;
};
void PrintTo(const LeftRecordCase& c, std::ostream* out) { *out << c.name; }

class RestoreAfterInterruptedRunTest : public ::testing::TestWithParam<LeftRecordCase> {};

TEST_P(RestoreAfterInterruptedRunTest, PutsBackOnlyWhatARunThatIsOverLeftSwitched) {
  const LeftRecordCase& c = GetParam();
  FakePrinterService printers;
  printers.printers = {"A", "B", "C"};
  printers.serverDefault = "A";
  printers.ownDefault = c.own;
  printers.defaultFailure = c.serverFailure;
  printers.restoreFailure = c.restoreFailure;
  MemorySettings settings;
  if (!c.record.empty()) settings.values["RestorePrinter"] = c.record;
  FakeInstances copies;
  copies.heldElsewhere = c.lockHeld;

  RestoreAfterInterruptedRun(printers, settings, copies);

  printers.defaultFailure.reset();
  EXPECT_EQ(printers.State(), c.after);
  EXPECT_EQ(settings.values.count("RestorePrinter"), c.recordStays ? 1u : 0u);
  if (c.recordStays) {
    EXPECT_EQ(settings.values["RestorePrinter"], c.record);
  }
  EXPECT_FALSE(copies.held) << "the lock outlives the repair";
}

const StepError kServerAway(1282, "The print server went away.");

INSTANTIATE_TEST_SUITE_P(
    Cases, RestoreAfterInterruptedRunTest,
    ::testing::Values(
        LeftRecordCase{"NoRecordChangesNothing", "", "B", false, {}, {}, {"B", true}},
        LeftRecordCase{"OwnDefaultComesBack", "77 own :C :B", "B", false, {}, {}, {"C", true}},
        LeftRecordCase{
            "ServerDefaultComesBack", "77 system :A :B", "B", false, {}, {}, {"A", false}},
        LeftRecordCase{"NoDefaultComesBack", "77 system : :B", "B", false, {}, {}, {"A", false}},
        LeftRecordCase{"AChangeOfTheUsersIsKept", "77 own :C :B", "A", false, {}, {}, {"A", true}},
        LeftRecordCase{
            "ARunOfAnotherCopyIsLeftAlone", "77 own :C :B", "B", true, {}, {}, {"B", true}, true},
        LeftRecordCase{"ARecordOfThisVeryProcessNumberIsSettledToo",
                       "4242 own :C :B",
                       "B",
                       false,
                       {},
                       {},
                       {"C", true}},
        LeftRecordCase{"AnUnreachableServerKeepsTheRecord",
                       "77 own :C :B",
                       "B",
                       false,
                       kServerAway,
                       {},
                       {"B", true},
                       true},
        LeftRecordCase{"ARestoreThatFailsKeepsTheRecord",
                       "77 own :C :B",
                       "B",
                       false,
                       {},
                       kServerAway,
                       {"B", true},
                       true},
        // The list of printers can be read: still, no printer "is gone" when the server's default
        // is to come back.
        LeftRecordCase{"AFailedRestoreOfTheServersDefaultKeepsTheRecord",
                       "77 system : :B",
                       "B",
                       false,
                       {},
                       kServerAway,
                       {"B", true},
                       true},
        LeftRecordCase{"ADamagedRecordIsDropped", "77 own C", "B", false, {}, {}, {"B", true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RestoreAfterInterruptedRunTest, AnEarlierDefaultThatIsGoneEndsTheRecordQuietly) {
  FakePrinterService printers;
  printers.printers = {"A", "B"};
  printers.ownDefault = "B";
  MemorySettings settings;
  settings.values["RestorePrinter"] = "77 own :Removed :B";
  FakeInstances copies;
  RestoreAfterInterruptedRun(printers, settings, copies);
  EXPECT_EQ(printers.State(), (DefaultPrinterState{"B", true}));
  EXPECT_TRUE(settings.values.empty());
}

// Where the system takes printer names without letter case, a record's names match the printers
// in any case; elsewhere only exactly.
TEST(RestoreAfterInterruptedRunTest, PrinterNamesMatchWithoutLetterCaseWhereTheSystemDoes) {
  for (const bool ignoreCase : {true, false}) {
    FakePrinterService printers;
    printers.namesIgnoreCase = ignoreCase;
    printers.printers = {"Office", "Lab"};
    printers.ownDefault = "Lab";
    MemorySettings settings;
    settings.values["RestorePrinter"] = "77 own :OFFICE :lab";
    FakeInstances copies;
    RestoreAfterInterruptedRun(printers, settings, copies);
    EXPECT_EQ(printers.State().name, ignoreCase ? "OFFICE" : "Lab") << ignoreCase;
    EXPECT_TRUE(settings.values.empty()) << ignoreCase;
  }
}

}  // namespace
}  // namespace quillmere

namespace quillmere {
namespace {

// The liveness table: what start-up and then the window's close do with a record found while the
// lock is free, by the computer and the process that wrote it. This computer is "desk", this
// process 4242 started at 900; process 77, started at 500, runs beside it.
struct LivenessCase {
  const char* name;
  std::string record;
  int answer = kAnswerNo;  // to the question about a run on another computer
  bool settled = false;    // the earlier default C is back and the record is gone
  std::size_t questions = 0;
};
void PrintTo(const LivenessCase& c, std::ostream* out) { *out << c.name; }

class LivenessTest : public ::testing::TestWithParam<LivenessCase> {};

TEST_P(LivenessTest, ARecordIsSettledOnlyWhenItsRunCannotBeInProgress) {
  const LivenessCase& c = GetParam();
  FakePrinterService printers;
  printers.printers = {"A", "B", "C"};
  printers.ownDefault = "B";
  MemorySettings settings;
  settings.values["RestorePrinter"] = c.record;
  FakeInstances copies;
  copies.host = "desk";
  copies.startTime = 900;
  copies.running = {{77, 500}};
  RecordingMessages messages;
  messages.answer = c.answer;
  LeftRunCheck check(copies, messages);

  RestoreAfterInterruptedRun(printers, settings, copies, &check);  // start-up
  RestoreAfterInterruptedRun(printers, settings, copies, &check);  // the window's close

  EXPECT_EQ(printers.State(), (DefaultPrinterState{c.settled ? "C" : "B", true}));
  EXPECT_EQ(settings.values.count("RestorePrinter"), c.settled ? 0u : 1u);
  ASSERT_EQ(messages.shown.size(), c.questions);
  if (c.questions != 0) {
    const std::string& text = messages.shown[0].text;
    EXPECT_EQ(text.rfind("A print run of Quillmere on the computer \"laptop\", begun 2023-11-1", 0),
              0u)
        << text;
    EXPECT_NE(text.find("put \"C\" back as your default printer now?"), std::string::npos);
    EXPECT_EQ(messages.shown[0].style, kStyleYesNo + kStyleExclamation);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LivenessTest,
    ::testing::Values(
        LivenessCase{"ThisProcesssOwnEndedRun", "4242 own :C :B :desk 900 1700000000", {}, true},
        LivenessCase{"ARunningProcessOfThisComputer", "77 own :C :B :desk 500 1700000000"},
        LivenessCase{"ANumberALaterProcessReused", "77 own :C :B :desk 499 1700000000", {}, true},
        LivenessCase{
            "AnEarlierProcessWithThisNumber", "4242 own :C :B :desk 800 1700000000", {}, true},
        LivenessCase{"AProcessThatEnded", "78 own :C :B :desk 500 1700000000", {}, true},
        LivenessCase{"AnotherComputerAndYes", "77 own :C :B :laptop 500 1700000000", kAnswerYes,
                     true, 1},
        LivenessCase{"AnotherComputerAndNoIsAskedOnce", "77 own :C :B :laptop 500 1700000000",
                     kAnswerNo, false, 1},
        LivenessCase{"AnOlderRecordGoesByTheLockAlone", "77 own :C :B", {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LivenessTest, ALockThatCannotBeTakenSettlesNothing) {
  FakePrinterService printers;
  printers.printers = {"B", "C"};
  printers.ownDefault = "B";
  MemorySettings settings;
  settings.values["RestorePrinter"] = "78 own :C :B";
  FakeInstances copies;
  copies.lockFailure = StepError(30, "Read-only file system");
  RestoreAfterInterruptedRun(printers, settings, copies);
  EXPECT_EQ(printers.State(), (DefaultPrinterState{"B", true}));
  EXPECT_EQ(settings.values.count("RestorePrinter"), 1u);
}

TEST(RunRecordTest, TheRunsComputerProcessAndTimesSurviveTheStore) {
  const RunRecord record{7, {"A", true}, "B", "lab pc.local", 123456, 1700000000};
  EXPECT_EQ(FormatRunRecord(record), "7 own :A :B :lab%20pc.local 123456 1700000000");
  EXPECT_EQ(ParseRunRecord(FormatRunRecord(record)), record);
  for (const char* text : {"7 own :A :B : 1 2", "7 own :A :B :h x 2", "7 own :A :B :h 1",
                           "7 own :A :B h 1 2", "7 own :A :B :h 1 2 3"}) {
    EXPECT_EQ(ParseRunRecord(text), std::nullopt) << text;
  }
}

}  // namespace
}  // namespace quillmere
