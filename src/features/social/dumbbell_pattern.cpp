#include "src/features/social/dumbbell_pattern.hpp"

#include <algorithm>
#include <cmath>

namespace zem::features::social::dumbbell_pattern {

namespace {

constexpr double minDistanceSquared = 1936;  // 44 apart
constexpr int attemptsPerMark = 45;

// A linear congruential generator modulo 2^32; uint32_t arithmetic wraps exactly there.
class Draws {
 public:
  explicit Draws(std::uint32_t state) : state_(state) {}
  double next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<double>(state_) / 4294967296.0;
  }

 private:
  std::uint32_t state_;
};

}  // namespace

std::vector<Mark> layout(std::int64_t seed, double width, double height) {
  const auto start = static_cast<std::uint32_t>(static_cast<std::uint64_t>(seed)) * 2654435761u +
                     static_cast<std::uint32_t>(static_cast<std::int64_t>(std::floor(width))) * 257u +
                     static_cast<std::uint32_t>(static_cast<std::int64_t>(std::floor(height))) * 65537u;
  Draws draws(start);
  const int wanted = static_cast<int>(
      std::min(320.0, std::max(18.0, std::floor(std::max(width, 320.0) * std::max(height, 180.0) / 4800 + 0.5))));
  std::vector<Mark> marks;
  for (int attempt = 0; attempt < wanted * attemptsPerMark && static_cast<int>(marks.size()) < wanted; ++attempt) {
    const double x = -width / 2 + 5 + draws.next() * std::max(1.0, width - 44);
    const double y = -height / 2 + 5 + draws.next() * std::max(1.0, height - 44);
    const bool clear = std::all_of(marks.begin(), marks.end(), [&](const Mark& mark) {
      return (mark.x - x) * (mark.x - x) + (mark.y - y) * (mark.y - y) >= minDistanceSquared;
    });
    if (clear) marks.push_back({x, y});
  }
  for (Mark& mark : marks) {
    mark.rotation = std::floor(draws.next() * 80 - 40 + 0.5);
    mark.scale = 0.8 + draws.next() * 0.4;
  }
  return marks;
}

}  // namespace zem::features::social::dumbbell_pattern
