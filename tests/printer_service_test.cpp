// The printers through libcups, against the private print server (queues A, B, C; server default
// A), with this user's settings in a temp home.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "fakes.h"
#include "platform/posix/cups_jobs.h"
#include "platform/posix/cups_printers.h"
#include "print_server_support.h"
#include "printing/default_printer.h"
#include "printing/job_watch.h"

namespace quillmere {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

class CupsPrintersTest : public ::testing::Test {
 protected:
  fs::path Home() const { return environment_.Home().Path(); }

  // The step's failure; fails the test when there is none.
  StepError FailureOf(const std::function<void()>& step) {
    try {
      step();
    } catch (const StepError& error) {
      return error;
    }
    ADD_FAILURE() << "the step did not fail";
    return StepError(0, "");
  }

  test::IsolatedEnvironment environment_;
  CupsPrinters printers_;
};

TEST_F(CupsPrintersTest, ListsThePrintersInTheSystemsOrder) {
  EXPECT_EQ(printers_.ListPrinters(), (Names{"A", "B", "C"}));
}

TEST_F(CupsPrintersTest, DefaultIsTheServersUntilTheUserChoosesOne) {
  EXPECT_EQ(printers_.ReadDefaultPrinterState(), (DefaultPrinterState{"A", false}));
  test::SetUserDefault("C");
  EXPECT_EQ(printers_.ReadDefaultPrinterState(), (DefaultPrinterState{"C", true}));
}

// A Default line written by hand counts as the user's own choice whenever libcups reads it as
// one: a tab or blanks after the keyword, any letter case, blanks before it. Lines that name no
// default leave the server's in force.
TEST_F(CupsPrintersTest, AHandWrittenDefaultLineIsTheUsersOwnChoice) {
  const std::vector<std::pair<std::string, DefaultPrinterState>> cases{
      {"Default\tC\n", {"C", true}},
      {"default   C\n", {"C", true}},
      {"DEFAULT\tB\n", {"B", true}},
      {"  Default C\n", {"C", true}},
      {"Dest C\n", {"A", false}},
      {"# Default C\n", {"A", false}},
      {"", {"A", false}}};
  for (const auto& [text, expected] : cases) {
    test::WriteFile(Home() / ".cups" / "lpoptions", text);
    EXPECT_EQ(printers_.ReadDefaultPrinterState(), expected) << text;
    EXPECT_EQ(test::LpstatDefault(), expected.name) << text;
  }
}

TEST_F(CupsPrintersTest, SwitchMakesThePrinterThisUsersDefault) {
  for (const std::string name : {"B", "C", "A", "B"}) {
    SwitchDefaultPrinter(printers_, name);
    EXPECT_EQ(printers_.ReadDefaultPrinterState(), (DefaultPrinterState{name, true}));
    EXPECT_EQ(test::LpstatDefault(), name);
  }
  EXPECT_TRUE(fs::exists(Home() / ".cups" / "lpoptions"));
}

// What a run reads before it switches is what it puts back afterwards: the user's own choice as
// the user's own choice, the server's default by taking the user's choice away again.
TEST_F(CupsPrintersTest, RestorePutsBackExactlyWhatWasThere) {
  const fs::path options = Home() / ".cups" / "lpoptions";
  const DefaultPrinterState server = printers_.ReadDefaultPrinterState();
  printers_.SetDefaultPrinter("B");
  printers_.RestoreDefaultPrinterState(server);
  EXPECT_EQ(printers_.ReadDefaultPrinterState(), (DefaultPrinterState{"A", false}));
  EXPECT_EQ(test::ReadFile(options).find("Default"), std::string::npos) << test::ReadFile(options);

  test::SetUserDefault("C");
  const DefaultPrinterState own = printers_.ReadDefaultPrinterState();
  printers_.SetDefaultPrinter("B");
  printers_.RestoreDefaultPrinterState(own);
  EXPECT_EQ(printers_.ReadDefaultPrinterState(), (DefaultPrinterState{"C", true}));
  EXPECT_EQ(test::LpstatDefault(), "C");

  // The server's default pinned as the user's own stays pinned.
  test::SetUserDefault("A");
  const DefaultPrinterState pinned = printers_.ReadDefaultPrinterState();
  printers_.SetDefaultPrinter("B");
  printers_.RestoreDefaultPrinterState(pinned);
  EXPECT_EQ(printers_.ReadDefaultPrinterState(), (DefaultPrinterState{"A", true}));
}

TEST_F(CupsPrintersTest, InstancesAreListedAndCanBeTheDefault) {
  ASSERT_EQ(test::RunProgram({"lpoptions", "-p", "B/draft", "-o", "copies=2"}), 0);
  EXPECT_EQ(printers_.ListPrinters(), (Names{"A", "B", "B/draft", "C"}));
  printers_.SetDefaultPrinter("B/draft");
  EXPECT_EQ(printers_.ReadDefaultPrinterState(), (DefaultPrinterState{"B/draft", true}));
  EXPECT_EQ(test::LpstatDefault(), "B/draft");
}

TEST_F(CupsPrintersTest, NamesThatAreNoPrinterFailAndChangeNothing) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "No printer name was given."},
      {"Nowhere", "There is no printer named \"Nowhere\"."},
      {"A/none", "There is no printer named \"A/none\"."}};
  for (const auto& [name, description] : cases) {
    StepError error = FailureOf([&] { SwitchDefaultPrinter(printers_, name); });
    EXPECT_EQ(error.Number(), 1030) << name;
    EXPECT_EQ(error.what(), description);
  }
  EXPECT_EQ(test::LpstatDefault(), "A");
  EXPECT_FALSE(fs::exists(Home() / ".cups" / "lpoptions"));
}

TEST_F(CupsPrintersTest, UserDefaultNamingAMissingPrinterIsReportedOnce) {
  test::WriteFile(Home() / ".cups" / "lpoptions", "Default Gone\n");
  StepError error = FailureOf([&] { printers_.ReadDefaultPrinterState(); });
  EXPECT_EQ(error.Number(), 1030);
  EXPECT_EQ(std::string(error.what()).rfind("No default printer is set.", 0), 0u) << error.what();

  RecordingMessages messages;
  EXPECT_EQ(GetDefaultPrinter(printers_, messages), std::nullopt);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, std::string("Error No: 1030\r\n") + error.what() +
                                        "\r\nHas occured in modPrinters.GetDefaultPrinter\r\n"
                                        "Please contact Technical Support");
  EXPECT_EQ(messages.shown[0].style, kStyleCritical);
  EXPECT_EQ(messages.shown[0].title, "Quillmere");

  // Choosing a printer repairs it.
  printers_.SetDefaultPrinter("C");
  EXPECT_EQ(printers_.ReadDefaultPrinterState(), (DefaultPrinterState{"C", true}));
}

TEST_F(CupsPrintersTest, SwitchFailsWhenTheUsersSettingsCannotBeSaved) {
  setenv("HOME", (Home() / "missing").c_str(), 1);
  StepError error = FailureOf([&] { printers_.SetDefaultPrinter("B"); });
  EXPECT_NE(std::string(error.what()).find("could not be saved"), std::string::npos)
      << error.what();
}

double SecondsFor(const std::function<void()>& step) {
  const auto start = std::chrono::steady_clock::now();
  step();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST_F(CupsPrintersTest, ServerThatIsDownFailsAtOnce) {
  const std::string socket = (Home() / "nothing-listens.sock").string();
  setenv("CUPS_SERVER", socket.c_str(), 1);
  const std::string description = "The print server " + socket + " cannot be reached.";
  const std::function<void()> steps[] = {
      [&] { printers_.ListPrinters(); }, [&] { printers_.ReadDefaultPrinterState(); },
      [&] { printers_.RestoreDefaultPrinterState({}); }, [&] { printers_.SetDefaultPrinter("A"); }};
  for (const auto& step : steps) {
    EXPECT_LT(SecondsFor([&] {
                StepError error = FailureOf(step);
                EXPECT_EQ(error.Number(), 1282);
                EXPECT_EQ(error.what(), description);
              }),
              3.0);
  }

  RecordingMessages messages;
  EXPECT_LT(SecondsFor([&] { EXPECT_EQ(GetDefaultPrinter(printers_, messages), std::nullopt); }),
            3.0);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Error No: 1282\r\n" + description +
                                        "\r\nHas occured in modPrinters.GetDefaultPrinter\r\n"
                                        "Please contact Technical Support");
}

TEST_F(CupsPrintersTest, ServerThatNeverAnswersFailsWithinSeconds) {
  // Accepts connections (the kernel's backlog) but never reads or answers.
  const std::string path = (Home() / "silent.sock").string();
  const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(listener, 16), 0);
  setenv("CUPS_SERVER", path.c_str(), 1);

  EXPECT_LT(SecondsFor([&] { EXPECT_THROW(printers_.ReadDefaultPrinterState(), StepError); }), 5.0);
  close(listener);
}

// The printer's state as the job watcher reads it: a queue stopped with a reason gives the reason
// as its message and "paused" among its state reasons; a queue that prints reports none.
TEST_F(CupsPrintersTest, APrintersStateReasonsAndMessageAreRead) {
  CupsJobs jobs;
  EXPECT_TRUE(jobs.ReadPrinterStatus("C").reasons.empty());
  ASSERT_EQ(test::RunProgram({"/usr/sbin/cupsdisable", "-r", "out of paper", "C"}), 0);
  const PrinterStatus stopped = jobs.ReadPrinterStatus("C");
  ASSERT_EQ(test::RunProgram({"/usr/sbin/cupsenable", "C"}), 0);
  EXPECT_TRUE(stopped.stopped);
  EXPECT_EQ(stopped.message, "out of paper");
  EXPECT_EQ(stopped.reasons, std::vector<std::string>{"paused"});
}

// A subscription to a queue's job ends: the end of a job printed there is read as an event, once.
TEST_F(CupsPrintersTest, AJobsEndIsReadFromTheSubscriptionsEvents) {
  CupsJobs jobs;
  const std::optional<std::int32_t> subscription = jobs.SubscribeToJobEnds("B");
  ASSERT_TRUE(subscription.has_value());
  const std::string file = (std::filesystem::path(std::getenv("HOME")) / "end.pdf").string();
  test::WriteFile(file, test::MakePdf("end"));
  std::string output;
  ASSERT_EQ(test::RunProgram({"lp", "-d", "B", file}, &output), 0);
  const std::vector<PrintJobRef> printed = RequestIdsIn(output);
  ASSERT_EQ(printed.size(), 1u) << output;
  std::int32_t seen = 0;
  std::vector<JobStatus> ends;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (ends.empty() && std::chrono::steady_clock::now() < deadline) {
    ends = jobs.ReadJobEnds(*subscription, seen);
  }
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].job.id, printed[0].id);
  EXPECT_EQ(ends[0].state, JobState::kCompleted);
  EXPECT_TRUE(jobs.ReadJobEnds(*subscription, seen).empty()) << "an event read twice";
  jobs.Unsubscribe(*subscription);
  EXPECT_THROW(jobs.ReadJobEnds(*subscription, seen), StepError);
}

}  // namespace
}  // namespace quillmere
