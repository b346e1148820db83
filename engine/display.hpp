#pragma once
// The display tree: plain data plus hit testing. It knows nothing of painting; the backends
// paint it. A parent owns its children; removing an object from its parent destroys it on screen.
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/color.hpp"
#include "engine/events.hpp"

namespace engine {

class Group;

struct Point {
  double x = 0, y = 0;
};

struct Bounds {
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  double width() const { return xMax - xMin; }
  double height() const { return yMax - yMin; }
  bool contains(double x, double y) const { return x >= xMin && x <= xMax && y >= yMin && y <= yMax; }
};

struct Font {
  enum class Kind { system, systemBold, file } kind = Kind::system;
  std::string path;  // resource-relative path of a packaged font file
  static Font system() { return {}; }
  static Font bold() { return {Kind::systemBold, {}}; }
  static Font file(std::string path) { return {Kind::file, std::move(path)}; }
  bool operator==(const Font&) const = default;
};

enum class TextAlign { left, center, right };

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
 public:
  enum class Kind { group, container, rect, roundedRect, circle, polygon, line, text, image };
  virtual ~DisplayObject();
  virtual Kind kind() const = 0;

  double x = 0, y = 0;
  double rotation = 0;  // degrees, clockwise
  double xScale = 1, yScale = 1;
  double alpha = 1;
  bool isVisible = true;
  double anchorX = 0.5, anchorY = 0.5;
  // Hit even while invisible or at alpha 0.
  bool isHitTestable = false;
  // Switched off, the object (and a group's children) never receives touches or taps.
  bool hitTestEnabled = true;
  // A circular hit area of this radius around the box centre instead of the box.
  std::optional<double> hitRadius;
  std::string name;   // for diagnostics and tests
  std::any attachment;  // one typed slot for the owner's markers

  Group* parent() const { return parent_; }
  bool isRemoved() const { return removed_; }
  // Takes the object out of its parent; it is gone from the screen for good.
  void removeSelf();
  void toFront();

  ListenerHandle addEventListener(const std::string& name, Listener listener);
  bool dispatchEvent(const Event& event);
  bool hasListener(const std::string& name) const;

  // The object's own box in local units (before its transform), anchor applied.
  virtual Bounds localBounds() const = 0;
  // Local point -> parent point and back; nullopt when a scale of 0 makes it singular.
  Point toParent(Point local) const;
  std::optional<Point> fromParent(Point inParent) const;
  Point localToContent(Point local) const;
  std::optional<Point> contentToLocal(Point content) const;
  // Bounds of the object in content units (axis-aligned around the transformed box).
  Bounds contentBounds() const;
  // Whether a local point lies in the hit area (box, or circle when hitRadius is set).
  virtual bool hitsLocal(Point local) const;
  // Whether it is shown: itself and every ancestor visible, the topmost a stage.
  bool isOnStage() const;

 protected:
  DisplayObject() = default;

 private:
  friend class Group;
  void markRemoved();
  // Back in a tree: the object and what it holds are live again, children pointing at it.
  void markInserted();
  Group* parent_ = nullptr;
  bool removed_ = false;
  std::shared_ptr<ListenerList> listeners_;
};

using ObjectPtr = std::shared_ptr<DisplayObject>;

class Group : public DisplayObject {
 public:
  static std::shared_ptr<Group> create(Group* parent = nullptr);
  // Children that outlive the group are left without a parent, not pointing at freed memory.
  ~Group() override;
  Kind kind() const override { return Kind::group; }
  // Appends (a child of another group moves here). The group itself or one of its ancestors
  // is not inserted: that would make a cycle.
  void insert(const ObjectPtr& child);
  void insert(std::size_t index, const ObjectPtr& child);
  void remove(DisplayObject* child);
  // Takes every child in `leaving` out in one pass, however long the group.
  void remove(const std::unordered_set<const DisplayObject*>& leaving);
  void removeChildren();
  std::size_t numChildren() const { return children_.size(); }
  const ObjectPtr& child(std::size_t index) const { return children_.at(index); }
  const std::vector<ObjectPtr>& children() const { return children_; }
  Bounds localBounds() const override;
  // The topmost group has no parent yet counts as on stage.
  bool isStageRoot = false;

 protected:
  Group() = default;

 private:
  friend class DisplayObject;
  std::vector<ObjectPtr> children_;
};

// A group that clips its children to a box of its size around its origin.
class Container : public Group {
 public:
  static std::shared_ptr<Container> create(Group* parent, double width, double height);
  Kind kind() const override { return Kind::container; }
  double width = 0, height = 0;
  Bounds localBounds() const override;

 protected:
  Container() = default;
};

// Fill and stroke shared by the closed shapes.
class Shape : public DisplayObject {
 public:
  Paint fill = Paint::solid(1, 1, 1);
  Paint stroke;
  double strokeWidth = 0;
  Color fillTint{1, 1, 1, 1};                 // multiplies an image fill
  std::optional<ColorMatrix> fillEffect;      // colour matrix on an image fill
};

class Rect : public Shape {
 public:
  static std::shared_ptr<Rect> create(Group* parent, double x, double y, double width, double height);
  Kind kind() const override { return Kind::rect; }
  double width = 0, height = 0;
  Bounds localBounds() const override;

 protected:
  Rect() = default;
};

class RoundedRect : public Rect {
 public:
  static std::shared_ptr<RoundedRect> create(Group* parent, double x, double y, double width, double height,
                                             double cornerRadius);
  Kind kind() const override { return Kind::roundedRect; }
  double cornerRadius = 0;

 protected:
  RoundedRect() = default;
};

class Circle : public Shape {
 public:
  static std::shared_ptr<Circle> create(Group* parent, double x, double y, double radius);
  Kind kind() const override { return Kind::circle; }
  double radius = 0;
  Bounds localBounds() const override;
  bool hitsLocal(Point local) const override;

 protected:
  Circle() = default;
};

class Polygon : public Shape {
 public:
  // Vertices relative to the centre of their bounding box.
  static std::shared_ptr<Polygon> create(Group* parent, double x, double y, std::vector<Point> vertices);
  // n sides around a circle of the radius, first vertex at the top, clockwise.
  static std::shared_ptr<Polygon> regular(Group* parent, double x, double y, int sides, double radius);
  Kind kind() const override { return Kind::polygon; }
  std::vector<Point> vertices;
  Bounds localBounds() const override;
  // Vertex positions in local units with the anchor applied.
  std::vector<Point> localVertices() const;

 protected:
  Polygon() = default;
};

// A polyline in local units; anchors do not apply.
class Line : public DisplayObject {
 public:
  static std::shared_ptr<Line> create(Group* parent, std::vector<Point> points);
  Kind kind() const override { return Kind::line; }
  std::vector<Point> points;
  Color strokeColor{1, 1, 1, 1};
  double strokeWidth = 1;
  void append(Point p) { points.push_back(p); }
  Bounds localBounds() const override;

 protected:
  Line() = default;
};

class Text : public DisplayObject {
 public:
  struct Options {
    std::string text;
    double x = 0, y = 0;
    double width = 0;  // wrap width; 0 = one line per "\n"
    Font font;
    double fontSize = 14;
    TextAlign align = TextAlign::left;
  };
  static std::shared_ptr<Text> create(Group* parent, const Options& options);
  Kind kind() const override { return Kind::text; }

  const std::string& text() const { return text_; }
  void setText(std::string text);
  const Font& font() const { return font_; }
  void setFont(Font font);
  double fontSize() const { return fontSize_; }
  void setFontSize(double size);
  double wrapWidth() const { return wrapWidth_; }
  void setWrapWidth(double width);
  TextAlign align = TextAlign::left;
  Color color{0, 0, 0, 1};

  // Measured size of the text as drawn.
  double width() const;
  double height() const;
  Bounds localBounds() const override;

 protected:
  Text() = default;

 private:
  void measure() const;
  std::string text_;
  Font font_;
  double fontSize_ = 14;
  double wrapWidth_ = 0;
  mutable std::optional<std::pair<double, double>> measured_;
};

class Image : public DisplayObject {
 public:
  // nullptr when the file is missing or cannot be decoded. A width or height of 0 takes the
  // image's natural size.
  static std::shared_ptr<Image> create(Group* parent, const std::string& path, Dir dir, double width = 0,
                                       double height = 0);
  Kind kind() const override { return Kind::image; }
  std::string path;
  Dir dir = Dir::resource;
  double width = 0, height = 0;
  int naturalWidth = 0, naturalHeight = 0;
  Color tint{1, 1, 1, 1};               // multiply
  std::optional<ColorMatrix> effect;    // applied before the tint
  Bounds localBounds() const override;

 protected:
  Image() = default;
};

// The axis-aligned box of an anchored width x height box.
Bounds anchoredBox(double width, double height, double anchorX, double anchorY);

}  // namespace engine
