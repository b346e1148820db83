/*
 * Builds a composition whose trainer, nutrition and training domains only write down what they are
 * asked, so tests can compare exact call sequences. The constructor wires the fakes and creates
 * the composition; a test then calls `attachAt`, scripts a context reply and drives loads through
 * helpers that also flush the headless runtime. Loads and flushes can be held back and answered
 * later, which lets a test look at the state in between. Everything is recorded in members of the
 * fixture, and the fakes reach them through `this`.
 */
#pragma once
// A composition over recording fake domains, the edition's real navigation runtime and a scripted
// athlete context; the shell is a recorder of navigations.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "apps/trainer/bootstrap.hpp"
#include "apps/trainer/composition.hpp"
#include "engine/runtime.hpp"
#include "src/ui/controls/icon_button.hpp"
#include "src/ui/controls/text_field.hpp"
#include "tests/support/context_fixture.hpp"

namespace zem::apps::trainer::testing {

namespace shell = features::shell::domain;
namespace domain_slots = domains::trainer::domain_slots;

inline const Json coach = {{"user_id", 5},          {"kind", "self"},
                           {"login", "coach"},      {"display_name", "Demo Coach"},
                           {"display_label", "Demo Coach"}};
inline const Json athlete = {{"user_id", 12},
                             {"kind", "athlete"},
                             {"login", "athlete"},
                             {"display_name", "Demo Athlete"},
                             {"display_label", "Demo Athlete"},
                             {"permissions",
                              {{"can_view_graphs", 1},
                               {"can_view_nutrition", 1},
                               {"can_view_week", 1},
                               {"can_create_week", 0},
                               {"can_edit_plan", 0}}}};
// Carries no permissions record at all, unlike the athlete above, whose record also spells out
// refusals as 0.
inline const Json closedAthlete = {{"user_id", 14}, {"kind", "athlete"}, {"display_label", "Closed Athlete"}};
// May view graphs and nothing else, so week and nutrition routes are refused while this subject is
// selected.
inline const Json friendOnly = {{"user_id", 30},
                                {"kind", "friend"},
                                {"display_label", "Demo Friend"},
                                {"permissions", {{"can_view_graphs", 1}}}};

struct CompositionFixture : zem::testing::ContextFixture {
  std::vector<std::string> calls;       // "<domain>.<operation> <arguments>"
  std::vector<std::string> navigations;  // "<route> <reason>" plus " replace"
  std::vector<std::string> unauthorized;
  int invalidations = 0;
  // Domain loads wait for `answerLoad` while false.
  bool answerLoadsAtOnce = true;
  // Callbacks in the order the loads were asked; `answerLoad` takes the oldest first.
  std::vector<shell::LoadCallback> heldLoads;
  // Pointers to the contexts the domains were attached with, not copies. Tests read `route`
  // through them after later builds and see the current value; the composition has to outlive such
  // reads.
  std::map<std::string, const shell::AttachContext*> attached;
  // The training domain's leave guard: none lets every leave go.
  std::function<bool(const shell::LeaveIntent&, std::function<void()>)> trainingLeave;
  // The training domain's own tab level; empty means that it offers none.
  std::optional<shell::TabLevel> trainingLevel;
  // What the nutrition domain answers when asked to send its pending edits.
  bool nutritionAllSent = true;
  // The diary's flush waits for `answerFlush` while false.
  bool answerFlushAtOnce = true;
  std::vector<std::function<void(bool)>> heldFlushes;

  // Must stand before the constructor body uses it. `context` comes from the base class, which is
  // constructed first, so it is ready here.
  std::shared_ptr<composition::Runtime> runtime = bootstrap::navigationRuntime(*context);
  composition::CompositionPtr composition;

  CompositionFixture() {
    composition::Options options;
    options.navigation = runtime;
    options.trainer = [this](const auto&) {
      auto domain = std::make_shared<shell::Domain>();
      fake(*domain, "trainer");
      return domain;
    };
    options.nutrition = [this](const auto&) {
      auto domain = std::make_shared<domain_slots::NutritionSlot>();
      fake(*domain, "nutrition");
      domain->setGraphUser = [this](std::int64_t id) { calls.push_back("nutrition.graphUser " + std::to_string(id)); };
      domain->setSubject = [this](const Json& subject) {
        calls.push_back("nutrition.subject " + subject["user_id"].dump());
      };
      domain->flushPendingEdits = [this](std::function<void(bool)> done) {
        calls.push_back("nutrition.flushPendingEdits");
        // `push_back` returns void, so this both keeps the callback and leaves before it is
        // answered.
        if (!answerFlushAtOnce) return heldFlushes.push_back(std::move(done));
        done(nutritionAllSent);
      };
      return domain;
    };
    options.training = [this](const auto&) {
      auto domain = std::make_shared<domain_slots::TrainingSlot>();
      fake(*domain, "training");
      // Shared by the two graph callbacks below, so `graphKind` reports what `selectGraphKind`
      // stored. It starts as "group".
      auto kind = std::make_shared<std::string>("group");
      domain->prepareReference = [this](shell::LoadCallback done) {
        calls.push_back("training.reference");
        // Answers at once even while `answerLoadsAtOnce` is false; only route loads can be held.
        done(shell::cachedOk());
      };
      domain->graphKind = [kind] { return *kind; };
      domain->selectGraphKind = [kind](const std::string& wanted, bool) {
        // Compared before the assignment, as the result tells whether the kind changed: "group" to
        // "power" gives true, and "power" again gives false.
        const bool changed = *kind != wanted;
        *kind = wanted;
        return changed;
      };
      domain->setGraphUser = [this](std::int64_t id, const Json&) {
        calls.push_back("training.graphUser " + std::to_string(id));
      };
      domain->setSubject = [this](const Json& subject) {
        calls.push_back("training.subject " + subject["user_id"].dump());
      };
      domain->requestLeave = [this](const shell::LeaveIntent& intent, std::function<void()> proceed) {
        // A test's guard takes over the whole decision, including whether `proceed` is ever
        // called. Without one, the leave goes through at once.
        if (trainingLeave) return trainingLeave(intent, std::move(proceed));
        proceed();
        return true;
      };
      domain->secondaryTabs = [this](const std::string&) { return trainingLevel; };
      return domain;
    };
    composition = composition::create(context, options);
    // `accessoryRoot` is declared further down, but member initializers run before this body, so
    // the group already exists.
    engine::runtime().stage().root().insert(accessoryRoot);
  }

  // Fills in the callbacks that the three domains share. `name` is captured by value because the
  // callbacks outlive this call and a captured reference would dangle.
  void fake(shell::Domain& domain, const std::string& name) {
    domain.attach = [this, name](const shell::AttachContext& context) { attached[name] = &context; };
    domain.prepareRoute = [this, name](const std::string& route, shell::LoadCallback done) {
      calls.push_back(name + ".prepareRoute " + route);
      if (answerLoadsAtOnce) return done(shell::cachedOk());
      heldLoads.push_back(std::move(done));
    };
    domain.refreshRoute = [this, name](const std::string& route, shell::LoadCallback done) {
      calls.push_back(name + ".refreshRoute " + route);
      // Refreshes are never held, unlike the loads above.
      done(shell::cachedOk());
    };
    domain.height = [](const std::string&, double, double, const ui::core::responsive::Metrics&) { return 100.0; };
    domain.build = [this, name](const shell::BuildContext& context) { calls.push_back(name + ".build " + context.route); };
    domain.setVisible = [this, name](bool visible) { calls.push_back(name + ".visible " + (visible ? "1" : "0")); };
    domain.onRouteChange = [this, name](const std::string& from, const std::string& to, const std::string& reason) {
      calls.push_back(name + ".routeChange " + from + ">" + to + " " + reason);
    };
    domain.reset = [this, name] { calls.push_back(name + ".reset"); };
    domain.destroy = [this, name] { calls.push_back(name + ".destroy"); };
  }

  // Attaches the composition to a recording shell on the route.
  void attachAt(const std::string& route = "training.week") {
    shell::AttachContext shellContext;
    shellContext.route = route;
    shellContext.navigate = [this](const std::string& target, const std::string& reason, bool replace) {
      navigations.push_back(target + " " + reason + (replace ? " replace" : ""));
    };
    shellContext.invalidate = [this] { ++invalidations; };
    shellContext.onUnauthorized = [this](const std::optional<std::string>& code) {
      // A missing code is recorded as an empty string, so the call still counts.
      unauthorized.push_back(code.value_or(""));
    };
    shellContext.openProfile = [this](const Json& userId, const std::optional<std::string>& returnRoute) {
      navigations.push_back("profile of " + userId.dump() + " back to " + returnRoute.value_or(""));
    };
    composition->attach(shellContext);
  }

  // Hides a route in the navigation preferences.
  void hide(const std::string& group, const std::string& route) {
    // Starts from the effective preferences rather than an empty record, so several calls add up
    // and the other routes keep their visibility.
    Json preferences = runtime->effective().toJson();
    preferences["groups"][group]["visibility"][route] = false;
    runtime->apply(preferences, std::nullopt);
  }

  // A list, also of one subject (a braced single record would be read as that record).
  void scriptContext(const std::vector<Json>& subjects, const std::string& revision = "r1", int status = 200) {
    // `ok` follows the status: 500 gives false, though the subjects and the revision are still
    // written.
    Json body = {{"ok", status == 200}, {"subjects", Json::array()}, {"revision", revision}};
    for (const Json& subject : subjects) body["subjects"].push_back(subject);
    http.reply("POST", "/trainer_mobile_context_api.php", {status, body.dump()});
  }

  // A route load as the shell runs it; answers collected.
  std::vector<shell::LoadResult> answers;
  void load(const std::string& route) {
    composition->prepareRoute(route, [this](const shell::LoadResult& result) { answers.push_back(result); });
    // Delivers the scripted replies, so the answer is in `answers` on return unless a domain load
    // is being held.
    headless.flush();
  }
  void refresh(const std::string& route) {
    composition->refreshRoute(route, [this](const shell::LoadResult& result) { answers.push_back(result); });
    headless.flush();
  }
  void answerLoad(bool ok = true) {
    // On failure this leaves only the helper; the calling test goes on.
    ASSERT_FALSE(heldLoads.empty());
    auto done = std::move(heldLoads.front());
    // Taken out of the list before it is called, because the callback may start another load that
    // appends to the same list.
    heldLoads.erase(heldLoads.begin());
    shell::LoadResult result;
    result.ok = ok;
    done(result);
  }

  // Matches the whole entry, arguments included; `callsStartingWith` is the one for prefixes.
  int count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
  std::vector<std::string> callsStartingWith(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const auto& call : calls) {
      if (call.starts_with(prefix)) found.push_back(call);
    }
    return found;
  }

  // The subject bar drawn into a scratch group: answers its dropdown, or none.
  std::shared_ptr<engine::Group> accessoryRoot = engine::Group::create();
  std::vector<ui::core::component::ComponentPtr> drawnComponents;
  shell::AccessoryContext accessoryOn(const std::string& route) {
    shell::AccessoryContext accessory;
    accessory.theme = ui::design::theme::get("light", Json::array({20, 133, 94}), -1);
    accessory.route = route;
    accessory.width = 360;
    accessory.x = 180;
    accessory.parent = accessoryRoot.get();
    accessory.root = accessoryRoot.get();
    accessory.add = shell::Add([this](const ui::core::component::ComponentPtr& component, engine::Group* parent,
                                      double x, double y) {
      drawnComponents.push_back(component);
      (parent ? parent : accessoryRoot.get())->insert(component->view);
      component->view->x = x;
      component->view->y = y;
    });
    return accessory;
  }
  std::shared_ptr<ui::controls::text_field::TextField> subjectField() const {
    for (const auto& component : drawnComponents) {
      // The first text field in drawing order is taken as the subject dropdown; other components
      // are skipped by the cast.
      if (auto field = std::dynamic_pointer_cast<ui::controls::text_field::TextField>(component)) return field;
    }
    return nullptr;
  }
  // A choice in the bar above the tabs (or, on a chart route with the console hidden, below).
  void choose(const std::string& route, const Json& userId, bool chartBar = false) {
    // Forgets earlier drawings, so `subjectField` cannot return the field of a previous bar.
    drawnComponents.clear();
    auto accessory = accessoryOn(route);
    if (chartBar) {
      composition->navigationAccessory(accessory);
    } else {
      composition->contextAccessory(accessory);
    }
    auto field = subjectField();
    ASSERT_TRUE(field);
    // The handler gets a JSON string either way: the number 12 becomes "12" through `dump`, while
    // a string is taken as it is, since dumping it would add quotes.
    field->options().onChange(Json(userId.is_string() ? userId.get<std::string>() : userId.dump()), *field);
    // Lets the work started by the choice finish before the test looks at the records.
    headless.flush();
  }
};

}  // namespace zem::apps::trainer::testing
