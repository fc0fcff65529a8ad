// The open window's end of the hand-over with real local sockets: a hand-over is taken once and
// only while its start still waits, a window's close leaves a later window's socket alone, and the
// socket lives only in a folder that is the user's own.
#include "app/qt_hand_over.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QTimer>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include "print_server_support.h"
#include "test_support.h"

namespace quillmere {
namespace {

using Paths = std::vector<std::string>;

// Runs the window's events until `done` holds (or 10 s have passed).
template <typename Done>
void PumpUntil(Done done) {
  const QDeadlineTimer deadline(10000);
  while (!done() && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

struct Window {
  std::vector<Paths> taken;
  QtHandOverServer server{[] { return true; },
                          [this](Paths paths) {
                            taken.push_back(std::move(paths));
                            return true;
                          }};
};

// A later start on a thread of its own, as another process would be.
struct LaterStart {
  LaterStart(const QString& socket, Paths paths, int timeoutMs)
      : thread([=, this] {
          answer = HandToOpenWindow(socket, paths, timeoutMs);
          finished = true;
        }) {}
  ~LaterStart() { thread.join(); }
  std::atomic<bool> finished = false;
  std::atomic<bool> answer = false;
  std::thread thread;
};

TEST(QtHandOverTest, AWindowThatAnswersInTimeTakesTheFilesOnce) {
  test::TempDir temp;
  const QString socket = QString::fromStdString(temp.Str() + "/window");
  Window window;
  ASSERT_TRUE(window.server.Listen(socket));
  {
    LaterStart start(socket, {"/a.pdf", "/b c.pdf"}, 5000);
    PumpUntil([&] { return start.finished.load(); });
    EXPECT_TRUE(start.answer);
  }
  PumpUntil([&] { return !window.taken.empty(); });
  EXPECT_EQ(window.taken, std::vector<Paths>{Paths({"/a.pdf", "/b c.pdf"})});
}

TEST(QtHandOverTest, AHandOverReadAfterItsStartGaveUpIsNotTaken) {
  test::TempDir temp;
  const QString socket = QString::fromStdString(temp.Str() + "/window");
  Window window;
  ASSERT_TRUE(window.server.Listen(socket));
  {
    // The window is busy: it runs no events until the start has given up.
    LaterStart start(socket, {"/a.pdf"}, 300);
    while (!start.finished) std::this_thread::yield();
    EXPECT_FALSE(start.answer);
  }
  // The window reads the message now and answers; nobody confirms.
  bool gone = false;
  QTimer::singleShot(500, [&] { gone = true; });
  PumpUntil([&] { return gone; });
  EXPECT_TRUE(window.taken.empty()) << "the files are in the start's own window already";
}

TEST(QtHandOverTest, AClosingWindowLeavesTheSocketOfTheWindowThatTookItsPlace) {
  test::TempDir temp;
  const QString socket = QString::fromStdString(temp.Str() + "/window");
  Window first;
  ASSERT_TRUE(first.server.Listen(socket));
  Window second;
  ASSERT_TRUE(second.server.Listen(socket));
  first.server.Close();
  ASSERT_TRUE(QFileInfo::exists(socket)) << "the first window removed the second's socket";
  {
    LaterStart start(socket, {"/x.pdf"}, 5000);
    PumpUntil([&] { return start.finished.load(); });
    EXPECT_TRUE(start.answer);
  }
  PumpUntil([&] { return !second.taken.empty(); });
  EXPECT_EQ(second.taken.size(), 1u);
  EXPECT_TRUE(first.taken.empty());
  second.server.Close();
  EXPECT_FALSE(QFileInfo::exists(socket));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.Path()), {}), 0);
}

TEST(QtHandOverTest, TheSocketLivesInARuntimeFolderOnlyWhenItIsPrivate) {
  test::IsolatedEnvironment home;
  test::TempDir temp;
  const std::string runtime = temp.Str() + "/runtime";
  std::filesystem::create_directory(runtime);
  const char* before = std::getenv("XDG_RUNTIME_DIR");
  const std::string saved = before != nullptr ? before : "";
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  for (const auto& [mode, private_] : {std::pair{0700, true}, {0777, false}, {0750, false}}) {
    std::filesystem::permissions(runtime, static_cast<std::filesystem::perms>(mode));
    const QString path = HandOverSocketPath();
    EXPECT_EQ(path.startsWith(QString::fromStdString(runtime + "/")), private_)
        << mode << " " << path.toStdString();
  }
  if (saved.empty()) {
    unsetenv("XDG_RUNTIME_DIR");
  } else {
    setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
  }
}

}  // namespace
}  // namespace quillmere
