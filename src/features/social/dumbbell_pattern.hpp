#pragma once
// The faint dumbbells behind a message thread: scattered by a seeded generator, so the same
// contact and view size always give the same pattern.
#include <cstdint>
#include <vector>

namespace zem::features::social::dumbbell_pattern {

inline constexpr double pictureSize = 34;

struct Mark {
  double x = 0, y = 0;  // centre, from the content's centre
  double rotation = 0;  // whole degrees
  double scale = 1;
};

// Marks for a thread of width by height content; at least 18 when they fit, at most 320, none
// closer than 44 to another.
std::vector<Mark> layout(std::int64_t seed, double width, double height);

// The last layout asked for, kept: a thread redraws with the same contact and size at every
// change, and placing hundreds of marks each time showed in the redraw.
class Cache {
 public:
  const std::vector<Mark>& layout(std::int64_t seed, double width, double height);

 private:
  std::int64_t seed_ = 0;
  double width_ = -1, height_ = -1;
  std::vector<Mark> marks_;
};

}  // namespace zem::features::social::dumbbell_pattern
