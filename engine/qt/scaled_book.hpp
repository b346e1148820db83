#pragma once
// Pictures drawn upright at a device size, scaled once and kept: a screen shows the same
// pictures at the same size on every frame, and scaling them while painting was most of what a
// picture-heavy frame cost (the muscle map lays some fifty figure-sized layers over each other).
// Fully transparent margins are cut away first, so a layer that colours one small region costs
// what that region covers.
#include <QImage>
#include <QPoint>

#include <cstddef>
#include <unordered_map>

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
  struct Key {
    qint64 picture;
    int width, height;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const {
      return std::hash<qint64>()(key.picture) ^ (static_cast<std::size_t>(key.width) << 20) ^
             static_cast<std::size_t>(key.height);
    }
  };
  // Sizes that change from frame to frame (a picture being zoomed) would fill the book, so it
  // starts afresh beyond this many cuts.
  static constexpr std::size_t mostCuts = 512;
  std::unordered_map<Key, Cut, KeyHash> cuts_;
};

}  // namespace engine::qt
