#pragma once
// What a user may change of an edition's navigation: schema and config checks, resolution of
// stored preferences into an effective navigation, and the minimal difference to store.
#include <optional>
#include <string>

#include "engine/json.hpp"
#include "src/navigation/effective_navigation.hpp"
#include "src/navigation/schema.hpp"

namespace zem::navigation::customization {

// Valid, or not and the message of the first rule broken.
struct Validation {
  bool ok = true;
  std::string message;
};

Validation validateSchema(const Json& schema);

// The schema, then its routes, parent routes and drawer placements against a navigation config.
Validation validateBindings(const Json& schema, const Json& config);

// Preferences may be a stored diff, an effective navigation's record or anything else (read as
// empty); what does not fit the schema is dropped, so resolving never fails on stored data.
Resolution resolve(const schema::NavigationSchema& schema, const Json& preferences);
Json normalize(const schema::NavigationSchema& schema, const Json& preferences);

bool parentVisible(const schema::NavigationSchema& schema, const EffectiveNavigation& effective,
                   const std::string& groupId);

// The mandatory route a group is reduced to, so callers can fold the group into its parent tab.
std::optional<std::string> collapsedChild(const schema::NavigationSchema& schema,
                                          const EffectiveNavigation& effective, const std::string& groupId);

}  // namespace zem::navigation::customization
