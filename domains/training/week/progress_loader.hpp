#pragma once
// Writes a finished week's results into the progress history (`progress_history`) and says what
// it did. Per exercise the occurrence of the week with the best one-repetition maximum gives one
// session of set groups; a session less than 48 hours after the last one stands for the same
// training and replaces it, any other is appended. The summary lists, by caption, what was loaded
// in and outside the current plan and which plan exercises have no data. Pure: the input history
// is left as it was.
#include "engine/json.hpp"

namespace zem::domains::training::week::progress_loader {

namespace status {
inline constexpr const char* added = "new";        // a session was appended
inline constexpr const char* updated = "updated";  // the last session was replaced
inline constexpr const char* old = "old";          // the last session already held these results
inline constexpr const char* none = "none";        // a plan exercise without results this week
}  // namespace status

struct MergeResult {
  Json progress = Json::object();  // the merged history
  Json status = Json::object();    // exercise name -> "new", "updated" or "old"
  // {"loadedInPlan", "loadedNotInPlan", "planNoData"}: lists of {`name`, `capt`, `status`,
  // `sets`, `volume`}, each sorted by caption.
  Json summary = Json::object();
  bool changed = false;
};

// history: the config's `progress` (anything but a record counts as empty); planning: the
// planning-exercise map, for captions and the body-weight share of the volume.
MergeResult process(const Json& history, const Json& week, const Json& config, const Json& planning);

}  // namespace zem::domains::training::week::progress_loader
