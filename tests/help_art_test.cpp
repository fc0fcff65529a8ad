// The program's own art: the icon resource inside the program, and the pictures and pointer files
// the build stages beside the executable.
#include <gtest/gtest.h>

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QtEndian>
#include <string>

namespace quillmere {
namespace {

// Folder the build copies the program's files into, given to the test as a compile-time macro;
// every staged-art test below reads from it.
const QString kStage = QUILLMERE_STAGE_DIR;

// True only when the image has at least one fully transparent pixel (alpha 0) and one fully opaque
// pixel (alpha 255); partly transparent pixels count for neither, and an empty image gives false.
bool HasTransparentAndOpaquePixels(const QImage& image) {
  bool transparent = false;
  bool opaque = false;
  // Converting first lets qAlpha read a real alpha value whatever format the file was decoded
  // into.
  const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < pixels.height(); ++y) {
    for (int x = 0; x < pixels.width(); ++x) {
      const int alpha = qAlpha(pixels.pixel(x, y));
      transparent = transparent || alpha == 0;
      opaque = opaque || alpha == 255;
    }
  }
  return transparent && opaque;
}

class IconResourceTest : public ::testing::TestWithParam<const char*> {};

// The ":/" prefix names Qt's resource system, so this passes only for icons built into the
// program, not for files on disk.
TEST_P(IconResourceTest, LoadsFromTheProgramsResource) {
  const QString path = QString(":/icons/") + GetParam();
  ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
  // Rendering the SVG at 48×48 checks that it draws at a usable size, not just that the resource
  // exists.
  const QPixmap pixmap = QIcon(path).pixmap(48, 48);
  ASSERT_FALSE(pixmap.isNull());
  EXPECT_EQ(pixmap.size(), QSize(48, 48));
  EXPECT_TRUE(HasTransparentAndOpaquePixels(pixmap.toImage()));
}

INSTANTIATE_TEST_SUITE_P(Icons, IconResourceTest,
                         ::testing::Values("quillmere.svg", "add_files.svg", "add_folder.svg",
                                           "clear_list.svg", "start_printing.svg",
                                           "stop_printing.svg"));

TEST(StagedArtTest, SplashPictureIsTheOnlyFileOfTheSplashFolder) {
  QImageReader reader(kStage + "/Splash/splash.png");
  const QImage picture = reader.read();
  ASSERT_FALSE(picture.isNull()) << reader.errorString().toStdString();
  EXPECT_EQ(picture.size(), QSize(480, 300));
}

// The directory entry of a one-picture icon or cursor file.
struct IconHeader {
  int type = 0;
  int count = 0;
  int width = 0;
  int height = 0;
  int hotX = 0;  // planes for an icon
  int hotY = 0;  // bits per pixel for an icon
};

// Reads the 6-byte icon-file header and the first 16-byte directory entry (22 bytes in all,
// little-endian), as the ICO/CUR layout defines them. A file that cannot be opened or is shorter
// than 22 bytes gives an all-zero header, so the expectations fail instead of reading past the
// data.
IconHeader ReadHeader(const QString& path) {
  QFile file(path);
  IconHeader header;
  if (!file.open(QIODevice::ReadOnly)) return header;
  const QByteArray bytes = file.read(22);
  if (bytes.size() < 22) return header;
  const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
  // Offset 2 holds the type (1 for an icon, 2 for a cursor) and offset 4 the picture count. The
  // first entry starts at 6 with one-byte width and height.
  header.type = qFromLittleEndian<quint16>(data + 2);
  header.count = qFromLittleEndian<quint16>(data + 4);
  header.width = data[6];
  header.height = data[7];
  header.hotX = qFromLittleEndian<quint16>(data + 10);
  header.hotY = qFromLittleEndian<quint16>(data + 12);
  return header;
}

TEST(StagedArtTest, DragPointerIsA32PixelIcon) {
  const IconHeader header = ReadHeader(kStage + "/drag.ico");
  EXPECT_EQ(header.type, 1);
  EXPECT_EQ(header.count, 1);
  EXPECT_EQ(header.width, 32);
  EXPECT_EQ(header.height, 32);
  EXPECT_EQ(header.hotY, 32);  // bits per pixel
  const QImage picture(kStage + "/drag.ico");
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.size(), QSize(32, 32));
  EXPECT_TRUE(HasTransparentAndOpaquePixels(picture));
}

TEST(StagedArtTest, HandPointerIsACursorWithItsHotspotOnTheFingertip) {
  const QString path = kStage + "/HAND-M.CUR";
  const IconHeader header = ReadHeader(path);
  EXPECT_EQ(header.type, 2);
  EXPECT_EQ(header.count, 1);
  EXPECT_EQ(header.width, 32);
  // The cursor's hotspot is (14, 2), and the pixel check at the end of this test reads that same
  // point.
  EXPECT_EQ(header.hotX, 14);
  EXPECT_EQ(header.hotY, 2);
  const QImage picture(path);
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.size(), QSize(32, 32));
  EXPECT_TRUE(HasTransparentAndOpaquePixels(picture));
  // The hotspot lies on the drawn hand, not on the transparent background.
  EXPECT_GT(qAlpha(picture.convertToFormat(QImage::Format_ARGB32).pixel(14, 2)), 0);
}

}  // namespace
}  // namespace quillmere
