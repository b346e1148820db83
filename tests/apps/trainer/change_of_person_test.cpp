// Two people take turns on one device: the athlete's session ends under an unsent edit and the
// coach signs in. The trainer app runs as built, the sign-in goes through the sign-in page's
// callback and the service's own answers, and nothing of the athlete's reaches the coach's
// session, while the athlete finds it again on their return.
#include <gtest/gtest.h>

#include <algorithm>

#include "apps/trainer/bootstrap.hpp"
#include "apps/trainer/composition.hpp"
#include "domains/nutrition/domain.hpp"
#include "domains/nutrition/local_date.hpp"
#include "domains/trainer/domain.hpp"
#include "domains/training/domain.hpp"
#include "src/auth/auth_browser.hpp"
#include "src/net/session_store.hpp"
#include "tests/domains/training/training_fixture.hpp"
#include "tests/features/shell/shell_fixture.hpp"

namespace zem::apps::trainer {
namespace {

using engine::headless::ScriptedReply;
using features::shell::testing::ShellFixture;
namespace app = features::shell::authenticated_app;

// `id` goes into the session check, the subject record and the week, while `label` is the name the
// tests look for on screen.
struct Person {
  int id;
  const char* label;
};
const Person athlete{1, "Demo Athlete"};
const Person coach{2, "Demo Coach"};

ScriptedReply json(const Json& body, int status = 200) { return {status, body.dump()}; }
// Used both for the status check at launch, which leads to the sign-in page, and for a refused
// save, which ends a running session.
const ScriptedReply signedOut{401, R"({"ok":false,"code":"unauthorized"})"};
const ScriptedReply serverError{500, R"({"ok":false,"code":"server_error"})"};

// One training of the squat with three sets; `logged` fills the third.
Json weekOf(const Person& person, std::optional<std::pair<int, double>> logged = std::nullopt) {
  Json sets = Json::array();
  // The sets start at 0 x 0, so a trace of the athlete's 6 x 55 stands out in the third.
  for (int i = 0; i < 3; ++i) sets.push_back({{"rep", 0}, {"weight", 0}});
  if (logged) sets[2] = {{"rep", logged->first}, {"weight", logged->second}};
  Json week = {{"week_code", "2026-W52"},
               {"trainings", {{{"exercises", {{{"name", "bb_squat"}, {"plan_item_id", "p1"}, {"sets", sets}}}}}}}};
  // As the tests call it, the replies for two people differ only in `auth_user_id`. The week code,
  // the exercise and the revision are the same, so none of those can tell the athlete's week from
  // the coach's.
  return {{"ok", true},
          {"data_rev", 12},
          {"config", {{"PLANS_EXERCISES", {1}}}},
          {"week", week},
          {"planning_exercises", {{"bb_squat", {{"name", "bb_squat"}}}}},
          {"trainer", {{"auth_user_id", person.id}, {"is_trainer_mode", 0}}}};
}

Json dayOf(const std::vector<Json>& items, int revision = 7) {
  // Taken from the nutrition domain's own date, and used for both the day and the day clock so
  // that the two agree.
  const std::string today = domains::nutrition::local_date::today();
  return {{"ok", true},
          {"day", {{"log_date", today}, {"revision", revision}, {"status_code", "draft"}, {"items", Json(items)}}},
          {"day_clock", {{"active_log_date", today}}}};
}

// Runs the whole trainer shell on the headless engine and holds on to the domains it makes, so
// that tests can look at the state behind the screens. The steps depend on each other:
// startSignedOut makes the shell, then signInAs and logOut move it between the sign-in page and
// the main screen. Both check the mode they end in.
struct ChangeOfPerson : ShellFixture {
  std::shared_ptr<domains::training::domain::Domain> training;
  std::shared_ptr<domains::nutrition::domain::NutritionDomain> nutritionSlot;

  void SetUp() override {
    // The session store is reached through free functions and not owned by the fixture, so it is
    // cleared before the base set-up and again after the test. Otherwise one test's session could
    // leak into the next.
    net::session_store::reset();
    ShellFixture::SetUp();
  }
  void TearDown() override {
    // Ends a sign-in that is still waiting, as when a test stops on the sign-in page.
    auth::auth_browser::cancel();
    net::session_store::reset();
  }
  void scriptServices() override {
    ShellFixture::scriptServices();
    // These services get a standing answer because the tests do not time them. The diary's day
    // calls get none here, so they wait until answerDays picks them.
    headless.http().always("GET", "/reference.json", json(domains::training::testing::validReference()));
    headless.http().always("POST", "/nutrition_weight_api.php", json({{"ok", true}}));
  }

  // The edition's shell options, keeping hold of the training and nutrition domains it makes.
  app::Options trainerOptions() {
    auto navigation = bootstrap::navigationRuntime(*context);
    app::Options options = bootstrap::shellOptions(navigation);
    // Only the factory is replaced, and the rest of the options stay as the edition gives them. It
    // captures the same `navigation` as the options, so the composition and the shell keep to one
    // runtime.
    options.domainFactory = [this, navigation](const core::app_context::AppContextPtr& app) {
      composition::Options parts{.navigation = navigation, .trainer = domains::trainer::domain::slot};
      parts.training = [this](const core::app_context::AppContextPtr& app) {
        // Makes the domain and notes it in the fixture on the way, so the member is null until the
        // shell has run the factory.
        training = domains::training::domain::Domain::create(app);
        return training;
      };
      parts.nutrition = [this](const core::app_context::AppContextPtr& app) {
        nutritionSlot = composition::nutritionDomain(app);
        return nutritionSlot;
      };
      return composition::create(app, std::move(parts));
    };
    return options;
  }

  void startSignedOut() {
    // Scripted before the shell exists, because the launch asks for the session status and the 401
    // is what leads to the sign-in page.
    headless.http().reply("GET", "action=status", signedOut);
    shell = app::create(context, trainerOptions());
    headless.advance(1250);
    ASSERT_EQ(shell->mode(), app::Mode::auth);
  }

  // The sign-in page confirms the person: the code is exchanged, the session check names them,
  // and the launch loads their subjects and their week as the service answers.
  void signInAs(const Person& person, const ScriptedReply& week) {
    headless.advance(1);  // the automatic start of the sign-in
    ASSERT_FALSE(headless.system().openedUrls.empty());
    const std::string& url = headless.system().openedUrls.back();
    // 7 is the length of "&state=", so `at` is the first character of the value. If no "&"
    // follows, the count is huge and substr takes the rest of the URL.
    const auto at = url.find("&state=") + 7;
    const std::string state = url.substr(at, url.find('&', at) - at);
    // The replies are scripted before the callback arrives, since the single advance after it runs
    // the exchange, the session check, the subjects and the week in one go.
    headless.http().reply("POST", "action=exchange", json({{"ok", true}}));
    headless.http().reply("GET", "action=status", json({{"ok", true}, {"user_id", person.id}}));
    const Json self = {{"user_id", person.id}, {"kind", "self"}, {"display_name", person.label},
                       {"display_label", person.label}};
    headless.http().reply("POST", "/trainer_mobile_context_api.php",
                          json({{"ok", true}, {"subjects", Json::array({self})}, {"revision", "r1"}}));
    headless.http().reply("POST", "/diary_bootstrap.php", week);
    // The callback has to carry the state of the sign-in just opened, which is why it is read from
    // that URL. The code can be any text, because the exchange is scripted.
    rt.systemEvent("applicationOpen", "zembrik-trainer://auth?code=c1&state=" + state);
    headless.advance(50);
    ASSERT_EQ(shell->mode(), app::Mode::main);
  }

  // The profile's logout, confirmed, and the service's yes.
  void logOut() {
    headless.http().reply("POST", "action=logout", json({{"ok", true}}));
    shell->logout();
    headless.advance(1);
    ASSERT_FALSE(headless.native().alerts.empty());
    // The logout asks first, and answering with index 1 goes on with it.
    headless.native().answerAlert(1);
    headless.advance(5);
    ASSERT_EQ(shell->mode(), app::Mode::auth);
  }

  // Looks through the requests of the whole test, not of one session. An unchanged count after the
  // coach signs in therefore shows that nothing more was sent.
  std::vector<Json> bodiesTo(const std::string& path, const std::string& action) {
    std::vector<Json> bodies;
    for (const auto& request : headless.http().requests()) {
      if (request.url.find(path) == std::string::npos) continue;
      // Parsing without exceptions turns an empty or foreign body into a value that is no object,
      // which the next line passes over.
      Json body = Json::parse(request.body, nullptr, false);
      if (body.is_object() && body.value("action", "") == action) bodies.push_back(std::move(body));
    }
    return bodies;
  }
  // Answers the one diary call with the action that waits.
  void answerDays(const std::string& action, const ScriptedReply& reply) {
    auto& http = headless.http();
    for (const auto& request : http.requests()) {
      // The list of requests also holds answered ones, so an id must still be pending to be
      // chosen.
      const auto pending = http.pending();
      if (request.url.find("/nutrition_days_api.php") == std::string::npos ||
          std::find(pending.begin(), pending.end(), request.id) == pending.end())
        continue;
      Json body = Json::parse(request.body, nullptr, false);
      if (!body.is_object() || body.value("action", "") != action) continue;
      http.answer(request.id, reply);
      headless.advance(5);
      // One call gives one answer and leaves the loop, since the advance may have brought new
      // requests.
      return;
    }
    // A call that was never made is reported here, instead of through some later check.
    FAIL() << "no diary " << action << " waits";
  }
  void setWaitsForTheAthlete(const ScriptedReply& coachWeek);
  bool diaryHolds(const std::string& name) const {
    auto day = nutritionSlot->nutrition->today->state.day();
    // Before a day has loaded there are no items to search, and the answer is false.
    if (!day) return false;
    return std::any_of(day->items.begin(), day->items.end(),
                       [&](const auto& item) { return item->value("name", "") == name; });
  }
};

// The athlete's set 3 of the squat, 6 x 55, meets 401; the coach signs in and their week loads
// as `coachWeek` answers; the coach logs out and the athlete signs in again.
void ChangeOfPerson::setWaitsForTheAthlete(const ScriptedReply& coachWeek) {
  startSignedOut();
  signInAs(athlete, json(weekOf(athlete)));
  // The reference is kept through all three sign-ins, so the checks below follow one controller
  // while the people change.
  auto& week = training->week();
  // Sets count from 1 here: set 3 is sent as `set_index` 2 and stands at index 2 of the week.
  ASSERT_TRUE(week.editSet(1, 3, {{"rep", 6}, {"weight", 55}}));
  headless.http().reply("POST", "/week_set_update.php", signedOut);
  // The edit goes out after a delay, so the request and its 401 need this time to happen.
  headless.advance(900);
  // One request is the baseline. The count must stay at 1 through the coach's session and reach 2
  // only when the athlete is back.
  ASSERT_EQ(bodiesTo("/week_set_update.php", "set").size(), 1u);
  ASSERT_EQ(shell->mode(), app::Mode::auth) << "the 401 asks for a sign-in";

  signInAs(coach, coachWeek);
  EXPECT_TRUE(shows(coach.label));
  EXPECT_FALSE(shows(athlete.label)) << "the header names whoever signed in";
  // The edit must stay out of sight either way: behind the coach's own week when it loads, or
  // behind the load error when it fails.
  if (coachWeek.status == 200) {
    EXPECT_TRUE(week.dirty.empty()) << "the athlete's edit is not on the coach's week";
    EXPECT_EQ(week.state(), domains::training::week::controller::State::ready)
        << "no conflict to send the athlete's week into";
    // The coach's own 0. A week matched by its code alone would show the athlete's 6 here.
    EXPECT_EQ(week.week["trainings"][0]["exercises"][0]["sets"][2]["rep"], 0);
  } else {
    EXPECT_TRUE(week.loadFailed);
    EXPECT_TRUE(shows("Loading error")) << "never the athlete's week";
  }
  headless.advance(70000);  // past every flush and retry
  EXPECT_EQ(bodiesTo("/week_set_update.php", "set").size(), 1u) << "nothing goes out under the coach's session";

  logOut();
  // Scripted before the sign-in, because the kept set goes out soon after the week has loaded.
  // Revision 13 follows the 12 of that week.
  headless.http().reply("POST", "/week_set_update.php", json({{"ok", true}, {"data_rev", 13}}));
  signInAs(athlete, json(weekOf(athlete)));
  headless.advance(200);
  const auto sent = bodiesTo("/week_set_update.php", "set");
  // The first of the two is the one refused with 401, so the last is the one sent again.
  ASSERT_EQ(sent.size(), 2u) << "the athlete's set goes out for the athlete";
  EXPECT_EQ(sent.back()["set_index"], 2);
  EXPECT_EQ(sent.back()["rep"], 6);
  EXPECT_EQ(sent.back()["weight"], 55);
  EXPECT_EQ(week.sync(), domains::training::week::controller::Sync::saved);
}

TEST_F(ChangeOfPerson, AFailedFirstLoadOfTheCoachShowsTheLoadErrorAndSendsNoneOfTheAthletesSets) {
  // The 500 goes to the coach's first load, when the athlete's week is the last one this device
  // has shown.
  setWaitsForTheAthlete(serverError);
}

TEST_F(ChangeOfPerson, TheCoachsOwnWeekOfTheSameCodeNeitherShowsNorSendsTheAthletesSet) {
  // The coach's load succeeds with the same week code and revision, so only the person tells the
  // two weeks apart.
  setWaitsForTheAthlete(json(weekOf(coach)));
}

TEST_F(ChangeOfPerson, TheAthletesUnsentFoodNeverReachesTheCoachsDiaryAndWaitsForTheAthlete) {
  startSignedOut();
  signInAs(athlete, json(weekOf(athlete)));
  shell->navigate("nutrition.today", "tab");
  headless.advance(5);
  answerDays("get", json(dayOf({})));
  auto& today = *nutritionSlot->nutrition->today;
  today.addFood({{"item_type", "food"}, {"id", 4}, {"name", "Oat flakes"}, {"mass_g", 40}});
  headless.advance(5);
  ASSERT_EQ(bodiesTo("/nutrition_days_api.php", "save").size(), 1u) << "an add is saved at once";
  // The refused save leaves the food unsent and ends the session in one step.
  answerDays("save", signedOut);
  ASSERT_EQ(shell->mode(), app::Mode::auth);

  signInAs(coach, json(weekOf(coach)));
  EXPECT_TRUE(shows(coach.label));
  EXPECT_FALSE(shows(athlete.label));
  shell->navigate("nutrition.today", "tab");
  headless.advance(5);
  // The coach's day has the same date and revision as the athlete's, so neither can serve to keep
  // the two diaries apart.
  answerDays("get", json(dayOf({})));
  EXPECT_FALSE(diaryHolds("Oat flakes")) << "the coach's empty day stays theirs";
  // Leaves time for a late retry, which would raise the count checked next.
  headless.advance(60000);
  EXPECT_EQ(bodiesTo("/nutrition_days_api.php", "save").size(), 1u) << "nothing goes out under the coach's session";

  logOut();
  signInAs(athlete, json(weekOf(athlete)));
  shell->navigate("nutrition.today", "tab");
  headless.advance(5);
  // The service still answers with an empty day, so the oat flakes can only come from what the
  // device kept for the athlete.
  answerDays("get", json(dayOf({})));
  EXPECT_TRUE(diaryHolds("Oat flakes"));
  const auto saves = bodiesTo("/nutrition_days_api.php", "save");
  // The first save is the refused one, and the second carries the kept food.
  ASSERT_EQ(saves.size(), 2u) << "the athlete's food goes out for the athlete";
  EXPECT_EQ(saves.back()["day"]["items"][0]["name"], "Oat flakes");
}

}  // namespace
}  // namespace zem::apps::trainer
