/*
 * Reads the stored history without ever failing on its shape, and builds the groups written to it.
 * The readers hand out references into the record they are given, or to a shared empty value when
 * the expected shape is missing, so callers can chain them from config to session without checks.
 */
#include "domains/training/week/progress_history.hpp"

#include <cmath>

#include "src/util/decimal_rounding.hpp"
#include "src/util/lenient_number.hpp"

namespace zem::domains::training::week::progress_history {

namespace {

// Static, so that the returned reference stays valid after the call.
const Json& emptyRecord() {
  static const Json record = Json::object();
  return record;
}

const Json& emptyList() {
  static const Json list = Json::array();
  return list;
}

// The pointer leads into `record` and holds only while that is alive and unchanged.
const Json* member(const Json& record, const std::string& key) {
  if (!record.is_object()) return nullptr;
  auto it = record.find(key);
  return it == record.end() ? nullptr : &*it;
}

bool isPresent(const Json* value) {
  if (!value) return false;
  if (value->is_boolean()) return value->get<bool>();
  return util::lenient_number::readDouble(*value).value_or(0) > 0;
}

}  // namespace

const Json& of(const Json& config) {
  const Json* history = member(config, "progress");
  return history && history->is_object() ? *history : emptyRecord();
}

const Json& sessions(const Json& history, const std::string& exerciseName) {
  const Json* list = member(history, exerciseName);
  return list && list->is_array() ? *list : emptyList();
}

// Only the last element is looked at: if it is not a list, the result is empty even when older
// sessions exist.
const Json& lastSession(const Json& history, const std::string& exerciseName) {
  const Json& list = sessions(history, exerciseName);
  return !list.empty() && list.back().is_array() ? list.back() : emptyList();
}

std::int64_t sessionTime(const Json& session) {
  if (!session.is_array() || session.empty()) return 0;
  const Json* time = member(session.front(), "time");
  auto seconds = time ? util::lenient_number::readDouble(*time) : std::nullopt;
  return seconds ? static_cast<std::int64_t>(std::floor(*seconds)) : 0;
}

bool hasCheat(const Json& group) { return isPresent(member(group, "dirty")); }

bool hasDropSet(const Json& group) { return isPresent(member(group, "DS")) || isPresent(member(group, "ds")); }

double cheatCount(const Json& group) {
  const Json* dirty = member(group, "dirty");
  return dirty ? util::lenient_number::readDouble(*dirty).value_or(0) : 0;
}

Json setGroup(std::int64_t rep, double weight, std::int64_t cheatRep, std::int64_t dropset, std::int64_t rir) {
  // With cheat or drop-set repetitions the reserve is stored but not added: 8 repetitions, 1 cheat
  // and reserve 2 give `rep` 8, `dirty` 1, `rir` 2.
  bool reserveCounts = rir > 0 && cheatRep <= 0 && dropset <= 0;
  Json group = {{"rep", reserveCounts ? rep + rir : rep}, {"weight", util::decimal_rounding::jsonNumber(weight)}};
  if (cheatRep > 0) group["dirty"] = cheatRep;
  if (dropset > 0) group["DS"] = dropset;
  if (rir > 0) group["rir"] = rir;
  group["count"] = 1;
  return group;
}

}  // namespace zem::domains::training::week::progress_history
