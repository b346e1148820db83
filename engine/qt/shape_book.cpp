#include "engine/qt/shape_book.hpp"

#include <algorithm>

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

// The smallest box within `box` holding every pixel that is not wholly transparent.
QRect inked(const QImage& image, const QRect& box) {
  int top = box.bottom() + 1, bottom = -1, left = box.right() + 1, right = -1;
  for (int y = box.top(); y <= box.bottom(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = box.left(); x <= box.right(); ++x) {
      if (row[x] == 0) continue;
      top = std::min(top, y);
      bottom = y;
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  return bottom < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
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
  // A translucent colour is filled as a blend of one colour, which reads half what blitting reads,
  // where it fills back to the very pixel the layer holds.
  const bool fillable = qAlpha(pixel) == 0 || qAlpha(pixel) == 255 || qPremultiply(qUnpremultiply(pixel)) == pixel;
  Layer layer;
  // Each piece without the transparent margin the layer was painted with: a stroke or a text
  // leaves most of its reach untouched, which blitting would only blend.
  auto piece = [&](const QRect& box) {
    const QRect ink = box.isEmpty() ? QRect() : inked(image, box);
    if (!ink.isEmpty()) layer.pieces.push_back({offset + ink.topLeft(), ink == image.rect() ? image : image.copy(ink)});
  };
  if (inner.isEmpty() || !fillable || !uniform(image, inner, pixel)) {
    piece(image.rect());
    return layer;
  }
  // The inner box given reaches only as far as the corners allow everywhere; along the straight
  // sides the colour runs on to the edge's antialiased pixels. Growing it there first leaves a rim
  // of a few rows along the long sides, and the corners' reach only along the short ones: Qt blends
  // an image row by row, so a rim of few rows costs least.
  auto grows = [&](const QRect& strip) { return image.rect().contains(strip) && uniform(image, strip, pixel); };
  auto growUpAndDown = [&] {
    while (grows(QRect(inner.left(), inner.top() - 1, inner.width(), 1))) inner.setTop(inner.top() - 1);
    while (grows(QRect(inner.left(), inner.bottom() + 1, inner.width(), 1))) inner.setBottom(inner.bottom() + 1);
  };
  auto growSideways = [&] {
    while (grows(QRect(inner.left() - 1, inner.top(), 1, inner.height()))) inner.setLeft(inner.left() - 1);
    while (grows(QRect(inner.right() + 1, inner.top(), 1, inner.height()))) inner.setRight(inner.right() + 1);
  };
  if (image.width() >= image.height()) {
    growUpAndDown();
    growSideways();
  } else {
    growSideways();
    growUpAndDown();
  }
  piece(QRect(0, 0, image.width(), inner.top()));
  piece(QRect(QPoint(0, inner.bottom() + 1), QPoint(image.width() - 1, image.height() - 1)));
  piece(QRect(QPoint(0, inner.top()), QPoint(inner.left() - 1, inner.bottom())));
  piece(QRect(QPoint(inner.right() + 1, inner.top()), QPoint(image.width() - 1, inner.bottom())));
  layer.inner = inner.translated(offset);
  if (qAlpha(pixel) != 0) layer.innerColor = QColor::fromRgba(qUnpremultiply(pixel));
  return layer;
}

}  // namespace engine::qt
