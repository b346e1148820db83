/*
 * Registers the shell's screens as named callbacks, which bring a started shell into a given state
 * when they are run. Some states are made by replacing a hook of the domain and then loading the
 * route or redrawing; others by filling a controller or hub directly, or by queueing HTTP replies
 * ahead of a navigation. In each case the data has to be in place before the call that makes the
 * shell read it. Time passes only when the fixture is advanced, so pages reached by navigation or
 * movement advance it before they are finished.
 */
#include "bench/screens/frames/shell.hpp"

#include <map>

#include "bench/screens/frames/screen_lists.hpp"
#include "bench/screens/frames/service_texts.hpp"
#include "src/features/members/controller.hpp"
#include "src/navigation/preferences.hpp"
#include "src/ui/navigation/drawer.hpp"
#include "src/ui/primitives/surface.hpp"

namespace zem::screen_frames {

namespace shell_pages {

// Hides one entry in each of two groups before the page opens, so that it shows entries both
// switched on and switched off.
void openPreferences(Fixture& fixture, app::AuthenticatedApp& shell) {
  fixture.context()->navigationPreferences->replace({{"groups",
                                                      {{"top", {{"visibility", {{"nutrition.today", false}}}}},
                                                       {"training", {{"visibility", {{"training.plans", false}}}}}}}});
  shell.navigate("preferences", "bench");
  fixture.advance(100);
}

// Fills the controller by hand, with the status set to ready, instead of answering a request. This
// happens before the navigation, so that the page finds its list when it opens.
void openMembers(Fixture& fixture, app::AuthenticatedApp& shell) {
  auto& members = *shell.members();
  const char* icons = "/media/member_icons/";
  auto action = [icons](const char* code) { return Json{{"action", code}, {"icon", std::string(icons) + code + ".png"}}; };
  // Prefixes the key, so named("social.friend") looks up "members.social.friend" in "tops".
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
  // Different divisors mix the cases across the rows. Member 12 is an athlete who is a friend, has
  // a trainer and offers two actions; member 15 is a trainer and a friend, free and without
  // actions; member 1 has neither social status nor actions.
  for (int i = 1; i <= 24; ++i) {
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

// Opens the profile through its real loading path, with scripted replies. The own flag goes into
// the first reply as is_self and decides whether a permissions reply is queued too.
void openProfile(Fixture& fixture, app::AuthenticatedApp& shell, const std::string& locale, bool own) {
  // The service names sex and role, and the results by their disciplines, in the user's language.
  const std::map<std::string, std::pair<const char*, const char*>> labels = {
      {"en", {"Female", "Athlete"}}, {"de", {"Weiblich", "Sportler"}}, {"be", {"Жаночы", "Спартсмен"}}};
  // Throws std::out_of_range for a locale without an entry, so a new language has to be added to
  // the map above.
  const auto& [sex, role] = labels.at(locale);
  const char* saved[][4] = {{"squat", "120 kg × 3", "2026-12-26", "#2e9e5a"},
                            {"bench_press", "80 kg × 5", "2026-12-23", "rgb(45, 110, 215)"},
                            {"deadlift", "150 kg × 2", "2026-12-21", "#d6961e"},
                            {"military_press", "50 kg × 5", "2026-12-14", "#2e9e5a"},
                            {"bb_biceps", "+20 kg × 6", "2026-12-07", "rgb(130, 90, 180)"}};
  Json results = Json::array();
  // Unpacks the four columns of each row by position: discipline key, result, time and colour.
  for (const auto& [discipline, result, time, grade] : saved) {
    // The discipline is a key into the texts, so the title follows the current language while the
    // result stays as written.
    results.push_back({{"title", service_texts::text("user", std::string("badges.disciplines.") + discipline)},
                       {"result", result},
                       {"time", time},
                       {"image", ""},
                       {"grade_color", grade}});
  }
  // Answered once, by the load the route starts.
  auto& http = dynamic_cast<engine::headless::ScriptedHttp&>(engine::runtime().http());
  // The replies are queued before the navigation below, because the load it starts is what asks
  // for them.
  http.reply("POST", "/user_profile_api.php",
              {200, Json({{"ok", true}, {"profile", {{"login", "athlete@example.org"}, {"is_self", own}}}}).dump()});
  http.reply("GET", "/users.php",
              {200, Json({{"ok", true},
                          {"public_profile",
                           {{"user_name", "Demo Athlete"}, {"login", "athlete@example.org"}, {"avatar_src", ""},
                            {"sex_label", sex}, {"role_code", "athlete"}, {"role_label", role},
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

// Puts a long conversation straight into the hub and opens it on the messages tab. It does not
// redraw; the caller has to do so afterwards.
void openBusyChat(features::social::hub::Hub& hub) {
  const char* bodies[] = {"See you at six?", "Squats went well today, three sets of five at 100 and the last felt light.",
                          "Rest day tomorrow. Remember to eat enough protein and sleep at least eight hours, the "
                          "deload week starts on Monday."};
  Json messages = Json::array();
  for (int i = 0; i < 60; ++i) {
    const bool own = i % 2 == 1;
    // Senders alternate between the peer, 2, and the current user, 1, and only the user's own
    // messages can be edited or deleted. Ten messages share a day, so i = 37 falls on day 4 at
    // minute 7. The times rise with the ids, and the single-digit day holds for up to 90 messages.
    messages.push_back({{"id", i + 1},
                        {"sender_user_id", own ? 1 : 2},
                        {"body", bodies[i % 3]},
                        {"created_at", "2026-01-0" + std::to_string(1 + i / 10) + " 18:0" + std::to_string(i % 10)},
                        {"can_edit", own ? 1 : 0},
                        {"can_delete", own ? 1 : 0}});
  }
  // This id must equal the sender id of the user's own messages above, and the peer's id below
  // that of the others.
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
    // The hook takes effect only on a new load, so the current route is loaded again; as the
    // callback is dropped, the shell stays in its loading state.
    scene.shell.startRouteLoad(scene.shell.currentRoute(), false);
  });
  addOnEveryNavigation(screens, "error", [](Scene& scene) {
    // Answers at once with an empty result, which the shell shows as a failed load.
    scene.domain().prepareRoute = [](const std::string&, domain::LoadCallback done) { done({}); };
    scene.shell.startRouteLoad(scene.shell.currentRoute(), false);
  });
  addOnEveryNavigation(screens, "drawer", [](Scene& scene) {
    for (const auto& component : scene.shell.host()->owned()) {
      // The host owns components of many kinds, so the drawer is found by its type. If there is
      // none, nothing is opened and no error is raised.
      if (auto drawer = std::dynamic_pointer_cast<ui::navigation::Drawer>(component)) drawer->setOpen(true);
    }
    // Virtual time has to move on after the opening, or the frame would catch the drawer at its
    // start.
    scene.fixture.advance(700);
  });
  addOnEveryNavigation(screens, "modal", [](Scene& scene) {
    scene.domain().overlay = [](const domain::OverlayContext& overlay) {
      overlay.markModal();
      // Placed by its centre with the full metrics, so it covers the whole screen. It is created
      // before the surface, which is added to the same root after it.
      auto dim = engine::Rect::create(overlay.root, overlay.metrics.centerX, overlay.metrics.centerY,
                                      overlay.metrics.width, overlay.metrics.height);
      dim->fill = engine::Paint::solid(0, 0, 0, 0.45);
      overlay.add(ui::primitives::surface::create({.theme = overlay.theme, .width = 280, .height = 160}),
                  overlay.root, overlay.metrics.centerX, overlay.metrics.centerY);
    };
    // Setting the hook draws nothing by itself; the overlay is made during this redraw.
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
    // The hub was changed directly, so the shell has to be told to draw again.
    scene.shell.redraw();
  });
}

}  // namespace zem::screen_frames
