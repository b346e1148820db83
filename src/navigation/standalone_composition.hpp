#pragma once
// The navigation runtime of an edition with one customisable group and a fixed home: the
// visible main routes become the tab group and the drawer.
#include <memory>
#include <optional>
#include <string>

#include "engine/json.hpp"
#include "src/navigation/effective_navigation.hpp"
#include "src/navigation/schema.hpp"

namespace zem::navigation::standalone_composition {

struct Composition {
  Json config;
  EffectiveNavigation effective;
};

// Throws zem::Error with the message of the step that fails.
Composition compose(const Json& baseConfig, const Json& schema, const Json& preferences);

// True for a route outside the home group; throws zem::Error for a schema this runtime cannot
// serve.
bool isRouteVisible(const schema::NavigationSchema& schema, const EffectiveNavigation& effective,
                    const std::string& routeId);

class StandaloneComposition {
 public:
  StandaloneComposition(Json baseConfig, Json schema, const Json& preferences);

  // The one config for the object's whole life, refilled in place by every apply.
  const std::shared_ptr<Json>& config() const { return config_; }
  const EffectiveNavigation& effective() const { return effective_; }

  // The config's home when the current route is no longer visible.
  std::optional<std::string> apply(const Json& preferences, const std::optional<std::string>& currentRoute = {});

 private:
  Json baseConfig_;
  Json schemaRecord_;
  schema::NavigationSchema schema_;
  std::shared_ptr<Json> config_ = std::make_shared<Json>(Json::object());
  EffectiveNavigation effective_;
};

}  // namespace zem::navigation::standalone_composition
