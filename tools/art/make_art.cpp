// Renders the program's own art from its SVG sources at build time:
//   quillmere_make_art png SVG OUT WIDTH HEIGHT        a picture (the splash picture)
//   quillmere_make_art ico SVG OUT SIZE                an icon file (the drag pointer)
//   quillmere_make_art cur SVG OUT SIZE HOTX HOTY      a cursor file (the hand pointer)
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>
#include <cstdlib>

#include "icon_file.h"

namespace {

int Fail(const QString& text) {
  std::fprintf(stderr, "quillmere_make_art: %s\n", qPrintable(text));
  return 1;
}

bool ToSize(const char* text, int& value) {
  bool ok = false;
  value = QString::fromLocal8Bit(text).toInt(&ok);
  return ok && value > 0 && value <= 4096;
}

}  // namespace

int main(int argc, char** argv) {
  // Fonts and painting need a GUI application, never a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  const QStringList args = application.arguments();
  if (args.size() < 5) return Fail("usage: png|ico|cur SVG OUT SIZE...");
  const QString kind = args[1];
  int width = 0;
  int height = 0;
  int hotX = 0;
  int hotY = 0;
  if (kind == "png") {
    if (args.size() != 6 || !ToSize(argv[4], width) || !ToSize(argv[5], height)) {
      return Fail("usage: png SVG OUT WIDTH HEIGHT");
    }
  } else if (kind == "ico" || kind == "cur") {
    const bool cursor = kind == "cur";
    if (args.size() != (cursor ? 7 : 5) || !ToSize(argv[4], width) || width > 256) {
      return Fail("usage: ico SVG OUT SIZE | cur SVG OUT SIZE HOTX HOTY");
    }
    height = width;
    if (cursor) {
      hotX = args[5].toInt();
      hotY = args[6].toInt();
      if (hotX < 0 || hotY < 0 || hotX >= width || hotY >= height) {
        return Fail("the hotspot lies outside the picture");
      }
    }
  } else {
    return Fail("unknown kind " + kind);
  }

  QSvgRenderer renderer(args[2]);
  if (!renderer.isValid()) return Fail("cannot read " + args[2]);
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    renderer.render(&painter, QRectF(0, 0, width, height));
  }

  const QString out = args[3];
  QDir().mkpath(QFileInfo(out).absolutePath());
  if (kind == "png") {
    if (!image.save(out, "PNG")) return Fail("cannot write " + out);
    return 0;
  }
  const auto fileKind =
      kind == "cur" ? quillmere::art::IconKind::kCursor : quillmere::art::IconKind::kIcon;
  QFile file(out);
  const QByteArray bytes = quillmere::art::IconFileBytes(image, fileKind, QPoint(hotX, hotY));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
    return Fail("cannot write " + out);
  }
  return 0;
}
