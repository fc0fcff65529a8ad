// Handing files to the window already open: the message read back whole from any pieces, the
// arguments as full paths on either path syntax, and the lists added whole in the order they came.
#include "app/hand_over.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillmere {
namespace {

using Strings = std::vector<std::string>;
using State = HandOverReader::State;

TEST(HandOverTest, EveryMessageReadsBackAsItsPathsFromPiecesOfAnySize) {
  const std::vector<Strings> cases = {
      {},
      {""},
      {"/home/ada/b.pdf", "/home/ada/a.pdf"},
      {std::string("\xFF\xFEnot \x01utf-8\n", 13), std::string("nul\0inside", 10), "-x", "--help"},
      {std::string(70000, 'p'), "C:\\Users\\Ada\\\xC3\xA9t\xC3\xA9.pdf"}};
  for (const Strings& paths : cases) {
    const std::string message = EncodeHandOver(paths);
    EXPECT_EQ(DecodeHandOver(message), paths);
    for (std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{4096}}) {
      HandOverReader reader;
      State state = State::kIncomplete;
      for (std::size_t at = 0; at < message.size(); at += piece) {
        EXPECT_EQ(state, State::kIncomplete);
        state = reader.Feed(std::string_view(message).substr(at, piece));
      }
      EXPECT_EQ(state, State::kComplete);
      EXPECT_EQ(reader.Paths(), paths);
    }
    // Cut short anywhere, it is not a message yet.
    for (std::size_t size = 0; size < std::min<std::size_t>(message.size(), 40); ++size) {
      HandOverReader reader;
      EXPECT_EQ(reader.Feed(std::string_view(message).substr(0, size)), State::kIncomplete);
    }
  }
}

TEST(HandOverTest, BytesOfAnythingElseAreNoMessage) {
  for (const std::string& bytes :
       {std::string("GET / HTTP/1.1\r\n"), std::string("QMH2\0\0\0\0", 8),
        std::string("QMH1\xFF\xFF\xFF\xFF", 8),                // more paths than can come
        std::string("QMH1\x01\0\0\0\xFF\xFF\xFF\x7F", 12)}) {  // a path longer than any
    EXPECT_EQ(HandOverReader().Feed(bytes), State::kInvalid) << bytes;
    EXPECT_EQ(DecodeHandOver(bytes), std::nullopt);
  }
}

// Two paths of 40 MiB each: the window keeps no more than 64 MiB of one message, so the message is
// refused as it arrives, never taken whole.
TEST(HandOverTest, AMessageLargerThanTheWindowKeepsIsRefusedAsItArrives) {
  const std::size_t mib = 1u << 20;
  const std::string message =
      EncodeHandOver({std::string(40 * mib, 'x'), std::string(40 * mib, 'y')});
  HandOverReader reader;
  std::size_t arrived = 0;
  State state = State::kIncomplete;
  while (state == State::kIncomplete && arrived < message.size()) {
    state = reader.Feed(std::string_view(message).substr(arrived, mib));
    arrived += mib;
  }
  EXPECT_EQ(state, State::kInvalid);
  EXPECT_LE(arrived, 65 * mib);
}

TEST(HandOverTest, ArgumentsBecomeFullPathsOnEitherPathSyntax) {
  struct Case {
    const char* argument;
    char separator;
    const char* currentFolder;
    const char* full;
  };
  const Case cases[] = {
      {"b.pdf", '/', "/home/ada", "/home/ada/b.pdf"},
      {"-x", '/', "/home/ada", "/home/ada/-x"},
      {"--help", '/', "/", "/--help"},
      {"./docs//a.pdf", '/', "/home/ada/", "/home/ada/docs/a.pdf"},
      {"../b.pdf", '/', "/home/ada", "/home/ada/../b.pdf"},
      {"/srv/x.pdf", '/', "/home/ada", "/srv/x.pdf"},
      {".", '/', "/home/ada", "/home/ada"},
      {"/", '/', "/home/ada", "/"},
      {"rel.pdf", '/', "", "rel.pdf"},
      {"b.pdf", '\\', "C:\\Users\\Ada", "C:\\Users\\Ada\\b.pdf"},
      {"..\\x/y.pdf", '\\', "C:\\Users\\Ada", "C:\\Users\\x\\y.pdf"},
      {"D:\\a\\.\\b.pdf", '\\', "C:\\Users", "D:\\a\\b.pdf"},
      {"\\top.pdf", '\\', "E:\\work", "E:\\top.pdf"},
      {"c:here.pdf", '\\', "C:\\work", "C:\\work\\here.pdf"},
      {"D:there.pdf", '\\', "C:\\work", "D:\\there.pdf"},
      {"docs", '\\', "C:\\", "C:\\docs"},
      {"..", '\\', "C:\\", "C:\\"},
      {"\\\\server\\share\\a.pdf", '\\', "C:\\", "\\\\server\\share\\a.pdf"},
      {"x.pdf", '\\', "\\\\server\\share\\dir", "\\\\server\\share\\dir\\x.pdf"},
      {"\\x.pdf", '\\', "\\\\server\\share\\dir", "\\\\server\\share\\x.pdf"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ArgumentPaths({c.argument}, c.currentFolder, c.separator), Strings{c.full})
        << c.argument << " in " << c.currentFolder;
  }
  // Empty arguments name nothing; the rest keep their order.
  EXPECT_EQ(ArgumentPaths({"b.pdf", "", "a.pdf"}, "/d", '/'), (Strings{"/d/b.pdf", "/d/a.pdf"}));
}

TEST(HandOverTest, ListsAreAddedWholeInTheOrderTheyCameOnceTheWindowTakesFiles) {
  Strings rows;
  OpenedFiles* self = nullptr;
  OpenedFiles opened([&](const Strings& paths) {
    for (const std::string& path : paths) {
      rows.push_back(path);
      // A later start hands over its files while this list is being added.
      if (path == "/own/folder") self->Open({"/later/c.pdf"});
    }
  });
  self = &opened;
  opened.Open({"/own/b.pdf", "/own/folder", "/own/a.pdf"});
  opened.Open({"/during-splash.pdf"});
  EXPECT_TRUE(rows.empty());
  opened.TakeFiles();
  EXPECT_EQ(rows, (Strings{"/own/b.pdf", "/own/folder", "/own/a.pdf", "/during-splash.pdf",
                           "/later/c.pdf"}));
  opened.Open({"/last.pdf"});
  EXPECT_EQ(rows.back(), "/last.pdf");
}

}  // namespace
}  // namespace quillmere
