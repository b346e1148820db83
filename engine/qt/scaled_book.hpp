#pragma once
// Pictures drawn upright at a device size, scaled once and kept: a screen shows the same
// pictures at the same size on every frame, and scaling them while painting was most of what a
// picture-heavy frame cost (the muscle map lays some fifty figure-sized layers over each other).
// Fully transparent margins are cut away first, so a layer that colours one small region costs
// what that region covers.
#include <QImage>
#include <QPoint>

#include "engine/qt/sized_picture_book.hpp"

namespace engine::qt {

class ScaledBook {
 public:
  struct Cut {
    QImage image;   // null when the picture is wholly transparent
    QPoint offset;  // where the cut starts inside the width x height device box
  };
  // The picture scaled to width x height device pixels, less its transparent margins.
  const Cut& cut(const QImage& picture, int width, int height);

 private:
  // Sizes change from frame to frame while a picture is zoomed.
  SizedPictureBook<Cut> cuts_{512};
};

}  // namespace engine::qt
