// Drops from the file manager on the real ListView1: drag entry, movement and drop delivered
// where Qt delivers them, real folders in a temp dir.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QUrl>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fakes.h"
#include "filelist/file_list_view.h"
#include "platform/posix/posix_file_system.h"
#include "test_support.h"

namespace quillmere {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;
using test::WriteFile;

std::unique_ptr<QMimeData> FileUrls(const Strings& paths) {
  auto data = std::make_unique<QMimeData>();
  QList<QUrl> urls;
  for (const std::string& path : paths)
    urls.append(QUrl::fromLocalFile(QString::fromStdString(path)));
  data->setUrls(urls);
  return data;
}

class FileDropTest : public ::testing::Test {
 protected:
  FileDropTest() {
    window.resize(400, 300);
    list = new FileListView(&window);
    list->setGeometry(0, 0, 400, 300);
    list->SetDropServices(files, pump, messages);
    window.show();
  }

  struct Answer {
    bool dragTaken = false;  // entry and movement accepted: no refusal pointer
    bool dropTaken = false;
    Qt::DropAction proposed = Qt::IgnoreAction;  // what the dragging program asked for
    Qt::DropAction taken = Qt::IgnoreAction;     // what the list answered on the drop
  };

  // Delivers a drag over `at` (viewport coordinates) the way Qt does: to the first widget under
  // the point that takes drops, entry first, then a movement, then the drop (sent even after a
  // refusal, to see that the drop refuses too); then lets the queued handling of the drop run.
  Answer Drop(const QMimeData& data, QPoint at = QPoint(20, 20),
              Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QPoint inWindow = list->viewport()->mapTo(&window, at);
    QWidget* target = window.childAt(inWindow);
    while (target != nullptr && !target->acceptDrops() && target != &window) {
      target = target->parentWidget();
    }
    if (target == nullptr || !target->acceptDrops()) return {};
    const QPoint position = target->mapFrom(&window, inWindow);
    QDragEnterEvent enter(position, actions, &data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(position, actions, &data, Qt::LeftButton, modifiers);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(position), actions, &data, Qt::LeftButton, modifiers);
    const Qt::DropAction proposed = drop.proposedAction();
    QApplication::sendEvent(target, &drop);
    QCoreApplication::sendPostedEvents();
    return {enter.isAccepted() && move.isAccepted(), drop.isAccepted(), proposed,
            drop.dropAction()};
  }

  // A drop that is taken from the entry on.
  bool Dropped(const QMimeData& data, QPoint at = QPoint(20, 20)) {
    const Answer answer = Drop(data, at);
    return answer.dragTaken && answer.dropTaken;
  }

  Strings Rows() const {
    Strings rows;
    for (int position = 1; position <= list->Rows().RowCount(); ++position) {
      rows.push_back(list->Rows().RowText(position));
    }
    return rows;
  }

  std::string Path(const std::string& relative) const { return temp.Str() + "/" + relative; }

  test::TempDir temp;
  PosixFileSystem files;
  CountingPump pump;
  RecordingMessages messages;
  QWidget window;
  FileListView* list;
};

TEST_F(FileDropTest, DroppedFilesAreAppendedInTheDragsOrderWhateverTheirKind) {
  WriteFile(Path("a.pdf"), "");
  WriteFile(Path("b.txt"), "");
  WriteFile(Path("~draft.pdf"), "");
  EXPECT_TRUE(Dropped(*FileUrls({Path("a.pdf"), Path("b.txt"), Path("~draft.pdf")})));
  EXPECT_EQ(Rows(), (Strings{Path("a.pdf"), Path("b.txt"), Path("~draft.pdf")}));
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(FileDropTest, ADroppedFolderAddsEveryFileOfItsTreeButTildeNames) {
  WriteFile(Path("R/x.pdf"), "");
  WriteFile(Path("R/~lock.pdf"), "");
  WriteFile(Path("R/S/y.doc"), "");
  EXPECT_TRUE(Dropped(*FileUrls({Path("R")})));
  EXPECT_EQ(Rows(), (Strings{Path("R/x.pdf"), Path("R/S/y.doc")}));
  EXPECT_GT(pump.count, 0);
}

TEST_F(FileDropTest, EachItemIsFinishedBeforeTheNext) {
  WriteFile(Path("A/1.pdf"), "");
  WriteFile(Path("A/Sub/2.pdf"), "");
  WriteFile(Path("B/3.pdf"), "");
  WriteFile(Path("loose.pdf"), "");
  EXPECT_TRUE(Dropped(*FileUrls({Path("A"), Path("B"), Path("loose.pdf")})));
  EXPECT_EQ(Rows(),
            (Strings{Path("A/1.pdf"), Path("A/Sub/2.pdf"), Path("B/3.pdf"), Path("loose.pdf")}));
}

// A pump that, once the list shows a row, runs a command as a click during the walk would.
class ClickingPump final : public EventPump {
 public:
  ClickingPump(FileRows& list, std::function<void()> click) : list_(list), click_(click) {}
  void Pump() override {
    if (click_ && list_.RowCount() > 0) std::exchange(click_, nullptr)();
  }

 private:
  FileRows& list_;
  std::function<void()> click_;
};

TEST_F(FileDropTest, ACommandDuringTheWalkSeesTheRowsSoFarAndAppendsAfterThem) {
  WriteFile(Path("R/x.pdf"), "");
  WriteFile(Path("R/S/y.doc"), "");
  ClickingPump clicking(list->Rows(), [&] { list->Rows().AppendFileRow("/other.pdf"); });
  list->SetDropServices(files, clicking, messages);
  EXPECT_TRUE(Dropped(*FileUrls({Path("R")})));
  EXPECT_EQ(Rows(), (Strings{Path("R/x.pdf"), "/other.pdf", Path("R/S/y.doc")}));
}

TEST_F(FileDropTest, ADropOnTheMiddleOfAFilledListAppendsAtTheEnd) {
  for (const char* name : {"1.pdf", "2.pdf", "3.pdf", "4.pdf"}) {
    list->Rows().AppendFileRow(Path(name));
    WriteFile(Path(name), "");
  }
  const QPoint overRow2 = list->visualRect(list->Model().index(1)).center();
  EXPECT_TRUE(Dropped(*FileUrls({Path("1.pdf")}), overRow2));
  EXPECT_EQ(Rows(),
            (Strings{Path("1.pdf"), Path("2.pdf"), Path("3.pdf"), Path("4.pdf"), Path("1.pdf")}));
}

TEST_F(FileDropTest, APathThatNoLongerExistsIsSkipped) {
  WriteFile(Path("a.pdf"), "");
  fs::create_directories(Path("Gone"));
  auto data = FileUrls({Path("gone.pdf"), Path("Gone"), Path("a.pdf")});
  fs::remove(Path("Gone"));
  EXPECT_TRUE(Dropped(*data));
  EXPECT_EQ(Rows(), (Strings{Path("a.pdf")}));
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(FileDropTest, ANameThatIsNotUtf8KeepsItsOwnBytes) {
  const std::string name = "caf\xE9.pdf";
  WriteFile(Path(name), "");
  auto data = std::make_unique<QMimeData>();
  data->setUrls({QUrl::fromEncoded("file://" +
                                   QByteArray::fromStdString(Path(name)).toPercentEncoding("/"))});
  EXPECT_TRUE(Dropped(*data));
  EXPECT_EQ(Rows(), (Strings{Path(name)}));
}

TEST_F(FileDropTest, DragsWithoutLocalFilesAreRefused) {
  WriteFile(Path("a.pdf"), "");
  QMimeData text;
  text.setText("selected text");
  QMimeData picture;
  picture.setImageData(QImage(4, 4, QImage::Format_RGB32));
  QMimeData web;
  web.setUrls({QUrl("https://example.org/a.pdf")});
  QMimeData mixed;
  mixed.setUrls({QUrl::fromLocalFile(QString::fromStdString(Path("a.pdf"))),
                 QUrl("https://example.org/b.pdf")});
  QMimeData nothing;
  for (const QMimeData* data : {&text, &picture, &web, &mixed, &nothing}) {
    const Answer answer = Drop(*data);
    EXPECT_FALSE(answer.dragTaken) << data->formats().join(',').toStdString();
    EXPECT_FALSE(answer.dropTaken) << data->formats().join(',').toStdString();
  }
  EXPECT_TRUE(Rows().empty());
}

TEST_F(FileDropTest, ADropIsTakenAsACopyNeverAsAMove) {
  WriteFile(Path("a.pdf"), "");
  // Shift asks the file manager for a move; the list answers copy, so the originals stay.
  const Answer shifted = Drop(*FileUrls({Path("a.pdf")}), QPoint(20, 20),
                              Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::ShiftModifier);
  ASSERT_EQ(shifted.proposed, Qt::MoveAction);
  EXPECT_TRUE(shifted.dragTaken);
  EXPECT_TRUE(shifted.dropTaken);
  EXPECT_EQ(shifted.taken, Qt::CopyAction);
  // A source that offers only a link is answered with a link; one that offers only a move is
  // refused.
  const Answer linkOnly = Drop(*FileUrls({Path("a.pdf")}), QPoint(20, 20), Qt::LinkAction);
  EXPECT_TRUE(linkOnly.dropTaken);
  EXPECT_EQ(linkOnly.taken, Qt::LinkAction);
  const Answer moveOnly = Drop(*FileUrls({Path("a.pdf")}), QPoint(20, 20), Qt::MoveAction);
  EXPECT_FALSE(moveOnly.dragTaken);
  EXPECT_FALSE(moveOnly.dropTaken);
  EXPECT_EQ(Rows(), (Strings{Path("a.pdf"), Path("a.pdf")}));
  EXPECT_TRUE(fs::exists(Path("a.pdf")));
}

TEST_F(FileDropTest, AListWithoutDropServicesTakesNoDrops) {
  WriteFile(Path("a.pdf"), "");
  delete list;
  list = new FileListView(&window);
  list->setGeometry(0, 0, 400, 300);
  list->show();
  EXPECT_FALSE(Drop(*FileUrls({Path("a.pdf")})).dragTaken);
  EXPECT_TRUE(Rows().empty());
}

}  // namespace
}  // namespace quillmere
