#pragma once
// The progress history: the training config key `progress`, exercise name -> sessions (oldest
// first) -> set groups {`rep`, `weight`, `dirty`, `DS`, `rir`, `count`, `time` on a session's
// first group}. Every writer and reader of the history in the app goes through these, so the
// history written by one version is read the same way by all. The key `PROGRESS`, which old
// configs may hold instead, is for the progress charts alone.
#include <cstdint>
#include <string>

#include "engine/json.hpp"

namespace zem::domains::training::week::progress_history {

// The config's history, or an empty record when it holds none (or something else).
const Json& of(const Json& config);
// The exercise's sessions, or an empty list.
const Json& sessions(const Json& history, const std::string& exerciseName);
// The exercise's newest session (a list of groups), or an empty list.
const Json& lastSession(const Json& history, const std::string& exerciseName);
// The `time` of the session's first group, 0 when it has none.
std::int64_t sessionTime(const Json& session);

// Whether a group had cheat or drop-set repetitions: true or a number above 0 in `dirty`, in
// `DS` or in its older name `ds`.
bool hasCheat(const Json& group);
bool hasDropSet(const Json& group);
// How many cheat repetitions a group had, for readers that weigh them (0 unless a number).
double cheatCount(const Json& group);

// The group of one set as it is stored: a reserve above 0 is kept as `rir` and, when the set had
// neither cheat nor drop-set repetitions, also counted into `rep` (8 with reserve 2 is stored as
// 10); `dirty` and `DS` only when above 0. `count` 1.
Json setGroup(std::int64_t rep, double weight, std::int64_t cheatRep, std::int64_t dropset, std::int64_t rir);

}  // namespace zem::domains::training::week::progress_history
