#pragma once
// Drawing helpers shared by every picture: pictures are drawn on a square grid of design units,
// line glyphs with round ends and joins so they stay soft when the app scales them down.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <functional>
#include <initializer_list>

namespace zem::tools::assets {

// A painter set up on `grid` design units across and an ink to draw with.
using Drawing = std::function<void(QPainter&, const QColor& ink)>;

// Icons that the app tints keep white; only the alpha of a tinted icon matters.
inline const QColor white{255, 255, 255};
// The theme's text colours: dark ink for the light palette, light ink for the dark one.
inline const QColor darkInk{20, 26, 33};
inline const QColor lightInk{240, 245, 247};
// The edition's accent colour; launch picture and logo are re-hued from it.
inline const QColor accent{20, 133, 94};

// A transparent square image of `pixels` side with the drawing scaled from `grid` units; with a
// height, an image that tall whose width the grid spans.
QImage render(int pixels, double grid, const QColor& ink, const Drawing& drawing, int heightPixels = 0);

// Strokes the path in the ink, `width` design units wide.
void stroke(QPainter& painter, const QPainterPath& path, const QColor& ink, double width = 2);
void strokeLine(QPainter& painter, QPointF from, QPointF to, const QColor& ink, double width = 2);
void fill(QPainter& painter, const QPainterPath& path, const QColor& ink);
void dot(QPainter& painter, QPointF centre, double radius, const QColor& ink);

QPainterPath polyline(std::initializer_list<QPointF> points, bool closed = false);
QPainterPath circle(QPointF centre, double radius);
QPainterPath roundedRect(const QRectF& rect, double radius);
// The outline of both shapes together, with curves kept smooth at any scale they are drawn at.
QPainterPath unite(const QPainterPath& first, const QPainterPath& second);
// Head and shoulders: a head circle over a dome whose flat base sits at `baseY`.
QPainterPath bust(QPointF head, double headRadius, double shoulderHalfWidth, double shoulderTop, double baseY);

}  // namespace zem::tools::assets
