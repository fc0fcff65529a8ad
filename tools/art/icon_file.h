// Icon (.ico) and cursor (.cur) files holding one picture, written the way the desktop's own
// loaders read them: a 32-bit device-independent bitmap with its transparency mask.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPoint>

namespace quillmere::art {

enum class IconKind { kIcon = 1, kCursor = 2 };

// The whole file for `image` (at most 256 x 256). A cursor keeps `hotspot`, the point of the
// picture that sits on the pointer's position; an icon ignores it.
QByteArray IconFileBytes(const QImage& image, IconKind kind, QPoint hotspot = {});

// An icon file holding every picture of `images` (each at most 256 x 256), one entry each, in
// the given order: the desktop picks the size it needs.
QByteArray IconFileBytes(const QList<QImage>& images);

}  // namespace quillmere::art
