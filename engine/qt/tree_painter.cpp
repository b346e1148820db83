#include "engine/qt/tree_painter.hpp"

#include <QGlyphRun>
#include <QLinearGradient>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPolygonF>

#include <algorithm>
#include <any>
#include <array>
#include <cmath>
#include <utility>

#include "engine/change_detector.hpp"
#include "engine/picture_key.hpp"

namespace engine::qt {

namespace {

// Enough for the few costly layers a screen holds in both orientations.
constexpr std::size_t pictureLimit = 8;
constexpr double unseenAlpha = 0.015;
// Qt hands a blend of a hundred spans or more to its worker threads and waits for them, and on a
// busy machine the wait costs several times the blend. A band this tall stays under that even with
// antialiased edges and rounded corners on both sides.
constexpr int bandRows = 24;
// An opaque panel over this share of the window hides what was painted before it; smaller ones
// hide too little to pay for the check.
constexpr double occluderShare = 0.15;
constexpr int occluderDepth = 4;

QRectF boxOf(const Bounds& b) { return {b.xMin, b.yMin, b.width(), b.height()}; }

QTransform localTransform(const DisplayObject& object) {
  QTransform t;
  t.translate(object.x, object.y);
  t.rotate(object.rotation);
  t.scale(object.xScale, object.yScale);
  return t;
}

QPointF gradientStart(const QRectF& box, Gradient::Direction direction) {
  switch (direction) {
    case Gradient::Direction::down: return {box.center().x(), box.top()};
    case Gradient::Direction::up: return {box.center().x(), box.bottom()};
    case Gradient::Direction::right: return {box.left(), box.center().y()};
    case Gradient::Direction::left: return {box.right(), box.center().y()};
  }
  return box.topLeft();
}

// A colour as faint as a touch target's leaves no ink worth its blend (see paintObject).
bool isUnseen(const Paint& paint, double opacity) {
  return paint.kind == Paint::Kind::solid && paint.color.a * opacity < unseenAlpha;
}

bool isOpaqueSolid(const QBrush& brush) { return brush.style() == Qt::SolidPattern && brush.isOpaque(); }

// Blits at whole device pixels. Nothing is scaled, so smoothing changes no pixel; with it on, Qt
// blends on its worker threads.
void blit(QPainter& painter, QPointF at, const QImage& image) {
  const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(at, image);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

// Unturned and unmirrored: what the shape book keeps and blits on whole pixels.
bool isUpright(const QTransform& placed) {
  return placed.type() <= QTransform::TxScale && placed.m11() > 0 && placed.m22() > 0;
}

// Upright, or turned by quarters or mirrored: the pixel grid maps onto itself, so what a line
// leaves is kept as well (a dropdown's chevron is a turned one).
bool isOnTheGrid(const QTransform& placed) {
  if (placed.type() > QTransform::TxRotate) return false;
  return (placed.m12() == 0 && placed.m21() == 0) || (placed.m11() == 0 && placed.m22() == 0);
}

// The whole device pixels that lie inside `area`.
QRect wholePixelsInside(const QRectF& area) {
  return QRect(QPoint(static_cast<int>(std::ceil(area.left())), static_cast<int>(std::ceil(area.top()))),
               QPoint(static_cast<int>(std::floor(area.right())) - 1, static_cast<int>(std::floor(area.bottom())) - 1));
}

// Whole device rows and columns of `outer` around `hole` (which lies within it): every pixel
// outside the hole is in exactly one of them.
std::array<QRect, 4> aroundHole(const QRect& outer, const QRect& hole) {
  return {QRect(QPoint(outer.left(), outer.top()), QPoint(outer.right(), hole.top() - 1)),
          QRect(QPoint(outer.left(), hole.bottom() + 1), QPoint(outer.right(), outer.bottom())),
          QRect(QPoint(outer.left(), hole.top()), QPoint(hole.left() - 1, hole.bottom())),
          QRect(QPoint(hole.right() + 1, hole.top()), QPoint(outer.right(), hole.bottom()))};
}

// The device area the painter's clip leaves, in device pixels.
QRectF visibleArea(const QPainter& painter) {
  const QPaintDevice* device = painter.device();
  QRectF area = device ? QRectF(0, 0, device->width(), device->height()) : QRectF();
  if (painter.hasClipping()) area &= painter.transform().mapRect(painter.clipBoundingRect());
  return area;
}

// Qt draws a pen of a device pixel or less pixel by pixel, the corners' pixels twice, which a layer
// on transparency would compose differently; such a stroke is filled as the outline it leaves.
// `placed` lies on the grid, so a unit across the line spans this many device pixels.
bool isHairline(const QTransform& placed, double strokeWidth) {
  const double across = std::min(std::abs(placed.m11()) + std::abs(placed.m12()),
                                 std::abs(placed.m21()) + std::abs(placed.m22()));
  return strokeWidth * across <= 1;
}

// The area a hairline covers, filled in one pass: a line thinner than a pixel comes out as faint
// as Qt draws it.
QPainterPath hairlineOutline(const QPainterPath& path, const QPen& pen) { return QPainterPathStroker(pen).createStroke(path); }

// A shape's outline in its own units, as its kind draws it.
QPainterPath outlinePath(const Shape& shape, const QRectF& box) {
  QPainterPath path;
  switch (shape.kind()) {
    case DisplayObject::Kind::roundedRect: {
      const double radius = std::clamp(static_cast<const RoundedRect&>(shape).cornerRadius, 0.0,
                                       std::min(box.width(), box.height()) / 2);
      path.addRoundedRect(box, radius, radius);
      break;
    }
    case DisplayObject::Kind::circle: path.addEllipse(box); break;
    case DisplayObject::Kind::polygon: {
      QPolygonF points;
      for (const auto& v : static_cast<const Polygon&>(shape).localVertices()) points << QPointF(v.x, v.y);
      path.addPolygon(points);
      path.closeSubpath();
      break;
    }
    default: path.addRect(box); break;
  }
  return path;
}

}  // namespace

QColor toQColor(Color c, double alpha) {
  QColor color;
  color.setRgbF(static_cast<float>(std::clamp(c.r, 0.0, 1.0)), static_cast<float>(std::clamp(c.g, 0.0, 1.0)),
                static_cast<float>(std::clamp(c.b, 0.0, 1.0)), static_cast<float>(std::clamp(c.a * alpha, 0.0, 1.0)));
  return color;
}

TreePainter::TreePainter(FontBook& fonts, ImageBook& images, PathResolver paths)
    : fonts_(fonts), images_(images), paths_(std::move(paths)) {}

void TreePainter::paintStage(QPainter& painter, const Stage& stage) {
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
  painter.resetTransform();
  const QRectF window(0, 0, stage.windowWidth(), stage.windowHeight());
  Point origin = stage.contentToWindow({0, 0});
  const QTransform content = QTransform::fromTranslate(origin.x, origin.y).scale(stage.scale(), stage.scale());
  occluder_ = {};
  std::vector<Occluder::Step> path;
  findOccluder(*stage.rootPtr(), content, path, stage.windowWidth() * stage.windowHeight() * occluderShare);
  visible_ = window & visibleArea(painter);
  // A backdrop is kept for the whole window as it is; a clipped or scaled device paints in place,
  // and so does an occluder with nothing but the background under it (a screen's own panel).
  const QPaintDevice* device = painter.device();
  const bool covers = std::any_of(occluder_.path.begin(), occluder_.path.end(),
                                  [](const Occluder::Step& step) { return step.index > 0; });
  if (covers && !painter.hasClipping() && device && device->devicePixelRatio() == 1) {
    paintOverBackdrop(painter, stage, content);
  } else {
    backdrop_ = {};
    paintUnderOccluder(painter, stage, content);
  }
  occluder_ = {};
}

void TreePainter::paintUnderOccluder(QPainter& painter, const Stage& stage, const QTransform& content) {
  const QRectF window(0, 0, stage.windowWidth(), stage.windowHeight());
  // The screen's own opaque background covers most of the window's.
  paintAroundOccluder(painter, window, [&] { painter.fillRect(window, toQColor(stage.backgroundColor)); });
  painter.setTransform(content);
  paint(painter, *stage.rootPtr());
}

void TreePainter::paintOverBackdrop(QPainter& painter, const Stage& stage, const QTransform& content) {
  const QRect window(0, 0, painter.device()->width(), painter.device()->height());
  const QRect hole = wholePixelsInside(occluder_.interior) & window;
  PictureKey key{fingerprintBefore(stage, *occluder_.object, [this](const std::string& path, Dir dir) {
    const auto file = paths_(path, dir);
    return file ? images_.version(*file) : 0;
  })};
  key.add(content.m11()).add(content.dx()).add(content.dy());
  key.add(hole.left()).add(hole.top()).add(hole.width()).add(hole.height());
  if (backdrop_.key != key.value || backdrop_.image.size() != window.size()) {
    if (backdrop_.image.size() != window.size())
      backdrop_.image = QImage(window.size(), QImage::Format_ARGB32_Premultiplied);
    const Occluder occluder = occluder_;
    QPainter inner(&backdrop_.image);
    inner.setRenderHints(painter.renderHints());
    pass_ = Pass::underOccluder;
    paintUnderOccluder(inner, stage, content);
    pass_ = Pass::everything;
    occluder_ = occluder;
    backdrop_.key = key.value;
  }
  // What lies around the occluder is opaque and copied as it is; the occluder covers the hole.
  painter.save();
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  for (const QRect& area : aroundHole(window, hole)) {
    if (!area.isEmpty()) painter.drawImage(area.topLeft(), backdrop_.image, area);
  }
  painter.restore();
  paintFromOccluder(painter, content);
}

void TreePainter::paintFromOccluder(QPainter& painter, const QTransform& content) {
  const std::vector<Occluder::Step> path = std::exchange(occluder_.path, {});
  std::vector<QTransform> placed;
  QTransform transform = content;
  for (const auto& step : path) placed.push_back(transform = localTransform(*step.group) * transform);
  // The occluder and its later siblings, then at each level up the children that follow.
  for (std::size_t level = path.size(); level-- > 0;) {
    const auto& children = path[level].group->children();
    const std::size_t first = path[level].index + (level + 1 == path.size() ? 0 : 1);
    for (std::size_t i = first; i < children.size(); ++i) paintObject(painter, *children[i], 1, placed[level]);
  }
}

void TreePainter::findOccluder(const DisplayObject& object, const QTransform& parentTransform,
                               std::vector<Occluder::Step>& path, double leastArea) {
  if (!object.isVisible || object.alpha < 1) return;
  const QTransform transform = localTransform(object) * parentTransform;
  if (object.kind() == DisplayObject::Kind::group) {
    // Below that depth lie a screen's parts, not its layers; a keyed group's children may never be
    // painted, being copied from its picture.
    if (path.size() >= occluderDepth || std::any_cast<PictureKey>(&object.attachment)) return;
    const auto& group = static_cast<const Group&>(object);
    for (std::size_t i = 0; i < group.children().size(); ++i) {
      path.push_back({&group, i});
      findOccluder(*group.children()[i], transform, path, leastArea);
      path.pop_back();
    }
    return;
  }
  if (object.kind() != DisplayObject::Kind::rect && object.kind() != DisplayObject::Kind::roundedRect) return;
  const auto& shape = static_cast<const Shape&>(object);
  if (shape.fill.kind != Paint::Kind::solid || shape.fill.color.a < 1 || transform.type() > QTransform::TxScale) return;
  const Bounds bounds = shape.localBounds();
  const double radius = object.kind() == DisplayObject::Kind::roundedRect
                            ? std::clamp(static_cast<const RoundedRect&>(shape).cornerRadius, 0.0,
                                         std::min(bounds.width(), bounds.height()) / 2)
                            : 0;
  // Inside the corners' reach and a pixel of antialiasing every pixel is the fill's colour alone.
  const double inset = radius * std::max(std::abs(transform.m11()), std::abs(transform.m22())) + 1;
  const QRectF interior = transform.mapRect(boxOf(bounds)).adjusted(inset, inset, -inset, -inset);
  // The latest one painted hides the most.
  if (!interior.isEmpty() && interior.width() * interior.height() >= leastArea) occluder_ = {&object, interior, path};
}

void TreePainter::paint(QPainter& painter, const DisplayObject& object, double alpha) {
  const QRectF outer = visible_;
  visible_ = visibleArea(painter);
  const QTransform base = painter.transform();
  paintObject(painter, object, alpha, base);
  painter.setTransform(base);
  visible_ = outer;
}

std::optional<QRectF> TreePainter::inkBox(const DisplayObject& object) {
  // Miter joins reach at most twice the pen width past the outline.
  auto widened = [](const Bounds& b, double strokeWidth) {
    double margin = 2 * std::max(0.0, strokeWidth);
    return boxOf(b).adjusted(-margin, -margin, margin, margin);
  };
  switch (object.kind()) {
    case DisplayObject::Kind::group: return std::nullopt;
    case DisplayObject::Kind::container:  // clips to its box
    case DisplayObject::Kind::image: return boxOf(object.localBounds());
    case DisplayObject::Kind::rect:
    case DisplayObject::Kind::roundedRect:
    case DisplayObject::Kind::circle:
    case DisplayObject::Kind::polygon: {
      const auto& shape = static_cast<const Shape&>(object);
      return widened(shape.localBounds(), shape.stroke.isVisible() ? shape.strokeWidth : 0);
    }
    case DisplayObject::Kind::line: {
      const auto& line = static_cast<const Line&>(object);
      if (line.points.empty()) return QRectF();
      Bounds b{line.points.front().x, line.points.front().y, line.points.front().x, line.points.front().y};
      for (const auto& p : line.points) b = {std::min(b.xMin, p.x), std::min(b.yMin, p.y), std::max(b.xMax, p.x), std::max(b.yMax, p.y)};
      return widened(b, line.strokeWidth);
    }
    case DisplayObject::Kind::text: {
      const auto& text = static_cast<const Text&>(object);
      if (text.text().empty()) return QRectF();
      const TextLayout& layout = fonts_.layout(text.text(), text.font(), text.fontSize(), text.wrapWidth());
      // A word wider than the wrap width runs past the box on the side its alignment gives.
      double boxWidth = text.wrapWidth() > 0 ? text.wrapWidth() : layout.width;
      double overrun = std::max(0.0, layout.width - boxWidth);
      double left = -text.anchorX * boxWidth - overrun;
      double top = -text.anchorY * layout.height();
      // Glyph ink can reach past the advances and the line box (italics, accents, swashes).
      double ink = text.fontSize();
      return QRectF(left - ink, top - ink, boxWidth + 2 * overrun + 2 * ink, layout.height() + 2 * ink);
    }
  }
  return std::nullopt;
}

void TreePainter::paintObject(QPainter& painter, const DisplayObject& object, double alpha,
                              const QTransform& parentTransform) {
  if (pass_ == Pass::pastOccluder) return;
  if (pass_ == Pass::underOccluder && &object == occluder_.object) {
    pass_ = Pass::pastOccluder;
    return;
  }
  if (!object.isVisible) return;
  double own = alpha * std::clamp(object.alpha, 0.0, 1.0);
  // Touch targets lie at alpha 0.01 to stay hit: they would darken the screen by a hundredth
  // at most, yet each costs the fill of a visible shape.
  if (own < unseenAlpha) return;
  const QTransform transform = localTransform(object) * parentTransform;
  std::optional<QRectF> ink = inkBox(object);
  // Antialiasing touches at most the pixel around an edge.
  if (ink && !transform.mapRect(*ink).adjusted(-2, -2, 2, 2).intersects(visible_)) return;
  if (occluder_.object == &object) {
    occluder_ = {};
  } else if (ink && occluder_.object && occluder_.interior.contains(transform.mapRect(*ink).adjusted(-2, -2, 2, 2))) {
    return;
  }
  // Groups paint nothing of their own, so only what draws sets the painter's transform and opacity.
  if (object.kind() != DisplayObject::Kind::group) {
    painter.setTransform(transform);
    painter.setOpacity(own);
  }
  // Groups have no box of their own; computing one would walk all their children.
  bool boxed = object.kind() != DisplayObject::Kind::group && object.kind() != DisplayObject::Kind::container &&
               object.kind() != DisplayObject::Kind::line;
  Bounds bounds = boxed ? object.localBounds() : Bounds{};

  switch (object.kind()) {
    case DisplayObject::Kind::group: {
      const auto& group = static_cast<const Group&>(object);
      const auto* key = std::any_cast<PictureKey>(&object.attachment);
      if (key && paintPicture(painter, group, transform, key->value, own)) break;
      for (const auto& child : group.children()) paintObject(painter, *child, own, transform);
      break;
    }
    case DisplayObject::Kind::container: {
      const QRectF outer = visible_;
      visible_ &= transform.mapRect(*ink);
      painter.save();
      painter.setClipRect(*ink, Qt::IntersectClip);
      for (const auto& child : static_cast<const Group&>(object).children()) paintObject(painter, *child, own, transform);
      painter.restore();
      visible_ = outer;
      break;
    }
    case DisplayObject::Kind::rect: {
      // Unstroked boxes are filled as rows, which costs no outline to keep.
      const auto& rect = static_cast<const Shape&>(object);
      paintAroundOccluder(painter, transform.mapRect(*ink), [&] {
        paintShape(painter, rect, boxOf(bounds),
                   rect.stroke.isVisible() ? std::optional(outlineKey(object, bounds, 0)) : std::nullopt,
                   [&](QPainter& target) { target.drawRect(boxOf(bounds)); });
      });
      break;
    }
    case DisplayObject::Kind::roundedRect: {
      const auto& rect = static_cast<const RoundedRect&>(object);
      double radius = std::clamp(rect.cornerRadius, 0.0, std::min(bounds.width(), bounds.height()) / 2);
      paintShape(painter, rect, boxOf(bounds), outlineKey(object, bounds, radius),
                 [&](QPainter& target) { target.drawRoundedRect(boxOf(bounds), radius, radius); });
      break;
    }
    case DisplayObject::Kind::circle: {
      const auto& circle = static_cast<const Shape&>(object);
      if (!paintDisc(painter, circle, boxOf(bounds)))
        paintShape(painter, circle, boxOf(bounds), outlineKey(object, bounds, 0),
                   [&](QPainter& target) { target.drawEllipse(boxOf(bounds)); });
      break;
    }
    case DisplayObject::Kind::polygon: {
      const auto& polygon = static_cast<const Polygon&>(object);
      QPolygonF points;
      for (const auto& v : polygon.localVertices()) points << QPointF(v.x, v.y);
      paintShape(painter, polygon, boxOf(bounds), pointsKey(object, points),
                 [&](QPainter& target) { target.drawPolygon(points); });
      break;
    }
    case DisplayObject::Kind::line:
      paintLine(painter, static_cast<const Line&>(object), *ink);
      break;
    case DisplayObject::Kind::text:
      paintText(painter, static_cast<const Text&>(object), *ink);
      break;
    case DisplayObject::Kind::image:
      paintImage(painter, static_cast<const Image&>(object));
      break;
  }
}

bool TreePainter::paintPicture(QPainter& painter, const Group& group, const QTransform& transform, std::uint64_t key,
                               double alpha) {
  const QPointF origin = transform.map(QPointF(0, 0));
  const QTransform linear(transform.m11(), transform.m12(), transform.m21(), transform.m22(), 0, 0);
  auto found = std::find_if(pictures_.begin(), pictures_.end(),
                            [&](const Picture& picture) { return picture.key == key && picture.linear == linear; });
  if (found == pictures_.end()) {
    // Only a new picture needs its children's boxes: a kept one is as large as its image.
    QRectF ink;
    for (const auto& child : group.children()) {
      if (!child->isVisible) continue;
      const auto box = inkBox(*child);
      if (!box) return false;
      ink |= localTransform(*child).mapRect(*box);
    }
    const QRectF device = transform.mapRect(ink).adjusted(-2, -2, 2, 2);
    if (ink.isEmpty() || !device.intersects(visible_)) return true;
    const QRect area = device.toAlignedRect();
    Picture picture{key, linear, origin - QPointF(area.topLeft()),
                    QImage(area.size(), QImage::Format_ARGB32_Premultiplied)};
    picture.image.fill(Qt::transparent);
    {
      // The picture is a device of its own, which the occluder does not cover.
      const Occluder occluder = std::exchange(occluder_, {});
      QPainter inner(&picture.image);
      inner.setRenderHints(painter.renderHints());
      const QTransform inPicture = transform * QTransform::fromTranslate(-area.left(), -area.top());
      inner.setTransform(inPicture);
      const QRectF outer = visible_;
      visible_ = QRectF(QPointF(0, 0), QSizeF(area.size()));
      for (const auto& child : group.children()) paintObject(inner, *child, 1, inPicture);
      visible_ = outer;
      occluder_ = occluder;
    }
    if (pictures_.size() >= pictureLimit) pictures_.erase(pictures_.begin());
    pictures_.push_back(std::move(picture));
    found = std::prev(pictures_.end());
  }
  // On whole pixels: a scroll by a fraction of one moves the picture without painting it again.
  const QPointF at = origin - found->origin;
  const QPoint corner(static_cast<int>(std::round(at.x())), static_cast<int>(std::round(at.y())));
  if (!QRectF(QRect(corner, found->image.size())).intersects(visible_)) return true;
  painter.save();
  painter.resetTransform();
  painter.setOpacity(alpha);
  blit(painter, corner, found->image);
  painter.restore();
  return true;
}

QBrush TreePainter::brushFor(const Paint& paint, const QRectF& box, Color tint, const std::optional<ColorMatrix>& effect) {
  switch (paint.kind) {
    case Paint::Kind::none: return Qt::NoBrush;
    case Paint::Kind::solid: return toQColor(paint.color);
    case Paint::Kind::gradient: {
      QLinearGradient gradient(gradientStart(box, paint.gradient.direction),
                               box.center() * 2 - gradientStart(box, paint.gradient.direction));
      gradient.setColorAt(0, toQColor(paint.gradient.from));
      gradient.setColorAt(1, toQColor(paint.gradient.to));
      return gradient;
    }
    case Paint::Kind::image: {
      auto file = paths_(paint.imagePath, paint.imageDir);
      if (!file) return Qt::NoBrush;
      const QImage& image = images_.image(*file, effect, tint);
      if (image.isNull() || image.width() == 0 || image.height() == 0) return Qt::NoBrush;
      QBrush brush(image);
      QTransform stretch;
      stretch.translate(box.left(), box.top());
      stretch.scale(box.width() / image.width(), box.height() / image.height());
      brush.setTransform(stretch);
      return brush;
    }
  }
  return Qt::NoBrush;
}

void TreePainter::paintShape(QPainter& painter, const Shape& shape, const QRectF& box,
                             const std::optional<PictureKey>& outline, const Outline& draw) {
  QBrush fill = isUnseen(shape.fill, painter.opacity()) ? QBrush(Qt::NoBrush)
                                                         : brushFor(shape.fill, box, shape.fillTint, shape.fillEffect);
  bool stroked = shape.stroke.isVisible() && shape.strokeWidth > 0 && !isUnseen(shape.stroke, painter.opacity());
  if (fill.style() == Qt::NoBrush && !stroked) return;
  const QPen pen = stroked ? QPen(brushFor(shape.stroke, box, {1, 1, 1, 1}, std::nullopt), shape.strokeWidth,
                                  Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin)
                           : QPen(Qt::NoPen);
  // Opaque solid colours are written, not blended, so only the others need bands.
  const bool blends = painter.opacity() < 1 || (fill.style() != Qt::NoBrush && !isOpaqueSolid(fill)) ||
                      (stroked && !isOpaqueSolid(pen.brush()));
  const double margin = stroked ? 2 * shape.strokeWidth : 0;
  const QRectF reach = box.adjusted(-margin, -margin, margin, margin);
  auto paintLayer = [&](QPainter& target, const QBrush& brush, const QPen& linePen) {
    target.setBrush(brush);
    target.setPen(linePen);
    if (blends) drawInBands(target, reach, [&] { draw(target); });
    else draw(target);
  };
  const bool solid = (shape.fill.kind == Paint::Kind::solid || shape.fill.kind == Paint::Kind::none) &&
                     (shape.stroke.kind == Paint::Kind::solid || !stroked);
  const QTransform& placed = painter.transform();
  if (!outline || !solid || !isUpright(placed)) {
    paintLayer(painter, fill, pen);
    return;
  }
  // Past the corners' reach, the stroke and a pixel of antialiasing, a box-shaped layer is one
  // colour; a polygon's slanted sides leave no such box.
  const double corner = shape.kind() == DisplayObject::Kind::circle        ? 0.3 * std::min(box.width(), box.height())
                        : shape.kind() == DisplayObject::Kind::roundedRect ? static_cast<const RoundedRect&>(shape).cornerRadius
                                                                            : 0;
  const QRectF inner = shape.kind() == DisplayObject::Kind::polygon
                           ? QRectF()
                           : box.adjusted(corner + margin, corner + margin, -corner - margin, -corner - margin);
  // The fill, then the stroke over it, as one pass paints them.
  if (fill.style() != Qt::NoBrush) {
    PictureKey key = *outline;
    key.add(shape.fill.color).add(0.0).add(blends);
    paintKept(painter, key, box, inner, [&](QPainter& target) { paintLayer(target, fill, Qt::NoPen); });
  }
  if (!stroked) return;
  PictureKey key = *outline;
  key.add(shape.stroke.color).add(shape.strokeWidth).add(blends);
  if (!isHairline(placed, shape.strokeWidth)) {
    paintKept(painter, key, reach, inner, [&](QPainter& target) { paintLayer(target, Qt::NoBrush, pen); });
    return;
  }
  const QPainterPath ring = hairlineOutline(outlinePath(shape, box), pen);
  paintKept(painter, key, reach, inner, [&](QPainter& target) {
    target.setBrush(pen.brush());
    target.setPen(Qt::NoPen);
    if (blends) drawInBands(target, reach, [&] { target.drawPath(ring); });
    else target.drawPath(ring);
  });
}

void TreePainter::paintKept(QPainter& painter, PictureKey key, const QRectF& reach, const QRectF& inner,
                            const Outline& paintLayer) {
  const QTransform placed = painter.transform();
  const QRect area = placed.mapRect(reach).adjusted(-2, -2, 2, 2).toAlignedRect();
  if (static_cast<std::size_t>(area.width()) * static_cast<std::size_t>(area.height()) > ShapeBook::largestLayer) {
    paintLayer(painter);
    return;
  }
  // A whole-pixel move leaves the same pixels moved; a move by a fraction leaves others.
  const QPoint whole(static_cast<int>(std::floor(placed.dx())), static_cast<int>(std::floor(placed.dy())));
  key.add(placed.m11()).add(placed.m12()).add(placed.m21()).add(placed.m22());
  key.add(placed.dx() - whole.x()).add(placed.dy() - whole.y()).add(painter.opacity());
  const ShapeBook::Layer* kept = shapes_.find(key.value, [&] {
    QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // The layer is a device of its own, which the occluder does not cover.
    const Occluder occluder = std::exchange(occluder_, {});
    const QRectF outer = std::exchange(visible_, QRectF(QPointF(0, 0), QSizeF(area.size())));
    QPainter inside(&image);
    inside.setRenderHints(painter.renderHints());
    inside.setTransform(placed * QTransform::fromTranslate(-area.left(), -area.top()));
    inside.setOpacity(painter.opacity());
    paintLayer(inside);
    inside.end();
    visible_ = outer;
    occluder_ = occluder;
    const QRect whollyInside =
        wholePixelsInside(placed.mapRect(inner).adjusted(1, 1, -1, -1).translated(-area.topLeft()));
    return ShapeBook::cut(image, area.topLeft() - whole, inner.isEmpty() ? QRect() : whollyInside);
  });
  if (!kept) {
    paintLayer(painter);
    return;
  }
  const double opacity = painter.opacity();
  painter.resetTransform();
  painter.setOpacity(1);
  for (const auto& piece : kept->pieces) blit(painter, QPointF(whole + piece.at), piece.image);
  if (kept->innerColor.isValid()) painter.fillRect(kept->inner.translated(whole), kept->innerColor);
  painter.setOpacity(opacity);
  painter.setTransform(placed);
}

// The outline of a box-shaped object in its own units; what the layer paints with mixes in later.
PictureKey TreePainter::outlineKey(const DisplayObject& object, const Bounds& bounds, double radius) {
  PictureKey key;
  key.add(static_cast<double>(object.kind())).add(bounds.xMin).add(bounds.yMin).add(bounds.width()).add(bounds.height());
  return key.add(radius);
}

PictureKey TreePainter::pointsKey(const DisplayObject& object, const QPolygonF& points) {
  PictureKey key;
  key.add(static_cast<double>(object.kind()));
  for (const QPointF& point : points) key.add(point.x()).add(point.y());
  return key;
}

void TreePainter::paintLine(QPainter& painter, const Line& line, const QRectF& reach) {
  if (line.points.size() < 2 || line.strokeWidth <= 0) return;
  QPolygonF points;
  for (const auto& p : line.points) points << QPointF(p.x, p.y);
  const QPen pen(toQColor(line.strokeColor), line.strokeWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
  auto stroke = [&](QPainter& target) {
    target.setPen(pen);
    target.setBrush(Qt::NoBrush);
    target.drawPolyline(points);
  };
  const QTransform& placed = painter.transform();
  if (!isOnTheGrid(placed)) {
    stroke(painter);
    return;
  }
  PictureKey key = pointsKey(line, points);
  key.add(line.strokeColor).add(line.strokeWidth);
  if (!isHairline(placed, line.strokeWidth)) {
    paintKept(painter, key, reach, QRectF(), stroke);
    return;
  }
  QPainterPath path;
  path.addPolygon(points);
  const QPainterPath covered = hairlineOutline(path, pen);
  paintKept(painter, key, reach, QRectF(), [&](QPainter& target) { target.fillPath(covered, pen.brush()); });
}

void TreePainter::paintAroundOccluder(QPainter& painter, const QRectF& device, const std::function<void()>& paint) {
  // Below this much hidden, the extra passes cost more than the pixels they spare.
  constexpr int leastHidden = 128 * 128;
  const QRect hole = wholePixelsInside(occluder_.interior);
  const QRect outer = device.adjusted(-2, -2, 2, 2).toAlignedRect() & visible_.toAlignedRect();
  const QRect hidden = hole & outer;
  if (!occluder_.object || hidden.width() * hidden.height() < leastHidden) {
    paint();
    return;
  }
  const QTransform placed = painter.transform();
  const QRectF seen = visible_;
  // Every pixel outside the hole is painted once.
  for (const QRect& area : aroundHole(outer, hidden)) {
    if (area.isEmpty()) continue;
    painter.save();
    painter.resetTransform();
    painter.setClipRect(area, Qt::IntersectClip);
    painter.setTransform(placed);
    visible_ = seen & QRectF(area);
    paint();
    painter.restore();
  }
  visible_ = seen;
}

void TreePainter::drawInBands(QPainter& painter, const QRectF& reach, const std::function<void()>& draw) {
  const QRect rows =
      painter.transform().mapRect(reach).adjusted(-2, -2, 2, 2).toAlignedRect() & visible_.toAlignedRect();
  if (rows.height() <= bandRows) {
    draw();
    return;
  }
  // Bands of whole device rows meet without a gap or an overlap; where one starts, Qt may round an
  // antialiased edge's coverage a level or two apart from one pass, which does not show.
  const QTransform placed = painter.transform();
  for (int top = rows.top(); top <= rows.bottom(); top += bandRows) {
    painter.save();
    painter.resetTransform();
    painter.setClipRect(QRect(rows.left(), top, rows.width(), std::min(bandRows, rows.bottom() + 1 - top)),
                        Qt::IntersectClip);
    painter.setTransform(placed);
    draw();
    painter.restore();
  }
}

void TreePainter::paintText(QPainter& painter, const Text& text, const QRectF& reach) {
  if (text.text().empty()) return;
  const TextLayout& layout = fonts_.layout(text.text(), text.font(), text.fontSize(), text.wrapWidth());
  double boxWidth = text.wrapWidth() > 0 ? text.wrapWidth() : layout.width;
  double left = -text.anchorX * boxWidth;
  double top = -text.anchorY * layout.height();
  auto draw = [&](QPainter& target) {
    QRawFont font = fonts_.rawFont(text.font(), text.fontSize());
    target.setPen(toQColor(text.color));
    double baseline = top + layout.ascent;
    for (const auto& line : layout.lines) {
      if (!line.glyphs.empty()) {
        double offset = text.align == TextAlign::left ? 0
                        : text.align == TextAlign::center ? (boxWidth - line.width) / 2
                                                           : boxWidth - line.width;
        QGlyphRun run;
        run.setRawFont(font);
        run.setGlyphIndexes(QList<quint32>(line.glyphs.begin(), line.glyphs.end()));
        run.setPositions(QList<QPointF>(line.positions.begin(), line.positions.end()));
        target.drawGlyphRun(QPointF(left + offset, baseline), run);
      }
      baseline += layout.lineHeight;
    }
  };
  const QTransform& placed = painter.transform();
  if (!isUpright(placed)) {
    draw(painter);
    return;
  }
  // A glyph costs Qt a lookup and a blend of its own; a text kept as the pixels it leaves is one blit.
  PictureKey key;
  key.add(static_cast<double>(DisplayObject::Kind::text)).add(text.text()).add(static_cast<double>(text.font().kind));
  key.add(text.font().path).add(text.fontSize()).add(text.wrapWidth()).add(text.anchorX).add(text.anchorY);
  key.add(static_cast<double>(text.align)).add(text.color);
  paintKept(painter, key, reach, QRectF(), draw);
}

bool TreePainter::paintDisc(QPainter& painter, const Shape& circle, const QRectF& box) {
  constexpr int largestDisc = 1024;
  if (circle.fill.kind != Paint::Kind::image || (circle.stroke.isVisible() && circle.strokeWidth > 0)) return false;
  if (painter.transform().type() > QTransform::TxScale) return false;
  const QRectF device = painter.transform().mapRect(box);
  const int width = qRound(device.width()), height = qRound(device.height());
  if (width <= 0 || height <= 0 || width > largestDisc || height > largestDisc) return false;
  auto file = paths_(circle.fill.imagePath, circle.fill.imageDir);
  if (!file) return true;
  const QImage& picture = images_.image(*file, circle.fillEffect, circle.fillTint);
  if (picture.isNull() || picture.width() == 0 || picture.height() == 0) return true;
  const QImage& disc = discs_.disc(picture, width, height);
  painter.resetTransform();
  blit(painter, QPointF(qRound(device.left()), qRound(device.top())), disc);
  return true;
}

void TreePainter::paintImage(QPainter& painter, const Image& image) {
  auto file = paths_(image.path, image.dir);
  if (!file) return;
  const QImage& pixels = images_.image(*file, image.effect, image.tint);
  if (pixels.isNull()) return;
  const QRectF box = boxOf(image.localBounds());
  // Upright pictures are blitted from a cut scaled once to their device size; turned or mirrored
  // ones, and huge ones, are scaled while painting.
  constexpr int largestCut = 2048;
  const QTransform placed = painter.transform();
  const QRectF device = placed.mapRect(box);
  const int width = qRound(device.width()), height = qRound(device.height());
  if (placed.type() > QTransform::TxScale || placed.m11() < 0 || placed.m22() < 0 || box.width() < 0 ||
      box.height() < 0 || width <= 0 || height <= 0 || width > largestCut || height > largestCut) {
    painter.drawImage(box, pixels, QRectF(pixels.rect()));
    return;
  }
  const ScaledBook::Cut& cut = scaled_.cut(pixels, width, height);
  if (cut.image.isNull()) return;
  painter.resetTransform();
  blit(painter, QPointF(qRound(device.left()) + cut.offset.x(), qRound(device.top()) + cut.offset.y()), cut.image);
  painter.setTransform(placed);
}

}  // namespace engine::qt
