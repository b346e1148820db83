/*
 * Drives the nutrition service against scripted HTTP replies and a clock the tests move by hand,
 * and checks both what it sends and what its caller gets back. A typical test queues replies,
 * makes a call and then lets headless.flush or headless.advance deliver the answer, which
 * collect() stores in results and events. Requests can be inspected right after the call, before
 * any reply. The wire records are tested on their own first, and the day form then serves as the
 * yardstick for the save requests. The subject set on the service decides which calls carry the
 * athlete cookie and which writes are refused.
 */
#include "domains/nutrition/service.hpp"

#include <functional>

#include "domains/nutrition/wire_records.hpp"
#include "src/util/text_form.hpp"
#include "tests/domains/nutrition/nutrition_fixture.hpp"

namespace zem::domains::nutrition::service {
namespace {

using testing::baseUrl;

// The service is built on the context of the base fixture, so its requests land in the fixture's
// http. The events list is shared by callers and the access callback, which makes their order
// testable; results holds only what callers received.
struct ServiceTest : testing::NutritionFixture {
  Service service{*context};
  std::vector<RequestResult> results;
  std::vector<std::string> events;

  Callback collect() {
    return [this](RequestResult result) {
      // The code is noted before the result is moved away on the next line; the other way round it
      // would be read from a moved-from object.
      events.push_back("caller:" + result.code);
      results.push_back(std::move(result));
    };
  }
  void coachAthlete(std::int64_t id = 42) { service.setSubject(Json{{"user_id", id}, {"kind", "athlete"}}); }
  // The index counts all requests of the test from 0, not just those of the latest call. No value
  // means that the header was not sent.
  std::optional<std::string> cookie(std::size_t index) const { return sentHeader(index, "Cookie"); }
};

// The day most tests send: revision 7 has to come back in the requests, and the one item has a
// name, so the day does not count as empty.
const Json namedDay = {{"log_date", "2026-01-01"},
                       {"revision", 7},
                       {"sections", {{{"key", "breakfast"}, {"name", "Breakfast"}}, {{"key", "lunch"}, {"name", "Lunch"}}}},
                       {"items", {{{"source_code", "food"}, {"name", "Oat flakes"}, {"mass_g", 40}, {"source_food_id", 5}}}}};

// daySaveForm numbers items by their place before it drops the blank ones: (place + 1) * 10. Egg
// gets 10, the blank item would have had 20, Tea gets 30. The remaining items therefore keep the
// numbers of their places in the day.
TEST(DaySaveForm, SendsNamedItemsWithTheirPlaceAndSourceRule) {
  struct Case {
    const char* what;
    Json items;
    Json expected;
  };
  // Across these cases an energy mode appears only on manual items, and each other source brings
  // its own id field instead. Numbers in text are converted ("40.5" to 40.5), unreadable or
  // missing ones become 0, and a working key such as _similarFoods is not sent.
  for (const auto& [what, items, expected] : std::vector<Case>{
           {"a blank item leaves a gap in the sort orders",
            {{{"name", "Egg"}}, {{"name", "  "}, {"source_code", "manual"}}, {{"name", "Tea"}}},
            {{{"source_code", "manual"}, {"name", "Egg"}, {"name_snapshot", "Egg"}, {"mass_g", 0}, {"protein_g_100", 0},
              {"fat_g_100", 0}, {"carb_g_100", 0}, {"ethanol_g_100", 0}, {"effective_kcal_100", 0}, {"sort_order", 10},
              {"energy_mode_code", "calculated"}},
             {{"source_code", "manual"}, {"name", "Tea"}, {"name_snapshot", "Tea"}, {"mass_g", 0}, {"protein_g_100", 0},
              {"fat_g_100", 0}, {"carb_g_100", 0}, {"ethanol_g_100", 0}, {"effective_kcal_100", 0}, {"sort_order", 30},
              {"energy_mode_code", "calculated"}}}},
           {"a food keeps its source id and has no energy mode; numbers from text; barcode and section as held",
            {{{"source_code", "food"}, {"name", "Oats"}, {"mass_g", "40.5"}, {"protein_g_100", 13}, {"fat_g_100", "x"},
              {"carb_g_100", 60.0}, {"source_food_id", 5}, {"barcode", "4006381333931"}, {"section_key", "breakfast"},
              {"_similarFoods", Json::array()}}},
            {{{"source_code", "food"}, {"name", "Oats"}, {"name_snapshot", "Oats"}, {"mass_g", 40.5}, {"protein_g_100", 13},
              {"fat_g_100", 0}, {"carb_g_100", 60}, {"ethanol_g_100", 0}, {"effective_kcal_100", 0},
              {"barcode", "4006381333931"}, {"section_key", "breakfast"}, {"sort_order", 10}, {"source_food_id", 5}}}},
           {"a name is trimmed, its present snapshot sent unchanged; the snapshot stands in for no name",
            {{{"source_code", "recipe"}, {"name", " Soup "}, {"name_snapshot", " Soup v1"}, {"source_recipe_version_id", 9}},
             {{"source_code", "collection"}, {"name_snapshot", " Bread "}, {"source_collection_item_id", 3}}},
            {{{"source_code", "recipe"}, {"name", "Soup"}, {"name_snapshot", " Soup v1"}, {"mass_g", 0}, {"protein_g_100", 0},
              {"fat_g_100", 0}, {"carb_g_100", 0}, {"ethanol_g_100", 0}, {"effective_kcal_100", 0}, {"sort_order", 10},
              {"source_recipe_version_id", 9}},
             {{"source_code", "collection"}, {"name", "Bread"}, {"name_snapshot", " Bread "}, {"mass_g", 0},
              {"protein_g_100", 0}, {"fat_g_100", 0}, {"carb_g_100", 0}, {"ethanol_g_100", 0}, {"effective_kcal_100", 0},
              {"sort_order", 20}, {"source_collection_item_id", 3}}}},
           {"only blank items: no item at all", {{{"name", ""}}, {{"name", "\t"}}}, Json::array()},
       }) {
    Json form = wire_records::daySaveForm({{"items", items}});
    EXPECT_EQ(form["items"], expected) << what;
  }
  // Sections are numbered by the same steps of ten, starting at 10.
  EXPECT_EQ(wire_records::daySaveForm(namedDay)["sections"],
            Json::parse(R"([{"key":"breakfast","name":"Breakfast","sort_order":10},
                            {"key":"lunch","name":"Lunch","sort_order":20}])"));
}

TEST(FoodRecords, ItemFromFoodAndImageReference) {
  Json food = {{"item_type", "food"}, {"id", 5}, {"name", "Oat flakes"}, {"default_portion_g", 40}, {"protein_g_100", 13},
               {"revision", 3}, {"image_url", "u.png"}};
  // The default portion becomes the mass, the name is also taken as the snapshot, and the row's id
  // moves to the source field that fits its type.
  EXPECT_EQ(wire_records::itemFromFood(food),
            Json::parse(R"({"source_code":"food","name":"Oat flakes","name_snapshot":"Oat flakes","mass_g":40,
                            "protein_g_100":13,"image_url":"u.png","revision":3,"source_food_id":5})"));
  // A portion that is not a number falls back to 100 g.
  EXPECT_EQ(wire_records::itemFromFood({{"item_type", "recipe"}, {"version_id", 8}, {"default_portion_g", "n/a"}})["mass_g"], 100);
  // The item type picks the name of the source field, so the version id 8 of a collection recipe
  // must not end up in the field of an ordinary recipe.
  EXPECT_EQ(wire_records::itemFromFood({{"item_type", "collection_recipe"}, {"version_id", 8}})
                ["source_collection_recipe_version_id"], 8);
  EXPECT_EQ(wire_records::itemFromFood({{"name", "x"}})["source_code"], "food");

  struct Case {
    const char* what;
    Json record;
    // No value means that the record can have no image at all. That differs from a reference whose
    // revision is null, where the entity is known but its revision is not.
    std::optional<Json> reference;
  };
  // The order of preference shows in the first two cases: explicit image fields beat everything
  // else, and an item's source id beats its own id, so 5 is taken and 99 ignored. The text "5"
  // comes out as a number.
  for (const auto& [what, record, reference] : std::vector<Case>{
           {"an item of a food", {{"source_code", "food"}, {"source_food_id", "5"}, {"id", 99}, {"revision", 2}},
            Json{{"entity_type", "food"}, {"entity_id", 5}, {"revision", 2}}},
           {"image fields win", {{"image_entity_type", "recipe"}, {"image_entity_id", 6}, {"image_entity_revision", 4},
                                 {"source_code", "food"}, {"id", 1}, {"revision", 1}},
            Json{{"entity_type", "recipe"}, {"entity_id", 6}, {"revision", 4}}},
           {"a food row without revision", {{"item_type", "food"}, {"id", 5}},
            Json{{"entity_type", "food"}, {"entity_id", 5}, {"revision", nullptr}}},
           {"a manual item has none", {{"source_code", "manual"}, {"id", 5}, {"revision", 1}}, std::nullopt},
           {"a catalogue product has none", {{"item_type", "barcode_catalog"}, {"id", 5}}, std::nullopt},
       }) {
    EXPECT_EQ(wire_records::imageReference(record), reference) << what;
  }
}

// saveDay and closeDay send the same day form and differ in their action; reopenDay names only the
// date and the revision, without any day content.
TEST_F(ServiceTest, DaySavesSendTheFormRevisionAndLanguage) {
  service.saveDay(namedDay, collect());
  EXPECT_EQ(http.last().url, baseUrl + "/nutrition_days_api.php");
  Json body = lastBody();
  EXPECT_EQ(body["action"], "save");
  EXPECT_EQ(body["log_date"], "2026-01-01");
  EXPECT_EQ(body["revision"], 7);
  EXPECT_EQ(body["locale"], "de");
  EXPECT_EQ(body["day"], wire_records::daySaveForm(namedDay));
  EXPECT_FALSE(body.contains("empty_replace"));

  // A day without a revision is sent as revision 0. The confirmation for replacing with an empty
  // day repeats that number, and it is sent only when the option asks for it, as the check above
  // shows.
  service.saveDay({{"log_date", "2026-01-01"}, {"items", Json::array()}}, collect(), {.emptyReplace = true});
  EXPECT_EQ(lastBody()["revision"], 0);
  // The extra parentheses are needed: the macro would otherwise split its arguments at the commas
  // inside the braces.
  EXPECT_EQ(lastBody()["empty_replace"], (Json{{"confirmed", true}, {"revision", 0}}));

  service.closeDay(namedDay, collect());
  EXPECT_EQ(lastBody()["action"], "close");
  EXPECT_EQ(lastBody()["day"], wire_records::daySaveForm(namedDay));
  service.reopenDay(namedDay, collect());
  EXPECT_EQ(lastBody(), (Json{{"action", "reopen"}, {"log_date", "2026-01-01"}, {"revision", 7}, {"locale", "de"}}));
}

// Runs each of the four writes against each of the thirteen replies, 52 combinations. A write
// succeeds only on a JSON object that does not say ok is false; a status of 200 alone is not
// enough, since a page, a cut-off text or an empty body can carry it too.
TEST_F(ServiceTest, WritesOfTheDayStandOnlyOnTheServicesOwnAnswer) {
  struct Write {
    const char* name;
    const char* path;
    std::function<void(Service&, Callback)> send;
    // The code the caller gets when the reply brings none of its own.
    const char* failureCode;
  };
  const Json food = {{"id", 5}, {"revision", 3}};
  const std::vector<Write> writes{
      {"save", "/nutrition_days_api.php", [](Service& s, Callback c) { s.saveDay(namedDay, std::move(c)); }, "save_failed"},
      {"close", "/nutrition_days_api.php", [](Service& s, Callback c) { s.closeDay(namedDay, std::move(c)); }, "save_failed"},
      {"reopen", "/nutrition_days_api.php", [](Service& s, Callback c) { s.reopenDay(namedDay, std::move(c)); },
       "save_failed"},
      {"merge", "/nutrition_foods_api.php",
       [food](Service& s, Callback c) { s.mergeBarcodeFood({{"barcode", "4006381333931"}}, food, {}, std::move(c)); },
       "merge_failed"},
  };
  struct Reply {
    const char* what;
    engine::headless::ScriptedReply reply;
    bool ok;
    std::string code;  // empty: the write's own failure code
    // The status of the reply is passed on even when its body is useless, so broken JSON still
    // reports 200 next to its failure code.
    int status = 200;
  };
  const std::vector<Reply> replies{
      {"the service's answer", {200, R"({"ok":true,"day":{"revision":8}})"}, true, ""},
      {"an answer without ok", {200, R"({"day":{"revision":8}})"}, true, ""},
      {"ok false with the service's code", {200, R"({"ok":false,"code":"nutrition_day_locked","error":"Locked"})"},
       false, "nutrition_day_locked"},
      {"ok false without a code", {200, R"({"ok":false})"}, false, ""},
      {"broken JSON", {200, R"({"ok":true,"day":{"revis)"}, false, ""},
      {"an HTML page", {200, "<html><body>Gateway</body></html>"}, false, ""},
      {"an empty body", {200, ""}, false, ""},
      {"no content", {204, ""}, false, "", 204},
      {"an answer cut off, as a huge one is", {200, R"({"ok":true,"day":{"revision":8},"pad":"aaaa)"}, false, ""},
      {"a JSON array", {200, "[1,2]"}, false, ""},
      {"a JSON text", {200, R"("ok")"}, false, ""},
      {"JSON null", {200, "null"}, false, ""},
      {"an error status keeps its own code", {500, R"({"ok":false,"code":"db_down"})"}, false, "db_down", 500},
  };
  for (const auto& write : writes) {
    for (const auto& reply : replies) {
      // Emptied for each pair, so that the size of 1 below proves one answer per write, neither
      // none nor two.
      results.clear();
      http.reply("POST", write.path, reply.reply);
      write.send(service, collect());
      headless.flush();
      ASSERT_EQ(results.size(), 1u) << write.name << ": " << reply.what;
      const RequestResult& result = results[0];
      EXPECT_EQ(result.ok, reply.ok) << write.name << ": " << reply.what;
      EXPECT_EQ(result.status, reply.status) << write.name << ": " << reply.what;
      if (!reply.ok) {
        // For example, a bare {"ok":false} gives save_failed for a close and merge_failed for a
        // merge, whereas nutrition_day_locked is passed through unchanged for both.
        EXPECT_EQ(result.code, reply.code.empty() ? write.failureCode : reply.code) << write.name << ": " << reply.what;
        EXPECT_LT(util::text_form::of(result.message).size(), 100u) << write.name << ": " << reply.what;
      }
    }
  }
}

TEST_F(ServiceTest, HistoryCallsSendTheWorkingCopyAndTheEmptyRule) {
  Json day = namedDay;
  // A key that belongs only to the working copy. It must survive in full_day, which is the day as
  // it was handed in, next to the save form built from it.
  day["items"][0]["_local_blank"] = true;
  service.saveHistoryWorking(day, "owner-1", collect());
  Json body = lastBody();
  EXPECT_EQ(body["action"], "edit_working");
  EXPECT_EQ(body["edit_owner_token"], "owner-1");
  EXPECT_EQ(body["working"]["full_day"], day);
  EXPECT_EQ(body["working"]["save_day"], wire_records::daySaveForm(day));

  service.commitHistoryEdit(day, "owner-1", collect());
  EXPECT_EQ(lastBody()["delete_if_empty"], false);
  // The day has an item, but its name is only a space, so the save form would keep nothing. Such a
  // day counts as empty and the commit asks for its deletion; the named day before it does not.
  service.commitHistoryEdit({{"log_date", "2025-12-30"}, {"items", {{{"name", " "}}}}}, "owner-1", collect());
  EXPECT_EQ(lastBody()["delete_if_empty"], true);

  service.loadHistory("", collect());
  // An empty month is filled in as 2026-01, which holds the day that loadToday asks for in this
  // fixture.
  EXPECT_EQ(lastBody(), (Json{{"action", "history"}, {"month", "2026-01"}, {"locale", "de"}}));
  service.startHistoryEdit("2025-12-30", "proof", "owner-1", collect());
  EXPECT_EQ(lastBody()["captcha_proof"], "proof");

  service.captchaVerify("c1", "t2", collect());
  EXPECT_EQ(http.last().url, baseUrl + "/auth_captcha_verify.php");
  // This call sends form fields instead of JSON, so its body is compared as text, with the fields
  // in alphabetical order.
  EXPECT_EQ(http.last().body, "action=nutrition_history_edit&challenge_id=c1&choice_token=t2&locale=de");
}

// Which calls carry the athlete cookie and the language, while an athlete is the subject.
TEST_F(ServiceTest, TheAthleteCookieGoesOnlyOnTheSubjectsReadsAndBodyCalls) {
  // Set once for the whole table, so a call without the cookie leaves it out by its own rule and
  // not for want of an athlete.
  coachAthlete();
  // One item with enough fields for the similar search, the collection recipe and the image
  // choices alike.
  Json item = {{"source_code", "food"}, {"source_food_id", 5}, {"revision", 1}, {"version_id", 3}};
  struct Case {
    const char* call;
    std::function<void()> run;
    std::string path;
    bool cookie;
    bool locale;
  };
  // The first six rows carry the cookie. Four of them concern weight, energy and targets, and
  // three of those save something: they do go out for an athlete, unlike the diary writes tested
  // further down, which are refused.
  for (const auto& [call, run, path, cookie, locale] : std::vector<Case>{
           {"loadDate", [&] { service.loadDate("2026-01-01", collect()); }, "/nutrition_days_api.php", true, true},
           {"loadRevision", [&] { service.loadRevision("2026-01-01", collect()); }, "/nutrition_days_api.php", true, true},
           {"saveNutritionWeight", [&] { service.saveNutritionWeight("2026-01-01", 80.5, nullptr, collect()); },
            "/nutrition_weight_api.php", true, false},
           {"calculateNutritionEnergy", [&] { service.calculateNutritionEnergy("2026-01-01", Json::object(), collect()); },
            "/nutrition_energy_settings_api.php", true, false},
           {"saveNutritionEnergy", [&] { service.saveNutritionEnergy("2026-01-01", Json::object(), 2, collect()); },
            "/nutrition_energy_settings_api.php", true, false},
           {"saveNutritionTargets", [&] { service.saveNutritionTargets("2026-01-01", Json::object(), 1, 2, collect()); },
            "/nutrition_target_profiles_api.php", true, false},
           {"loadHistory", [&] { service.loadHistory("2025-12", collect()); }, "/nutrition_days_api.php", false, true},
           {"searchFoods", [&] { service.searchFoods("oat", collect()); }, "/nutrition_foods_api.php", false, true},
           {"lookupBarcode", [&] { service.lookupBarcode("96385074", collect()); }, "/nutrition_foods_api.php", false, false},
           {"searchSimilar", [&] { service.searchSimilar(item, collect()); }, "/nutrition_foods_api.php", false, true},
           {"loadCollectionRecipe", [&] { service.loadCollectionRecipe(item, collect()); }, "/nutrition_recipes_api.php",
            false, true},
           {"loadCollections", [&] { service.loadCollections(collect()); }, "/nutrition_collections_api.php", false, true},
           {"loadGraph", [&] { service.loadGraph("2025-12-01", "2026-01-01", collect()); }, "/graph_nutrition_api.php",
            false, true},
           {"loadCollectionImageChoices", [&] { service.loadCollectionImageChoices(item, collect()); },
            "/nutrition_image_api.php", false, true},
           {"captchaChallenge", [&] { service.captchaChallenge(collect()); }, "/auth_captcha_challenge.php", false, true},
           {"checkBarcodeConnection", [&] { service.checkBarcodeConnection(collect()); }, "/mobile_auth.php?action=status",
            false, false},
       }) {
    run();
    // No flush is needed, as a request is recorded the moment it is made; the replies play no part
    // here.
    EXPECT_EQ(http.last().url, baseUrl + path) << call;
    // The loop variable cookie hides the fixture's method of that name, hence this->. The
    // athlete's id is searched for as a part of the header, because the language may stand there
    // as well, and a missing header counts as not carrying it.
    EXPECT_EQ(cookie, this->cookie(http.requests().size() - 1).value_or("").find("zem_trainer_target_user_id=42") !=
                          std::string::npos)
        << call;
    EXPECT_EQ(locale, sentHeader(http.requests().size() - 1, "Accept-Language") == "de") << call;
  }
}

TEST_F(ServiceTest, ASubjectWithoutANumericUserSendsNoCookie) {
  // No subject, an athlete whose id is no number, and a user with a proper id who is no athlete:
  // the cookie needs both the kind and a numeric id. What remains is the language alone.
  for (const auto& subject : std::vector<std::optional<Json>>{
           std::nullopt, Json{{"kind", "athlete"}, {"user_id", "abc"}}, Json{{"kind", "friend"}, {"user_id", 42}}}) {
    service.setSubject(subject);
    service.loadRevision("2026-01-01", collect());
    EXPECT_EQ(cookie(http.requests().size() - 1), "zem_locale=de") << subject.value_or("none").dump();
  }
  // The last subject of the loop is still set. Its kind is kept as given, even though it earns no
  // cookie.
  EXPECT_EQ(service.subject().kind, "friend");
  // An id in text form is read as a number, and a missing kind means self.
  service.setSubject(Json{{"user_id", "17"}});
  EXPECT_EQ(service.subject().userId, 17);
  EXPECT_EQ(service.subject().kind, "self");
}

// A write for an athlete ends inside the service with readOnlyCode. The table has to grow with
// each new write that must be refused this way, or that write goes untested.
TEST_F(ServiceTest, WritesForAnAthleteAreRefusedWithoutARequest) {
  coachAthlete();
  Json item = {{"source_code", "food"}, {"source_food_id", 5}, {"revision", 1}, {"name", "Oats"}, {"barcode", "1"}};
  std::vector<std::pair<const char*, std::function<void()>>> writes = {
      {"saveDay", [&] { service.saveDay(namedDay, collect()); }},
      {"closeDay", [&] { service.closeDay(namedDay, collect()); }},
      {"reopenDay", [&] { service.reopenDay(namedDay, collect()); }},
      {"deleteHistoryDay", [&] { service.deleteHistoryDay(namedDay, collect()); }},
      {"startHistoryEdit", [&] { service.startHistoryEdit("2025-12-30", "p", "o", collect()); }},
      {"saveHistoryWorking", [&] { service.saveHistoryWorking(namedDay, "o", collect()); }},
      {"commitHistoryEdit", [&] { service.commitHistoryEdit(namedDay, "o", collect()); }},
      {"cancelHistoryEdit", [&] { service.cancelHistoryEdit("2025-12-30", "o", collect()); }},
      {"saveManualFood", [&] { service.saveManualFood(item, collect()); }},
      {"mergeBarcodeFood", [&] { service.mergeBarcodeFood(item, {{"id", 5}, {"revision", 1}}, {}, collect()); }},
      {"updateImage", [&] { service.updateImage(item, {{"action", "set_type"}}, collect()); }},
      {"previewImage", [&] { service.previewImage(item, "data:image/png;base64,AA", Json::object(), collect()); }},
  };
  for (const auto& [call, run] : writes) {
    run();
    // The refusal must not reach the caller during the call itself. It comes with the next turn of
    // the loop, just as a real reply would, so callers need no second path for an immediate
    // answer.
    EXPECT_TRUE(results.empty()) << call << " answers from the event loop";
    headless.flush();
    ASSERT_EQ(results.size(), 1u) << call;
    EXPECT_FALSE(results[0].ok) << call;
    // Status 0 stands for no HTTP reply at all, which fits the check after the loop that nothing
    // was sent.
    EXPECT_EQ(results[0].status, 0) << call;
    EXPECT_EQ(results[0].code, readOnlyCode) << call;
    results.clear();
  }
  EXPECT_TRUE(http.requests().empty());

  // A day edited for oneself still goes out after the switch, without the athlete cookie.
  service.saveDay(namedDay, collect(), {.subject = Subject{0, "self"}});
  // The twelve refused writes left no request, so this one has index 0.
  ASSERT_EQ(http.requests().size(), 1u);
  EXPECT_EQ(cookie(0), "zem_locale=de");
}

TEST_F(ServiceTest, LoadTodayFollowsTheActiveDateAndAddsTheWeightOfTheReportedDay) {
  struct Case {
    const char* what;
    std::string activeDate;
    bool weightOk;
    // The day comes first, then, if the active date differs, the day of that date, and last the
    // weight. The third case therefore asks for 2026-01-01, 2025-12-31 and again 2025-12-31 for
    // the weight.
    std::vector<std::string> asked;  // log dates and weight dates, in order
    std::optional<Json> bodyWeight;
  };
  for (const auto& [what, activeDate, weightOk, asked, bodyWeight] : std::vector<Case>{
           {"same date: one day request", "2026-01-01", true, {"2026-01-01", "2026-01-01"}, Json(81.2)},
           {"no active date: one day request", "", true, {"2026-01-01", "2026-01-01"}, Json(81.2)},
           {"the service is still on yesterday", "2025-12-31", true, {"2026-01-01", "2025-12-31", "2025-12-31"}, Json(81.2)},
           {"a failed weight only leaves the weight out", "2026-01-01", false, {"2026-01-01", "2026-01-01"}, std::nullopt},
       }) {
    // Requests pile up over the cases, so each one remembers where its own begin.
    std::size_t first = http.requests().size();
    results.clear();
    http.reply("POST", "/nutrition_days_api.php",
               json({{"day", {{"log_date", "2026-01-01"}, {"revision", 1}}}, {"day_clock", {{"active_log_date", activeDate}}}}));
    // The second day reply is queued only where a second day request is expected; left unused, it
    // could answer the first request of the next case.
    if (asked.size() == 3) {
      http.reply("POST", "/nutrition_days_api.php",
                 json({{"day", {{"log_date", "2025-12-31"}, {"revision", 4}}}, {"day_clock", {{"active_log_date", activeDate}}}}));
    }
    http.reply("POST", "/nutrition_weight_api.php",
               weightOk ? json({{"weight", {{"weight_kg", 81.2}}}}) : json({{"code", "db_down"}}, 500));
    service.loadToday(collect());
    headless.flush();
    std::vector<std::string> dates;
    for (std::size_t i = first; i < http.requests().size(); ++i) {
      Json body = sentBody(i);
      // Day requests name their date log_date and the weight request names it date; this reads
      // either, so that one list shows the order of both kinds.
      dates.push_back(body.contains("log_date") ? body["log_date"].get<std::string>() : body["date"].get<std::string>());
    }
    EXPECT_EQ(dates, asked) << what;
    ASSERT_EQ(results.size(), 1u) << what;
    EXPECT_TRUE(results[0].ok) << what;
    EXPECT_EQ((*results[0].data)["day"]["log_date"], asked.back()) << what;
    // A missing field is turned into an empty optional, so the case with the failed weight demands
    // that the field is absent and not merely null or 0.
    EXPECT_EQ(results[0].data->contains("body_weight_kg") ? std::optional((*results[0].data)["body_weight_kg"]) : std::nullopt,
              bodyWeight)
        << what;
  }
}

// The counterpart of the failed weight above: without a day there is nothing to add a weight to,
// so the day's error code goes to the caller and the single request shows that the weight was
// never asked for.
TEST_F(ServiceTest, LoadTodayFailsOnlyWithTheDaysReply) {
  http.reply("POST", "/nutrition_days_api.php", json({{"code", "server_busy"}, {"error", "Busy"}}, 503));
  service.loadToday(collect());
  headless.flush();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].code, "server_busy");
  EXPECT_EQ(http.requests().size(), 1u);
}

TEST_F(ServiceTest, TimedCallsAnswerOnceWithinFiveSeconds) {
  // The reply is scripted for 5001 ms, one past the limit, so the service's own timer at 5000 ms
  // has to win.
  http.reply("POST", "/nutrition_foods_api.php", json({{"found", true}}, 200, 5001));
  auto late = service.lookupBarcode(nullptr, collect());
  // A null barcode is sent as an empty text.
  EXPECT_EQ(lastBody(), (Json{{"action", "barcode"}, {"barcode", ""}}));
  // The transport gets half a second more than the service's timer, so the timer answers first and
  // the caller sees network_timeout.
  EXPECT_EQ(http.last().timeoutSeconds, 5.5);
  headless.advance(4999);
  EXPECT_TRUE(results.empty());
  headless.advance(1);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].code, "network_timeout");
  EXPECT_EQ(results[0].message, "network_timeout");
  EXPECT_EQ(results[0].status, 0);
  // The request is cancelled once the timer has answered.
  EXPECT_TRUE(http.wasCancelled(late));
  // Moves the clock past 5001 ms, when the reply would have come. It must not produce a second
  // answer.
  headless.advance(100);
  EXPECT_EQ(results.size(), 1u);

  // The opposite order: the reply arrives after 300 ms. The clock then runs on past the 5 seconds,
  // where the timer must neither answer again nor cancel the finished request.
  http.reply("GET", "/mobile_auth.php", json({{"ok", true}}, 200, 300));
  auto early = service.checkBarcodeConnection(collect());
  EXPECT_EQ(http.last().method, "GET");
  EXPECT_EQ(http.last().body, "");
  headless.advance(300);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_TRUE(results[1].ok);
  headless.advance(5000);
  EXPECT_EQ(results.size(), 2u);
  EXPECT_FALSE(http.wasCancelled(early));
}

// The transport gives up on its own a little later, so that the callers always tell a slow
// connection from a broken one.
TEST_F(ServiceTest, TheTimerAnswersATimedCallWhoseReplyNeverComesBeforeTheTransportGivesUp) {
  // Both timed calls are tried, since one is a POST and the other a GET with its own path.
  for (bool probe : {false, true}) {
    SCOPED_TRACE(probe ? "the connection probe" : "the barcode lookup");
    results.clear();
    engine::headless::ScriptedReply silent{.timesOut = true};
    if (probe) {
      http.reply("GET", "/mobile_auth.php", silent);
      service.checkBarcodeConnection(collect());
    } else {
      http.reply("POST", "/nutrition_foods_api.php", silent);
      service.lookupBarcode("4006381333931", collect());
    }
    headless.advance(4999);
    EXPECT_TRUE(results.empty());
    headless.advance(1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].code, "network_timeout");
    // Takes the clock to 6000 ms, beyond the transport's own limit of 5.5 s, so that its late
    // failure would show up as a second result.
    headless.advance(1000);
    EXPECT_EQ(results.size(), 1u);
  }
}

TEST_F(ServiceTest, AccessLossOfAnAthleteCallIsReportedBeforeTheCaller) {
  // Writes into the same list as collect(), which is what lets the test see that the access
  // callback runs before the caller.
  service.setAccessChanged([this](const std::string& code) { events.push_back("access:" + code); });
  // A standing reply instead of a queued one, because the day service is called twice here.
  http.always("POST", "/nutrition_days_api.php", json({{"code", "target_access_changed"}}, 403));
  http.always("POST", "/nutrition_foods_api.php", json({{"code", "target_access_changed"}}, 403));

  service.loadDate("2026-01-01", collect());  // one's own diary
  headless.flush();
  // The same code on one's own diary goes only to the caller: without an athlete there is no
  // access to lose.
  EXPECT_EQ(events, std::vector<std::string>{"caller:target_access_changed"});

  events.clear();
  coachAthlete();
  service.loadDate("2026-01-01", collect());
  service.searchFoods("oat", collect());  // not an athlete call
  headless.flush();
  // The day call is reported and then answered. The food search carries no athlete cookie, so the
  // same 403 reaches its caller without a second report.
  EXPECT_EQ(events, (std::vector<std::string>{"access:target_access_changed", "caller:target_access_changed",
                                              "caller:target_access_changed"}));
}

TEST_F(ServiceTest, NutritionSettingsGatherThreeRepliesAndReportTheFirstFailure) {
  // The delays of 30, 10 and 20 ms make the targets fail before the weight does. The first failure
  // in time is the one reported, although the weight's failure is scripted too, and the caller is
  // still answered only once.
  http.reply("POST", "/nutrition_weight_api.php", json({{"code", "weight_failed"}}, 500, 30));
  http.reply("POST", "/nutrition_energy_settings_api.php", json({{"settings", {{"revision", 2}}}}, 200, 10));
  http.reply("POST", "/nutrition_target_profiles_api.php", json({{"code", "targets_failed"}}, 500, 20));
  service.loadNutritionSettings("2026-01-01", collect());
  EXPECT_EQ(http.requests().size(), 3u);
  EXPECT_EQ(sentBody(0), (Json{{"action", "get"}, {"date", "2026-01-01"}}));
  headless.advance(30);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].code, "targets_failed");

  http.reply("POST", "/nutrition_weight_api.php", json({{"weight", {{"weight_kg", 80}}}}));
  http.reply("POST", "/nutrition_energy_settings_api.php", json({{"settings", {{"revision", 2}}}}));
  // An empty body with status 200 counts as an empty object for this read, whereas the day writes
  // above treat the same reply as a failure.
  http.reply("POST", "/nutrition_target_profiles_api.php", {200, ""});
  service.loadNutritionSettings("2026-01-01", collect());
  headless.flush();
  ASSERT_EQ(results.size(), 2u);
  EXPECT_TRUE(results[1].ok);
  // Each reply is filed whole under its own name, which is why weight appears inside weight.
  EXPECT_EQ(*results[1].data, Json::parse(R"({"weight":{"weight":{"weight_kg":80}},"energy":{"settings":{"revision":2}},
                                             "targets":{}})"));
}

TEST_F(ServiceTest, FoodWritesSendTheScannedFood) {
  // The protein is written with a decimal comma, which is not read as a number, so it is sent as 0
  // in both requests below; the fat, a real number, arrives as 0.5.
  Json item = {{"name", "Mineral water"}, {"mass_g", 0}, {"protein_g_100", "1,5"}, {"fat_g_100", 0.5}, {"barcode", "4006381333931"}};
  service.saveManualFood(item, collect());
  // Id and revision 0 go out because the item has neither. A mass of 0 yields no default portion.
  EXPECT_EQ(lastBody(), Json::parse(R"({"action":"save","id":0,"revision":0,"food":{"name":"Mineral water",
      "protein_g_100":0,"fat_g_100":0.5,"carb_g_100":0,"ethanol_g_100":0,"energy_mode_code":"calculated",
      "barcode":"4006381333931"}})"));

  // With a mass above 0 the portion appears: 330 is sent as default_portion_g in the scanned food.
  item["mass_g"] = 330;
  service.mergeBarcodeFood(item, {{"id", 5}, {"revision", 3}}, {.macrosSource = "scanned"}, collect());
  // Only the source of the macros was chosen by the caller; the personal name and the scanned
  // catalogue name are the defaults of the options.
  EXPECT_EQ(lastBody(), Json::parse(R"({"action":"merge_barcode","food_id":5,"revision":3,"barcode":"4006381333931",
      "name_source":"personal","macros_source":"scanned","catalog_name_source":"scanned",
      "scanned_food":{"name":"Mineral water","protein_g_100":0,"fat_g_100":0.5,"carb_g_100":0,"ethanol_g_100":0,
      "default_portion_g":330}})"));
  EXPECT_EQ(sentHeader(1, "Accept-Language"), std::nullopt);
}

TEST_F(ServiceTest, ImageChoicesListInTurnAndSortTheTypes) {
  Json item = {{"source_code", "food"}, {"source_food_id", 5}, {"revision", 2}};
  // The first list fails on purpose. Its part of the answer stays an empty array while the other
  // lists are still fetched and the whole answer counts as ok.
  http.reply("POST", "/nutrition_image_api.php", json({{"code", "broken"}}, 500));
  http.reply("POST", "/nutrition_image_api.php", json({{"recommendations", {{{"token", "t1"}, {"image_url", "r.png"}}}}}));
  http.reply("GET", "/images/nutrition_icons/icon-map.json", json({{"soup", "soup.png"}, {"apple", "apple.png"}}));
  // Optional, so that an answer that never comes is caught by the ASSERT below instead of passing
  // as an empty result.
  std::optional<RequestResult> answer;
  Json reference;
  service.loadImageChoices(item, [&](RequestResult result, Json ref) {
    answer = std::move(result);
    reference = std::move(ref);
  });
  headless.flush();
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->ok);
  // The types are sorted by code, apple before soup although the map names soup first, and each
  // file name gets the folder of the type pictures in front.
  EXPECT_EQ(*answer->data, Json::parse(R"({"custom":[],"recommended":[{"token":"t1","image_url":"r.png"}],
      "collections":[],"types":[{"code":"apple","image_url":"images/nutrition_icons/types/apple.png"},
                                {"code":"soup","image_url":"images/nutrition_icons/types/soup.png"}]})"));
  EXPECT_EQ(reference, (Json{{"entity_type", "food"}, {"entity_id", 5}, {"revision", 2}}));
  EXPECT_EQ(sentBody(0), (Json{{"entity_type", "food"}, {"entity_id", 5}, {"revision", 2}, {"action", "list_custom"}}));
  EXPECT_EQ(sentBody(1)["locale"], "de");

  answer.reset();
  // The item has no revision this time. Its reference would be incomplete, so the call fails with
  // image_not_editable, and the count of requests stays at the three of the first call.
  service.loadImageChoices({{"source_code", "food"}, {"source_food_id", 5}}, [&](RequestResult result, Json) {
    answer = std::move(result);
  });
  headless.flush();
  EXPECT_EQ(answer->code, "image_not_editable");
  EXPECT_EQ(http.requests().size(), 3u);

  // The revision in the change wins over the item's own: 9 is sent, not 2. The rest of the
  // reference still comes from the item.
  service.updateImage(item, {{"action", "copy_recommendation"}, {"recommendation_token", "t1"}, {"revision", 9}}, collect());
  EXPECT_EQ(lastBody(), Json::parse(R"({"entity_type":"food","entity_id":5,"revision":9,"action":"copy_recommendation",
                                       "recommendation_token":"t1"})"));
  // A manual item has no image reference at all, so the update fails with the same code as an item
  // without a revision.
  service.updateImage({{"source_code", "manual"}}, {{"action", "set_type"}}, collect());
  headless.flush();
  EXPECT_EQ(results.back().code, "image_not_editable");
}

TEST_F(ServiceTest, SearchesSendTheirQueryAndNumbers) {
  service.searchFoods("oat", collect());
  EXPECT_EQ(lastBody(), Json::parse(R"({"action":"list","query":"oat","locale":"de","sort_code":"name_asc","page":1,
      "page_size":8,"include_foods":true,"include_recipes":true,"include_collections":true})"));
  // The similar search sends numbers only: the text "12.5" is converted, while a boolean and a
  // missing value both become 0.
  service.searchSimilar({{"protein_g_100", "12.5"}, {"fat_g_100", true}}, collect());
  EXPECT_EQ(lastBody(), Json::parse(R"({"action":"similar","locale":"de","protein_g_100":12.5,"fat_g_100":0,
      "carb_g_100":0})"));
}

TEST_F(ServiceTest, AnswersStillArriveAfterTheServiceIsGone) {
  http.reply("POST", "/nutrition_days_api.php", json({{"code", "target_access_changed"}}, 403));
  {
    // The service lives only in this block and is gone before flush delivers the reply. What
    // handles the reply must therefore hold its own copies of the subject's state and of the
    // access callback, not a pointer to the service.
    Service shortLived(*context);
    shortLived.setSubject(Json{{"user_id", 42}, {"kind", "athlete"}});
    shortLived.setAccessChanged([this](const std::string& code) { events.push_back("access:" + code); });
    shortLived.loadDate("2026-01-01", collect());
  }
  headless.flush();
  // Both callbacks still run, and in the usual order, with the access report ahead of the caller.
  EXPECT_EQ(events, (std::vector<std::string>{"access:target_access_changed", "caller:target_access_changed"}));
}

TEST_F(ServiceTest, TheChartNamesItsUser) {
  service.loadGraph("2025-12-26", "2026-01-01", collect());
  EXPECT_EQ(http.last().body, "end=2026-01-01&locale=de&start=2025-12-26");
  // Without this id the request has no user_id field at all; once it is set, the field joins the
  // others in alphabetical order.
  service.graphUserId = 12;
  service.loadGraph("2025-12-26", "2026-01-01", collect());
  EXPECT_EQ(http.last().body, "end=2026-01-01&locale=de&start=2025-12-26&user_id=12");
}

}  // namespace
}  // namespace zem::domains::nutrition::service
