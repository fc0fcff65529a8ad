// What a drop adds, on the in-memory tree with Windows paths: joins left as they come, and a
// failure that stops the drop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "add_files_fakes.h"
#include "core/shutdown.h"
#include "fakes.h"
#include "filelist/file_drop.h"

namespace quillmere {
namespace {

using Strings = std::vector<std::string>;

class FileDropCoreTest : public ::testing::Test {
 protected:
  // D:\R holds x.pdf, ~lock.pdf and subfolder S with y.doc, and D:\top.pdf sits at the root.
  void SetUp() override {
    tree.AddFolder("D:\\R");
    tree.AddFile("D:\\R\\x.pdf");
    tree.AddFile("D:\\R\\~lock.pdf");
    tree.AddFolder("D:\\R\\S");
    tree.AddFile("D:\\R\\S\\y.doc");
    tree.AddFile("D:\\top.pdf");
  }
  FakeFileSystem tree;
  DriveFiles files{tree};
  CountingPump pump;
  RecordingMessages messages;
};

TEST_F(FileDropCoreTest, JoinsDroppedFoldersAsTheyComeAndSkipsVanishedPaths) {
  VectorRows rows;
  // D:\gone.pdf is not in the tree, so it adds nothing and shows no box. ~lock.pdf is left out.
  // The root's top.pdf comes before R's files, so a folder's files come before its subfolders'
  // contents.
  AddDroppedPaths({"D:\\gone.pdf", "D:\\R", "D:\\"}, {files, rows, pump, messages});
  // The drive root is walked from "D:\\" and its joins keep the doubled separator.
  EXPECT_EQ(rows.rows, (Strings{"D:\\R\\x.pdf", "D:\\R\\S\\y.doc", "D:\\\\top.pdf",
                                "D:\\\\R\\x.pdf", "D:\\\\R\\S\\y.doc"}));
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_GT(pump.count, 0);
}

TEST_F(FileDropCoreTest, ARowThatCannotBeAddedStopsTheDropKeepsWhatCameBeforeAndSaysSo) {
  LimitedRows rows;
  // Per the expectations, x.pdf is added, the row after it cannot be added, and the drop ends
  // there with one exclamation box, so top.pdf is never reached.
  AddDroppedPaths({"D:\\R", "D:\\top.pdf"}, {files, rows, pump, messages});
  EXPECT_EQ(rows.rows, (Strings{"D:\\R\\x.pdf"}));
  EXPECT_EQ(messages.shown,
            (std::vector<ShownMessage>{{"Adding the dropped files stopped: Out of memory",
                                        kStyleExclamation, "Quillmere"}}));
}

TEST_F(FileDropCoreTest, ClosingTheProgramStopsADroppedFoldersWalkQuietly) {
  VectorRows rows;
  class ClosingPump final : public EventPump {
   public:
    explicit ClosingPump(Shutdown& shutdown) : shutdown_(shutdown) {}
    // Every pump asks the program to close, so the first pump of a walk ends the drop.
    void Pump() override { shutdown_.RequestClose(); }

   private:
    Shutdown& shutdown_;
  };
  bool ended = false;
  Shutdown shutdown([&] { ended = true; });
  ClosingPump closing(shutdown);
  // The first top.pdf is added without a walk. The walk of D:\R pumps, which closes the program,
  // so nothing from R and not the second top.pdf is added, and the close callback runs.
  AddDroppedPaths({"D:\\top.pdf", "D:\\R", "D:\\top.pdf"},
                  {files, rows, closing, messages, &shutdown});
  EXPECT_EQ(rows.rows, (Strings{"D:\\top.pdf"}));
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_TRUE(ended);
}

}  // namespace
}  // namespace quillmere
