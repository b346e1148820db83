/*
 * Turns the loosely typed JSON of an exercise's history into numbers and text, and typed text back
 * into values to store. Numeric members are read through numberOr, so a missing or unreadable one
 * becomes a fallback instead of an error. The functions keep no state beyond constant tables and a
 * compiled pattern, and sorting rests on the same sessionTime that callers use.
 */
#include "domains/training/exercises/history_model.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <regex>

#include "engine/local_time.hpp"
#include "src/util/json_member.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/truthiness.hpp"

namespace zem::domains::training::exercises::history_model {

namespace {

using util::json_member::member;

double numberOr(const Json& value, double fallback) {
  return util::lenient_number::readDouble(value).value_or(fallback);
}

std::string withoutTrailingZero(std::string text) {
  if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0) text.resize(text.size() - 2);
  return text;
}

}  // namespace

Summary summarise(const Json& session, const Json& item, double bodyWeight) {
  double body = 0;
  // half_body matters only together with own_weight; without own_weight the load is the row's
  // weight alone.
  if (util::truthiness::isTrueOrOne(member(item, "own_weight")))
    body = bodyWeight * (util::truthiness::isTrueOrOne(member(item, "half_body")) ? 0.5 : 1);
  Summary summary;
  if (!session.is_array()) return summary;
  for (const Json& row : session) {
    const double reps = std::max(0.0, numberOr(member(row, "rep"), 0));
    const double weight = numberOr(member(row, "weight"), 0);
    const double count = std::max(1.0, numberOr(member(row, "count"), 1));
    const double load = weight + body;
    // A negative weight still counts while body weight outweighs it: body 80, weight -20 and 6
    // repetitions give load 60, estimate 60 x (1 + 6/30) = 72 and best set "6@-20". The strict
    // comparison below keeps the earlier of two equal rows.
    if (reps > 0 && load > 0) {
      const double estimate = load * (1 + reps / 30);
      if (estimate > summary.estimate) {
        summary.estimate = estimate;
        summary.bestSet = numberText(reps) + "@" + numberText(weight);
      }
      summary.volume += reps * load * count;
    }
    // Outside the test above, so a row without repetitions or load still adds its count, which is
    // at least 1.
    summary.sets += count;
  }
  return summary;
}

double bodyWeightOf(const Json& history) { return numberOr(member(history, "body_weight"), 0); }

double sessionTime(const Json& session) {
  if (!session.is_array() || session.empty()) return 0;
  return numberOr(member(session.front(), "time"), 0);
}

std::string numberText(double value) {
  // Also catches negative zero, which the format below would print as "-0".
  if (value == 0) return "0";
  char text[32];
  std::snprintf(text, sizeof text, "%.14g", value);
  return text;
}

std::string compactNumber(double value) {
  char text[32];
  if (value >= 1000) {
    std::snprintf(text, sizeof text, "%.1fk", value / 1000);
    return text;
  }
  if (value >= 100) return numberText(std::floor(value + 0.5));
  // Rounding can reach the next range: 99.96 prints as "100.0" and leaves as "100".
  std::snprintf(text, sizeof text, "%.1f", value);
  return withoutTrailingZero(text);
}

std::optional<std::int64_t> parseDate(const std::string& text) {
  static const std::regex form(R"((\d{4})-(\d{2})-(\d{2})\s+(\d{2}):(\d{2}))");
  std::smatch match;
  // The whole text must match, and the fixed digit counts keep each std::stoi within int range.
  if (!std::regex_match(text, match, form)) return std::nullopt;
  const auto part = [&match](int i) { return std::stoi(match[i].str()); };
  auto seconds = engine::local_time::toEpochSeconds({part(1), part(2), part(3), part(4), part(5), 0});
  if (!seconds || *seconds <= 0) return std::nullopt;
  return seconds;
}

Json sortedByTime(Json sessions) {
  if (!sessions.is_array()) return Json::array();
  // Stable, so sessions with equal times keep their given order.
  std::stable_sort(sessions.begin(), sessions.end(),
                   [](const Json& a, const Json& b) { return sessionTime(a) < sessionTime(b); });
  return sessions;
}

const FieldLimits& repLimits() {
  static const FieldLimits limits{"rep", 8, true, 1, 100};
  return limits;
}
const FieldLimits& weightLimits() {
  static const FieldLimits limits{"weight", 0, false, -500, 1000};
  return limits;
}
const FieldLimits& countLimits() {
  static const FieldLimits limits{"count", 1, true, 1, 20};
  return limits;
}

double fieldValue(const FieldLimits& limits, const std::string& typed, double shown) {
  auto read = util::lenient_number::readDouble(Json(typed));
  if (!read || !std::isfinite(*read)) return shown;
  // Rounding comes before the clamp: for repetitions 2.5 becomes 3, while 0.4 becomes 0 and is
  // then raised to 1.
  double value = limits.whole ? std::floor(*read + 0.5) : *read;
  return std::clamp(value, limits.minimum, limits.maximum);
}

}  // namespace zem::domains::training::exercises::history_model
