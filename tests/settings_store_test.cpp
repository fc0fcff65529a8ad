// The settings store on real files: where it lives, what survives, and what it never damages.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QWidget>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/settings_store.h"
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

std::string Get(Settings& settings, const std::string& key, const std::string& fallback = "") {
  return settings.GetSetting("Orvendal", "Quillmere", key, fallback);
}

void Save(Settings& settings, const std::string& key, const std::string& value) {
  settings.SaveSetting("Orvendal", "Quillmere", key, value);
}

QString Q(const fs::path& path) { return QString::fromStdString(path.string()); }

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
  std::vector<std::string> argv{tool, file.string()};
  argv.insert(argv.end(), steps.begin(), steps.end());
  if (asOtherUser && geteuid() == 0) {
    argv.insert(argv.begin(), {"runuser", "-u", "nobody", "--"});
  }
  std::string output;
  EXPECT_EQ(RunProgram(argv, &output), 0) << "settings tool failed";
  return output;
}

TEST(SettingsStoreTest, UserStoreIsTheIniFileInTheConfigFolder) {
  test::IsolatedEnvironment environment;
  const fs::path file = environment.Home().Path() / ".config" / "Orvendal" / "Quillmere.ini";
  SettingsStore store;
  Save(store, "Combo1", "2");
  // On disk as soon as the call returns, before the store goes away.
  EXPECT_EQ(ReadFile(file), "[Quillmere]\nCombo1=2\n");
  EXPECT_EQ(Get(store, "Combo1"), "2");
}

TEST(SettingsStoreTest, UserStoreFollowsHomeWhenConfigFolderIsUnset) {
  test::IsolatedEnvironment environment;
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
  EXPECT_TRUE(later.FileUsable());
}

TEST(SettingsStoreTest, ADeletedKeyReadsAsAbsentAndLeavesTheOthers) {
  TempDir dir;
  const fs::path file = dir.Path() / "Quillmere.ini";
  SettingsStore store(Q(file));
  Save(store, "Combo1", "2");
  Save(store, "Extra", "x");
  store.DeleteSetting("Orvendal", "Quillmere", "Extra");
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
  EXPECT_EQ(Get(store, "Combo1"), "a,b");
  EXPECT_EQ(ReadSetting(store, kTabSetting), "0");
  EXPECT_EQ(ParsePrinterPosition(ReadSetting(store, kPrinterPositionSetting)), std::nullopt);
  EXPECT_TRUE(ParseSplashShown(ReadSetting(store, kShowAgainSetting)));
  // The file itself is sound, so writes go on reaching it.
  Save(store, "Combo1", "1");
  EXPECT_NE(ReadFile(file).find("Combo1=1"), std::string::npos);
  EXPECT_NE(ReadFile(file).find("ShowAgain=yes"), std::string::npos);
}

struct DamagedCase {
  const char* name;
  std::string content;
  std::string combo1;  // what the store reads for Combo1 before writing
};
void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.name; }

class DamagedStoreTest : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedStoreTest, FileThatCannotBeParsedIsNeverRewritten) {
  const DamagedCase& c = GetParam();
  TempDir dir;
  const fs::path file = dir.Path() / "Quillmere.ini";
  WriteFile(file, c.content);
  const auto before = FolderEntries(dir.Path());

  SettingsStore store(Q(file));
  EXPECT_EQ(Get(store, "Combo1"), c.combo1);
  for (const SettingKey& setting : kAllSettings) ReadSetting(store, setting);
  Save(store, "Combo1", "1");
  Save(store, "TabControl1", "1");
  SaveWindowPlacement(store, QWidget());

  // This session keeps its own values; the file stays exactly as it was.
  EXPECT_EQ(Get(store, "Combo1"), "1");
  EXPECT_EQ(Get(store, "TabControl1"), "1");
  EXPECT_FALSE(store.FileUsable());
  EXPECT_EQ(ReadFile(file), c.content);

  // A second store in the same process, which QSettings no longer tells about the damage.
  SettingsStore another(Q(file));
  Save(another, "ShowAgain", "1");
  EXPECT_EQ(ReadFile(file), c.content);
  EXPECT_EQ(FolderEntries(dir.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedStoreTest,
    ::testing::Values(DamagedCase{"Words", "garbage without any equals sign\n", ""},
                      DamagedCase{"Binary", std::string("\x01\xff\xfe junk\0 more\x7f", 17), ""},
                      DamagedCase{"UnclosedSection", "[Quillmere\nCombo1=2\n", "2"},
                      DamagedCase{"JunkAmongValidLines",
                                  "[Quillmere]\nCombo1=2\nthis line is junk\n", "2"},
                      DamagedCase{"ValueWithoutKey", "[Quillmere]\r\nCombo1=1\r\n=2\r\n", "1"},
                      DamagedCase{"ByteOrderMark", "\xEF\xBB\xBF[Quillmere]\r\nCombo1=1\r\n", "1"},
                      DamagedCase{"JunkAfterCarriageReturn", "[Quillmere]\nCombo1=1\rjunk\n", "1"}),
    [](const auto& info) { return std::string(info.param.name); });

struct PermissionCase {
  const char* name;
  fs::perms folder;
  std::optional<fs::perms> file;  // nullopt: no file yet
  bool fileReadable;
};
void PrintTo(const PermissionCase& c, std::ostream* out) { *out << c.name; }

class UnwritableStoreTest : public ::testing::TestWithParam<PermissionCase> {};

// The store's file as another user sees it, through a second program (root ignores permissions).
TEST_P(UnwritableStoreTest, RunsOnDefaultsAndSessionValuesAndLeavesTheFileAlone) {
  const PermissionCase& c = GetParam();
  TempDir dir;
  const fs::path folder = dir.Path() / "Orvendal";
  const fs::path file = folder / "Quillmere.ini";
  const std::string content = "[Quillmere]\nCombo1=1\nTabControl1=1\n";
  // The tool is copied where any user may run it.
  const fs::path tool = dir.Path() / "settings_tool";
  fs::copy_file(QUILLMERE_SETTINGS_TOOL, tool);
  fs::permissions(dir.Path(), fs::perms(0755));
  fs::permissions(tool, fs::perms(0755));
  fs::create_directories(folder);
  if (c.file) {
    WriteFile(file, content);
    fs::permissions(file, *c.file);
  }
  fs::permissions(folder, c.folder);
  const auto before = FolderEntries(folder);

  const std::string output = RunTool(file,
                                     {"get:Combo1", "get:TabControl1", "set:Combo1=2", "get:Combo1",
                                      "set:ShowAgain=1", "get:ShowAgain", "get:TabControl1"},
                                     tool.string(), true);

  const std::string stored = c.fileReadable ? "1" : "";
  EXPECT_EQ(output, "Combo1=" + stored + "\nTabControl1=" + stored +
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

  RunTool(file, {"set:TabControl1=1", "set:ShowAgain=1"});
  Save(first, "Combo1", "2");
  EXPECT_EQ(RunTool(file, {"get:Combo1", "get:TabControl1", "get:ShowAgain"}),
            "Combo1=2\nTabControl1=1\nShowAgain=1\n");

  RunTool(file, {"set:Combo1=5"});
  EXPECT_EQ(Get(first, "Combo1"), "5");
  Save(first, "TabControl1", "0");
  EXPECT_EQ(RunTool(file, {"get:Combo1", "get:TabControl1", "get:ShowAgain"}),
            "Combo1=5\nTabControl1=0\nShowAgain=1\n");
}

class WindowPlacementTest : public ::testing::Test {
 protected:
  void SetUp() override {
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
  window_.move(-20, -10);
  SaveWindowPlacement(settings_, window_);
  const QRect frame = window_.frameGeometry();
  ASSERT_LT(frame.x(), 0);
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
    EXPECT_TRUE(settings_.writes.empty()) << state.toInt();
  }
}

TEST_F(WindowPlacementTest, StateIsCheckedAgainBeforeEachKey) {
  settings_.afterWrite = [this](const std::string& key) {
    if (key == "Top") window_.setWindowState(Qt::WindowMaximized);
  };
  SaveWindowPlacement(settings_, window_);
  EXPECT_EQ(WrittenKeys(), (std::vector<std::string>{"Left", "Top"}));
}

}  // namespace
}  // namespace quillmere
