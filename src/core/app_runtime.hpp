#pragma once
// Turns the generated configuration of a build into a running edition: registry, manifest,
// settings, navigation preferences, app context, message lookup, then the edition's bootstrap.
#include <memory>

#include "engine/json.hpp"
#include "src/core/app_context.hpp"
#include "src/core/app_registry.hpp"

namespace zem::core::app_runtime {

// Keeps at most one current context. The settings store and the message lookup it configures
// are the process's.
class AppRuntime {
 public:
  explicit AppRuntime(app_registry::Table registry = app_registry::table());
  AppRuntime(const AppRuntime&) = delete;
  AppRuntime& operator=(const AppRuntime&) = delete;

  // Destroys the context of an earlier start first. Every failure raises zem::Error with the
  // system's message and stops the start; a bootstrap that raises leaves its context current.
  // launchArguments: a record whose `url` opened the app; anything else is ignored.
  void start(const Json& configuration, const Json& launchArguments = nullptr);
  // Destroys the current context, if any, and forgets it.
  void stop();

  const app_context::AppContextPtr& current() const { return current_; }

 private:
  app_registry::Table registry_;
  app_context::AppContextPtr current_;
};

// The process's runtime over the fixed registry.
AppRuntime& instance();

void start(const Json& configuration, const Json& launchArguments = nullptr);
void stop();

}  // namespace zem::core::app_runtime
