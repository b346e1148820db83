// The settings controller over the nutrition service and scripted HTTP on the virtual clock:
// joined loads, stale answers, the debounced energy preview, the save chain with its conflict
// repeat, cancels and the draft a load fills.
#include "domains/nutrition/features/settings/controller.hpp"

#include "engine/error.hpp"
#include "tests/domains/nutrition/nutrition_fixture.hpp"

namespace zem::domains::nutrition::features::settings::testing {
namespace {

using nutrition::testing::NutritionFixture;
using engine::headless::ScriptedReply;

// 2026-01-01, the fixture's day, is a Thursday.
const Json weightReply = {{"ok", true}, {"weight", {{"weight_kg", 80}, {"write_revision", 4}, {"measured_on", "2025-12-30"}}}};
// The daily target sits under key "4", the weekday counted from Monday as 1. With the 80 kg of
// weightReply and 2 g protein and 1 g fat per kg, the target of 2500 leaves (2500 - 4 x 160 - 9 x
// 80) / 4 = 285 g of carbohydrate, the figure the tests below start from.
const Json energyReply = {
    {"ok", true},
    {"sex", {{"sex_code", "male"}}},
    {"settings",
     {{"age_years", 30}, {"height_cm", 180}, {"activity_model_code", "on_feet"}, {"daily_steps", 8000},
      {"goal_code", "maintain"}, {"goal_percent", 0}, {"strength_enabled", 0}, {"revision", 7}}},
    {"training_week", {0, 0, 0, 0, 0, 0, 0}},
    {"shadow_calculation_v4", {{"daily_targets", {{"4", {{"target_kcal", 2500}}}}}}}};
// The profile begins on the fixture's day, so its revision 3 applies to that date. The target has
// a separate revision, 9, and a save of the targets sends both.
const Json targetsReply = {{"ok", true},
                           {"profile",
                            {{"calc_mode_code", "auto_energy"}, {"effective_from", "2026-01-01"}, {"revision", 3},
                             {"protein_g_per_kg", 2}, {"fat_g_per_kg", 1}, {"carb_g_per_kg", 3}}},
                           {"exact_target", {{"revision", 9}}}};
// A success without any data. As a save reply it brings no new revision, and as a load reply it
// leaves everything to the defaults.
const Json saved = {{"ok", true}};
const Json conflict = {{"ok", false}, {"code", "nutrition_revision_conflict"}};

// Shortens a request to "path:action", such as "weight:get", so that a chain can be compared as a
// list. An address that matches none of the three paths is returned whole and shows up in the
// failed comparison.
std::string requestName(const engine::headless::RecordedRequest& request) {
  const Json body = Json::parse(request.body);
  for (const char* path : {"weight", "energy_settings", "target_profiles"}) {
    if (request.url.find(std::string("/nutrition_") + path + "_api.php") != std::string::npos) {
      return std::string(path) + ":" + body.value("action", "");
    }
  }
  return request.url;
}

// The order of the members matters: the controller is created from the service above it, and state
// is a reference into that controller, so it has to come after it. The callbacks log into events,
// which lets a test check their order against each other.
struct SettingsControllerTest : NutritionFixture {
  std::shared_ptr<service::Service> nutrition = std::make_shared<service::Service>(*context);
  std::vector<std::string> events;
  // The controller gets alive and trainer through callbacks that read them when called, so a test
  // can switch either one at any moment.
  bool alive = true;
  bool trainer = false;
  std::shared_ptr<controller::Controller> settings =
      controller::Controller::create({.service = nutrition,
                                      .invalidate = [this] { events.push_back("redraw"); },
                                      .isAlive = [this] { return alive; },
                                      .isTrainerMode = [this] { return trainer; },
                                      .onWeight = [this] {
                                        // The number of requests sent so far is logged with the
                                        // call, which fixes its place in a save chain.
                                        events.push_back("onWeight:" + std::to_string(http.requests().size()));
                                      }});
  controller::State& state = settings->state;

  // The suffixes tell success from failure and a cached answer from a fetched one.
  controller::Callback record(const std::string& name) {
    return [this, name](net::RequestResult result) {
      events.push_back(name + (result.ok ? ":ok" : ":failed") + (result.cached ? ":cached" : ""));
    };
  }
  // Requests are addressed by the order in which they were sent, starting at 0, and may be
  // answered in any order. The flush lets the controller react, so the next request of a chain can
  // be inspected right after this call.
  void answer(std::size_t index, const Json& body, int status = 200) {
    http.answer(http.requests().at(index).id, ScriptedReply{status, body.dump()});
    headless.flush();
  }
  // Takes the body as it stands, for replies that are not JSON.
  void answerText(std::size_t index, const std::string& body, int status) {
    http.answer(http.requests().at(index).id, ScriptedReply{status, body});
    headless.flush();
  }
  // Answers the three requests of the load that starts at `first`.
  void answerLoad(std::size_t first, const Json& weight = weightReply, const Json& energy = energyReply,
                  const Json& targets = targetsReply) {
    answer(first, weight);
    answer(first + 1, energy);
    answer(first + 2, targets);
  }
  // Answers the last three requests and then clears the events, so a test sees only what happens
  // after the load.
  void loadPage() {
    settings->prepare(nullptr);
    answerLoad(http.requests().size() - 3);
    events.clear();
  }
  std::vector<std::string> sent(std::size_t from = 0) const {
    std::vector<std::string> names;
    for (std::size_t i = from; i < http.requests().size(); ++i) names.push_back(requestName(http.requests()[i]));
    return names;
  }
  // Raises when the key is missing or holds text, so it also checks that text from a reply was
  // turned into a number.
  double number(const char* key) const { return state.draft.at(key).get<double>(); }
  // Field by field, whatever the order.
  static void expectFields(const Json& actual, const Json& expected) {
    // The size check catches fields the expected object does not know. The loop alone would pass
    // over them.
    EXPECT_EQ(actual.size(), expected.size()) << actual.dump();
    for (const auto& [key, value] : expected.items()) EXPECT_EQ(actual.value(key, Json()), value) << key;
  }
};

// The first call lacks the service and the second the redraw callback.
TEST_F(SettingsControllerTest, RequiredOptionsRaise) {
  EXPECT_THROW(controller::Controller::create({.invalidate = [] {}}), Error);
  EXPECT_THROW(controller::Controller::create({.service = nutrition}), Error);
}

// Three loads asked for in a row send one set of three requests. The one from the page has no
// callback and adds no event of its own while the others are waiting.
TEST_F(SettingsControllerTest, LoadsAskedMeanwhileJoinAndAreAnsweredInOrderThenPrepareIsCached) {
  EXPECT_EQ(state.draft, (Json{{"date", "2026-01-01"}}));
  settings->prepare(record("prepare"));
  settings->refresh(record("refresh"));
  settings->ui.load();
  ASSERT_EQ(sent(), (std::vector<std::string>{"weight:get", "energy_settings:get", "target_profiles:get"}));
  EXPECT_EQ(sentBody(0), (Json{{"action", "get"}, {"date", "2026-01-01"}}));
  answerLoad(0);
  EXPECT_EQ(events, (std::vector<std::string>{"prepare:ok", "refresh:ok"})) << "callbacks in order, no redraw";
  EXPECT_EQ(state.status, LoadStatus::ready);

  events.clear();
  settings->prepare(record("again"));
  // The answer comes within the call itself, without a request, because the page is already
  // loaded.
  EXPECT_EQ(events, (std::vector<std::string>{"again:ok:cached"}));
  EXPECT_EQ(http.requests().size(), 3u);

  settings->ui.load();
  // One failed reply out of three turns the whole load into an error, even though the energy and
  // the targets arrive intact.
  answer(3, {{"ok", false}, {"code", "server_error"}}, 500);
  answer(4, energyReply);
  answer(5, targetsReply);
  EXPECT_EQ(state.status, LoadStatus::error);
  EXPECT_EQ(events.back(), "redraw") << "a load without callback redraws";
  EXPECT_EQ(number("weight_kg"), 80) << "a failed load keeps the draft";
}

TEST_F(SettingsControllerTest, AnswersAfterResetOrANewerLoadChangeNothingButStillAnswerTheirCallers) {
  settings->prepare(record("before reset"));
  // The three requests are still open at the reset. Their answers reach the caller as successful
  // but must not fill the draft or move the status away from idle.
  settings->reset();
  answerLoad(0);
  EXPECT_EQ(events, (std::vector<std::string>{"before reset:ok"}));
  EXPECT_EQ(state.status, LoadStatus::idle);
  EXPECT_FALSE(state.draft.contains("weight_kg"));

  loadPage();
  settings->ui.change("age_years", 40);
  settings->ui.energy();
  // Index of the energy save. The targets save follows at chain + 1, the closing load at chain + 2
  // to chain + 4 and the load for the new date at chain + 5 to chain + 7, which makes chain + 8
  // requests in all.
  const std::size_t chain = http.requests().size() - 1;
  answer(chain, saved);
  answer(chain + 1, saved);  // the targets saved: the chain ends in a load
  settings->refresh(record("joined"));
  settings->ui.change("date", "2026-01-02");
  ASSERT_EQ(http.requests().size(), chain + 8) << "the joined refresh sent nothing; the date loads anew";
  // The weight of 99 appears in no other reply, so it would reveal a stale answer written into the
  // draft.
  answerLoad(chain + 2, {{"ok", true}, {"weight", {{"weight_kg", 99}}}});
  EXPECT_NE(number("weight_kg"), 99) << "the older load's answer is stale";
  EXPECT_EQ(events.back(), "joined:ok") << "but its callers are answered";
  answerLoad(chain + 5);
  EXPECT_EQ(state.status, LoadStatus::ready);
  EXPECT_EQ(state.draft["date"], "2026-01-02");
  EXPECT_EQ(number("weight_kg"), 80);

  // The switch comes before the refresh, so the requests are still answered but the callback has
  // to stay silent.
  alive = false;
  settings->refresh(record("gone"));
  answerLoad(http.requests().size() - 3);
  EXPECT_NE(events.back(), "gone:ok") << "nothing is answered once the owner is gone";
}

TEST_F(SettingsControllerTest, FillTakesDefaultsCapitalNamesAndKeepsLoadedGramsOnTheirBasis) {
  settings->prepare(nullptr);
  // Replies without data show each default. The grams follow from them: 2 x 75 = 150 g protein and
  // 1 x 75 = 75 g fat. Without an energy target the carbohydrate is 0, not a negative remainder.
  answerLoad(0, saved, saved, saved);
  expectFields(state.draft, (Json{{"date", "2026-01-01"},
                               {"weight_kg", 75},
                               {"sex_code", "male"},
                               {"age_years", 30},
                               {"height_cm", 170},
                               {"activity_model_code", "on_feet"},
                               {"daily_steps", 8000},
                               {"goal_code", "maintain"},
                               {"goal_percent", 0},
                               {"strength_enabled", false},
                               {"strength_sessions_per_week", 3},
                               {"strength_duration_min", 60},
                               {"strength_distribution_mode", "uniform"},
                               {"training_week", {0, 0, 0, 0, 0, 0, 0}},
                               {"calc_mode_code", "auto_energy"},
                               {"protein_basis_code", "body"},
                               {"fat_basis_code", "body"},
                               {"carb_basis_code", "body"},
                               {"protein_g_per_kg", 2},
                               {"fat_g_per_kg", 1},
                               {"carb_g_per_kg", 0},
                               {"target_kcal", 0},
                               {"protein_g", 150},
                               {"fat_g", 75},
                               {"carb_g", 0},
                               {"weight_source_date", "2026-01-01"},
                               {"weight_revision", 0},
                               {"energy_revision", 0},
                               {"profile_revision", 0},
                               {"target_revision", 0}}));
  EXPECT_FALSE(state.dirty.weight || state.dirty.energy || state.dirty.targets);

  // Capitals, a profile of another day, and a target without profile on the lean basis.
  settings->refresh(nullptr);
  // Numbers sent as text and names in capitals have to be read like the usual ones. A body fat of
  // 20 percent leaves 80 of the 100 kg as lean mass, the basis of the protein only, so 176 g
  // becomes 2.2 g per kg while fat stays on the whole weight.
  answerLoad(3, {{"weight", {{"WEIGHT_KG", "100"}, {"WRITE_REVISION", 5}}}},
             {{"settings", {{"BODY_FAT_PERCENT", 20}, {"REVISION", "8"}}}, {"sex", {{"SEX_CODE", "female"}}}},
             {{"profile", {{"effective_from", "2025-12-01"}, {"revision", 3}, {"protein_basis_code", "lean"}}},
              {"target", {{"target_protein_g", 176}, {"target_fat_g", 90}, {"target_carb_g", 250}}},
              {"exact_target", {{"REVISION", 2}}}});
  EXPECT_EQ(number("weight_kg"), 100);
  EXPECT_EQ(state.draft["sex_code"], "female");
  EXPECT_EQ(number("weight_revision"), 5);
  EXPECT_EQ(number("energy_revision"), 8);
  // Taking the 3 would send the revision of a profile from another day with the next save.
  EXPECT_EQ(number("profile_revision"), 0) << "the profile in force began on another day";
  EXPECT_EQ(number("target_revision"), 2);
  EXPECT_EQ(state.draft["calc_mode_code"], "macros") << "a target without a profile mode";
  EXPECT_DOUBLE_EQ(number("protein_g_per_kg"), 2.2) << "176 g over the lean 80 kg";
  EXPECT_EQ(number("protein_g"), 176) << "the loaded grams survive the recalculation";
  EXPECT_EQ(number("fat_g"), 90);
  EXPECT_EQ(number("carb_g"), 250);
}

TEST_F(SettingsControllerTest, AnEditBackToTheLoadedValueSendsNoPreviewAndALaterEditSendsTheLastValue) {
  loadPage();
  settings->ui.change("age_years", 31);
  EXPECT_TRUE(state.dirty.energy);
  headless.advance(100);
  // The text "30" equals the loaded number 30, so the comparison with the loaded value must not
  // depend on the type. The block is clean again and the waiting preview is dropped.
  settings->ui.change("age_years", "30");
  headless.advance(400);
  EXPECT_EQ(http.requests().size(), 3u);
  EXPECT_FALSE(state.dirty.energy);

  // The second edit restarts the wait: the first one at 0 ms and the second at 100 ms give a
  // single request at 350 ms, carrying 182.
  settings->ui.change("height_cm", 181);
  headless.advance(100);
  settings->ui.change("height_cm", 182);
  headless.advance(249);
  EXPECT_EQ(http.requests().size(), 3u) << "250 ms after the second edit, not before";
  headless.advance(1);
  ASSERT_EQ(sent(3), (std::vector<std::string>{"energy_settings:calculate"}));
  EXPECT_EQ(lastBody()["settings"]["height_cm"], 182);
  // The draft keeps the week as a list of seven, while the request sends an object with the days
  // "1" to "7" as keys.
  EXPECT_EQ(lastBody()["settings"]["training_week"], (Json{{"1", 0}, {"2", 0}, {"3", 0}, {"4", 0}, {"5", 0}, {"6", 0}, {"7", 0}}));

  // Until the preview is answered, the loaded target and its carbohydrate stay in place.
  EXPECT_EQ(number("target_kcal"), 2500);
  EXPECT_EQ(number("carb_g"), 285);
  EXPECT_FALSE(state.dirty.targets);
  answer(3, {{"ok", true}, {"shadow_calculation_v4", {{"daily_targets", {{"4", {{"target_kcal", 2100}}}}}}}});
  EXPECT_EQ(number("target_kcal"), 2100);
  EXPECT_EQ(number("carb_g"), 185) << "(2100 - 4 x 160 - 9 x 80) / 4";
  // The preview changed the carbohydrate, which belongs to the targets, so that block now needs
  // saving too.
  EXPECT_TRUE(state.dirty.targets);

  settings->ui.cancelEnergy();
  EXPECT_EQ(number("carb_g"), 285) << "back to the loaded target and its carbohydrate";
  // At 90 kg the protein would be 180 g. The draft shows the new weight, but the grams keep using
  // the loaded 80 kg.
  settings->ui.change("weight_kg", 90);
  headless.advance(1000);
  EXPECT_EQ(http.requests().size(), 4u) << "the body weight alone asks for no preview";
  EXPECT_TRUE(state.dirty.weight);
  EXPECT_EQ(number("protein_g"), 160) << "the grams of the loaded weight until it is saved";
}

TEST_F(SettingsControllerTest, APreviewAnsweredAfterCancelEnergyOrAFailedOneChangesNothing) {
  loadPage();
  // Days count from 1 here, so day 2 is index 1 of the draft's list. The value arrives as text.
  settings->ui.week(2, "1");
  headless.advance(250);
  // The preview is already on its way when the edit is cancelled, so its answer has to be dropped
  // on arrival. Applied, it would set the target to 1800.
  settings->ui.cancelEnergy();
  answer(3, {{"ok", true}, {"calculation", {{"result", {{"target_kcal", 1800}}}}}});
  EXPECT_EQ(number("target_kcal"), 2500);
  EXPECT_FALSE(state.dirty.energy);
  EXPECT_EQ(state.draft["training_week"][1], 0);

  // Choosing a goal also sets its percentage, and that edit asks for a preview like any other
  // energy field.
  settings->ui.change("goal_code", "cut");
  EXPECT_EQ(number("goal_percent"), 15) << "the goal's preset";
  headless.advance(250);
  answer(4, {{"ok", false}}, 500);
  EXPECT_EQ(number("target_kcal"), 2500) << "a failed preview leaves the target";
}

TEST_F(SettingsControllerTest, AWeightSaveChainsEnergyTargetsAndALoadWithOnWeightBetween) {
  loadPage();
  // The three loads are requests 0 to 2, so the weight save is 3, the energy save 4 and the
  // targets save 5. Each step is sent only after the answer to the one before.
  settings->ui.change("weight_kg", 82.5);
  settings->ui.weight();
  EXPECT_TRUE(state.saving);
  settings->ui.change("date", "2026-01-05");
  EXPECT_EQ(state.draft["date"], "2026-01-01") << "the date stays while a chain runs";
  // The revision is the one the load brought. The server can compare it with its own to notice a
  // change made elsewhere.
  EXPECT_EQ(sentBody(3), (Json{{"action", "save"}, {"date", "2026-01-01"}, {"weight_kg", 82.5}, {"revision", 4}}));
  answer(3, {{"ok", true}, {"weight", {{"write_revision", 5}}}});
  // Four requests at that moment are the three loads and the weight save, which proves that the
  // energy save had not been sent yet.
  EXPECT_EQ(events.back(), "onWeight:4") << "after the weight answer, before the energy request";
  EXPECT_EQ(number("weight_revision"), 5);
  EXPECT_EQ(sentBody(4)["revision"], 7);
  answer(4, {{"ok", true}, {"settings", {{"revision", 8}}}});
  EXPECT_EQ(sentBody(5)["revision"], 3);
  EXPECT_EQ(sentBody(5)["target_revision"], 9);
  // The targets are saved against the new weight, not the 80 kg that was loaded.
  EXPECT_EQ(sentBody(5)["profile"]["body_weight_kg"], 82.5);
  answer(5, {{"ok", true}, {"result", {{"profile_revision", 4}, {"target_revision", 10}}}});
  // The saving flag ends with the last save, while the load that closes the chain is still open.
  EXPECT_FALSE(state.saving);
  EXPECT_EQ(state.status, LoadStatus::loading);
  EXPECT_EQ(sent(3), (std::vector<std::string>{"weight:save", "energy_settings:save", "target_profiles:save", "weight:get",
                                               "energy_settings:get", "target_profiles:get"}));
  EXPECT_EQ(std::count(events.begin(), events.end(), "onWeight:4"), 1);
}

TEST_F(SettingsControllerTest, ConflictsRepeatOnceAfterAReReadExceptForTheWeight) {
  loadPage();
  settings->ui.change("protein_g_per_kg", 2.5);
  settings->ui.targets();
  // The refused save is request 3, the re-read takes 4 to 6 and the repeated save is 7.
  answer(3, conflict, 409);
  ASSERT_EQ(sent(4), (std::vector<std::string>{"weight:get", "energy_settings:get", "target_profiles:get"}));
  // The re-read offers a new value as well as new revisions. Only the revisions, 6 and 12, may
  // enter the repeated save: taking the 1 g per kg too would silently discard the user's 2.5.
  answerLoad(4, weightReply, energyReply,
             {{"profile", {{"effective_from", "2026-01-01"}, {"revision", 6}, {"protein_g_per_kg", 1}}},
              {"exact_target", {{"revision", 12}}}});
  EXPECT_EQ(sentBody(7)["revision"], 6);
  EXPECT_EQ(sentBody(7)["target_revision"], 12);
  EXPECT_EQ(sentBody(7)["profile"]["protein_g_per_kg"], 2.5) << "the user's values are sent again";
  // A second conflict ends the attempt, so two writers cannot keep the chain repeating. The block
  // stays dirty and can be saved again, and the code stands as the message because the reply has
  // no error text.
  answer(7, conflict, 409);
  EXPECT_EQ(http.requests().size(), 8u) << "one repeat only";
  EXPECT_EQ(state.saveErrorBlock, "targets");
  EXPECT_EQ(state.saveError, "nutrition_revision_conflict");
  EXPECT_FALSE(state.saving);
  EXPECT_TRUE(state.dirty.targets);

  settings->ui.change("weight_kg", 81);
  settings->ui.weight();
  // A weight conflict stops the chain at once and keeps revision 4, so another's measurement is
  // not overwritten by an automatic repeat. With both an error text and a code in the reply, the
  // text is shown.
  answer(8, {{"ok", false}, {"code", "body_weight_revision_conflict"}, {"error", "Weight changed meanwhile"}}, 409);
  EXPECT_EQ(http.requests().size(), 9u) << "no re-read and no energy step";
  EXPECT_EQ(state.saveErrorBlock, "weight");
  EXPECT_EQ(state.saveError, "Weight changed meanwhile");
  EXPECT_EQ(number("weight_revision"), 4);
}

TEST_F(SettingsControllerTest, WeightSavedButEnergyFailedLeavesEnergyAndTargetsDirtyWithTheCatalogOrCodeText) {
  // The message is chosen in order: the reply's error text, then its code, then a general code
  // when the body is not JSON, so that no markup reaches the user.
  const struct {
    std::string body;
    int status;
    std::string shown;
    const char* why;
  } cases[] = {
      {R"({"ok":false,"error":"Steps out of range"})", 400, "Steps out of range", "the reply's error"},
      {R"({"ok":false,"code":"invalid_input"})", 400, "invalid_input", "else its code"},
      {"<html><body>Bad gateway</body></html>", 502, "http_error", "an error page is no message"},
  };
  for (const auto& c : cases) {
    loadPage();
    const std::size_t first = http.requests().size();
    settings->ui.change("weight_kg", 81);
    settings->ui.weight();
    // The weight is stored at this point, so its block is clean whatever happens to the next step.
    answer(first, saved);
    answerText(first + 1, c.body, c.status);
    EXPECT_EQ(state.saveErrorBlock, "energy") << c.why;
    EXPECT_EQ(state.saveError, c.shown) << c.why;
    EXPECT_FALSE(state.dirty.weight) << c.why;
    EXPECT_TRUE(state.dirty.energy && state.dirty.targets) << c.why;
    // Two requests after the load, weight and energy: the failure keeps the targets save from
    // being sent.
    EXPECT_EQ(http.requests().size(), first + 2) << c.why;

    // The stored energy and targets still belong to the old weight. Cancelling may restore the
    // fields but must not clear the marks, or that mismatch would never be saved.
    settings->ui.cancelEnergy();
    settings->ui.cancelTargets();
    EXPECT_TRUE(state.dirty.energy && state.dirty.targets) << "a saved weight keeps them to be saved";
  }
}

TEST_F(SettingsControllerTest, CancelsRestoreTheirBlockWithItsGramsAndResetMidChainStopsIt) {
  loadPage();
  settings->ui.change("protein_g_per_kg", 3);
  // The grams follow the edit at once, without a request: 3 x 80 = 240. Cancelling has to take
  // them back to 2 x 80 = 160 together with the factor.
  EXPECT_EQ(number("protein_g"), 240);
  EXPECT_TRUE(state.dirty.targets);
  settings->ui.cancelTargets();
  EXPECT_EQ(number("protein_g_per_kg"), 2);
  EXPECT_EQ(number("protein_g"), 160);
  EXPECT_FALSE(state.dirty.targets);

  settings->ui.change("weight_kg", 70);
  settings->ui.cancelWeight();
  EXPECT_EQ(number("weight_kg"), 80);
  EXPECT_FALSE(state.dirty.weight);

  // The save goes out although every edit was cancelled. The reset comes while it is open, and its
  // successful answer must not start the targets save or the closing load.
  settings->ui.energy();
  settings->reset();
  answer(3, saved);
  EXPECT_EQ(http.requests().size(), 4u) << "no further step after reset";
  EXPECT_FALSE(state.saving);
  EXPECT_EQ(state.status, LoadStatus::idle);
}

TEST_F(SettingsControllerTest, TrainerModeIgnoresTheWeightButSavesTheOtherBlocks) {
  // Switched on after the controller was created, which works because the mode is asked for
  // through a callback.
  trainer = true;
  loadPage();
  settings->ui.change("weight_kg", 80.5);
  // The edit is refused in the draft itself, and the weight save after it sends nothing, so the
  // count stays at the three loads.
  EXPECT_EQ(number("weight_kg"), 80);
  settings->ui.weight();
  EXPECT_EQ(http.requests().size(), 3u);
  settings->ui.change("goal_code", "gain");
  settings->ui.energy();
  // The clock has not moved since the goal changed, so no preview is sent before the save.
  EXPECT_EQ(sent(3).front(), "energy_settings:save");
}

TEST_F(SettingsControllerTest, OnlyARealCalendarDateIsTakenAndItReplacesEveryEdit) {
  loadPage();
  settings->ui.change("age_years", 44);
  // 2026-02-30 has the right form but does not exist, and 2026-1-5 exists but lacks the padding
  // zeros. A refused date leaves the draft's date alone and starts no load.
  for (const char* refused : {"2026-02-30", "2026-1-5", "tomorrow", ""}) {
    settings->ui.change("date", refused);
    EXPECT_EQ(state.draft["date"], "2026-01-01") << refused;
  }
  EXPECT_EQ(http.requests().size(), 3u);
  // A leap day, accepted because 2024 has one. The load starts right away and asks for the new
  // date.
  settings->ui.change("date", "2024-02-29");
  EXPECT_EQ(state.status, LoadStatus::loading);
  EXPECT_EQ(lastBody()["date"], "2024-02-29");
  answerLoad(3);
  // The edited age of 44 is gone: changing the date drops unsaved edits instead of carrying them
  // to another day.
  EXPECT_EQ(number("age_years"), 30);
}

}  // namespace
}  // namespace zem::domains::nutrition::features::settings::testing
