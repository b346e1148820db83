#pragma once
// The arithmetic the exercise history dialogs share: the summary of one session (best set, its
// estimated one-repetition maximum, volume, set count), the compact numbers of axes and tooltips,
// and the session date the editor reads and writes.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/json.hpp"

namespace zem::domains::training::exercises::history_model {

struct Summary {
  std::string bestSet = "—";  // repetitions "@" weight of the best row
  double estimate = 0;        // load x (1 + repetitions / 30) of the best row
  double volume = 0;          // repetitions x load x count over the rows that count
  double sets = 0;            // every row's count
};

// `item` gives `own_weight` and `half_body`; `bodyWeight` is the history's body weight.
Summary summarise(const Json& session, const Json& item, double bodyWeight);
// The history's `body_weight`; absent or no number counts as 0.
double bodyWeightOf(const Json& history);

// The first row's `time`, else 0.
double sessionTime(const Json& session);
// Shortest decimal form, at most 14 significant digits ("60", "62.5", "-20").
std::string numberText(double value);
// "1.2k" from 1000, whole from 100 (halves up), else one decimal without a trailing ".0".
std::string compactNumber(double value);

inline constexpr const char* cardDatePattern = "%d.%m.%Y %H:%M";
inline constexpr const char* editorDatePattern = "%Y-%m-%d %H:%M";
inline constexpr const char* axisDatePattern = "%d.%m";

// "YYYY-MM-DD HH:MM" (one or more blanks between) read in local time, out-of-range fields carried;
// none for another form or a result not above 0.
std::optional<std::int64_t> parseDate(const std::string& text);

// The sessions sorted by session time, ascending (a session without time counts as 0).
Json sortedByTime(Json sessions);

// The editor's limits on each field of a row.
struct FieldLimits {
  const char* field;
  double shownWhenAbsent;
  bool whole;
  double minimum, maximum;
};
const FieldLimits& repLimits();
const FieldLimits& weightLimits();
const FieldLimits& countLimits();
// What a typed text stores: the number it reads as, kept within the limits (whole fields
// rounded); a text that is no finite number keeps `shown`.
double fieldValue(const FieldLimits& limits, const std::string& typed, double shown);

}  // namespace zem::domains::training::exercises::history_model
