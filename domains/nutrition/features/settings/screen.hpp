#pragma once
// The nutrition targets page of one date: the weight card, the calculation mode card, the energy
// card and the targets card, each saveable block with its save and cancel buttons. It keeps
// nothing: it draws the controller's state and hands every edit and press to its context.
#include <functional>
#include <string>
#include <vector>

#include "domains/nutrition/features/settings/controller.hpp"
#include "domains/nutrition/features/today/controller.hpp"

namespace zem::domains::nutrition::features::settings::screen {

using controller::State;

inline constexpr double wideWidth = 620;
inline constexpr double notReadyHeight = 480;

struct BuildContext {
  ui::design::theme::ThemePtr theme;
  double width = 0;
  engine::Group* parent = nullptr;  // origin at the centre of the page
  double contentHeight = 0;
  today::controller::Add add;
  std::function<std::string(const std::string& name)> uiImage;  // picture name -> path
  std::function<void()> onRetry;
  std::function<void(const std::string& key, const Json& value)> onChange;
  std::function<void(int day, const Json& value)> onWeek;
  std::function<void()> onSaveWeight, onSaveEnergy, onSaveTargets;
  std::function<void()> onCancelWeight, onCancelEnergy, onCancelTargets;
};

// What a field shows: a number rounded to its decimals and printed shortest, a text unchanged.
std::string shownText(const Json& value, int decimals);
// "st_1" below the macro's range, "st_2" within, "st_3" above; "protein", "fat" or "carb".
std::string statusIcon(const std::string& macro, const Json& draft);
struct Choice {
  Json value;
  std::string text;
};
// The goal percents of the draft's goal, each with its sign.
std::vector<Choice> goalPercents(const Json& draft);
// Whether a targets card field may not be changed in the draft's calculation mode.
bool targetReadOnly(const std::string& key, const Json& draft);

double height(const State& state, double width);
void build(const BuildContext& context, const State& state);

}  // namespace zem::domains::nutrition::features::settings::screen
