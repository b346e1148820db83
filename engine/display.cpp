/*
 * Builds the tree of display objects and answers where each one lies and whether a point hits it.
 * Groups own their children through shared pointers, while a child points back at its parent with
 * a plain pointer, so inserting, removing and destroying all have to keep that link right. Each
 * create function fills in the object and then inserts it into the parent. Geometry is worked out
 * in the object's own space around its anchor, and carried to the stage or back one parent at a
 * time.
 */
#include "engine/display.hpp"

#include <algorithm>
#include <iterator>
#include <cmath>
#include <numbers>
#include <type_traits>

#include "engine/runtime.hpp"

namespace engine {

namespace {

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// Starts from the first point and not from zero, so the origin is not drawn in: (5,5) and (7,9)
// give 5, 5, 7, 9. No points give a default box.
Bounds boundsOfPoints(const std::vector<Point>& points) {
  if (points.empty()) return {};
  Bounds b{points[0].x, points[0].y, points[0].x, points[0].y};
  for (const auto& p : points) {
    b.xMin = std::min(b.xMin, p.x);
    b.yMin = std::min(b.yMin, p.y);
    b.xMax = std::max(b.xMax, p.x);
    b.yMax = std::max(b.yMax, p.y);
  }
  return b;
}

// The group an object is, if it is one: asked of every object a teardown passes, where a
// dynamic_cast cost a tenth of some screens' redraws.
template <typename Object>
auto* asGroup(Object* object) {
  using Answer = std::conditional_t<std::is_const_v<Object>, const Group, Group>;
  const auto kind = object->kind();
  return kind == DisplayObject::Kind::group || kind == DisplayObject::Kind::container ? static_cast<Answer*>(object)
                                                                                      : nullptr;
}

// With no parent the object stays loose and lives only as long as the caller holds the returned
// pointer.
template <typename T>
std::shared_ptr<T> adopt(Group* parent, std::shared_ptr<T> object) {
  if (parent) parent->insert(object);
  return object;
}

// The object and its count in one allocation: screens make thousands on every redraw. The
// constructors stay closed to callers; this subclass adds nothing but the way in.
template <typename T>
struct Made final : T {
  Made() = default;
};

template <typename T>
std::shared_ptr<T> make() {
  return std::make_shared<Made<T>>();
}

}  // namespace

// The anchor is the fraction of the box that sits at the local origin. A 100 by 40 box anchored at
// 0.5, 0.5 runs from -50, -20 to 50, 20; anchored at 0, 0 it runs from 0, 0 to 100, 40.
Bounds anchoredBox(double width, double height, double anchorX, double anchorY) {
  double left = -anchorX * width;
  double top = -anchorY * height;
  return {left, top, left + width, top + height};
}

DisplayObject::~DisplayObject() = default;

void DisplayObject::removeSelf() {
  if (parent_) {
    parent_->remove(this);
  } else {
    markRemoved();
  }
}

// Marks the whole subtree and cuts its parent links, but leaves each group's list of children in
// place, so a removed group can be inserted again complete.
void DisplayObject::markRemoved() {
  removed_ = true;
  parent_ = nullptr;
  if (auto* group = asGroup(this)) {
    for (auto& child : group->children_) child->markRemoved();
  }
}

// Undoes markRemoved() down the subtree, taking the parent links from the lists that were kept.
// The object's own parent is not set here; insert() does that first.
void DisplayObject::markInserted() {
  removed_ = false;
  if (auto* group = asGroup(this)) {
    for (auto& child : group->children_) {
      child->parent_ = group;
      child->markInserted();
    }
  }
}

void DisplayObject::toFront() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const ObjectPtr& p) { return p.get() == this; });
  if (it == siblings.end()) return;
  // Takes a hold before the erase, since the list may be the only owner of this object. Being last
  // in the list means being painted last, over its siblings.
  ObjectPtr self = *it;
  siblings.erase(it);
  siblings.push_back(std::move(self));
}

ListenerHandle DisplayObject::addEventListener(const std::string& name, Listener listener) {
  // The list is made with the first listener, so an object without one carries none.
  if (!listeners_) listeners_ = ListenerList::create();
  return listeners_->add(name, std::move(listener));
}

bool DisplayObject::dispatchEvent(const Event& event) {
  if (!listeners_) return false;
  // A listener may destroy this object, and its list with it; the local copy keeps the list alive
  // until the dispatch ends.
  auto keepAlive = listeners_;
  return keepAlive->dispatch(event);
}

bool DisplayObject::hasListener(const std::string& name) const { return listeners_ && listeners_->has(name); }

// Scales, then rotates, then moves; fromParent() undoes the steps in reverse. At x 10, y 20, scale
// 2 and rotation 90, the point (1,0) becomes (2,0), then (0,2), then (10,22).
Point DisplayObject::toParent(Point p) const {
  double sx = p.x * xScale, sy = p.y * yScale;
  double r = radians(rotation);
  double c = std::cos(r), s = std::sin(r);
  return {x + sx * c - sy * s, y + sx * s + sy * c};
}

std::optional<Point> DisplayObject::fromParent(Point p) const {
  // A zero scale flattens the object, so no single local point answers to a parent point.
  if (xScale == 0 || yScale == 0) return std::nullopt;
  double dx = p.x - x, dy = p.y - y;
  double r = radians(rotation);
  double c = std::cos(r), s = std::sin(r);
  double ux = dx * c + dy * s, uy = -dx * s + dy * c;
  return Point{ux / xScale, uy / yScale};
}

Point DisplayObject::localToContent(Point local) const {
  Point p = toParent(local);
  for (const DisplayObject* a = parent_; a; a = a->parent_) p = a->toParent(p);
  return p;
}

// The parents are collected from this object upward and then walked from the top down, because a
// stage point has to enter the outermost space first. One zero scale on the way gives no answer.
std::optional<Point> DisplayObject::contentToLocal(Point content) const {
  std::vector<const DisplayObject*> chain;
  for (const DisplayObject* a = this; a; a = a->parent_) chain.push_back(a);
  std::optional<Point> p = content;
  for (auto it = chain.rbegin(); it != chain.rend() && p; ++it) p = (*it)->fromParent(*p);
  return p;
}

Bounds DisplayObject::contentBounds() const {
  Bounds b = localBounds();
  // All four corners are carried over, since under rotation any of them can be the outermost. The
  // result is an upright box, which is larger than the object when that is turned.
  std::vector<Point> corners{{b.xMin, b.yMin}, {b.xMax, b.yMin}, {b.xMax, b.yMax}, {b.xMin, b.yMax}};
  for (auto& c : corners) c = localToContent(c);
  return boundsOfPoints(corners);
}

bool DisplayObject::hitsLocal(Point local) const {
  Bounds b = localBounds();
  // A hit radius replaces the box by a circle around its centre, and may reach beyond it. It is in
  // local units, so it grows and shrinks with the object's scale.
  if (hitRadius) {
    double cx = (b.xMin + b.xMax) / 2, cy = (b.yMin + b.yMax) / 2;
    return std::hypot(local.x - cx, local.y - cy) <= *hitRadius;
  }
  return b.contains(local.x, local.y);
}

// Needs every object up to the top to be visible and the top to be the stage's root, so a tree
// that hangs together but is not attached answers false.
bool DisplayObject::isOnStage() const {
  const DisplayObject* top = this;
  for (const DisplayObject* a = this; a; a = a->parent_) {
    if (!a->isVisible) return false;
    top = a;
  }
  auto* group = asGroup(top);
  return group && group->isStageRoot && !removed_;
}

std::shared_ptr<Group> Group::create(Group* parent) { return adopt(parent, make<Group>()); }

// A child held elsewhere can outlive the group, and its plain parent pointer would then lead to
// freed memory.
Group::~Group() {
  for (auto& child : children_) child->parent_ = nullptr;
}

void Group::insert(const ObjectPtr& child) { insert(children_.size(), child); }

void Group::insert(std::size_t index, const ObjectPtr& child) {
  if (!child) return;
  // Refuses the group itself and any of its ancestors, which would close a loop and make the walks
  // up the parents endless.
  for (const DisplayObject* a = this; a; a = a->parent_) {
    if (a == child.get()) return;
  }
  ObjectPtr keep = child;
  if (child->parent_) {
    auto& old = child->parent_->children_;
    std::erase_if(old, [&](const ObjectPtr& p) { return p == child; });
  }
  child->parent_ = this;
  // Only a child that was removed earlier needs its subtree marked again; one moved straight from
  // another parent was never marked.
  if (child->removed_) child->markInserted();
  // The index is held to the list's size after the child has left its old place. Appending A to A,
  // B, C again asks for index 3, but only B, C remain, so it lands at 2 and gives B, C, A.
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(std::min(index, children_.size())), keep);
}

void Group::remove(DisplayObject* child) {
  // Drawings are taken down last part first, so the child is searched from the end.
  auto found = std::find_if(children_.rbegin(), children_.rend(), [child](const ObjectPtr& p) { return p.get() == child; });
  if (found == children_.rend()) return;
  // A reverse iterator's base is one past the element it shows, so one step back is needed.
  auto it = std::prev(found.base());
  // The list may hold the last reference, so the child is kept until it has been marked.
  ObjectPtr keep = *it;
  children_.erase(it);
  keep->markRemoved();
}

// Takes out many direct children in one pass over the list, where removing them singly would
// search it each time. They are held in `taken` and marked once the list is whole again.
void Group::remove(const std::unordered_set<const DisplayObject*>& leaving) {
  std::vector<ObjectPtr> taken;
  std::erase_if(children_, [&](const ObjectPtr& child) {
    if (!leaving.contains(child.get())) return false;
    taken.push_back(child);
    return true;
  });
  for (auto& child : taken) child->markRemoved();
}

void Group::removeChildren() {
  // The list is moved out first, so the group is already empty while its former children are
  // marked.
  auto old = std::move(children_);
  children_.clear();
  for (auto& child : old) child->markRemoved();
}

// Joins the children's boxes after moving each into this group's space. Hidden children count as
// well.
Bounds Group::localBounds() const {
  std::vector<Point> corners;
  for (const auto& child : children_) {
    Bounds b = child->localBounds();
    for (Point c : {Point{b.xMin, b.yMin}, Point{b.xMax, b.yMin}, Point{b.xMax, b.yMax}, Point{b.xMin, b.yMax}}) {
      corners.push_back(child->toParent(c));
    }
  }
  return boundsOfPoints(corners);
}

std::shared_ptr<Container> Container::create(Group* parent, double width, double height) {
  auto c = make<Container>();
  c->width = width;
  c->height = height;
  return adopt(parent, c);
}

// The given size is the box, whatever the children cover.
Bounds Container::localBounds() const { return anchoredBox(width, height, anchorX, anchorY); }

std::shared_ptr<Rect> Rect::create(Group* parent, double x, double y, double width, double height) {
  auto r = make<Rect>();
  r->x = x;
  r->y = y;
  r->width = width;
  r->height = height;
  return adopt(parent, r);
}

Bounds Rect::localBounds() const { return anchoredBox(width, height, anchorX, anchorY); }

std::shared_ptr<RoundedRect> RoundedRect::create(Group* parent, double x, double y, double width, double height,
                                                 double cornerRadius) {
  auto r = make<RoundedRect>();
  r->x = x;
  r->y = y;
  r->width = width;
  r->height = height;
  r->cornerRadius = cornerRadius;
  return adopt(parent, r);
}

std::shared_ptr<Circle> Circle::create(Group* parent, double x, double y, double radius) {
  auto c = make<Circle>();
  c->x = x;
  c->y = y;
  c->radius = radius;
  return adopt(parent, c);
}

Bounds Circle::localBounds() const { return anchoredBox(2 * radius, 2 * radius, anchorX, anchorY); }

// Without a hit radius the circle itself is tested and not its box: at radius 10 a box corner lies
// about 14.1 from the centre and misses.
bool Circle::hitsLocal(Point local) const {
  if (hitRadius) return DisplayObject::hitsLocal(local);
  Bounds b = localBounds();
  double cx = (b.xMin + b.xMax) / 2, cy = (b.yMin + b.yMax) / 2;
  return std::hypot(local.x - cx, local.y - cy) <= radius;
}

std::shared_ptr<Polygon> Polygon::create(Group* parent, double x, double y, std::vector<Point> vertices) {
  auto p = make<Polygon>();
  p->x = x;
  p->y = y;
  // Vertices are stored around the centre of their own box, so x and y place the shape and not its
  // original coordinates: (0,0), (10,0), (10,6) become (-5,-3), (5,-3), (5,3).
  Bounds b = boundsOfPoints(vertices);
  double cx = (b.xMin + b.xMax) / 2, cy = (b.yMin + b.yMax) / 2;
  for (auto& v : vertices) v = {v.x - cx, v.y - cy};
  p->vertices = std::move(vertices);
  return adopt(parent, p);
}

// Fewer than three sides count as three, and the first vertex points up. create() then centres the
// box: a triangle of radius 10 reaches from y -10 to 5, so it moves down by 2.5 and x, y is the
// middle of its box, not of its circle.
std::shared_ptr<Polygon> Polygon::regular(Group* parent, double x, double y, int sides, double radius) {
  std::vector<Point> vertices;
  for (int i = 0; i < std::max(sides, 3); ++i) {
    double angle = -std::numbers::pi / 2 + 2 * std::numbers::pi * i / std::max(sides, 3);
    vertices.push_back({radius * std::cos(angle), radius * std::sin(angle)});
  }
  return create(parent, x, y, std::move(vertices));
}

// Shifts a copy so that its box sits where the anchor puts it; the stored vertices stay as they
// are, so changing the anchor later does not add up.
std::vector<Point> Polygon::localVertices() const {
  Bounds raw = boundsOfPoints(vertices);
  Bounds box = anchoredBox(raw.width(), raw.height(), anchorX, anchorY);
  double dx = box.xMin - raw.xMin, dy = box.yMin - raw.yMin;
  std::vector<Point> out;
  out.reserve(vertices.size());
  for (const auto& v : vertices) out.push_back({v.x + dx, v.y + dy});
  return out;
}

Bounds Polygon::localBounds() const {
  // The anchored box is where the vertices' own box lands, so none are moved to find it.
  Bounds raw = boundsOfPoints(vertices);
  return anchoredBox(raw.width(), raw.height(), anchorX, anchorY);
}

std::shared_ptr<Line> Line::create(Group* parent, std::vector<Point> points) {
  auto l = make<Line>();
  l->points = std::move(points);
  return adopt(parent, l);
}

Bounds Line::localBounds() const {
  Bounds b = boundsOfPoints(points);
  // Half the stroke lies on each side of the path. Without it a level line would have no height:
  // (0,0) to (10,0) at width 4 gives -2, -2, 12, 2.
  double half = strokeWidth / 2;
  return {b.xMin - half, b.yMin - half, b.xMax + half, b.yMax + half};
}

std::shared_ptr<Text> Text::create(Group* parent, const Options& options) {
  auto t = make<Text>();
  t->x = options.x;
  t->y = options.y;
  t->text_ = options.text;
  t->font_ = options.font;
  t->fontSize_ = options.fontSize;
  t->wrapWidth_ = options.width;
  t->align = options.align;
  return adopt(parent, t);
}

void Text::setText(std::string text) {
  // Setting the same text again keeps the measured size, which saves a new measurement.
  if (text == text_) return;
  text_ = std::move(text);
  measured_.reset();
}

void Text::setFont(Font font) {
  font_ = std::move(font);
  measured_.reset();
}

void Text::setFontSize(double size) {
  fontSize_ = size;
  measured_.reset();
}

void Text::setWrapWidth(double width) {
  wrapWidth_ = width;
  measured_.reset();
}

// Measures on first need and keeps the size until a setter drops it, so a change to text, font,
// size or wrap width has to go through its setter.
void Text::measure() const {
  if (measured_) return;
  TextSize size = runtime().graphics().measureText(text_, font_, fontSize_, wrapWidth_);
  // A wrap width above zero is the width, even when the text is narrower: wrapped at 200 and
  // measured at 120 it answers 200.
  double width = wrapWidth_ > 0 ? wrapWidth_ : size.width;
  measured_ = std::make_pair(width, size.height);
}

double Text::width() const {
  measure();
  return measured_->first;
}

double Text::height() const {
  measure();
  return measured_->second;
}

Bounds Text::localBounds() const { return anchoredBox(width(), height(), anchorX, anchorY); }

// Answers null when the file is not found or its size cannot be read, so callers have to check.
// Nothing is inserted in that case.
std::shared_ptr<Image> Image::create(Group* parent, const std::string& path, Dir dir, double width, double height) {
  auto resolved = runtime().files().pathFor(path, dir);
  if (!resolved) return nullptr;
  auto natural = runtime().graphics().imageSize(*resolved);
  if (!natural) return nullptr;
  auto image = make<Image>();
  image->path = path;
  image->dir = dir;
  image->naturalWidth = natural->first;
  image->naturalHeight = natural->second;
  // Width and height fall back to the natural size separately, without keeping the proportions: a
  // 200 by 100 picture asked for at width 50 and height 0 becomes 50 by 100.
  image->width = width > 0 ? width : natural->first;
  image->height = height > 0 ? height : natural->second;
  return adopt(parent, image);
}

Bounds Image::localBounds() const { return anchoredBox(width, height, anchorX, anchorY); }

}  // namespace engine
