/*
 * Registers the shell's own looks and holds the helpers that fill its pages, by writing into a
 * controller or hub, replacing preferences or scripting HTTP replies. The data has to be in place
 * before the navigation or redraw that shows it, and the helpers that navigate then advance the
 * fixture so the page can settle. openBusyChat only fills the hub and leaves the redraw to its
 * caller.
 */
#include "tools/screen_frames/shell.hpp"

#include <map>

#include "tools/screen_frames/screen_lists.hpp"
#include "tools/screen_frames/service_texts.hpp"
#include "src/features/members/controller.hpp"
#include "src/navigation/preferences.hpp"
#include "src/ui/navigation/drawer.hpp"
#include "src/ui/primitives/surface.hpp"

namespace zem::screen_frames {

namespace shell_pages {

void openPreferences(Fixture& fixture, app::AuthenticatedApp& shell) {
  // Replaced before navigating, so the page opens with one hidden entry in each of two groups:
  // nutrition.today in top and training.plans in training.
  fixture.context()->navigationPreferences->replace({{"groups",
                                                      {{"top", {{"visibility", {{"nutrition.today", false}}}}},
                                                       {"training", {{"visibility", {{"training.plans", false}}}}}}}});
  shell.navigate("preferences", "bench");
  fixture.advance(100);
}

void openMembers(Fixture& fixture, app::AuthenticatedApp& shell) {
  // The controller is filled directly and marked ready, with no HTTP reply scripted for the list.
  auto& members = *shell.members();
  const char* icons = "/media/member_icons/";
  // An action carries its code and an icon path made from it; friend_invite gives
  // /media/member_icons/friend_invite.png, the same path the legend uses.
  auto action = [icons](const char* code) { return Json{{"action", code}, {"icon", std::string(icons) + code + ".png"}}; };
  // Raises when the catalogs lack the key, so a mistyped name stops the frame instead of drawing a
  // blank.
  auto named = [](const std::string& key) { return service_texts::text("tops", "members." + key); };
  members.status = features::members::controller::Status::ready;
  members.heading = named("heading");
  members.columns = {{"number", "#"},
                     {"participant", named("columns.participant")},
                     {"role", named("columns.role")},
                     {"status", named("columns.status")},
                     {"actions", named("columns.actions")}};
  // The service's legend: every action it offers.
  members.legend = Json::array();
  for (const char* code : {"friend_invite", "friend_accept", "friend_decline", "coach_request", "coach_invite",
                           "coach_accept", "coach_decline"}) {
    members.legend.push_back(
        {{"icon", std::string(icons) + code + ".png"}, {"label", named(std::string("social.actions.") + code)}});
  }
  members.items = Json::array();
  for (int i = 1; i <= 24; ++i) {
    // The divisors differ so that the traits mix: row 12 is a friend with actions and a trainer,
    // row 15 a coach and friend without actions, and row 1 has none of these.
    const bool coach = i % 5 == 0;
    Json statuses = i % 3 == 0 ? Json::array({named("social.friend")}) : Json::array();
    Json actions = i % 2 == 0 ? Json::array({action("friend_invite"), action("coach_request")}) : Json::array();
    members.items.push_back({{"number", std::to_string(i)},
                             {"user_id", i},
                             {"login", "member" + std::to_string(i) + "@example.org"},
                             {"name", "Member " + std::to_string(i)},
                             {"avatar_src", ""},
                             {"role_code", coach ? "trainer" : "athlete"},
                             {"role", service_texts::text("public_user", coach ? "roles.trainer" : "roles.athlete")},
                             {"status", named(i % 4 == 0 ? "status.with_trainer" : "status.free")},
                             {"social_statuses", statuses},
                             {"actions", actions}});
  }
  shell.navigate("members", "bench");
  fixture.advance(100);
}

// `own` decides two things: the is_self flag and whether a permissions reply is scripted. The rest
// of the data is the same for both profiles.
void openProfile(Fixture& fixture, app::AuthenticatedApp& shell, const std::string& locale, bool own) {
  // The service names sex and role, and the notable results (the best sets of the exercises the
  // athlete trains) with their weight unit and age, in the user's language.
  struct Words {
    // Filled by position, so a new word has to be added at the same place in each language.
    const char *sex, *role, *kg, *week, *weeks;
  };
  const std::map<std::string, Words> labels = {
      {"en", {"Female", "Athlete", "kg", "7 days ago", "22 days ago"}},
      {"de", {"Weiblich", "Sportler", "kg", "vor 7 Tagen", "vor 22 Tagen"}},
      {"be", {"Жаночы", "Спартсмен", "кг", "7 дзён таму", "22 дні таму"}}};
  // at() throws for a language with no entry, so adding one to locales() calls for a line here
  // too.
  const Words& words = labels.at(locale);
  // The columns are exercise key, weight, reps, age and colour, with colours in both hex and rgb()
  // notation.
  const char* saved[][5] = {{"bb_squat", "82.5", "8", words.week, "#2e9e5a"},
                            {"db_bench_flat", "26", "10", words.week, "rgb(45, 110, 215)"},
                            {"bb_romanian_deadlift", "63.8", "10", words.weeks, "#d6961e"},
                            {"arnold_press", "11.8", "10", words.weeks, "#2e9e5a"},
                            {"barbell_row_bentover", "52", "10", words.weeks, "rgb(130, 90, 180)"}};
  Json results = Json::array();
  for (const auto& [exercise, weight, reps, time, grade] : saved) {
    // The result reads like "82.5 kg × 8"; the weight is made a std::string first because two char
    // pointers cannot be joined with +.
    results.push_back({{"title", service_texts::text("exercises", exercise)},
                       {"result", std::string(weight) + " " + words.kg + " × " + reps},
                       {"time", time},
                       {"image", ""},
                       {"grade_color", grade}});
  }
  // Answered once, by the load the route starts.
  auto& http = dynamic_cast<engine::headless::ScriptedHttp&>(engine::runtime().http());
  // The replies are registered before navigate, because the load begins with the route.
  http.reply("POST", "/user_profile_api.php",
              {200, Json({{"ok", true}, {"profile", {{"login", "athlete@example.org"}, {"is_self", own}}}}).dump()});
  http.reply("GET", "/users.php",
              {200, Json({{"ok", true},
                          {"public_profile",
                           {{"user_name", "Demo Athlete"}, {"login", "athlete@example.org"}, {"avatar_src", ""},
                            {"sex_label", words.sex}, {"role_code", "athlete"}, {"role_label", words.role},
                            {"body_weight", 64.5}, {"athletes_count", 0}}},
                          {"significant_results", results},
                          {"strength_achievements", Json::array()}})
                        .dump()});
  // Only the own profile reads its permissions.
  if (own) http.reply("POST", "/social_get.php",
              {200, Json({{"ok", true}, {"settings", {{"show_progress_to_friends", 1}, {"public_profile_enabled", 0}}}})
                        .dump()});
  shell.navigate("profile", "bench");
  fixture.advance(200);
}

void openBusyChat(features::social::hub::Hub& hub) {
  const char* bodies[] = {"See you at six?", "Squats went well today, three sets of five at 100 and the last felt light.",
                          "Rest day tomorrow. Remember to eat enough protein and sleep at least eight hours, the "
                          "deload week starts on Monday."};
  Json messages = Json::array();
  for (int i = 0; i < 60; ++i) {
    // Own messages are the odd indexes and the texts repeat by three, so within six messages both
    // sides say each text. Sender ids 1 and 2 must match the current_user and peer set below.
    const bool own = i % 2 == 1;
    // Ten messages a day, one a minute from 18:00: index 37 becomes 2026-01-04 18:07. The single
    // digit after "2026-01-0" is enough for 60 messages, which end on 2026-01-06; it would run out
    // at index 90.
    messages.push_back({{"id", i + 1},
                        {"sender_user_id", own ? 1 : 2},
                        {"body", bodies[i % 3]},
                        {"created_at", "2026-01-0" + std::to_string(1 + i / 10) + " 18:0" + std::to_string(i % 10)},
                        {"can_edit", own ? 1 : 0},
                        {"can_delete", own ? 1 : 0}});
  }
  hub.social = Json{{"current_user", {{"id", 1}}}};
  hub.peer = std::make_shared<Json>(Json{{"user_id", 2}, {"display_short", "Anna"}, {"is_friend", 1}});
  hub.chat = Json{{"messages", messages}};
  hub.tab = "messages";
  hub.openState = true;
}

}  // namespace shell_pages

// The placeholder's states, the drawer, a modal frame and the shell's own pages, each from a
// freshly started shell of every navigation.
void addShellScreens(std::vector<Screen>& screens) {
  addOnEveryNavigation(screens, "main", [](Scene&) {});
  addOnEveryNavigation(screens, "loading", [](Scene& scene) {
    scene.domain().prepareRoute = [](const std::string&, domain::LoadCallback) {};  // never answers
    // The shell started before prepareRoute was replaced, so a new load is needed for it to be
    // called.
    scene.shell.startRouteLoad(scene.shell.currentRoute(), false);
  });
  addOnEveryNavigation(screens, "error", [](Scene& scene) {
    // Answers at once with an empty result, which the look counts on the shell taking as a
    // failure.
    scene.domain().prepareRoute = [](const std::string&, domain::LoadCallback done) { done({}); };
    scene.shell.startRouteLoad(scene.shell.currentRoute(), false);
  });
  addOnEveryNavigation(screens, "drawer", [](Scene& scene) {
    // The drawer is found among the host's components by casting; the others yield null and are
    // skipped.
    for (const auto& component : scene.shell.host()->owned()) {
      if (auto drawer = std::dynamic_pointer_cast<ui::navigation::Drawer>(component)) drawer->setOpen(true);
    }
    // Gives the opening time to play out before the frame is painted.
    scene.fixture.advance(700);
  });
  addOnEveryNavigation(screens, "modal", [](Scene& scene) {
    scene.domain().overlay = [](const domain::OverlayContext& overlay) {
      overlay.markModal();
      // Centred on the window and as large as it, and made before the surface so that the surface
      // lies on top.
      auto dim = engine::Rect::create(overlay.root, overlay.metrics.centerX, overlay.metrics.centerY,
                                      overlay.metrics.width, overlay.metrics.height);
      dim->fill = engine::Paint::solid(0, 0, 0, 0.45);
      overlay.add(ui::primitives::surface::create({.theme = overlay.theme, .width = 280, .height = 160}),
                  overlay.root, overlay.metrics.centerX, overlay.metrics.centerY);
    };
    scene.shell.redraw();
  });
  addOnEveryNavigation(screens, "preferences",
                       [](Scene& scene) { shell_pages::openPreferences(scene.fixture, scene.shell); });
  addOnEveryNavigation(screens, "members", [](Scene& scene) { shell_pages::openMembers(scene.fixture, scene.shell); });
  addOnEveryNavigation(screens, "profile", [](Scene& scene) {
    shell_pages::openProfile(scene.fixture, scene.shell, scene.locale, true);
  });
  addOnEveryNavigation(screens, "profile_other", [](Scene& scene) {
    shell_pages::openProfile(scene.fixture, scene.shell, scene.locale, false);
  });
  addOnEveryNavigation(screens, "social_chat", [](Scene& scene) {
    shell_pages::openBusyChat(*scene.fixture.context()->socialHub);
    // Writing the hub's fields draws nothing by itself, so the redraw follows here.
    scene.shell.redraw();
  });
}

}  // namespace zem::screen_frames
