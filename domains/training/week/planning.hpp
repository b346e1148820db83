#pragma once
// The next week built on the client from the current one (or from the service's first-week
// draft), the progress history and the progress window: targets carried over, comebacks after a
// failed exercise, new load variants chosen automatically, and, for a new week, fresh sets and the
// next number. Pure: the base week and everything read are left as they were; nothing reaches the
// service or the draft file until the planned week is applied.
#include <cstdint>
#include <string>

#include "engine/json.hpp"

namespace zem::domains::training::week::planning {

// The user's choices for the planned week, as the options dialog holds them.
struct Choices {
  std::int64_t rir = 2;     // repetition-reserve shift, 0..4
  std::string mode = "mid";  // mid, low or high
  std::int64_t delta = 0;   // centre shift, -5..10; 0 in "mid"
  std::int64_t size = 0;    // spread in repetitions, 0..4; 0 in "mid"
  std::int64_t strength = 100;  // current form in percent
  std::int64_t minRep = 7, maxRep = 18;  // limits of the alternative variants
};

struct Source {
  const Json& week;      // the base week
  bool continues;        // a loaded week rather than a first-week draft
  const Json& config;    // the training config with the merged history and the window
  const Json& planning;  // the planning-exercise map
};

// merge: rebuild the base week in place (only exercises not started are planned again) rather
// than make the next one. nowSeconds: the wall clock for `created_at` of a new week.
Json buildWeek(const Source& source, const Choices& choices, bool merge, std::int64_t nowSeconds);

}  // namespace zem::domains::training::week::planning
