/*
 * Scales a picture to a device size without its transparent margins. A lookup goes through the
 * kept cuts first, and only a miss runs scaledCut, which finds the visible area, maps it into the
 * device box and scales just that part. The offset stored with the image puts the part back in its
 * place.
 */
#include "engine/qt/scaled_book.hpp"

#include <QRect>

#include <algorithm>

namespace engine::qt {

namespace {

// Where the picture is not fully transparent, one pixel wider on each side so the smooth scaling
// sees the same edge it sees on the whole picture.
QRect shownArea(const QImage& picture) {
  if (!picture.hasAlphaChannel()) return picture.rect();
  const QImage pixels = picture.format() == QImage::Format_ARGB32_Premultiplied || picture.format() == QImage::Format_ARGB32
                            ? picture
                            : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // The bounds start inside out, so the first visible pixel sets all four; right still at -1 means
  // none was found.
  int left = pixels.width(), right = -1, top = pixels.height(), bottom = -1;
  for (int y = 0; y < pixels.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    for (int x = 0; x < pixels.width(); ++x) {
      if (qAlpha(row[x]) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return {};
  return QRect(QPoint(left, top), QPoint(right, bottom)).adjusted(-1, -1, 1, 1).intersected(pixels.rect());
}

ScaledBook::Cut scaledCut(const QImage& picture, int width, int height) {
  ScaledBook::Cut made;
  const QRect area = shownArea(picture);
  if (area.isEmpty()) return made;
  const double sx = static_cast<double>(width) / picture.width(), sy = static_cast<double>(height) / picture.height();
  // Both edges are rounded, not the width: at half scale, columns 10 to 29 become 5 to 14.
  const QRect device(QPoint(qRound(area.left() * sx), qRound(area.top() * sy)),
                     QPoint(qRound((area.right() + 1) * sx) - 1, qRound((area.bottom() + 1) * sy) - 1));
  // A thin area can round to nothing, which leaves the image null.
  if (device.width() > 0 && device.height() > 0) {
    made.image =
        picture.copy(area).scaled(device.width(), device.height(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    made.offset = device.topLeft();
  }
  return made;
}

}  // namespace

const ScaledBook::Cut& ScaledBook::cut(const QImage& picture, int width, int height) {
  return cuts_.get(picture, width, height, scaledCut);
}

}  // namespace engine::qt
