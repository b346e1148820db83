#pragma once
// Pictures cut to a disc, kept at the size they are drawn. Avatars are circles filled with an
// image that is usually far larger than the circle: painting one through the brush filters every
// edge pixel from the whole picture on each frame, so a list of avatars spent most of its frame
// there. A disc is cut once per picture version and device size and then blitted.
#include <QImage>

#include <cstdint>
#include <list>
#include <tuple>
#include <unordered_map>

namespace engine::qt {

class DiscBook {
 public:
  // The picture stretched over a width x height device box and cut to the ellipse inside it,
  // antialiased; the picture's own cache key tells its versions apart.
  const QImage& disc(const QImage& picture, int width, int height);

 private:
  using Key = std::tuple<qint64, int, int>;
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };
  // Enough for every avatar of a long list; the least recently drawn go first.
  static constexpr std::size_t capacity = 256;
  std::list<Key> order_;
  std::unordered_map<Key, std::pair<QImage, std::list<Key>::iterator>, KeyHash> discs_;
};

}  // namespace engine::qt
