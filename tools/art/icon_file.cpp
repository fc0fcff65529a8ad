#include "icon_file.h"

#include <QtEndian>

namespace quillmere::art {
namespace {

void Put16(QByteArray& bytes, int value) {
  char little[2];
  qToLittleEndian<quint16>(static_cast<quint16>(value), little);
  bytes.append(little, 2);
}

void Put32(QByteArray& bytes, qint64 value) {
  char little[4];
  qToLittleEndian<quint32>(static_cast<quint32>(value), little);
  bytes.append(little, 4);
}

// One picture as the file stores it: a 32-bit device-independent bitmap with its mask.
QByteArray BitmapBytes(const QImage& image) {
  const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
  const int width = pixels.width();
  const int height = pixels.height();
  const int maskStride = ((width + 31) / 32) * 4;
  const qint64 colourBytes = qint64(width) * height * 4;
  const qint64 maskBytes = qint64(maskStride) * height;

  QByteArray bytes;
  // Bitmap header; the height counts the colour rows and the mask rows together.
  Put32(bytes, 40);
  Put32(bytes, width);
  Put32(bytes, 2 * height);
  Put16(bytes, 1);
  Put16(bytes, 32);
  Put32(bytes, 0);  // uncompressed
  Put32(bytes, colourBytes + maskBytes);
  Put32(bytes, 0);
  Put32(bytes, 0);
  Put32(bytes, 0);
  Put32(bytes, 0);

  // Rows go bottom-up, each pixel as blue, green, red, alpha.
  for (int y = height - 1; y >= 0; --y) {
    const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      bytes.append(static_cast<char>(qBlue(row[x])));
      bytes.append(static_cast<char>(qGreen(row[x])));
      bytes.append(static_cast<char>(qRed(row[x])));
      bytes.append(static_cast<char>(qAlpha(row[x])));
    }
  }
  // The mask marks fully transparent pixels for loaders that ignore the alpha channel.
  for (int y = height - 1; y >= 0; --y) {
    const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    QByteArray maskRow(maskStride, '\0');
    for (int x = 0; x < width; ++x) {
      if (qAlpha(row[x]) == 0)
        maskRow[x / 8] = static_cast<char>(maskRow[x / 8] | (0x80 >> (x % 8)));
    }
    bytes.append(maskRow);
  }
  return bytes;
}

// The whole file: the directory (one entry per picture), then the pictures in its order.
QByteArray FileBytes(const QList<QImage>& images, IconKind kind, QPoint hotspot) {
  QList<QByteArray> bitmaps;
  for (const QImage& image : images) bitmaps.append(BitmapBytes(image));
  QByteArray bytes;
  Put16(bytes, 0);
  Put16(bytes, static_cast<int>(kind));
  Put16(bytes, static_cast<int>(images.size()));
  qint64 offset = 6 + 16 * qint64(images.size());
  for (qsizetype i = 0; i < images.size(); ++i) {
    const int width = images[i].width();
    const int height = images[i].height();
    bytes.append(static_cast<char>(width >= 256 ? 0 : width));
    bytes.append(static_cast<char>(height >= 256 ? 0 : height));
    bytes.append('\0');  // no palette
    bytes.append('\0');
    if (kind == IconKind::kCursor) {
      Put16(bytes, hotspot.x());
      Put16(bytes, hotspot.y());
    } else {
      Put16(bytes, 1);   // planes
      Put16(bytes, 32);  // bits per pixel
    }
    Put32(bytes, bitmaps[i].size());
    Put32(bytes, offset);
    offset += bitmaps[i].size();
  }
  for (const QByteArray& bitmap : bitmaps) bytes.append(bitmap);
  return bytes;
}

}  // namespace

QByteArray IconFileBytes(const QImage& image, IconKind kind, QPoint hotspot) {
  return FileBytes({image}, kind, hotspot);
}

QByteArray IconFileBytes(const QList<QImage>& images) {
  return FileBytes(images, IconKind::kIcon, {});
}

}  // namespace quillmere::art
