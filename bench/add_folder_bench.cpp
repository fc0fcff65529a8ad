// Add Folder and a folder drop on the real ListView1 over the folder-walk benchmark's tree (10,000
// folders, 100,000 files, a tenth of them PDFs), against `find ROOT -iname '*.pdf'` on a warm
// cache. A timer ticking every 10 ms records the largest gap between processed events while each
// command runs: the window's responsiveness. Build the tree first with folder_walk_bench.
// Given DELAY_MS, every directory read through the file system waits that long first, as on a
// slow network share, and each command runs once.
//   add_folder_bench [ROOT [DELAY_MS]]

#include <sys/resource.h>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "app/qt_event_pump.h"
#include "filelist/file_list_view.h"
#include "find_timer.h"
#include "platform/posix/posix_file_system.h"
#include "scan/add_folder.h"

namespace {

using Clock = std::chrono::steady_clock;

// The real file system, each directory read delayed and counted.
class SlowFileSystem final : public quillmere::FileSystem {
 public:
  explicit SlowFileSystem(std::chrono::milliseconds delay) : delay_(delay) {}
  char Separator() const override { return files_.Separator(); }
  bool QuestionMarkIsPlaceholder() const override { return files_.QuestionMarkIsPlaceholder(); }
  std::optional<std::vector<quillmere::DirectoryEntry>> ReadDirectory(
      const std::string& folder) override {
    ++reads;
    if (delay_.count() > 0) std::this_thread::sleep_for(delay_);
    return files_.ReadDirectory(folder);
  }
  bool IsDirectory(const std::string& path) override { return files_.IsDirectory(path); }
  bool HasModificationTime(const std::string& path) override {
    return files_.HasModificationTime(path);
  }
  std::optional<quillmere::FolderId> IdentifyFolder(const std::string& path) override {
    return files_.IdentifyFolder(path);
  }
  long reads = 0;

 private:
  quillmere::PosixFileSystem files_;
  std::chrono::milliseconds delay_;
};

class FixedPicker final : public quillmere::FolderPicker {
 public:
  explicit FixedPicker(std::string folder) : folder_(std::move(folder)) {}
  std::string BrowseForFolderPath(const std::string&) override { return folder_; }

 private:
  std::string folder_;
};

class WidgetPointer final : public quillmere::WindowPointer {
 public:
  explicit WidgetPointer(QWidget& window) : window_(window) {}
  void SetBusyPointer() override { window_.setCursor(Qt::WaitCursor); }
  void SetDefaultPointer() override { window_.unsetCursor(); }

 private:
  QWidget& window_;
};

class PrintedMessages final : public quillmere::MessageBoxes {
 public:
  int ShowMessage(const std::string& text, int, const std::string&) override {
    std::printf("message: %s\n", text.c_str());
    return quillmere::kAnswerOk;
  }
};

// The largest time between two ticks of a 10 ms timer while `command` runs, and its duration.
struct Measured {
  double seconds = 0;
  double largestGapMs = 0;
};

Measured Measure(const std::function<void()>& command) {
  QTimer ticker;
  QElapsedTimer sinceTick;
  qint64 largestGap = 0;
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    largestGap = std::max(largestGap, sinceTick.elapsed());
    sinceTick.restart();
  });
  ticker.start(10);
  QCoreApplication::processEvents();
  sinceTick.start();
  const auto start = Clock::now();
  command();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  // The stretch from the last tick to the command's end counts as a gap too.
  largestGap = std::max(largestGap, sinceTick.elapsed());
  return {seconds, static_cast<double>(largestGap)};
}

// A drop of `folder` from the file manager onto the list, delivered as Qt delivers it; the
// queued handling of the drop runs before this returns.
void DropFolder(quillmere::FileListView& list, const std::string& folder) {
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(folder))});
  QWidget* target = list.viewport();
  const QPoint at(20, 20);
  const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
  QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  QDragMoveEvent move(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &move);
  QDropEvent drop(QPointF(at), actions, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  QCoreApplication::sendPostedEvents();
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
  const std::string root = argc > 1 ? argv[1] : "/tmp/quillmere-walk-bench";
  if (!std::filesystem::exists(root + "/.complete")) {
    std::printf("no benchmark tree at %s: run folder_walk_bench first\n", root.c_str());
    return 1;
  }

  QWidget window;
  window.resize(800, 600);
  auto* list = new quillmere::FileListView(&window);
  list->setGeometry(0, 0, 800, 600);
  const int delayMs = argc > 2 ? std::atoi(argv[2]) : 0;
  SlowFileSystem files{std::chrono::milliseconds(delayMs)};
  quillmere::QtEventPump pump;
  PrintedMessages messages;
  FixedPicker picker(root);
  WidgetPointer pointer(window);
  quillmere::FolderAdder adder({picker, pointer, list->Rows(), files, pump, messages});
  list->SetDropServices(files, pump, messages);
  window.show();

  // Warm the cache.
  quillmere::bench::TimeFind(root);
  adder.AddFolder();
  list->ClearList();

  Measured addBest{1e9, 0};
  Measured dropBest{1e9, 0};
  double findBest = 1e9;
  double addWorstGap = 0;
  double dropWorstGap = 0;
  int addRows = 0;
  int dropRows = 0;
  long addReads = 0;
  long dropReads = 0;
  const int rounds = delayMs > 0 ? 1 : 5;
  for (int round = 0; round < rounds; ++round) {
    files.reads = 0;
    const Measured add = Measure([&] { adder.AddFolder(); });
    addReads = files.reads;
    addRows = list->Rows().RowCount();
    list->ClearList();
    files.reads = 0;
    const Measured dropped = Measure([&] { DropFolder(*list, root); });
    dropReads = files.reads;
    dropRows = list->Rows().RowCount();
    list->ClearList();
    QCoreApplication::processEvents();
    findBest = std::min(findBest, quillmere::bench::TimeFind(root));
    addBest.seconds = std::min(addBest.seconds, add.seconds);
    dropBest.seconds = std::min(dropBest.seconds, dropped.seconds);
    addWorstGap = std::max(addWorstGap, add.largestGapMs);
    dropWorstGap = std::max(dropWorstGap, dropped.largestGapMs);
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("each directory read delayed by %d ms\n", delayMs);
  std::printf("find -iname:  %.3f s (no delay)\n", findBest);
  std::printf(
      "Add Folder:   %.3f s, %d rows, %ld reads, ratio %.2f (target <= 1.2), largest gap %.0f ms "
      "(target <= 100)\n",
      addBest.seconds, addRows, addReads, addBest.seconds / findBest, addWorstGap);
  std::printf(
      "folder drop:  %.3f s, %d rows, %ld reads, ratio %.2f (target <= 2.5), largest gap %.0f ms "
      "(target <= 100)\n",
      dropBest.seconds, dropRows, dropReads, dropBest.seconds / findBest, dropWorstGap);
  std::printf("peak memory:  %ld MiB\n", usage.ru_maxrss / 1024);
  return 0;
}
