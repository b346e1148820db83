#pragma once
// Pictures cut to a disc, kept at the size they are drawn. Avatars are circles filled with an
// image that is usually far larger than the circle: painting one through the brush filters every
// edge pixel from the whole picture on each frame, so a list of avatars spent most of its frame
// there. A disc is cut once per picture version and device size and then blitted.
#include <QImage>

#include "engine/qt/sized_picture_book.hpp"

namespace engine::qt {

class DiscBook {
 public:
  // The picture stretched over a width x height device box and cut to the ellipse inside it,
  // antialiased.
  const QImage& disc(const QImage& picture, int width, int height);

 private:
  // Enough for every avatar of a long list.
  SizedPictureBook<QImage> discs_{256};
};

}  // namespace engine::qt
