// `cmake --install` into a temp prefix gives a program folder that runs without configuration.
#include <gtest/gtest.h>

#include "fakes.h"
#include "platform/posix/posix_file_system.h"
#include "print_server_support.h"
#include "printing/reader_print.h"

namespace quillmere {
namespace {

namespace fs = std::filesystem;

TEST(InstallTest, TheProgramFolderHoldsEverythingTheProgramLooksFor) {
  test::TempDir prefix;
  ASSERT_EQ(
      test::RunProgram({"cmake", "--install", QUILLMERE_BINARY_DIR, "--prefix", prefix.Str()}), 0);
  const fs::path program = prefix.Path() / "lib" / "quillmere";
  for (const char* file :
       {"quillmere", "drag.ico", "HAND-M.CUR", "Splash/splash.png", "Samples/Welcome.pdf",
        "programfiles/Adobe/Reader/AcroRd32.exe", "index.html", "faq.html", "quillmere.css",
        "Video/Quillmere demo.webm"}) {
    EXPECT_TRUE(fs::is_regular_file(program / file)) << file;
  }
  EXPECT_EQ(fs::read_symlink(prefix.Path() / "bin" / "quillmere"),
            fs::path("../lib/quillmere/quillmere"));
  EXPECT_TRUE(fs::exists(prefix.Path() / "bin" / "quillmere"));

  const std::string desktop =
      test::ReadFile(prefix.Path() / "share" / "applications" / "quillmere.desktop");
  // File managers offer it for PDF files ("Open With") and hand it the files they have selected.
  EXPECT_NE(desktop.find("Exec=quillmere %F\n"), std::string::npos);
  EXPECT_NE(desktop.find("MimeType=application/pdf;\n"), std::string::npos);
  EXPECT_NE(desktop.find("Icon=quillmere\n"), std::string::npos);
  for (const char* size : {"32x32", "48x48", "128x128", "256x256"}) {
    EXPECT_TRUE(fs::exists(prefix.Path() / "share/icons/hicolor" / size / "apps/quillmere.png"))
        << size;
  }

  // The program's own reader search finds the installed stand-in, and it starts.
  PosixFileSystem files;
  CountingPump pump;
  const std::string reader =
      FindFileInTree((program / "programfiles" / "Adobe").string(), "AcroRd32.exe", files, pump);
  EXPECT_EQ(reader, (program / "programfiles/Adobe/Reader/AcroRd32.exe").string());
  EXPECT_EQ(test::RunProgram({reader, "/wrong"}), 2);  // wrong arguments: it says so and exits 2
}

}  // namespace
}  // namespace quillmere
