#include "engine/qt/shape_book.hpp"

namespace engine::qt {

namespace {

// Whether every pixel of the box is `pixel`.
bool uniform(const QImage& image, const QRect& box, QRgb pixel) {
  for (int y = box.top(); y <= box.bottom(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = box.left(); x <= box.right(); ++x) {
      if (row[x] != pixel) return false;
    }
  }
  return true;
}

}  // namespace

std::size_t ShapeBook::Layer::pixels() const {
  std::size_t total = 0;
  for (const auto& piece : pieces) total += static_cast<std::size_t>(piece.image.width()) * piece.image.height();
  return total;
}

ShapeBook::Layer ShapeBook::cut(const QImage& image, QPoint offset, QRect inner) {
  inner &= image.rect();
  const QRgb pixel = inner.isEmpty() ? 0 : image.pixel(inner.topLeft());
  // Translucent colours are blended as the pieces are, so only the other two pay for a box.
  if (inner.isEmpty() || (qAlpha(pixel) != 0 && qAlpha(pixel) != 255) || !uniform(image, inner, pixel))
    return {{{offset, image}}, {}, {}};
  Layer layer;
  auto piece = [&](const QRect& box) {
    if (!box.isEmpty()) layer.pieces.push_back({offset + box.topLeft(), image.copy(box)});
  };
  piece(QRect(0, 0, image.width(), inner.top()));
  piece(QRect(QPoint(0, inner.bottom() + 1), QPoint(image.width() - 1, image.height() - 1)));
  piece(QRect(QPoint(0, inner.top()), QPoint(inner.left() - 1, inner.bottom())));
  piece(QRect(QPoint(inner.right() + 1, inner.top()), QPoint(image.width() - 1, inner.bottom())));
  layer.inner = inner.translated(offset);
  if (qAlpha(pixel) == 255) layer.innerColor = QColor::fromRgb(pixel);
  return layer;
}

}  // namespace engine::qt
