// The settings store on real files: where it lives, what survives, and what it never damages.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QObject>
#include <QSettings>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/settings_store.h"
#include "fakes.h"
#include "print_server_support.h"
#include "settings_fakes.h"
#include "test_support.h"

namespace quillmere {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::RunProgram;
using test::TempDir;
using test::WriteFile;

// Reads through the program's own application and section names; a key that is absent yields the
// fallback, which is empty unless given.
std::string Get(Settings& settings, const std::string& key, const std::string& fallback = "") {
  return settings.GetSetting("Orvendal", "Quillmere", key, fallback);
}

void Save(Settings& settings, const std::string& key, const std::string& value) {
  settings.SaveSetting("Orvendal", "Quillmere", key, value);
}

QString Q(const fs::path& path) { return QString::fromStdString(path.string()); }

// Only the direct entries of the folder, by name; the tests use it to show that no temporary or
// backup file was left behind.
std::set<std::string> FolderEntries(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// Runs the settings tool (another running copy of the program's store) on `file`; returns its
// output. `asOtherUser` runs it as a user that file permissions apply to, which root is not.
std::string RunTool(const fs::path& file, std::vector<std::string> steps,
                    const std::string& tool = QUILLMERE_SETTINGS_TOOL, bool asOtherUser = false) {
  // The tool is called with the settings file first, then one argument for each step.
  std::vector<std::string> argv{tool, file.string()};
  argv.insert(argv.end(), steps.begin(), steps.end());
  // Only root gets the runuser prefix, which makes the tool run as "nobody"; any other user runs
  // it as itself, and permissions apply to it either way.
  if (asOtherUser && geteuid() == 0) {
    argv.insert(argv.begin(), {"runuser", "-u", "nobody", "--"});
  }
  std::string output;
  // A nonzero exit fails the test, but the output is still returned so later checks can show what
  // it printed.
  EXPECT_EQ(RunProgram(argv, &output), 0) << "settings tool failed";
  return output;
}

TEST(SettingsStoreTest, UserStoreIsTheIniFileInTheConfigFolder) {
  test::IsolatedEnvironment environment;
  // The isolated environment gives the test a home folder of its own, so the user store it finds
  // is that home's .config file.
  const fs::path file = environment.Home().Path() / ".config" / "Orvendal" / "Quillmere.ini";
  SettingsStore store;
  Save(store, "Combo1", "2");
  // On disk as soon as the call returns, before the store goes away.
  EXPECT_EQ(ReadFile(file), "[Quillmere]\nCombo1=2\n");
  EXPECT_EQ(Get(store, "Combo1"), "2");
}

TEST(SettingsStoreTest, UserStoreFollowsHomeWhenConfigFolderIsUnset) {
  test::IsolatedEnvironment environment;
  // With XDG_CONFIG_HOME unset, the store still lands in .config below the home folder.
  unsetenv("XDG_CONFIG_HOME");
  SettingsStore store;
  Save(store, "TabControl1", "1");
  EXPECT_TRUE(fs::exists(environment.Home().Path() / ".config/Orvendal/Quillmere.ini"));
}

TEST(SettingsStoreTest, AbsentKeysReadAsTheirDefaultsAndValuesRoundTrip) {
  TempDir dir;
  const fs::path file = dir.Path() / "Orvendal" / "Quillmere.ini";
  {
    SettingsStore store(Q(file));
    for (const SettingKey& setting : kAllSettings) {
      EXPECT_EQ(ReadSetting(store, setting), setting.defaultText) << setting.key;
    }
    EXPECT_EQ(Get(store, "Combo1", "fallback"), "fallback");
    // Reading every known key, and an unknown one, must leave the disk untouched.
    EXPECT_FALSE(fs::exists(file)) << "reading must not create the store";
  }
  const std::vector<std::pair<std::string, std::string>> values{
      {"Combo1", "2"}, {"TabControl1", "1"},  {"ShowAgain", ""},      {"Left", "-300"},
      {"Top", "a,b"},  {"Width", "@Variant"}, {"Height", " spaced "}, {"Extra", "Ünïcode"}};
  {
    SettingsStore store(Q(file));
    for (const auto& [key, value] : values) Save(store, key, value);
  }
  SettingsStore later(Q(file));
  for (const auto& [key, value] : values) EXPECT_EQ(Get(later, key, "absent"), value) << key;
}

TEST(SettingsStoreTest, ADeletedKeyReadsAsAbsentAndLeavesTheOthers) {
  TempDir dir;
  const fs::path file = dir.Path() / "Quillmere.ini";
  SettingsStore store(Q(file));
  Save(store, "Combo1", "2");
  Save(store, "Extra", "x");
  store.DeleteSetting("Orvendal", "Quillmere", "Extra");
  // Deleting a key that was never written is harmless and adds nothing to the file.
  store.DeleteSetting("Orvendal", "Quillmere", "NeverWritten");
  EXPECT_EQ(Get(store, "Extra", "absent"), "absent");
  EXPECT_EQ(ReadFile(file), "[Quillmere]\nCombo1=2\n");
  SettingsStore later(Q(file));
  EXPECT_EQ(Get(later, "Extra", "absent"), "absent");
  EXPECT_EQ(Get(later, "Combo1"), "2");
}

TEST(SettingsStoreTest, ValuesOfTheWrongKindFallBackInTheirReaders) {
  TempDir dir;
  const fs::path file = dir.Path() / "Quillmere.ini";
  WriteFile(file,
            "; by hand\r\n[Quillmere]\r\nCombo1=a, b\r\nTabControl1=@Invalid()\r\n"
            "ShowAgain=yes\r\n");
  SettingsStore store(Q(file));
  // The value "a, b" as written in the file reads back as "a,b".
  EXPECT_EQ(Get(store, "Combo1"), "a,b");
  // An unreadable value falls back to the key's default through ReadSetting.
  EXPECT_EQ(ReadSetting(store, kTabSetting), "0");
  EXPECT_EQ(ParsePrinterPosition(ReadSetting(store, kPrinterPositionSetting)), std::nullopt);
  // "yes" is not a number, so the splash is shown.
  EXPECT_TRUE(ParseSplashShown(ReadSetting(store, kShowAgainSetting)));
  // The file itself is sound, so writes go on reaching it, and change their own line only.
  Save(store, "Combo1", "1");
  EXPECT_EQ(ReadFile(file),
            "; by hand\r\n[Quillmere]\r\nCombo1=1\r\nTabControl1=@Invalid()\r\nShowAgain=yes\r\n");
}

// The old program's own store, QSettings, and this one read each other's values unchanged.
TEST(SettingsStoreTest, ValuesWrittenByQSettingsAndByTheStoreReadTheSameInBoth) {
  TempDir dir;
  const fs::path file = dir.Path() / "Quillmere.ini";
  const std::vector<std::pair<std::string, std::string>> values{
      {"Combo1", "2"},          {"Left", "-300"},        {"Top", "a,b"},
      {"Width", "@Variant(x)"}, {"Height", " spaced "},  {"Extra", "Ünïcode \"quoted\"\\"},
      {"Semi", "1;2=3"},        {"Lines", "one\r\ntwo"}, {"RestorePrinter", "1234 own :A :B%20C"}};
  {
    // QSettings writes inside its own scope, so it is gone, and its file written, before the store
    // reads.
    QSettings old(Q(file), QSettings::IniFormat);
    for (const auto& [key, value] : values) {
      old.setValue(QString::fromStdString("Quillmere/" + key), QString::fromStdString(value));
    }
  }
  SettingsStore store(Q(file));
  for (const auto& [key, value] : values) EXPECT_EQ(Get(store, key, "absent"), value) << key;

  // The file is removed so the second half checks only what the store itself writes.
  fs::remove(file);
  for (const auto& [key, value] : values) Save(store, key, value);
  // Save writes to disk before it returns, so QSettings can read the values here while the store
  // is still alive.
  QSettings again(Q(file), QSettings::IniFormat);
  for (const auto& [key, value] : values) {
    EXPECT_EQ(again.value(QString::fromStdString("Quillmere/" + key)).toString().toStdString(),
              value)
        << key;
  }
}

// A table of store files: each case's file (`before`) is written into a folder of its own.
template <typename Case>
class StoreFileTest : public ::testing::TestWithParam<Case> {
 protected:
  // Runs before each case, so every case starts from its own `before` text.
  void SetUp() override { WriteFile(file, this->GetParam().before); }
  // A store on the file whose messages to the user are kept in `told`.
  std::unique_ptr<SettingsStore> Store() {
    // The reporter captures `this`, so a store made here must not outlive the fixture.
    auto store = std::make_unique<SettingsStore>(Q(file));
    store->SetReporter([this](const std::string& message) { told.push_back(message); });
    return store;
  }
  TempDir dir;
  // Declared after `dir`, so it is initialised from a folder that already exists.
  const fs::path file = dir.Path() / "Quillmere.ini";
  std::vector<std::string> told;
};

struct KeptCase {
  const char* name;
  std::string before;
  // The table's `after` texts show, for each file, what is kept and what is replaced.
  std::string after;  // the file after Combo1=5 and TabControl1=1 are saved
};
void PrintTo(const KeptCase& c, std::ostream* out) { *out << c.name; }
using KeptFileTest = StoreFileTest<KeptCase>;

// What others put in the file, and how it is written, stays; only the program's keys change.
TEST_P(KeptFileTest, WritesChangeTheProgramsKeysAndKeepEverythingElse) {
  const KeptCase& c = GetParam();
  auto owned = Store();
  SettingsStore& store = *owned;
  // Every case's `before` holds Combo1=2 in the Quillmere section.
  EXPECT_EQ(Get(store, "Combo1"), "2");
  Save(store, "Combo1", "5");
  Save(store, "TabControl1", "1");
  EXPECT_EQ(ReadFile(file), c.after);
  // No temporary or backup file may be left next to the store.
  EXPECT_EQ(FolderEntries(dir.Path()), (std::set<std::string>{"Quillmere.ini"}));
  // A sound file leads to no message to the user.
  EXPECT_TRUE(told.empty());
  SettingsStore later(Q(file));
  EXPECT_EQ(Get(later, "Combo1"), "5");
  EXPECT_EQ(Get(later, "TabControl1"), "1");
}

// The byte order mark and the CRLF line ends are kept, and a new line uses them too; comment lines
// stay, but a comment at the end of the rewritten Combo1 line is lost; a new key goes at the end
// of the Quillmere group, before the blank line, and the Combo1 of another group is left alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeptFileTest,
    ::testing::Values(
        KeptCase{"ByteOrderMark", "\xEF\xBB\xBF[Quillmere]\nCombo1=2\n",
                 "\xEF\xBB\xBF[Quillmere]\nCombo1=5\nTabControl1=1\n"},
        KeptCase{"CarriageReturnLineFeed", "[Quillmere]\r\nCombo1=2\r\n",
                 "[Quillmere]\r\nCombo1=5\r\nTabControl1=1\r\n"},
        KeptCase{"Comments", "; written by hand\n[Quillmere]\n# the printer\nCombo1=2 ; Laser\n",
                 "; written by hand\n[Quillmere]\n# the printer\nCombo1=5\nTabControl1=1\n"},
        KeptCase{"ForeignKeysAndGroups",
                 "[General]\nTheme=dark\n\n[Quillmere]\nCombo1=2\nZoom=150\n\n[Other]\nCombo1=9\n",
                 "[General]\nTheme=dark\n\n[Quillmere]\nCombo1=5\nZoom=150\nTabControl1=1\n\n"
                 "[Other]\nCombo1=9\n"}),
    [](const auto& info) { return std::string(info.param.name); });

struct DamagedCase {
  const char* name;
  std::string before;
  // Empty where no line of the file holds the key.
  std::string combo1;    // what the store reads for Combo1
  std::string repaired;  // the file after ShowAgain=1 is saved
};
void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.name; }
using DamagedStoreTest = StoreFileTest<DamagedCase>;

TEST_P(DamagedStoreTest, IsCopiedWholeThenWrittenAfreshAndSavesAgain) {
  const DamagedCase& c = GetParam();
  // A copy of an earlier damaged file is never replaced.
  WriteFile(dir.Path() / "Quillmere.ini.damaged", "an earlier copy");
  {
    // The store lives in its own scope, so it is destroyed before the files are checked.
    auto store = Store();
    EXPECT_EQ(Get(*store, "Combo1"), c.combo1);
    Save(*store, "ShowAgain", "1");
    Save(*store, "TabControl1", "1");
  }
  EXPECT_EQ(ReadFile(dir.Path() / "Quillmere.ini.damaged"), "an earlier copy");
  // ".damaged" is taken, so the copy gets the suffix ".1", and it holds the file byte for byte as
  // it was.
  EXPECT_EQ(ReadFile(dir.Path() / "Quillmere.ini.damaged.1"), c.before);
  // Both saves reach the file, but only one message is given.
  EXPECT_EQ(ReadFile(file), c.repaired + "TabControl1=1\n");
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], "Some lines of the settings file " + file.string() +
                         " could not be read. The whole file was kept as " + file.string() +
                         ".damaged.1, and the settings that could be read were saved again.");

  // The next session reads and saves as usual, and keeps no further copy.
  SettingsStore next(Q(file));
  EXPECT_EQ(Get(next, "Combo1"), c.combo1);
  EXPECT_EQ(Get(next, "ShowAgain"), "1");
  Save(next, "Combo1", "3");
  SettingsStore third(Q(file));
  EXPECT_EQ(Get(third, "Combo1"), "3");
  // After the repair no further copy is made, so the folder holds just these three files.
  EXPECT_EQ(
      FolderEntries(dir.Path()),
      (std::set<std::string>{"Quillmere.ini", "Quillmere.ini.damaged", "Quillmere.ini.damaged.1"}));
}

// The Binary case passes its length, so the embedded NUL stays in the text; an unclosed section
// header still yields Combo1 and comes back closed; after a lone carriage return, Combo1 reads as
// "1" and the repaired file puts ShowAgain where the junk was.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedStoreTest,
    ::testing::Values(
        DamagedCase{"Words", "garbage without any equals sign\n", "", "[Quillmere]\nShowAgain=1\n"},
        DamagedCase{"Binary", std::string("\x01\xff\xfe junk\0 more\x7f", 15), "",
                    "[Quillmere]\nShowAgain=1\n"},
        DamagedCase{"UnclosedSection", "[Quillmere\nCombo1=2\n", "2",
                    "[Quillmere]\nCombo1=2\nShowAgain=1\n"},
        DamagedCase{"JunkAmongValidLines", "; mine\n[Quillmere]\nCombo1=2\nthis line is junk\n",
                    "2", "; mine\n[Quillmere]\nCombo1=2\nShowAgain=1\n"},
        DamagedCase{"ValueWithoutKey", "[Quillmere]\nCombo1=1\n=2\n", "1",
                    "[Quillmere]\nCombo1=1\nShowAgain=1\n"},
        DamagedCase{"JunkAfterCarriageReturn", "[Quillmere]\nCombo1=1\rjunk\n", "1",
                    "[Quillmere]\nCombo1=1\rShowAgain=1\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A folder that can never be created (below a device file): no write reaches the file, for root
// too.
TEST(SettingsStoreTest, AStoreThatCannotBeWrittenKeepsTheSessionsValuesAndSaysSoOnce) {
  const QString file = "/dev/null/Orvendal/Quillmere.ini";
  SettingsStore store(file);
  std::vector<std::string> told;
  store.SetReporter([&](const std::string& message) { told.push_back(message); });
  // Two saves, a delete and the window placement all fail to reach the file, yet only one message
  // is given.
  Save(store, "Combo1", "2");
  Save(store, "TabControl1", "1");
  store.DeleteSetting("Orvendal", "Quillmere", "TabControl1");
  SaveWindowPlacement(store, QWidget());
  // The session keeps the values it saved, and the deleted key reads as absent.
  EXPECT_EQ(Get(store, "Combo1"), "2");
  EXPECT_EQ(Get(store, "TabControl1", "absent"), "absent");
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0],
            "The settings cannot be saved in /dev/null/Orvendal/Quillmere.ini: its folder "
            "/dev/null/Orvendal cannot be created.\r\rThe choices you make are kept until "
            "Quillmere ends, but they will not be there when it starts again.");
}

TEST(SettingsStoreTest, TheMessageIsShownInTheWindowsBoxesOnceTheEventIsOver) {
  SettingsStore store("/dev/null/Orvendal/Quillmere.ini");
  RecordingMessages boxes;
  QObject context;
  // Hooks the store's messages to the message boxes, with `context` standing for the object whose
  // events they wait on.
  ShowStoreMessagesIn(store, boxes, context);
  Save(store, "Combo1", "2");
  // Nothing is shown during the save itself; the box waits until events are processed.
  EXPECT_TRUE(boxes.shown.empty());
  QCoreApplication::processEvents();
  // A second failure after the box has been shown does not show it again.
  Save(store, "Combo1", "3");
  QCoreApplication::processEvents();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].style, kStyleExclamation);
  EXPECT_EQ(boxes.shown[0].title, "Quillmere");
  EXPECT_EQ(boxes.shown[0].text.rfind("The settings cannot be saved in ", 0), 0u);
}

// The disk fills up while the file is written: it stays whole as it was, and the value is kept.
TEST(SettingsStoreTest, AWriteThatFailsHalfWayLeavesTheFileAsItWas) {
  TempDir dir;
  const fs::path file = dir.Path() / "Quillmere.ini";
  const std::string content = "; mine\n[Quillmere]\nCombo1=1\n";
  WriteFile(file, content);
  const std::string big(3000, '7');
  // The limit step makes the write fail part way through, because the 3000-byte value cannot be
  // written whole.
  const std::string output = RunTool(file, {"limit:1000", "set:Combo1=" + big, "get:Combo1"});
  EXPECT_EQ(ReadFile(file), content);
  // No partly written temporary file is left beside the store.
  EXPECT_EQ(FolderEntries(dir.Path()), (std::set<std::string>{"Quillmere.ini"}));
  // The tool prints the message and then the value read back, which is the session's value even
  // though the file never got it.
  EXPECT_EQ(output, "told: The settings cannot be saved in " + file.string() +
                        ": the file could not be written whole (the disk may be full).\r\rThe "
                        "choices you make are kept until Quillmere ends, but they will not be "
                        "there when it starts again.\nCombo1=" +
                        big + "\n");
}

struct PermissionCase {
  const char* name;
  fs::perms folder;
  std::optional<fs::perms> file;  // nullopt: no file yet
  // Whether the tool can read the stored value "1".
  bool fileReadable;
};
void PrintTo(const PermissionCase& c, std::ostream* out) { *out << c.name; }

class UnwritableStoreTest : public ::testing::TestWithParam<PermissionCase> {};

// The store's file as another user sees it, through a second program (root ignores permissions).
TEST_P(UnwritableStoreTest, RunsOnDefaultsAndSessionValuesLeavesTheFileAloneAndSaysSoOnce) {
  const PermissionCase& c = GetParam();
  TempDir dir;
  const fs::path folder = dir.Path() / "Orvendal";
  const fs::path file = folder / "Quillmere.ini";
  const std::string content = "[Quillmere]\nCombo1=1\nTabControl1=1\n";
  // The tool is copied where any user may run it.
  const fs::path tool = dir.Path() / "settings_tool";
  fs::copy_file(QUILLMERE_SETTINGS_TOOL, tool);
  // The temporary folder is opened to all users, so "nobody" can reach the tool and the store.
  fs::permissions(dir.Path(), fs::perms(0755));
  fs::permissions(tool, fs::perms(0755));
  fs::create_directories(folder);
  if (c.file) {
    WriteFile(file, content);
    fs::permissions(file, *c.file);
  }
  // The folder's permissions are set only after the file is in place, so a read-only folder can
  // still be given a file.
  fs::permissions(folder, c.folder);
  // Taken after every change of permission, so it shows exactly what the tool may not add to.
  const auto before = FolderEntries(folder);

  const std::string output = RunTool(file,
                                     {"get:Combo1", "get:TabControl1", "set:Combo1=2", "get:Combo1",
                                      "set:ShowAgain=1", "get:ShowAgain", "get:TabControl1"},
                                     tool.string(), true);

  // What the reads of untouched keys return: the file's "1", or the default, empty, when the file
  // cannot be read or is missing.
  const std::string stored = c.fileReadable ? "1" : "";
  const std::size_t told = output.find("told: The settings cannot be saved in " + file.string());
  ASSERT_NE(told, std::string::npos) << output;
  // The message must appear exactly once, however many saves fail.
  EXPECT_EQ(output.find("told:", told + 1), std::string::npos) << output;
  std::string answers = output;
  // Removes the message line, so only the answers are compared.
  answers.erase(told, output.find('\n', told) + 1 - told);
  // Saved values come back from the session, while TabControl1, never saved, still reads as the
  // file or the default gives it.
  EXPECT_EQ(answers, "Combo1=" + stored + "\nTabControl1=" + stored +
                         "\nCombo1=2\nShowAgain=1\nTabControl1=" + stored + "\n");
  if (c.file) {
    EXPECT_EQ(ReadFile(file), content);
  }
  EXPECT_EQ(FolderEntries(folder), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnwritableStoreTest,
    ::testing::Values(PermissionCase{"FileReadOnly", fs::perms(0777), fs::perms(0444), true},
                      PermissionCase{"FolderReadOnly", fs::perms(0555), fs::perms(0666), true},
                      PermissionCase{"BothReadOnly", fs::perms(0555), fs::perms(0444), true},
                      PermissionCase{"FileUnreadable", fs::perms(0777), fs::perms(0), false},
                      PermissionCase{"NoFileFolderReadOnly", fs::perms(0555), std::nullopt, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsStoreTest, TwoRunningCopiesKeepEachOthersKeysAndTheLastWriterWins) {
  TempDir dir;
  const fs::path file = dir.Path() / "Quillmere.ini";
  SettingsStore first(Q(file));
  Save(first, "Combo1", "1");

  // Another copy writes keys that the first store never touched.
  RunTool(file, {"set:TabControl1=1", "set:ShowAgain=1"});
  // The first store saves again without wiping out the other copy's keys.
  Save(first, "Combo1", "2");
  EXPECT_EQ(RunTool(file, {"get:Combo1", "get:TabControl1", "get:ShowAgain"}),
            "Combo1=2\nTabControl1=1\nShowAgain=1\n");

  RunTool(file, {"set:Combo1=5"});
  // The store picks up the other copy's newer value instead of keeping the one it saved.
  EXPECT_EQ(Get(first, "Combo1"), "5");
  // A save of one key does not write back a stale value for another key.
  Save(first, "TabControl1", "0");
  EXPECT_EQ(RunTool(file, {"get:Combo1", "get:TabControl1", "get:ShowAgain"}),
            "Combo1=5\nTabControl1=0\nShowAgain=1\n");
}

class WindowPlacementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Shown with a known geometry, so every test starts from a normal window.
    window_.setGeometry(40, 30, 400, 300);
    window_.show();
  }
  std::vector<std::string> WrittenKeys() const {
    std::vector<std::string> keys;
    for (const SettingsCall& call : settings_.writes) keys.push_back(call.key);
    return keys;
  }
  QWidget window_;
  MemorySettings settings_;
};

TEST_F(WindowPlacementTest, NormalWindowWritesItsOuterGeometryInTwips) {
  // Moved to negative coordinates so that writing a negative Left is tested; the ASSERT below
  // makes sure the move really happened.
  window_.move(-20, -10);
  SaveWindowPlacement(settings_, window_);
  const QRect frame = window_.frameGeometry();
  ASSERT_LT(frame.x(), 0);
  // The outer frame, not the client area, is what gets written, as pixels times 15, in the order
  // Left, Top, Width, Height.
  EXPECT_EQ(settings_.writes,
            (std::vector<SettingsCall>{
                {"Orvendal", "Quillmere", "Left", std::to_string(frame.x() * 15)},
                {"Orvendal", "Quillmere", "Top", std::to_string(frame.y() * 15)},
                {"Orvendal", "Quillmere", "Width", std::to_string(frame.width() * 15)},
                {"Orvendal", "Quillmere", "Height", std::to_string(frame.height() * 15)}}));
}

TEST_F(WindowPlacementTest, OtherStatesWriteNothing) {
  for (Qt::WindowStates state :
       {Qt::WindowStates(Qt::WindowMaximized), Qt::WindowStates(Qt::WindowMinimized),
        Qt::WindowStates(Qt::WindowFullScreen), Qt::WindowMaximized | Qt::WindowMinimized}) {
    window_.setWindowState(state);
    SaveWindowPlacement(settings_, window_);
    // The write log builds up across the loop, so an empty log at each step proves that none of
    // the states wrote anything.
    EXPECT_TRUE(settings_.writes.empty()) << state.toInt();
  }
}

TEST_F(WindowPlacementTest, StateIsCheckedAgainBeforeEachKey) {
  // Maximises the window right after Top is saved.
  settings_.afterWrite = [this](const std::string& key) {
    if (key == "Top") window_.setWindowState(Qt::WindowMaximized);
  };
  SaveWindowPlacement(settings_, window_);
  // The state is read again before each key, so Width and Height are never written once the window
  // is maximised.
  EXPECT_EQ(WrittenKeys(), (std::vector<std::string>{"Left", "Top"}));
}

}  // namespace
}  // namespace quillmere
