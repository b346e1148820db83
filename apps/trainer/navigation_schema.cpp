/*
 * Builds, once, the JSON that states which tabs of the trainer edition can be reordered, hidden or
 * picked as home. The top group holds the four primary routes, and two second-level groups hang
 * under nutrition.today and training.week, both made by the same helper from a short item list.
 * Titles are stored as keys, not as finished text, so the one shared copy does not depend on the
 * language. The route ids are the same as in the route table.
 */
#include "apps/trainer/navigation_schema.hpp"

#include <vector>

namespace zem::apps::trainer::navigation_schema {

namespace {

Json web(const char* key) { return {{"kind", "web"}, {"key", key}}; }

// An item is shown by default and is not mandatory unless its initialiser says otherwise: the
// third value is visibility, the fourth the mandatory mark.
struct Item {
  const char* id;
  Json title;
  bool defaultVisible = true;
  bool mandatory = false;
};

// A second-level group under one of the top routes; its first item is that route itself.
Json levelGroup(const char* parentRoute, const std::vector<Item>& items) {
  Json order = Json::array();
  Json descriptors = Json::object();
  for (const Item& item : items) {
    order.push_back(item.id);
    Json descriptor = {{"title", item.title},
                       {"defaultVisible", item.defaultVisible},
                       {"reorderable", true},
                       {"placement", {{"main", true}}}};
    // The key is written only when true, so its absence stands for an optional item.
    if (item.mandatory) descriptor["mandatory"] = true;
    descriptors[item.id] = std::move(descriptor);
  }
  return {{"parentRoute", parentRoute}, {"order", std::move(order)}, {"items", std::move(descriptors)}};
}

// A null homeTitleParts leaves that key out, as for the charts, which cannot be home. drawerEntry
// takes the id of an entry in the drawer list of the routes config, such as training for
// training.week.
Json topItem(const char* titleKey, Json homeTitleParts, bool homeCapable, const char* drawerEntry) {
  Json item = {{"title", web(titleKey)},
               {"defaultVisible", true},
               {"reorderable", true},
               {"homeCapable", homeCapable},
               {"placement", {{"main", true}, {"drawerWhenVisible", drawerEntry}}}};
  if (!homeTitleParts.is_null()) item["homeTitleParts"] = std::move(homeTitleParts);
  return item;
}

Json build() {
  Json top = {
      {"order", {"trainer.console", "nutrition.today", "training.week", "graphs.training.group"}},
      {"items",
       {{"trainer.console", topItem("common.nav.trainer", Json::array({web("common.nav.trainer")}), true, "trainer")},
        {"nutrition.today",
         topItem("common.nav.nutrition", Json::array({web("common.nav.nutrition"), web("nutrition.tabs.today")}), true,
                 "nutrition")},
        {"training.week",
         topItem("common.nav.zem", Json::array({web("common.nav.zem"), web("common.nav.current_week")}), true,
                 "training")},
        {"graphs.training.group", topItem("common.nav.graphs", nullptr, false, "graphs")}}},
  };
  Json nutrition = levelGroup("nutrition.today", {
                                                     {"nutrition.today", web("nutrition.tabs.today"), true, true},
                                                     {"nutrition.foods", web("nutrition.tabs.foods")},
                                                     {"nutrition.collections", web("nutrition.tabs.collections")},
                                                     {"nutrition.settings", web("nutrition.tabs.settings")},
                                                     {"nutrition.history",
                                                      {{"kind", "mobile"}, {"key", "prototype.history_title"}},
                                                      false},
                                                 });
  // Only the week and the plans start visible; exercises, weights and results are hidden by
  // default.
  Json training = levelGroup("training.week", {
                                                  {"training.week", web("common.nav.current_week"), true, true},
                                                  {"training.plans", web("common.nav.plans")},
                                                  {"training.exercises", web("common.nav.exercises"), false},
                                                  {"training.weights", web("common.nav.working_weights"), false},
                                                  {"training.results", web("user.tabs.statistics"), false},
                                              });
  // The constraint asks for at least one visible route among the three that can be home. The
  // charts are not counted: with console and nutrition hidden, training.week has to stay even if
  // the charts are shown.
  return {
      {"id", "trainer"},
      {"version", 2},
      {"home", {{"mode", "configurable"}, {"group", "top"}, {"default", "training.week"}}},
      {"groupOrder", {"top", "nutrition", "training"}},
      {"groups", {{"top", std::move(top)}, {"nutrition", std::move(nutrition)}, {"training", std::move(training)}}},
      {"constraints", Json::array({{{"kind", "min_visible"},
                                    {"group", "top"},
                                    {"routes", {"trainer.console", "nutrition.today", "training.week"}},
                                    {"min", 1}}})},
  };
}

}  // namespace

const Json& schema() {
  static const Json navigationSchema = build();
  return navigationSchema;
}

}  // namespace zem::apps::trainer::navigation_schema
