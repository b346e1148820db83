#include "engine/qt/shape_book.hpp"

#include <gtest/gtest.h>

#include <QPainter>

namespace engine::qt {
namespace {

// A card's fill as the painter leaves it on transparency, half a pixel off the grid.
QImage card(int width, int height, double radius) {
  QImage image(width + 4, height + 4, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(250, 250, 252));
  painter.drawRoundedRect(QRectF(2.5, 2.5, width, height), radius, radius);
  return image;
}

// The pixels of a layer's pieces, as blitted over black, and its inner box filled.
QImage composed(const ShapeBook::Layer& layer, QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::black);
  QPainter painter(&image);
  for (const auto& piece : layer.pieces) painter.drawImage(piece.at, piece.image);
  if (layer.innerColor.isValid()) painter.fillRect(layer.inner, layer.innerColor);
  return image;
}

TEST(ShapeBook, ACardKeepsOnlyTheRimItsEdgesAndCornersColour) {
  struct Case {
    const char* shows;
    int width, height;
    double radius;
  } cases[] = {
      {"a wide card", 600, 60, 10},
      {"a tall panel", 80, 500, 12},
      {"a square tile", 90, 90, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shows);
    const QImage image = card(c.width, c.height, c.radius);
    // What the painter knows for sure: one colour past the corners' reach and a pixel more.
    const int reach = static_cast<int>(c.radius) + 4;
    const QRect inner(reach, reach, image.width() - 2 * reach, image.height() - 2 * reach);
    const ShapeBook::Layer layer = ShapeBook::cut(image, {}, inner);
    ASSERT_TRUE(layer.innerColor.isValid());
    // The long sides keep their antialiased rows alone, the short ones the corners' reach.
    const int longSide = std::max(image.width(), image.height()), shortSide = std::min(image.width(), image.height());
    EXPECT_LE(layer.pixels(), static_cast<std::size_t>(2 * 3 * longSide + 2 * reach * shortSide));

    QImage whole(image.size(), QImage::Format_ARGB32_Premultiplied);
    whole.fill(Qt::black);
    QPainter(&whole).drawImage(0, 0, image);
    EXPECT_EQ(composed(layer, image.size()), whole);
  }
}

}  // namespace
}  // namespace engine::qt
