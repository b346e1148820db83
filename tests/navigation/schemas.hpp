#pragma once
// Small navigation schemas and configs that show what the trainer edition's data does not: a
// route pinned in place, a group without constraints, a fixed home.
#include "engine/json.hpp"

namespace zem::tests::navigation_schemas {

inline Json title(const char* key) { return {{"kind", "web"}, {"key", key}}; }

// Configurable home over group "main" (a, b, c hidden, d pinned and not home-capable); group
// "sub" hangs under "a" with its mandatory first route "a", then x and the hidden y.
inline Json pinnedSchema() {
  return {
      {"id", "pinned"},
      {"version", 1},
      {"home", {{"mode", "configurable"}, {"group", "main"}, {"default", "a"}}},
      {"groupOrder", {"main", "sub"}},
      {"groups",
       {{"main",
         {{"order", {"a", "b", "c", "d"}},
          {"items",
           {{"a", {{"title", title("a")}, {"defaultVisible", true}, {"homeCapable", true}}},
            {"b", {{"title", title("b")}, {"defaultVisible", true}, {"homeCapable", true}}},
            {"c", {{"title", title("c")}, {"defaultVisible", false}, {"homeCapable", true}}},
            {"d", {{"title", title("d")}, {"defaultVisible", true}, {"reorderable", false}}}}}}},
        {"sub",
         {{"parentRoute", "a"},
          {"order", {"a", "x", "y"}},
          {"items",
           {{"a", {{"title", title("a")}, {"defaultVisible", true}, {"mandatory", true}}},
            {"x", {{"title", title("x")}, {"defaultVisible", true}}},
            {"y", {{"title", title("y")}, {"defaultVisible", false}}}}}}}}},
  };
}

// A one-group edition with a fixed home "home": "tab" and "extra" are main routes ("extra"
// hidden by default), "side" is visible but not a main route.
inline Json standaloneSchema() {
  auto main = [] { return Json{{"main", true}}; };
  return {
      {"id", "solo"},
      {"version", 3},
      {"home", {{"mode", "fixed"}, {"group", "main"}, {"default", "home"}}},
      {"groupOrder", {"main"}},
      {"groups",
       {{"main",
         {{"order", {"home", "tab", "side", "extra"}},
          {"items",
           {{"home", {{"title", title("home")}, {"defaultVisible", true}, {"placement", main()}}},
            {"tab", {{"title", title("tab")}, {"defaultVisible", true}, {"placement", main()}}},
            {"side", {{"title", title("side")}, {"defaultVisible", true}}},
            {"extra", {{"title", title("extra")}, {"defaultVisible", false}, {"placement", main()}}}}}}}}},
  };
}

inline Json standaloneConfig() {
  auto route = [](const char* id) {
    return Json{{"title", title(id)}, {"icon", std::string(id) + ".png"}, {"primaryGroup", "solo_tabs"}};
  };
  auto entry = [](const char* id) { return Json{{"id", id}, {"target", {{"route", id}}}}; };
  Json routes = Json::object();
  for (const char* id : {"home", "tab", "side", "extra"}) routes[id] = route(id);
  for (const char* id : {"members", "social", "profile", "preferences", "about_system"}) {
    routes[id] = {{"title", title(id)}};
  }
  return {
      {"home", "home"},
      {"routes", routes},
      {"groups", {{"solo_tabs", {{"home", "home"}, {"items", {"home", "tab", "side", "extra"}}}}}},
      {"drawer", Json::array({{{"id", "legacy"}, {"target", {{"route", "side"}}}}, {{"id", "solo"}, {"target", {{"group", "solo_tabs"}}}}, entry("members"),
                              {{"id", "social"}, {"action", "social.open"}}, entry("profile"), entry("preferences"),
                              entry("about_system")})},
  };
}

}  // namespace zem::tests::navigation_schemas
