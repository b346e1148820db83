#pragma once
// Keeps what a picture becomes at one device size (scaled, cut to a disc): a screen draws the
// same pictures at the same sizes on every frame, so each is made once. When the book is full the
// least recently drawn goes first, so sizes that change from frame to frame (a picture being
// zoomed) cannot grow it. An answered reference stays good until the next lookup.
#include <QImage>

#include <cstddef>
#include <functional>
#include <list>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace engine::qt {

template <class Made>
class SizedPictureBook {
 public:
  explicit SizedPictureBook(std::size_t capacity) : capacity_(capacity) {}

  // `make(picture, width, height)` runs only for a picture version and size not kept yet; the
  // picture's own cache key tells its versions apart.
  template <class Make>
  const Made& get(const QImage& picture, int width, int height, Make&& make) {
    const Key key{picture.cacheKey(), width, height};
    if (auto found = kept_.find(key); found != kept_.end()) {
      order_.splice(order_.begin(), order_, found->second.second);
      return found->second.first;
    }
    Made made = make(picture, width, height);
    if (kept_.size() >= capacity_) {
      kept_.erase(order_.back());
      order_.pop_back();
    }
    order_.push_front(key);
    return kept_.emplace(key, std::make_pair(std::move(made), order_.begin())).first->second.first;
  }

 private:
  using Key = std::tuple<qint64, int, int>;
  struct KeyHash {
    std::size_t operator()(const Key& key) const {
      const auto [picture, width, height] = key;
      return std::hash<qint64>{}(picture) ^ (std::hash<int>{}(width) << 1) ^ (std::hash<int>{}(height) << 17);
    }
  };
  std::size_t capacity_;
  std::list<Key> order_;
  std::unordered_map<Key, std::pair<Made, typename std::list<Key>::iterator>, KeyHash> kept_;
};

}  // namespace engine::qt
