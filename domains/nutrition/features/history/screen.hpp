#pragma once
// The history route's page while no past day is open: a month calendar, Monday first, with the
// days that hold records marked, steps to the previous and next month (never past the active
// day's month), and every day before the active diary day open for tapping. It keeps nothing:
// a step or a tap goes to the context's callbacks and the owner redraws.
#include <functional>
#include <string>

#include "domains/nutrition/features/history/history_state.hpp"
#include "domains/nutrition/features/today/controller.hpp"

namespace zem::domains::nutrition::features::history::screen {

inline constexpr double pageHeight = 486;

struct BuildContext {
  ui::design::theme::ThemePtr theme;
  double width = 0;
  engine::Group* parent = nullptr;  // origin at the centre of the content
  today::controller::Add add;
  std::function<void()> onRetry;
  std::function<void(const std::string& month)> onMonth;
  std::function<void(const std::string& date, const Json& summary)> onOpen;  // summary null without records
};

// A calendar month: its year and month, its length and the column (Monday 0) of its first day.
struct Month {
  int year = 0, month = 0;
  int days = 0;
  int firstColumn = 0;
};

// "%Y-%m"; any other text stands for the current local month.
Month readMonth(const std::string& text);
// The month `step` months away, carried into the year, as "%04d-%02d".
std::string stepMonth(const Month& month, int step);

double height();
void build(const BuildContext& context, const history_state::HistoryState& state);

}  // namespace zem::domains::nutrition::features::history::screen
