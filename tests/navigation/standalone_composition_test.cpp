/*
 * Checks how a fixed-home edition's base config, schema and user preferences are composed into one
 * navigation config with tabs, primary marks and drawer entries. Composition happens on
 * construction and again on each apply, which refills the same shared object and answers a
 * replacement when the current route is no longer visible. The visibility query is tested apart
 * from that, on a parsed schema and an effective state.
 */
#include "src/navigation/standalone_composition.hpp"

#include <gtest/gtest.h>

#include "tests/navigation/raises.hpp"
#include "tests/navigation/schemas.hpp"

namespace zem::navigation::standalone_composition {
namespace {

using Routes = std::vector<std::string>;
using tests::navigation_schemas::standaloneConfig;
using tests::navigation_schemas::standaloneSchema;

StandaloneComposition composition(const Json& preferences = Json::object()) {
  return StandaloneComposition(standaloneConfig(), standaloneSchema(), preferences);
}

// Preferences that set the flag of a single route in "main"; the other routes keep the schema's
// defaults.
Json showing(const char* route, bool visible) { return {{"groups", {{"main", {{"visibility", {{route, visible}}}}}}}}; }

Routes drawerIds(const Json& config) {
  Routes ids;
  for (const Json& entry : config["drawer"]) ids.push_back(entry["id"]);
  return ids;
}

TEST(StandaloneComposition, VisibleMainRoutesBecomeTabsAndDrawerEntries) {
  StandaloneComposition navigation = composition();
  const Json& config = *navigation.config();
  // "extra" is a main route but hidden by default, so it is missing as well.
  EXPECT_EQ(config["groups"]["solo_tabs"]["items"], (Routes{"home", "tab"}));  // "side" is no main route
  EXPECT_EQ(config["home"], "home");
  EXPECT_TRUE(config["routes"]["tab"]["primary"]);
  EXPECT_FALSE(config["routes"]["side"].contains("primary"));
  // The base drawer's "legacy" entry is gone. The root entry "solo" comes first, then one entry
  // for each tab, then the five fixed entries.
  EXPECT_EQ(drawerIds(config), (Routes{"solo", "home", "tab", "members", "social", "profile", "preferences", "about_system"}));
  EXPECT_EQ(config["drawer"][2], (Json{{"id", "tab"}, {"target", {{"route", "tab"}}}}));
}

TEST(StandaloneComposition, ApplyRefillsInPlaceAndAnswersHomeForAHiddenCurrentRoute) {
  StandaloneComposition navigation = composition();
  const std::shared_ptr<Json> config = navigation.config();

  // The current route has just become visible, so there is nothing to replace it with.
  EXPECT_EQ(navigation.apply(showing("extra", true), "extra"), std::nullopt);
  EXPECT_EQ((*config)["groups"]["solo_tabs"]["items"], (Routes{"home", "tab", "extra"}));

  EXPECT_EQ(navigation.apply(showing("tab", false), "tab"), "home");
  EXPECT_EQ(navigation.apply(showing("tab", false), "members"), std::nullopt);  // outside the group
  EXPECT_EQ(navigation.apply(showing("tab", false), std::nullopt), std::nullopt);
  EXPECT_EQ(navigation.config(), config);
  // Each apply starts from the preferences it is given, not from earlier ones: "extra" is back to
  // its hidden default and "tab" is hidden, which leaves "home".
  EXPECT_EQ((*config)["groups"]["solo_tabs"]["items"], Routes{"home"});
  EXPECT_FALSE((*config)["routes"]["tab"].contains("primary"));

  navigation.apply(showing("home", false));
  EXPECT_EQ((*config)["home"], "home");  // stays home even when hidden
  EXPECT_EQ((*config)["groups"]["solo_tabs"]["home"], "home");
  EXPECT_EQ((*config)["groups"]["solo_tabs"]["items"], Routes{"tab"});
}

TEST(StandaloneComposition, BrokenInputsRaise) {
  // The two drawer rows erase by position: in standaloneConfig index 1 is "solo" and index 3 is
  // "social". Reordering that drawer changes what these rows break.
  const tests::raises::BrokenInput cases[] = {
      {"config not a record", [](Json& c, Json&) { c = Json::array(); }, "base navigation config is required"},
      {"configurable home",
       [](Json&, Json& s) {
         s["home"]["mode"] = "configurable";
         // The home route is marked home-capable too, so the row tests the demand for a fixed home
         // and not a home that a configurable schema could not use.
         s["groups"]["main"]["items"]["home"]["homeCapable"] = true;
       },
       "standalone navigation requires fixed home"},
      {"two groups",
       [](Json&, Json& s) {
         s["groupOrder"].push_back("more");
         // The added group reuses a valid item, so the number of groups is what the row gets
         // wrong.
         s["groups"]["more"] = {{"order", {"side"}}, {"items", {{"side", s["groups"]["main"]["items"]["side"]}}}};
       },
       "standalone navigation requires exactly one customizable group"},
      {"home without group", [](Json& c, Json&) { c["routes"]["home"].erase("primaryGroup"); },
       "standalone home route primary group is required"},
      {"group absent", [](Json& c, Json&) { c["groups"].erase("solo_tabs"); },
       "standalone runtime group is absent from navigation config"},
      {"no root entry", [](Json& c, Json&) { c["drawer"].erase(1); }, "standalone root drawer item is missing: solo"},
      {"tail incomplete", [](Json& c, Json&) { c["drawer"].erase(3); }, "mandatory drawer item is missing: social"},
  };
  for (const auto& testCase : cases) {
    Json config = standaloneConfig();
    Json schema = standaloneSchema();
    testCase.mutate(config, schema);
    EXPECT_EQ(tests::raises::errorMessage([&] { StandaloneComposition(config, schema, Json::object()); }),
              testCase.message)
        << testCase.name;
  }
}

TEST(IsRouteVisible, AnswersForRoutesOfTheHomeGroupOnly) {
  // The variable has the name of the namespace, which works because a name before :: is looked up
  // only among namespaces, types and templates.
  const schema::NavigationSchema schema = schema::parse(standaloneSchema());
  StandaloneComposition navigation = composition(showing("tab", false));
  EXPECT_FALSE(isRouteVisible(schema, navigation.effective(), "tab"));
  // "side" is visible in the home group though it is no main route; "profile" lies outside the
  // group and counts as visible.
  EXPECT_TRUE(isRouteVisible(schema, navigation.effective(), "side"));
  EXPECT_TRUE(isRouteVisible(schema, navigation.effective(), "profile"));
  // An empty effective state has no entry for the home group, and a route of that group then
  // counts as hidden.
  EXPECT_FALSE(isRouteVisible(schema, EffectiveNavigation{}, "tab"));
}

}  // namespace
}  // namespace zem::navigation::standalone_composition
