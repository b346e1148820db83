#pragma once
// The one painter of display trees: the window, off-screen images and saved PNGs all go through it.
#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/qt/disc_book.hpp"
#include "engine/qt/font_book.hpp"
#include "engine/qt/image_book.hpp"
#include "engine/qt/path_resolver.hpp"
#include "engine/qt/scaled_book.hpp"
#include "engine/qt/shape_book.hpp"
#include "engine/picture_key.hpp"
#include "engine/stage.hpp"

namespace engine::qt {

class TreePainter {
 public:
  TreePainter(FontBook& fonts, ImageBook& images, PathResolver paths);

  // Paints the object in the painter's current coordinates (its parent's), its own transform
  // applied, at `alpha` inherited from above.
  void paint(QPainter& painter, const DisplayObject& object, double alpha = 1);
  // Paints the stage over the whole window: the background colour, the letterboxed content.
  void paintStage(QPainter& painter, const Stage& stage);

 private:
  // While a stage is painted and until it is reached: the opaque rectangle that covers what lies
  // wholly inside `interior` (device pixels), so what is painted before it there is skipped.
  struct Occluder {
    // A group on the way to the occluder and the place in it of the child that leads on.
    struct Step {
      const Group* group = nullptr;
      std::size_t index = 0;
    };
    const DisplayObject* object = nullptr;
    QRectF interior;
    std::vector<Step> path;
  };
  // What a stage's paint takes in: everything, only what lies under the occluder (until it is
  // reached, then nothing), or only what the backdrop leaves out.
  enum class Pass { everything, underOccluder, pastOccluder };

  // The background and the content, in `content` (the stage's placement in the window).
  void paintUnderOccluder(QPainter& painter, const Stage& stage, const QTransform& content);
  // Copies what lies under the occluder from the backdrop, painted anew only when it changed,
  // then paints the occluder and what follows it.
  void paintOverBackdrop(QPainter& painter, const Stage& stage, const QTransform& content);
  // The occluder and everything painted after it, down the path that leads to it.
  void paintFromOccluder(QPainter& painter, const QTransform& content);
  // `parentTransform` places the object's parent; the painter's transform is set only for what draws.
  void paintObject(QPainter& painter, const DisplayObject& object, double alpha, const QTransform& parentTransform);
  // Looks through the layers (groups a few levels deep) for the last opaque, upright rectangle
  // whose solid interior spans `leastArea` device pixels or more, and keeps it as `occluder_`.
  // `path` leads from the root to `object`.
  void findOccluder(const DisplayObject& object, const QTransform& parentTransform, std::vector<Occluder::Step>& path,
                    double leastArea);
  // Where the object can leave ink, in its own units, strokes and glyph overhang included; nullopt
  // for plain groups, whose box would cost a walk of everything they hold.
  std::optional<QRectF> inkBox(const DisplayObject& object);
  using Outline = std::function<void(QPainter&)>;
  // Fills and strokes the outline that `draw` paints with the painter's brush and pen. A solid
  // shape whose `outline` key is given goes through the shape book, layer by layer.
  void paintShape(QPainter& painter, const Shape& shape, const QRectF& box, const std::optional<PictureKey>& outline,
                  const Outline& draw);
  // Blits the layer kept for `key` (the shape book's), which `paintLayer` paints within `reach`
  // and leaves one colour within `inner` (both in the painter's units); paints it in place while
  // it is not kept or is too large to keep.
  void paintKept(QPainter& painter, PictureKey key, const QRectF& reach, const QRectF& inner, const Outline& paintLayer);
  static PictureKey outlineKey(const DisplayObject& object, const Bounds& bounds, double radius);
  // The outline through `points`, in the object's own units.
  static PictureKey pointsKey(const DisplayObject& object, const QPolygonF& points);
  // Strokes the polyline; a thick, upright one goes through the shape book. `reach` is its ink box.
  void paintLine(QPainter& painter, const Line& line, const QRectF& reach);
  // Runs `paint` for an object whose ink lies in `device`, clipped to what the occluder leaves
  // of it when it would hide a good part: a dialog's dimmer is not blended under the dialog.
  void paintAroundOccluder(QPainter& painter, const QRectF& device, const std::function<void()>& paint);
  // Runs `draw` once per band of device rows that `reach` (in the painter's coordinates) covers
  // within the visible area, clipped to the band.
  void drawInBands(QPainter& painter, const QRectF& reach, const std::function<void()>& draw);
  // A text in its own units, whose ink lies within `reach`; an upright one goes through the shape book.
  void paintText(QPainter& painter, const Text& text, const QRectF& reach);
  void paintImage(QPainter& painter, const Image& image);
  // An unstroked, unturned circle filled with a picture, blitted from its cut disc; false when
  // the circle is not one.
  bool paintDisc(QPainter& painter, const Shape& circle, const QRectF& box);
  QBrush brushFor(const Paint& paint, const QRectF& box, Color tint, const std::optional<ColorMatrix>& effect);
  // A group keyed by its owner (picture_key.hpp), `transform` already set on the painter; false
  // when a child has no box of its own to bound the picture (a group), so it is painted as usual.
  bool paintPicture(QPainter& painter, const Group& group, const QTransform& transform, std::uint64_t key,
                    double alpha);

  FontBook& fonts_;
  ImageBook& images_;
  PathResolver paths_;
  DiscBook discs_;
  ScaledBook scaled_;
  ShapeBook shapes_;
  // The device area the current clip leaves (its bounding box): what lies wholly outside it is
  // skipped, so long scrolled content costs only what shows.
  QRectF visible_;
  Occluder occluder_;
  Pass pass_ = Pass::everything;
  // The window as painted under the latest occluder (a dialog's screen and dimmer), kept while
  // none of it changes: a dialog's redraw copies it instead of painting the screen again.
  struct Backdrop {
    std::uint64_t key = 0;
    QImage image;
  };
  Backdrop backdrop_;
  // The latest pictures of keyed groups, newest last: the key, the transform's scale and turn,
  // and where the group's origin lies in the picture.
  struct Picture {
    std::uint64_t key = 0;
    QTransform linear;
    QPointF origin;
    QImage image;
  };
  std::vector<Picture> pictures_;
};

QColor toQColor(Color color, double alpha = 1);

}  // namespace engine::qt
