#pragma once
// Solid-coloured shapes kept as the pixels they leave. For every rounded box, circle and stroke Qt
// builds an outline of curves and rasterizes it on every frame, a large share of what a frame of
// cards cost; a kept layer (a fill, or a stroke) is blitted instead. What a layer leaves on
// transparency, blitted over the screen, composes to the very pixels the layer leaves painted in
// place, as long as it was painted at the same opacity and at the same position within a pixel.
// A layer is kept from the second time it is drawn alike, so one that changes on every frame (an
// animation, a drag) costs what it did; the least recently drawn go first once the book is full.
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine::qt {

class ShapeBook {
 public:
  // What a layer leaves, placed from the whole device pixel the shape's origin lies in: the rim
  // around an inner box of one colour, which is filled unless transparent.
  // A card is mostly inner box, and filling it costs a fraction of blending it.
  struct Layer {
    struct Piece {
      QPoint at;
      QImage image;
    };
    std::vector<Piece> pieces;
    QRect inner;
    QColor innerColor;  // invalid where the inner box is transparent; blended where translucent
    std::size_t pixels() const;
  };
  // The layer painted into `image`, which lies at `offset`; `inner` (in the image) is where the
  // outline leaves one colour if it is simple enough, which is checked.
  static Layer cut(const QImage& image, QPoint offset, QRect inner);

  // The layer kept for `key`, which mixes everything that shows in it (outline, colour, pen,
  // opacity, scale, the origin's place within a pixel). `make()` runs the second time a key is
  // asked for; before that the answer is null, and the caller paints the layer itself.
  template <class Make>
  const Layer* find(std::uint64_t key, Make&& make) {
    if (auto found = kept_.find(key); found != kept_.end()) {
      order_.splice(order_.begin(), order_, found->second.second);
      return &found->second.first;
    }
    if (seen_.insert(key).second) {
      // Keys drawn once and never again (a scroll, an animation) must not pile up.
      if (seen_.size() > seenLimit) seen_ = {key};
      return nullptr;
    }
    seen_.erase(key);
    Layer made = make();
    const std::size_t pixels = made.pixels();
    while (!order_.empty() && pixels_ + pixels > pixelBudget) {
      const auto last = kept_.find(order_.back());
      pixels_ -= last->second.first.pixels();
      kept_.erase(last);
      order_.pop_back();
    }
    pixels_ += pixels;
    order_.push_front(key);
    return &kept_.emplace(key, std::make_pair(std::move(made), order_.begin())).first->second.first;
  }

  // Larger layers (a window-wide sheet) are painted in place rather than held.
  static constexpr std::size_t largestLayer = 2048 * 2048;

 private:
  // Every card, button and badge of a busy desktop frame, several times over.
  static constexpr std::size_t pixelBudget = 8 * 1024 * 1024;
  static constexpr std::size_t seenLimit = 4096;
  std::list<std::uint64_t> order_;
  std::unordered_map<std::uint64_t, std::pair<Layer, std::list<std::uint64_t>::iterator>> kept_;
  std::unordered_set<std::uint64_t> seen_;
  std::size_t pixels_ = 0;
};

}  // namespace engine::qt
