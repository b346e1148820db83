#pragma once
// A page with the two nutrition privacy switches: the achievements on the public profile and the
// coach's access to the nutrition diary. No route draws it (the profile page carries the same
// switches); whoever drives it keeps the state and handles the callbacks.
#include <functional>
#include <string>

#include "domains/nutrition/features/today/controller.hpp"
#include "domains/nutrition/load_status.hpp"
#include "engine/json.hpp"

namespace zem::domains::nutrition::features::permissions::screen {

inline constexpr double pageHeight = 250;

struct State {
  LoadStatus status = LoadStatus::idle;
  Json settings = Json::object();  // settings key -> number
  bool saving = false;
  bool saveError = false;
};

struct BuildContext {
  ui::design::theme::ThemePtr theme;
  double width = 0;
  engine::Group* parent = nullptr;  // origin at the centre of the page
  today::controller::Add add;
  std::function<void()> onRetry;
  std::function<void(const std::string& key, bool on)> onChange;
};

// A setting is on only when it reads as the number 1.
bool isOn(const Json& settings, const std::string& key);

double height();
void build(const BuildContext& context, const State& state);

}  // namespace zem::domains::nutrition::features::permissions::screen
