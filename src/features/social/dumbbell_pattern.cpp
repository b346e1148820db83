/*
 * Scatters marks by drawing random positions from a seeded generator and keeping those far enough
 * from the marks already kept; rotation and scale are drawn afterwards. The order of the draws is
 * part of the pattern: an added, removed or moved draw changes what follows it. Cache repeats the
 * last result while seed, width and height stay equal.
 */
#include "src/features/social/dumbbell_pattern.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace zem::features::social::dumbbell_pattern {

namespace {

constexpr double minDistance = 44, minDistanceSquared = minDistance * minDistance;
constexpr int attemptsPerMark = 45;

// A linear congruential generator modulo 2^32; uint32_t arithmetic wraps exactly there.
class Draws {
 public:
  explicit Draws(std::uint32_t state) : state_(state) {}
  double next() {
    // The result lies from 0 up to but not including 1. A state of 0, for example, becomes
    // 1013904223 and gives about 0.236.
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<double>(state_) / 4294967296.0;
  }

 private:
  std::uint32_t state_;
};

}  // namespace

std::vector<Mark> layout(std::int64_t seed, double width, double height) {
  // Going through unsigned types makes negative seeds wrap in a defined way; the low 32 bits of
  // the seed count. The size enters rounded down, so widths of 400.2 and 400.9 share a start
  // state.
  const auto start = static_cast<std::uint32_t>(static_cast<std::uint64_t>(seed)) * 2654435761u +
                     static_cast<std::uint32_t>(static_cast<std::int64_t>(std::floor(width))) * 257u +
                     static_cast<std::uint32_t>(static_cast<std::int64_t>(std::floor(height))) * 65537u;
  Draws draws(start);
  // About one mark per 4800 square units: 360 by 640 gives 230400 / 4800 = 48. A 100 by 100 view
  // counts as 320 by 180, which gives 12 and is raised to 18.
  const int wanted = static_cast<int>(
      std::min(320.0, std::max(18.0, std::floor(std::max(width, 320.0) * std::max(height, 180.0) / 4800 + 0.5))));
  std::vector<Mark> marks;
  // Accepted marks by grid cell of the minimum distance: a candidate only meets the marks of
  // its own and the eight cells around it, so a tall thread does not cost attempts x marks.
  std::unordered_map<std::int64_t, std::vector<std::size_t>> cells;
  const auto cellOf = [](double value) { return static_cast<std::int64_t>(std::floor(value / minDistance)); };
  // Should two cells ever share a key, that would only add marks to the distance test, not change
  // its outcome.
  const auto key = [](std::int64_t column, std::int64_t row) { return column * 1'000'003 + row; };
  // The attempt limit ends the search when the area is too crowded: 48 wanted marks get at most
  // 2160 tries, and fewer marks may come back.
  for (int attempt = 0; attempt < wanted * attemptsPerMark && static_cast<int>(marks.size()) < wanted; ++attempt) {
    // For a width of 360, x runs from -175 to just under 141. The span never falls below 1, so
    // very narrow content still gets a valid range.
    const double x = -width / 2 + 5 + draws.next() * std::max(1.0, width - 44);
    const double y = -height / 2 + 5 + draws.next() * std::max(1.0, height - 44);
    const std::int64_t column = cellOf(x), row = cellOf(y);
    bool clear = true;
    // Cells are as wide as the minimum distance, so a mark closer than that can't lie beyond the
    // neighbouring cells.
    for (std::int64_t dc = -1; dc <= 1 && clear; ++dc) {
      for (std::int64_t dr = -1; dr <= 1 && clear; ++dr) {
        auto found = cells.find(key(column + dc, row + dr));
        if (found == cells.end()) continue;
        for (std::size_t index : found->second) {
          const Mark& mark = marks[index];
          if ((mark.x - x) * (mark.x - x) + (mark.y - y) * (mark.y - y) < minDistanceSquared) {
            clear = false;
            break;
          }
        }
      }
    }
    if (!clear) continue;
    cells[key(column, row)].push_back(marks.size());
    marks.push_back({x, y});
  }
  for (Mark& mark : marks) {
    // Rounds to whole degrees from -40 to 40; the scale below runs from 0.8 to just under 1.2.
    mark.rotation = std::floor(draws.next() * 80 - 40 + 0.5);
    mark.scale = 0.8 + draws.next() * 0.4;
  }
  return marks;
}

const std::vector<Mark>& Cache::layout(std::int64_t seed, double width, double height) {
  // The initial width of -1 makes the first call with a real size compute. The returned reference
  // shows the new marks once a call with other inputs replaces them.
  if (seed != seed_ || width != width_ || height != height_) {
    marks_ = dumbbell_pattern::layout(seed, width, height);
    seed_ = seed;
    width_ = width;
    height_ = height;
  }
  return marks_;
}

}  // namespace zem::features::social::dumbbell_pattern
