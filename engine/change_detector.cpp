/*
 * Reduces the stage to one 64-bit number and compares it with the number from the call before. The
 * walk starts with the background, window and safe area and then goes down the object tree from
 * the root, children in order, feeding each value into a running hash. One walk serves both public
 * fingerprints: the plain one covers the whole tree and goes by file names, the other stops at a
 * given object and mixes in file versions.
 */
#include "engine/change_detector.hpp"

#include <bit>
#include <string>

namespace engine {

namespace {

// FNV-1a over the values as they are stored, a whole word at a step: each step is one-to-one in
// the hash so far and in the word, so two sequences that differ in one value never meet. +0 and
// -0 or two NaNs differ, which only ever costs one paint too many.
class Hash {
 public:
  // Keeps only the pointer, so the function has to outlive the hash. Null means that files count
  // by name alone.
  explicit Hash(const FileVersion* fileVersion = nullptr) : fileVersion_(fileVersion) {}

  Hash& add(std::uint64_t value) {
    value_ = (value_ ^ value) * 1099511628211ULL;
    return *this;
  }
  Hash& add(double value) { return add(std::bit_cast<std::uint64_t>(value)); }
  Hash& add(bool value) { return add(static_cast<std::uint64_t>(value)); }
  // Without this overload an int would convert equally well to the 64-bit and the double version,
  // and the call would not compile.
  Hash& add(int value) { return add(static_cast<std::uint64_t>(value)); }
  Hash& add(const std::string& text) {
    // The length goes first so that neighbouring texts cannot run together: "ab", "c" and "a",
    // "bc" hold the same letters but start with 2 and 1.
    add(static_cast<std::uint64_t>(text.size()));
    for (unsigned char c : text) {
      value_ ^= c;
      value_ *= 1099511628211ULL;
    }
    return *this;
  }
  Hash& add(const Color& c) { return add(c.r).add(c.g).add(c.b).add(c.a); }
  // Only the fields the kind uses are added, so a colour left over in an image paint causes no
  // repaint.
  Hash& add(const Paint& paint) {
    add(static_cast<int>(paint.kind));
    switch (paint.kind) {
      case Paint::Kind::none: break;
      case Paint::Kind::solid: add(paint.color); break;
      case Paint::Kind::gradient:
        add(paint.gradient.from).add(paint.gradient.to).add(static_cast<int>(paint.gradient.direction));
        break;
      case Paint::Kind::image: addFile(paint.imagePath, paint.imageDir); break;
    }
    return *this;
  }
  Hash& add(const std::optional<ColorMatrix>& matrix) {
    // The presence is added by itself, so a missing matrix and one of any content start
    // differently.
    add(matrix.has_value());
    if (matrix) {
      for (double factor : *matrix) add(factor);
    }
    return *this;
  }
  Hash& add(const std::vector<Point>& points) {
    add(static_cast<std::uint64_t>(points.size()));
    for (const Point& p : points) add(p.x).add(p.y);
    return *this;
  }
  // The file's name and, where asked for, the version of it that a paint would show.
  Hash& addFile(const std::string& path, Dir dir) {
    add(path).add(static_cast<int>(dir));
    if (fileVersion_) add((*fileVersion_)(path, dir));
    return *this;
  }
  std::uint64_t value() const { return value_; }

 private:
  const FileVersion* fileVersion_;
  std::uint64_t value_ = 14695981039346656037ULL;
};

void addShape(Hash& hash, const Shape& shape) {
  hash.add(shape.fill).add(shape.stroke).add(shape.strokeWidth).add(shape.fillTint).add(shape.fillEffect);
}

// True once `last` is reached: it and what follows it are left out.
bool addObject(Hash& hash, const DisplayObject& object, const DisplayObject* last) {
  // A null `last` matches no object, so the whole tree is walked. The true answer passes up
  // through each group's loop and ends the walk at every level.
  if (&object == last) return true;
  // Visibility and alpha are added before the early return, so hiding or showing an object is
  // itself a change, while edits below a hidden one are not.
  hash.add(static_cast<int>(object.kind())).add(object.isVisible).add(object.alpha);
  if (!object.isVisible || object.alpha <= 0) return false;
  hash.add(object.x).add(object.y).add(object.rotation).add(object.xScale).add(object.yScale);
  hash.add(object.anchorX).add(object.anchorY);
  switch (object.kind()) {
    case DisplayObject::Kind::container: {
      const auto& container = static_cast<const Container&>(object);
      hash.add(container.width).add(container.height);
      // A container adds its own size and then its children just as a group does.
      [[fallthrough]];
    }
    case DisplayObject::Kind::group: {
      const auto& children = static_cast<const Group&>(object).children();
      for (const auto& child : children) {
        if (addObject(hash, *child, last)) return true;
      }
      // The count marks where the group ends. Without it, a group holding A followed by B would
      // give the same sequence as a group holding both. It is left out when `last` lies inside, so
      // siblings added after `last` do not count.
      hash.add(static_cast<std::uint64_t>(children.size()));
      break;
    }
    case DisplayObject::Kind::roundedRect:
      hash.add(static_cast<const RoundedRect&>(object).cornerRadius);
      // The corner radius is added first, then the fields shared with a plain rectangle.
      [[fallthrough]];
    case DisplayObject::Kind::rect: {
      const auto& rect = static_cast<const Rect&>(object);
      addShape(hash, rect);
      hash.add(rect.width).add(rect.height);
      break;
    }
    case DisplayObject::Kind::circle: {
      const auto& circle = static_cast<const Circle&>(object);
      addShape(hash, circle);
      hash.add(circle.radius);
      break;
    }
    case DisplayObject::Kind::polygon: {
      const auto& polygon = static_cast<const Polygon&>(object);
      addShape(hash, polygon);
      hash.add(polygon.vertices);
      break;
    }
    case DisplayObject::Kind::line: {
      const auto& line = static_cast<const Line&>(object);
      hash.add(line.points).add(line.strokeColor).add(line.strokeWidth);
      break;
    }
    case DisplayObject::Kind::text: {
      const auto& text = static_cast<const Text&>(object);
      hash.add(text.text()).add(static_cast<int>(text.font().kind)).add(text.font().path).add(text.fontSize());
      hash.add(text.wrapWidth()).add(static_cast<int>(text.align)).add(text.color);
      break;
    }
    case DisplayObject::Kind::image: {
      const auto& image = static_cast<const Image&>(object);
      hash.addFile(image.path, image.dir).add(image.width).add(image.height);
      hash.add(image.tint).add(image.effect);
      break;
    }
  }
  return false;
}

// Values are added in a fixed order, and fingerprints compare only when taken with the same kind
// of call.
std::uint64_t fingerprintUntil(const Stage& stage, const DisplayObject* last, const FileVersion* fileVersion) {
  Hash hash(fileVersion);
  hash.add(stage.backgroundColor).add(stage.windowWidth()).add(stage.windowHeight());
  const Bounds safe = stage.safeArea();
  hash.add(safe.xMin).add(safe.yMin).add(safe.xMax).add(safe.yMax);
  addObject(hash, *stage.rootPtr(), last);
  return hash.value();
}

}  // namespace

std::uint64_t fingerprint(const Stage& stage) { return fingerprintUntil(stage, nullptr, nullptr); }

std::uint64_t fingerprintBefore(const Stage& stage, const DisplayObject& last, const FileVersion& fileVersion) {
  return fingerprintUntil(stage, &last, &fileVersion);
}

bool ChangeDetector::changed(const Stage& stage) {
  const std::uint64_t now = fingerprint(stage);
  // An empty `painted_` equals no number, so the first call answers true. The new number is stored
  // before the caller paints; a caller that skips the paint is not told again until something else
  // changes.
  if (painted_ == now) return false;
  painted_ = now;
  return true;
}

}  // namespace engine
