// The Splash window on real widgets: when it shows, how it is laid out, how long it stays and what
// its check box stores.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/qt_event_pump.h"
#include "app/settings_store.h"
#include "core/steady_clock.h"
#include "fakes.h"
#include "help/splash_window.h"
#include "platform/posix/posix_file_system.h"
#include "test_support.h"

namespace quillmere {
namespace {

using Strings = std::vector<std::string>;

// Settings in memory, with every read and write recorded.
class MemorySettings final : public Settings {
 public:
  // Keys are matched on the key alone, so the same key under two applications or sections shares
  // one value. Each read is logged with the default it was asked with, so a test can check both
  // the name and the default the caller chose.
  std::string GetSetting(const std::string& application, const std::string& section,
                         const std::string& key, const std::string& defaultValue) override {
    reads.push_back(application + "/" + section + "/" + key + "=" + defaultValue);
    auto found = values.find(key);
    return found == values.end() ? defaultValue : found->second;
  }
  // The write is logged before it is stored, and it is logged even when the value is unchanged. A
  // tick followed by an untick therefore leaves two entries.
  void SaveSetting(const std::string& application, const std::string& section,
                   const std::string& key, const std::string& value) override {
    writes.push_back(application + "/" + section + "/" + key + "=" + value);
    values[key] = value;
  }
  // A deletion is logged among the writes, not in a list of its own. A test that expects `writes`
  // to be empty therefore also proves that nothing was deleted.
  void DeleteSetting(const std::string& application, const std::string& section,
                     const std::string& key) override {
    writes.push_back(application + "/" + section + "/" + key + " deleted");
    values.erase(key);
  }
  // Stored values, keyed by key only; a test can seed one here before a run to stand for an
  // earlier session.
  std::map<std::string, std::string> values;
  Strings reads;
  Strings writes;
};

// Lets window events run on every pass of the wait and runs `duringWait` once, on the first.
class ProbePump final : public EventPump {
 public:
  // `count` goes up on every pass, so a count of zero after a run means the splash never entered
  // its wait. Events are processed before the hook runs, so the window has been shown and laid out
  // by the time the hook looks at it.
  void Pump() override {
    ++count;
    QCoreApplication::processEvents();
    // The hook runs on the first pass only, so a test's action (a click, a close) happens exactly
    // once per run, however many passes the wait takes.
    if (count == 1 && duringWait) duringWait();
  }
  int count = 0;
  std::function<void()> duringWait;
};

// The parent folders are created first, so a test can write straight into a Splash folder that
// does not exist yet. The picture is one flat colour, because only its size is checked.
void WritePicture(const std::filesystem::path& path, int width, int height) {
  std::filesystem::create_directories(path.parent_path());
  QImage picture(width, height, QImage::Format_RGB32);
  picture.fill(Qt::darkCyan);
  // ASSERT_TRUE inside a void helper leaves only the helper when the save fails, not the test that
  // called it.
  ASSERT_TRUE(picture.save(QString::fromStdString(path.string()), "PNG"));
}

// The click goes to the centre of the indicator as the current style lays it out. This makes it
// toggle the box whichever style and font the test machine uses, which a click at a fixed offset
// would not.
void ClickCheckBox(QCheckBox* box) {
  QStyleOptionButton option;
  option.initFrom(box);
  const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
  QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, indicator.center());
}

// What the window looked like while it was up.
struct Seen {
  // Set while the window is up, from the first pass of its wait.
  bool visible = false;
  bool frameless = false;
  // The outer frame; for a frameless window this is the whole window on screen.
  QRect frame;
  QString title;
  // The label's own geometry, which can be larger than `picture`, the pixmap it holds.
  QRect image;
  QSize picture;
  QPoint check;
  // The top-right pixel of the check box as rendered, used to tell its background colour.
  QColor checkBackground;
  // The geometries of Line1 to Line4, in that order.
  std::vector<QRect> lines;
};

class SplashTest : public ::testing::Test {
 protected:
  std::string Folder() const { return program_.Str(); }
  std::filesystem::path SplashDir() const { return program_.Path() / "Splash"; }

  // Runs SplashShow on a new window with the program's real wait length on the fake clock; the
  // pump records the window while it is up and then runs `action`.
  std::optional<Seen> RunSplash(Settings& settings, std::function<void(Splash&)> action = {}) {
    // The wait length is in seconds: with the fake clock this run must advance it by exactly 4 s.
    // `TheRealWaitKeepsTheCheckBoxWorking` passes 0.3 and measures at least 300 ms.
    Splash splash({settings, fs_, pump_, clock_}, Folder(), 4.0);
    std::optional<Seen> seen;
    // The pump is reset in place for each run, so `count` and the hook belong to this run only,
    // even when a test calls RunSplash twice.
    pump_ = ProbePump();
    // The hook captures `splash` and `seen` by reference. This is sound only because SplashShow
    // returns before either goes out of scope.
    pump_.duringWait = [&] {
      Seen now;
      now.visible = splash.isVisible();
      now.frameless = splash.isWindow() && (splash.windowFlags() & Qt::FramelessWindowHint);
      now.frame = splash.frameGeometry();
      now.title = splash.windowTitle();
      auto* image = splash.findChild<QLabel*>("Image1");
      now.image = image->geometry();
      now.picture = image->pixmap().size();
      auto* check = splash.findChild<QCheckBox*>("Check1");
      now.check = check->pos();
      // The check box is rendered offscreen and one pixel at its right edge is read. This tells
      // the background it paints, not merely what its palette claims.
      now.checkBackground = check->grab().toImage().pixelColor(check->width() - 1, 0);
      for (int index = 1; index <= 4; ++index) {
        now.lines.push_back(splash.findChild<QWidget*>(QString("Line%1").arg(index))->geometry());
      }
      // `seen` is filled only when the wait actually pumped. An empty result therefore means
      // SplashShow returned without ever waiting with the window up.
      seen = now;
      // The action runs after the snapshot, so the recorded layout is the window before any click
      // or close the test makes.
      if (action) action(splash);
    };
    const auto start = clock_.now;
    splash.SplashShow();
    // The time the fake clock moved during SplashShow: 4 s when the window was shown, 0 when it
    // was skipped.
    waited_ = clock_.now - start;
    // Hidden again on return in every case, whether or not it was shown.
    EXPECT_FALSE(splash.isVisible());
    return seen;
  }

  // The program folder the splash is given; its `Splash` subfolder holds the pictures.
  test::TempDir program_;
  PosixFileSystem fs_;
  ProbePump pump_;
  FakeClock clock_;
  std::chrono::steady_clock::duration waited_{};
};

TEST_F(SplashTest, FirstStartShowsThePictureCentredForTheWaitThenHides) {
  WritePicture(SplashDir() / "welcome.png", 120, 80);
  MemorySettings settings;
  auto seen = RunSplash(settings);

  ASSERT_TRUE(seen.has_value());
  // The first start reads ShowAgain with default "0", and with no stored value it shows the
  // window.
  EXPECT_TRUE(seen->visible);
  EXPECT_TRUE(seen->frameless);
  EXPECT_EQ(seen->title, "Quillmere");
  EXPECT_EQ(settings.reads, Strings{"Orvendal/Quillmere/ShowAgain=0"});
  // The picture's size plus a 300-twip (20 px) strip below it.
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  // Height 100 = picture height 80 + the 20 px strip. The width stays the picture's 120.
  EXPECT_EQ(seen->frame.size(), QSize(120, 100));
  // Centred on the primary screen: on a 1920×1080 screen at the origin, the top-left is
  // ((1920−120)/2, (1080−100)/2) = (900, 490).
  EXPECT_EQ(seen->frame.topLeft(), QPoint(screen.x() + (screen.width() - 120) / 2,
                                          screen.y() + (screen.height() - 100) / 2));
  // The label covers the whole window, strip included, while the pixmap inside it keeps the
  // picture's 120×80.
  EXPECT_EQ(seen->image, QRect(0, 0, 120, 100));
  EXPECT_EQ(seen->picture, QSize(120, 80));
  // 100 px - the box's 375 twips - 20 twips, from its designed left.
  EXPECT_EQ(seen->check, QPoint(8, 74));
  EXPECT_EQ(seen->checkBackground, QColor(Qt::white));
  // Left, top, right and bottom edge, each one pixel.
  EXPECT_EQ(seen->lines[0], QRect(0, 0, 1, 668));
  EXPECT_EQ(seen->lines[1], QRect(0, 0, 668, 1));
  // The right and bottom lines sit at width − 1 = 119 and height − 1 = 99, the last pixel column
  // and row.
  EXPECT_EQ(seen->lines[2], QRect(119, 0, 1, 668));
  EXPECT_EQ(seen->lines[3], QRect(0, 99, 668, 1));
  EXPECT_EQ(waited_, std::chrono::seconds(4));
  // Showing the window alone writes nothing; only the check box writes.
  EXPECT_TRUE(settings.writes.empty());
}

TEST_F(SplashTest, TickingStoresOneAndTheNextStartShowsNothing) {
  WritePicture(SplashDir() / "welcome.png", 60, 40);
  MemorySettings settings;
  auto seen = RunSplash(
      settings, [](Splash& splash) { ClickCheckBox(splash.findChild<QCheckBox*>("Check1")); });
  ASSERT_TRUE(seen.has_value());
  // The tick is stored as soon as it is made, during the wait, as "1".
  EXPECT_EQ(settings.writes, Strings{"Orvendal/Quillmere/ShowAgain=1"});

  // With "1" stored, the second start shows nothing. It also never pumps and never advances the
  // clock.
  EXPECT_FALSE(RunSplash(settings).has_value());
  EXPECT_EQ(pump_.count, 0);
  EXPECT_EQ(waited_, std::chrono::seconds(0));
}

// Each click writes, so tick and untick store "1" and then "0". The last value wins, and the next
// start shows the window again.
TEST_F(SplashTest, TickingThenUntickingStoresZeroAndTheNextStartShowsAgain) {
  WritePicture(SplashDir() / "welcome.png", 60, 40);
  MemorySettings settings;
  RunSplash(settings, [](Splash& splash) {
    auto* box = splash.findChild<QCheckBox*>("Check1");
    ClickCheckBox(box);
    ClickCheckBox(box);
  });
  EXPECT_EQ(settings.writes,
            (Strings{"Orvendal/Quillmere/ShowAgain=1", "Orvendal/Quillmere/ShowAgain=0"}));
  EXPECT_TRUE(RunSplash(settings).has_value());
}

TEST_F(SplashTest, TheTickReachesTheRealStoreAndKeepsTheNextStartQuiet) {
  WritePicture(SplashDir() / "welcome.png", 60, 40);
  const QString file = QString::fromStdString((program_.Path() / "settings.ini").string());
  {
    // The block ends the first store's life before a second store opens the same file. The "1"
    // read back must therefore come from the file itself, not from memory.
    SettingsStore store(file);
    RunSplash(store, [](Splash& splash) { ClickCheckBox(splash.findChild<QCheckBox*>("Check1")); });
  }
  SettingsStore nextStart(file);
  EXPECT_EQ(nextStart.GetSetting("Orvendal", "Quillmere", "ShowAgain", "0"), "1");
  EXPECT_FALSE(RunSplash(nextStart).has_value());
}

// A stored ShowAgain text, and whether the window is expected to appear with it.
struct ShowAgainCase {
  const char* stored;
  bool shown;
};

class SplashShowAgainTest : public SplashTest,
                            public ::testing::WithParamInterface<ShowAgainCase> {};

TEST_P(SplashShowAgainTest, OnlyANumberOtherThanZeroSwitchesTheWindowOff) {
  WritePicture(SplashDir() / "welcome.png", 60, 40);
  MemorySettings settings;
  settings.values["ShowAgain"] = GetParam().stored;
  // Only "1" and "2" switch the window off. Text that is not a number, and the empty string, both
  // leave it on.
  EXPECT_EQ(RunSplash(settings).has_value(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Values, SplashShowAgainTest,
                         ::testing::Values(ShowAgainCase{"0", true}, ShowAgainCase{"1", false},
                                           ShowAgainCase{"2", false}, ShowAgainCase{"abc", true},
                                           ShowAgainCase{"", true}));

// The Splash folder's contents and the picture size that shows (none: no window).
struct FolderCase {
  // The test's instance name.
  const char* name;
  std::vector<std::pair<const char*, QSize>> pictures;  // empty size: a file that is no picture
  Strings folders;
  // The size of the pixmap shown, or no value when no window should appear at all.
  std::optional<QSize> shown;
};

class SplashFolderTest : public SplashTest, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(SplashFolderTest, TheFirstOrdinaryFileIsThePicture) {
  const FolderCase& folderCase = GetParam();
  // The Splash folder is created only when the case has something to put in it.
  if (!folderCase.pictures.empty() || !folderCase.folders.empty()) {
    std::filesystem::create_directories(SplashDir());
  }
  for (const std::string& folder : folderCase.folders) {
    std::filesystem::create_directories(SplashDir() / folder);
  }
  for (const auto& [name, size] : folderCase.pictures) {
    // An empty size marks a file whose content is plain text, not an image.
    if (size.isEmpty()) {
      test::WriteFile(SplashDir() / name, "not a picture");
    } else {
      WritePicture(SplashDir() / name, size.width(), size.height());
    }
  }
  MemorySettings settings;
  auto seen = RunSplash(settings);
  // Whether a window appeared must match before its picture size is compared.
  ASSERT_EQ(seen.has_value(), folderCase.shown.has_value());
  if (seen) {
    EXPECT_EQ(seen->picture, *folderCase.shown);
  }
}

// Each instance is named after its `name`. `FirstFileIsNoPicture` expects no window even though
// `b.png` is a picture, so only the first ordinary file is tried. `PictureWithAnotherExtension`
// shows that the file is read by its content, not by its extension.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplashFolderTest,
    ::testing::Values(
        FolderCase{"TwoPicturesFirstInFolderOrder",
                   {{"picture10.png", {90, 45}}, {"picture2.png", {60, 30}}},
                   {},
                   QSize(60, 30)},
        FolderCase{"HiddenPictureIsSkipped",
                   {{".first.png", {90, 45}}, {"second.png", {70, 35}}},
                   {},
                   QSize(70, 35)},
        FolderCase{"OnlyAHiddenPicture", {{".only.png", {90, 45}}}, {}, std::nullopt},
        FolderCase{"FoldersAreNoPictures", {}, {"a folder.png"}, std::nullopt},
        FolderCase{"EmptyFolder", {}, {}, std::nullopt},
        FolderCase{
            "FirstFileIsNoPicture", {{"a notes.txt", {}}, {"b.png", {70, 35}}}, {}, std::nullopt},
        FolderCase{"PictureWithAnotherExtension", {{"splash.dat", {50, 20}}}, {}, QSize(50, 20)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SplashTest, NoSplashFolderShowsNothing) {
  MemorySettings settings;
  // With no Splash folder, nothing is shown and the clock does not move.
  EXPECT_FALSE(RunSplash(settings).has_value());
  EXPECT_EQ(waited_, std::chrono::seconds(0));
}

TEST_F(SplashTest, TheRealWaitKeepsTheCheckBoxWorking) {
  WritePicture(SplashDir() / "welcome.png", 60, 40);
  MemorySettings settings;
  QtEventPump pump;
  SteadyClock clock;
  // The real pump and steady clock, with a 0.3 s wait, check that the wait truly processes window
  // events, not only fake passes.
  Splash splash({settings, fs_, pump, clock}, Folder(), 0.3);
  bool visibleDuringWait = false;
  // The timer fires 50 ms in, inside the 300 ms wait, so the click can only be handled if
  // SplashShow keeps the event loop running. Using `&splash` as the context ties the timer to the
  // window's lifetime.
  QTimer::singleShot(50, &splash, [&] {
    visibleDuringWait = splash.isVisible();
    ClickCheckBox(splash.findChild<QCheckBox*>("Check1"));
  });
  QElapsedTimer elapsed;
  elapsed.start();
  splash.SplashShow();
  // At least 300 ms must pass; the click during the wait does not end it early.
  EXPECT_GE(elapsed.elapsed(), 300);
  EXPECT_TRUE(visibleDuringWait);
  EXPECT_FALSE(splash.isVisible());
  EXPECT_EQ(settings.writes, Strings{"Orvendal/Quillmere/ShowAgain=1"});
}

TEST_F(SplashTest, ACloseRequestDuringTheWaitIsRefused) {
  WritePicture(SplashDir() / "welcome.png", 60, 40);
  MemorySettings settings;
  bool stillVisible = false;
  RunSplash(settings, [&](Splash& splash) {
    // A close request during the wait is refused. The window stays up, and the full 4 s still
    // pass.
    splash.close();
    stillVisible = splash.isVisible();
  });
  EXPECT_TRUE(stillVisible);
  EXPECT_EQ(waited_, std::chrono::seconds(4));
}

}  // namespace
}  // namespace quillmere
