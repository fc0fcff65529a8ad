/*
 * Draws each row mark's picture from its art: a ring or a filled disc in the mark's colour, with
 * white strokes over it. A picture is drawn on its fate's first request and the same icon is
 * handed out after that.
 */
#include "filelist/qt_row_marks.h"

#include <QPainter>
#include <QPixmap>
#include <array>

namespace quillmere {
namespace {

QIcon Draw(RowFate fate) {
  const MarkArt& art = MarkArtOf(fate);
  QPixmap picture(kMarkSize, kMarkSize);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor colour(QRgb(art.rgb));
  // An outlined mark gets a 2-pixel ring, a filled one a 1-pixel edge.
  painter.setPen(QPen(colour, art.filled ? 1 : 2));
  painter.setBrush(art.filled ? QBrush(colour) : QBrush(Qt::NoBrush));
  painter.drawEllipse(QRectF(1.5, 1.5, kMarkSize - 3, kMarkSize - 3));
  painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  for (const std::vector<MarkPoint>& stroke : art.strokes) {
    QPolygonF line;
    for (const MarkPoint& point : stroke) line << QPointF(point.x, point.y);
    painter.drawPolyline(line);
  }
  return QIcon(picture);
}

}  // namespace

QIcon MarkPicture(RowFate fate) {
  // One slot per fate; a null icon means not yet drawn.
  static std::array<QIcon, 7> pictures;
  QIcon& picture = pictures.at(static_cast<std::size_t>(fate));
  if (picture.isNull()) picture = Draw(fate);
  return picture;
}

}  // namespace quillmere
