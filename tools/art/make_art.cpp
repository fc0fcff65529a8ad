// Renders the program's own art from its SVG sources at build time:
//   quillmere_make_art png SVG OUT WIDTH HEIGHT        a picture (the splash picture)
//   quillmere_make_art ico SVG OUT SIZE [SIZE...]      an icon file, one picture per size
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
  QList<int> iconSizes;
  if (kind == "png") {
    if (args.size() != 6 || !ToSize(argv[4], width) || !ToSize(argv[5], height)) {
      return Fail("usage: png SVG OUT WIDTH HEIGHT");
    }
  } else if (kind == "ico") {
    for (int index = 4; index < args.size(); ++index) {
      int size = 0;
      if (!ToSize(argv[index], size) || size > 256)
        return Fail("usage: ico SVG OUT SIZE [SIZE...]");
      iconSizes.append(size);
    }
  } else if (kind == "cur") {
    if (args.size() != 7 || !ToSize(argv[4], width) || width > 256) {
      return Fail("usage: cur SVG OUT SIZE HOTX HOTY");
    }
    height = width;
    hotX = args[5].toInt();
    hotY = args[6].toInt();
    if (hotX < 0 || hotY < 0 || hotX >= width || hotY >= height) {
      return Fail("the hotspot lies outside the picture");
    }
  } else {
    return Fail("unknown kind " + kind);
  }

  QSvgRenderer renderer(args[2]);
  if (!renderer.isValid()) return Fail("cannot read " + args[2]);
  const auto render = [&renderer](int pictureWidth, int pictureHeight) {
    QImage image(pictureWidth, pictureHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    renderer.render(&painter, QRectF(0, 0, pictureWidth, pictureHeight));
    return image;
  };

  const QString out = args[3];
  QDir().mkpath(QFileInfo(out).absolutePath());
  if (kind == "png") {
    if (!render(width, height).save(out, "PNG")) return Fail("cannot write " + out);
    return 0;
  }
  QByteArray bytes;
  if (kind == "cur") {
    bytes = quillmere::art::IconFileBytes(render(width, height), quillmere::art::IconKind::kCursor,
                                          QPoint(hotX, hotY));
  } else {
    QList<QImage> pictures;
    for (const int size : iconSizes) pictures.append(render(size, size));
    bytes = quillmere::art::IconFileBytes(pictures);
  }
  QFile file(out);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
    return Fail("cannot write " + out);
  }
  return 0;
}
