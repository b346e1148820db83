/*
 * Finds a day's summary by linear search and returns a copy of the first match; entries that are
 * not objects are skipped before their date is read.
 */
#include "domains/nutrition/features/history/history_state.hpp"

namespace zem::domains::nutrition::features::history::history_state {

Json summaryOf(const HistoryState& state, const std::string& date) {
  if (!state.days.is_array()) return nullptr;
  for (const auto& day : state.days) {
    if (day.is_object() && day.value("log_date", Json()).is_string() && day["log_date"] == date) return day;
  }
  return nullptr;
}

}  // namespace zem::domains::nutrition::features::history::history_state
