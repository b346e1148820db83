#include "engine/qt/disc_book.hpp"

#include <QPainter>

namespace engine::qt {

namespace {

QImage cutDisc(const QImage& picture, int width, int height) {
  QImage cut(width, height, QImage::Format_ARGB32_Premultiplied);
  cut.fill(Qt::transparent);
  // A clip path would cut a jagged edge; the scaled picture as the brush of an antialiased
  // ellipse keeps it smooth.
  QPainter painter(&cut);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  painter.drawEllipse(QRectF(0, 0, width, height));
  painter.end();
  return cut;
}

}  // namespace

const QImage& DiscBook::disc(const QImage& picture, int width, int height) {
  return discs_.get(picture, width, height, cutDisc);
}

}  // namespace engine::qt
