// The private print server stays private: only the user who started it can reach it, and whoever
// reaches it all the same may print and look, but changes nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "print_server_support.h"
#include "test_support.h"

namespace quillmere {
namespace {

namespace fs = std::filesystem;

// Runs a program as the user nobody, which only root can do; its exit status.
int AsNobody(std::vector<std::string> argv) {
  argv.insert(argv.begin(),
              {"setpriv", "--reuid", "nobody", "--regid", "nogroup", "--clear-groups", "--"});
  return test::RunProgram(argv);
}

TEST(PrintServerTest, ItsFolderIsTheOwnersAloneAndAnotherUserCannotConnect) {
  for (const fs::path& folder : {test::PrintServerDir(), test::PrintServerDir() / "run"}) {
    struct stat info {};
    ASSERT_EQ(stat(folder.c_str(), &info), 0) << folder;
    EXPECT_EQ(info.st_mode & 07777, 0700u) << folder;
    EXPECT_EQ(info.st_uid, geteuid()) << folder;
  }
  EXPECT_EQ(test::RunProgram({"lpstat", "-h", test::PrintServerSocket(), "-p"}), 0);
  if (geteuid() != 0) GTEST_SKIP() << "only root can try another user";
  EXPECT_NE(AsNobody({"lpstat", "-h", test::PrintServerSocket(), "-p"}), 0);
}

// A server of the test's own, stopped however the test ends.
class OwnServer {
 public:
  explicit OwnServer(fs::path dir) : dir_(std::move(dir)) {
    started_ = test::RunProgram({QUILLMERE_PRINT_SERVER_SCRIPT, "start", dir_.string()}) == 0;
  }
  ~OwnServer() { test::RunProgram({QUILLMERE_PRINT_SERVER_SCRIPT, "stop", dir_.string()}); }
  OwnServer(const OwnServer&) = delete;
  OwnServer& operator=(const OwnServer&) = delete;
  bool Started() const { return started_; }
  std::string Socket() const { return (dir_ / "run" / "cups.sock").string(); }

 private:
  fs::path dir_;
  bool started_ = false;
};

TEST(PrintServerTest, WhoeverReachesItAllTheSameMayPrintButChangesNothing) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can try another user";
  test::TempDir base;
  const fs::path dir = base.Path() / "s";
  OwnServer server(dir);
  ASSERT_TRUE(server.Started());
  // Folders loosened by hand: only the scheduler's own rules stand between another user and it.
  fs::permissions(base.Path(), fs::perms(0755));
  fs::permissions(dir, fs::perms(0711));
  fs::permissions(dir / "run", fs::perms(0711));
  const fs::path document = base.Path() / "doc.pdf";
  test::WriteFile(document, test::MakePdf("printed by another user"));
  fs::permissions(document, fs::perms(0644));
  const std::string socket = server.Socket();

  EXPECT_EQ(AsNobody({"lpstat", "-h", socket, "-p"}), 0);
  EXPECT_EQ(AsNobody({"lp", "-h", socket, "-d", "B", document.string()}), 0);
  EXPECT_NE(AsNobody({"lpadmin", "-h", socket, "-p", "Z", "-v", "pdfcopy:/tmp"}), 0);
  EXPECT_NE(AsNobody({"lpadmin", "-h", socket, "-d", "C"}), 0);
  EXPECT_NE(AsNobody({"lpadmin", "-h", socket, "-x", "A"}), 0);
  EXPECT_NE(AsNobody({"cupsdisable", "-h", socket, "A"}), 0);
  EXPECT_NE(AsNobody({"cancel", "-h", socket, "-a", "B"}), 0);
  // The owner still can.
  EXPECT_EQ(test::RunProgram({"lpadmin", "-h", socket, "-x", "C"}), 0);
  std::string queues;
  test::RunProgram({"lpstat", "-h", socket, "-e"}, &queues);
  EXPECT_EQ(queues, "A\nB\n");
}

}  // namespace
}  // namespace quillmere
