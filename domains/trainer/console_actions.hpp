#pragma once
// What the console screen may do: the record the trainer domain hands it on each drawing. The
// screen keeps no state and calls only these.
#include <functional>
#include <optional>
#include <string>

#include "engine/json.hpp"

namespace zem::domains::trainer::console_actions {

struct Actions {
  std::function<void(const std::string& text)> query;
  // A value sets the filter, none moves it on to the next value.
  std::function<void(const std::string& name, const std::optional<std::string>& value)> filter;
  // The `signals` action; named apart from a Qt keyword the benches and tools see.
  std::function<void(const Json& athlete)> toggleSignals;
  std::function<void()> settings;
  std::function<void()> closeSettings;
  std::function<void(const std::string& key, double delta)> changeSetting;
  std::function<void()> saveSettings;
  std::function<void(const Json& athlete, const std::string& appRoute)> open;
  std::function<void(const Json& athlete)> profile;
  std::function<void(const Json& athlete)> chat;
};

}  // namespace zem::domains::trainer::console_actions
