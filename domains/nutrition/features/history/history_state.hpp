#pragma once
// What the history shows: the month of the calendar with its day summaries, the past day opened
// from it and the captcha that guards an edit session. The nutrition domain owns it; the history
// controller writes it and the calendar and the diary screen read it.
#include <memory>
#include <optional>
#include <string>

#include "domains/nutrition/features/today/diary_state.hpp"
#include "engine/json.hpp"

namespace zem::domains::nutrition::features::history::history_state {

// Where the calendar or a captcha challenge stands; a challenge is never idle.
enum class LoadStatus { idle, loading, ready, error };

struct Captcha {
  LoadStatus status = LoadStatus::loading;
  Json data;                       // ready: challenge_id, prompt, options [{label, choice_token}]
  std::string code;                // error
  std::optional<int> statusCode;   // error of a challenge
};

struct HistoryState {
  LoadStatus status = LoadStatus::idle;
  std::string month;            // "%Y-%m"; the current local month when empty
  Json days = Json::array();    // summaries with at least `log_date`
  std::string activeDate;       // the service's active diary day, "%Y-%m-%d"
  std::shared_ptr<today::diary_state::DiaryState> detail;  // the opened past day
  std::optional<Captcha> captcha;
};

// The summary of the date among `days`, else null.
Json summaryOf(const HistoryState& state, const std::string& date);

}  // namespace zem::domains::nutrition::features::history::history_state
