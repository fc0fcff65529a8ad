// The Help menu's commands on real folders: what they append, ask and hand to the desktop.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fakes.h"
#include "help/help_commands.h"
#include "help/program_folder.h"
#include "platform/posix/posix_file_system.h"
#include "test_support.h"

namespace quillmere {
namespace {

using Strings = std::vector<std::string>;

// The exact question LoadSampleFiles shows, with Yes/No buttons; every sample test compares the
// recorded messages against it.
const ShownMessage kQuestion{
    "Would you like this software to open the folder where these sample files are stored (so "
    "that you can view them before working with them)?",
    kStyleYesNo, "Quillmere"};

class HelpCommandsTest : public ::testing::Test {
 protected:
  HelpCommandsTest() : folder_(temp_.Str() + "/Program Folder") {
    // The program folder holds a space, so these tests also cover paths containing blanks.
    std::filesystem::create_directories(folder_);
  }

  // Creates files (and, for names ending in "/", folders) below the program folder, in the
  // order given.
  void Make(const Strings& paths) {
    for (const std::string& path : paths) {
      // A trailing "/" means a folder. Names are made in the order given, so a folder's files can
      // follow its entry.
      if (path.back() == '/') {
        std::filesystem::create_directories(folder_ + "/" + path);
      } else {
        test::WriteFile(folder_ + "/" + path, "content of " + path);
      }
    }
  }

  // Builds a new HelpCommands for each call, over the real POSIX file system, the recording
  // message box and shell, and the program folder.
  HelpCommands Commands() { return HelpCommands({fs_, messages_, shell_}, folder_); }

  test::TempDir temp_;
  std::string folder_;  // holds a space, as installed programs often do
  PosixFileSystem fs_;
  RecordingMessages messages_;
  RecordingShell shell_;
  VectorRows rows_;
};

TEST_F(HelpCommandsTest, HelpShowsTheMessageWithOkOnlyAndTheTitle) {
  Commands().Help();
  const ShownMessage expected{
      "This software prints with the PDF reader that comes with it. Please email "
      "support@orvendal.example if you have any questions about this software.",
      kStyleOkOnly, "Quillmere"};
  EXPECT_EQ(messages_.shown, std::vector<ShownMessage>{expected});
  EXPECT_TRUE(shell_.paths.empty());
}

TEST_F(HelpCommandsTest, SamplesAreAppendedInFolderOrderThenTheQuestionIsAsked) {
  Make({"Samples/Guide 10.pdf", "Samples/Guide 2.pdf", "Samples/Atlas.pdf"});
  messages_.answer = kAnswerNo;
  rows_.AppendFileRow("/earlier/row.pdf");

  Commands().LoadSampleFiles(rows_);

  const std::string samples = folder_ + "/Samples/";
  // The new rows come after the row that was already there. They are sorted with numbers compared
  // by value: "Guide 2" comes before "Guide 10" even though they were made in the opposite order.
  EXPECT_EQ(rows_.rows, (Strings{"/earlier/row.pdf", samples + "Atlas.pdf", samples + "Guide 2.pdf",
                                 samples + "Guide 10.pdf"}));
  EXPECT_EQ(messages_.shown, std::vector<ShownMessage>{kQuestion});
  EXPECT_TRUE(shell_.paths.empty());  // No: nothing more happens
}

TEST_F(HelpCommandsTest, YesOpensTheSamplesFolderWithItsTrailingSeparator) {
  Make({"Samples/One.pdf"});
  messages_.answer = kAnswerYes;
  Commands().LoadSampleFiles(rows_);
  // The folder is handed to the shell with a trailing "/".
  EXPECT_EQ(shell_.paths, Strings{folder_ + "/Samples/"});
}

TEST_F(HelpCommandsTest, LoadingTwiceAddsTheSamplesTwice) {
  Make({"Samples/One.pdf", "Samples/Two.pdf"});
  messages_.answer = kAnswerNo;
  HelpCommands commands = Commands();
  commands.LoadSampleFiles(rows_);
  commands.LoadSampleFiles(rows_);
  const std::string samples = folder_ + "/Samples/";
  // Duplicates are not filtered out: each load appends the whole folder again and asks the
  // question again.
  EXPECT_EQ(rows_.rows, (Strings{samples + "One.pdf", samples + "Two.pdf", samples + "One.pdf",
                                 samples + "Two.pdf"}));
  EXPECT_EQ(messages_.shown.size(), 2u);
}

TEST_F(HelpCommandsTest, EveryFileIsASampleButFoldersAreNot) {
  Make({"Samples/notes.txt", "Samples/.hidden.pdf", "Samples/~draft.pdf", "Samples/Nested/",
        "Samples/Nested/inner.pdf"});
  messages_.answer = kAnswerNo;
  Commands().LoadSampleFiles(rows_);
  const std::string samples = folder_ + "/Samples/";
  // Hidden, tilde-prefixed and non-PDF files all count as samples, in byte order ('.' < 'n' <
  // '~'). The subfolder and the file inside it are left out, so the listing does not recurse.
  EXPECT_EQ(rows_.rows,
            (Strings{samples + ".hidden.pdf", samples + "notes.txt", samples + "~draft.pdf"}));
}

TEST_F(HelpCommandsTest, MissingOrEmptySamplesFolderAddsNothingButStillAsks) {
  // The false case must run first, because the true case creates the Samples folder and it stays
  // for the rest of the test.
  for (bool makeFolder : {false, true}) {
    SCOPED_TRACE(makeFolder ? "empty folder" : "no folder");
    if (makeFolder) Make({"Samples/"});
    VectorRows rows;
    RecordingMessages messages;
    messages.answer = kAnswerYes;
    // A fresh recorder per pass keeps the first pass's question out of the second pass's count.
    // Even after a Yes, no rows are added.
    HelpCommands({fs_, messages, shell_}, folder_).LoadSampleFiles(rows);
    EXPECT_EQ(rows.RowCount(), 0);
    EXPECT_EQ(messages.shown, std::vector<ShownMessage>{kQuestion});
  }
}

struct VideoCase {
  const char* name;
  Strings made;        // below the program folder
  // A path ending in "/" means the folder itself was opened.
  const char* opened;  // below the program folder; nullptr: nothing is opened
};

class WatchDemoVideoTest : public HelpCommandsTest,
                           public ::testing::WithParamInterface<VideoCase> {};

// WatchDemoVideo opens the first non-hidden ordinary file in number-aware order, falls back to the
// Video folder, and opens nothing when Video is missing or is a file; it never shows a message.
TEST_P(WatchDemoVideoTest, OpensTheFirstOrdinaryFileOrTheFolder) {
  Make(GetParam().made);
  Commands().WatchDemoVideo();
  if (GetParam().opened == nullptr) {
    EXPECT_TRUE(shell_.paths.empty());
  } else {
    EXPECT_EQ(shell_.paths, Strings{folder_ + "/" + GetParam().opened});
  }
  EXPECT_TRUE(messages_.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WatchDemoVideoTest,
    ::testing::Values(
        VideoCase{"TwoFilesFirstInFolderOrder",
                  {"Video/Tour 10.mp4", "Video/Tour 2.mp4"},
                  "Video/Tour 2.mp4"},
        VideoCase{"HiddenFilesAndFoldersAreSkipped",
                  {"Video/.cache.mp4", "Video/A clips/", "Video/b.webm"},
                  "Video/b.webm"},
        VideoCase{"EmptyFolderOpensTheFolder", {"Video/"}, "Video/"},
        VideoCase{"OnlyHiddenOrFoldersOpensTheFolder", {"Video/.x.mp4", "Video/sub/"}, "Video/"},
        VideoCase{"MissingFolderOpensNothing", {}, nullptr},
        VideoCase{"VideoAsAFileOpensNothing", {"Video"}, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HelpCommandsTest, TheMakersPagesAreTheShippedPagesOfTheProgramFolder) {
  HelpCommands commands = Commands();
  commands.OpenQuestionsPage();
  commands.OpenHomePage();
  // The pages are never created here, so their paths are handed to the shell whether or not the
  // files exist, in the order the commands ran.
  EXPECT_EQ(shell_.paths, (Strings{folder_ + "/faq.html", folder_ + "/index.html"}));
  EXPECT_TRUE(messages_.shown.empty());
}

// A folder that already ends in its separator, as a root does, is joined without adding another
// one.
TEST(JoinPathTest, TheRootFolderGetsNoSecondSeparator) {
  EXPECT_EQ(JoinPath("/opt/q", "Samples", '/'), "/opt/q/Samples");
  EXPECT_EQ(JoinPath("/", "Samples", '/'), "/Samples");
  EXPECT_EQ(JoinPath("C:\\", "Samples", '\\'), "C:\\Samples");
}

}  // namespace
}  // namespace quillmere
