/*
 * Serves the engine's text measuring, image and capture requests with Qt. Text goes to the font
 * book and sizes to the image book, both shared with the painter, so measuring and drawing use the
 * same data. Captures make an image at the stage's scale, map the wanted area to its origin and
 * let the painter draw into it.
 */
#include "engine/qt/qt_graphics.hpp"

#include <QString>

#include <cmath>

#include "engine/runtime.hpp"

namespace engine::qt {

namespace {

QImage transparentImage(const Bounds& area, double scale) {
  // Rounds up so a fractional edge still gets a pixel: 10.2 units at scale 2 need 21. At least one
  // pixel, because a QPainter cannot open on an empty image.
  int width = std::max(1, static_cast<int>(std::ceil(area.width() * scale)));
  int height = std::max(1, static_cast<int>(std::ceil(area.height() * scale)));
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

void prepare(QPainter& painter, const Bounds& area, double scale) {
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
  // QPainter applies the later call to a point first: the shift works in stage units, then the
  // scale. With xMin 30 and scale 2, x 35 lands on pixel 10.
  painter.scale(scale, scale);
  painter.translate(-area.xMin, -area.yMin);
}

}  // namespace

QtGraphics::QtGraphics(PathResolver paths)
    : fonts_(paths),
      images_([](const std::string& file) {
        // Read on each call, because the graphics object is made before the runtime is installed.
        const std::string& resources = runtime().files().roots().resource;
        if (resources.empty() || !file.starts_with(resources)) return false;
        // The prefix must end at a folder boundary: with "/app/resources" as root,
        // "/app/resources2/a.png" does not count as packaged.
        return resources.back() == '/' || (file.size() > resources.size() && file[resources.size()] == '/');
      }),
      painter_(fonts_, images_, paths) {}

TextSize QtGraphics::measureText(const std::string& text, const Font& font, double size, double wrapWidth) {
  const TextLayout& layout = fonts_.layout(text, font, size, wrapWidth);
  return {layout.width, layout.height()};
}

std::vector<double> QtGraphics::advances(const std::string& text, const Font& font, double size) {
  return fonts_.advances(text, font, size);
}

std::optional<std::pair<int, int>> QtGraphics::imageSize(const std::string& path) { return images_.size(path); }

std::optional<PixelImage> QtGraphics::loadPixels(const std::string& path) {
  QImage image = decodeImage(path);
  if (image.isNull()) return std::nullopt;
  image = image.convertToFormat(QImage::Format_RGB888);
  PixelImage out;
  out.width = image.width();
  out.height = image.height();
  out.rgb.reserve(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 3);
  for (int row = 0; row < out.height; ++row) {
    // Copied row by row, because QImage pads each line to four bytes: at width 5 a row holds 15
    // bytes of colour but takes up 16.
    out.rgb.append(reinterpret_cast<const char*>(image.constScanLine(row)), static_cast<std::size_t>(out.width) * 3);
  }
  return out;
}

bool QtGraphics::saveToPng(const DisplayObject& object, const std::string& path) {
  double scale = runtime().stage().scale();
  Bounds area = object.contentBounds();
  QImage image = transparentImage(area, scale);
  {
    // The inner scope ends the painter before the image is saved.
    QPainter painter(&image);
    prepare(painter, area, scale);
    // The ancestors place the object; their clipping and alpha do not apply to a saved copy.
    QTransform placement = painter.transform();
    std::vector<const DisplayObject*> ancestors;
    // Collected from the nearest parent up to the root, the order in which their transforms act on
    // a point.
    for (const DisplayObject* a = object.parent(); a; a = a->parent()) ancestors.push_back(a);
    QTransform chain;
    for (const DisplayObject* a : ancestors) {
      QTransform local;
      // Calls on a QTransform act in reverse, so a point is scaled, then rotated, then moved.
      local.translate(a->x, a->y);
      local.rotate(a->rotation);
      local.scale(a->xScale, a->yScale);
      // In Qt's products the left factor acts first, so each farther ancestor goes on the right,
      // and the image placement comes last of all.
      chain = chain * local;
    }
    painter.setTransform(chain * placement);
    painter_.paint(painter, object);
  }
  return image.save(QString::fromStdString(path), "PNG");
}

QImage QtGraphics::renderStage(const Stage& stage) {
  QImage image(static_cast<int>(std::ceil(stage.windowWidth())), static_cast<int>(std::ceil(stage.windowHeight())),
               QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  painter_.paintStage(painter, stage);
  return image;
}

QImage QtGraphics::renderArea(const Stage& stage, const Bounds& area) {
  double scale = stage.scale();
  QImage image = transparentImage(area, scale);
  QPainter painter(&image);
  prepare(painter, area, scale);
  // Filled in stage units, since the painter is already scaled and shifted; saveToPng has no such
  // fill and keeps a transparent ground.
  painter.fillRect(QRectF(area.xMin, area.yMin, area.width(), area.height()), toQColor(stage.backgroundColor));
  painter_.paint(painter, *stage.rootPtr());
  return image;
}

bool QtGraphics::captureArea(const Bounds& area, const std::string& path) {
  return renderArea(runtime().stage(), area).save(QString::fromStdString(path), "PNG");
}

}  // namespace engine::qt
