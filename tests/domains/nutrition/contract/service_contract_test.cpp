// The real nutrition service over the Qt backend's HTTP against a fresh seeded stand-in: what
// the app sends is what the stand-in reads, and what it answers is what the app reads.
#include <gtest/gtest.h>
#include <httplib.h>

#include <QTemporaryDir>

#include <optional>

#include "domains/nutrition/local_date.hpp"
#include "domains/nutrition/service.hpp"
#include "engine/qt/qt_app.hpp"
#include "src/core/app_context.hpp"
#include "src/net/session_store.hpp"
#include "tests/engine/qt/qt_fixture.hpp"
#include "tests/support/context_fixture.hpp"
#include "tests/support/local_client.hpp"
#include "tests/tools/stand_in/signed_in_page.hpp"
#include "tools/stand_in/service.hpp"

namespace {

using zem::Json;
using zem::domains::nutrition::service::Service;
using zem::net::RequestResult;
namespace local_date = zem::domains::nutrition::local_date;
namespace session_store = zem::net::session_store;

// The athlete's and the coach's seeded accounts both sign in with this one password.
constexpr const char* password = "zembrik-demo";
// Sent with the start form and again with the exchange, so that both requests name the same
// sign-in.
constexpr const char* state = "ContractStateContractStateContractStateContract1";

struct NutritionContract : zem::test::WithQtApplication, ::testing::Test {
  // The app is built in the initialiser list, before the constructor's body runs, so argc and the
  // directory that appOptions() reads must be declared above it.
  NutritionContract() : app(argc, nullptr, appOptions()) {
    app.start(nullptr);
    session_store::reset();
    zem::stand_in::ServiceOptions options;
    options.seed = true;
    options.today = local_date::today();  // the app's today, so that the diary opens on it
    standIn = std::make_unique<zem::stand_in::Service>(options);
    // Port 0 by convention lets the system pick a free port; the address uses the port that start
    // returns.
    base = "http://127.0.0.1:" + std::to_string(standIn->start(0));
    appContext = zem::testing::trainerContext(base);
    nutrition = std::make_unique<Service>(*appContext);
  }
  // The stored token is not a member and would outlive the fixture, so it is cleared here as well
  // as at the start.
  ~NutritionContract() override { session_store::reset(); }
  engine::qt::QtAppOptions appOptions() {
    engine::qt::QtAppOptions options;
    options.documentsDir = documents.path().toStdString();
    return options;
  }

  // Signs in on the stand-in's page as the browser would and hands the token to the app.
  std::string signIn(const std::string& login) {
    // Two requests: the login form yields a page holding a code, and the exchange of that code
    // yields a cookie holding the token. The login goes into the form body as it is, so callers
    // pass it already percent-encoded, with %40 for the at sign.
    zem::testing::LocalClient browser(base);
    auto page = browser.Post("/mobile_auth.php?action=start",
                             "login=" + login + "&password=" + password + "&app=trainer&state=" + state,
                             "application/x-www-form-urlencoded");
    auto callback = zem::stand_in::testing::callbackOnPage(page);
    EXPECT_TRUE(callback) << (page ? page->body : "no reply");
    auto exchanged = browser.Post("/mobile_auth.php?action=exchange",
                                  Json{{"app", "trainer"}, {"code", callback ? callback->code : ""}, {"state", state}}.dump(),
                                  "application/json");
    std::string token;
    for (const auto& [name, value] : exchanged->headers) {
      // The prefix "zem_token=" is 10 characters long. For "zem_token=abc; Path=/" the semicolon
      // is at 13, so 13 - 10 = 3 characters are taken: "abc". With no semicolon the count is huge
      // and substr stops at the end of the value.
      if (name == "Set-Cookie" && value.rfind("zem_token=", 0) == 0) token = value.substr(10, value.find(';') - 10);
    }
    EXPECT_FALSE(token.empty());
    session_store::storeToken(token);
    return token;
  }

  // Runs the event loop until the call answers.
  RequestResult await(const std::function<void(zem::net::http_client::Callback)>& send) {
    // Stays empty until the callback has run, which tells "no answer yet" from an answer that is
    // itself a failure. An answer given inside send is kept in the same way as one that comes
    // later through the event loop.
    std::optional<RequestResult> got;
    send([&](RequestResult result) { got = std::move(result); });
    EXPECT_TRUE(zem::test::runUntil([&] { return got.has_value(); }));
    // After a time-out the test has already failed above; a default result is returned so that the
    // empty optional is not read.
    return got.value_or(RequestResult{});
  }
  // Returns a reference into the result, so the result must outlive it. The fallback is static for
  // the same reason: a local one would be gone on return.
  static const Json& data(const RequestResult& result) {
    static const Json none;
    return result.data ? *result.data : none;
  }
  Json storedDay(const std::string& date) {
    return standIn->db().queryOne(
        "SELECT revision, status_code, (SELECT COUNT(*) FROM nutrition_day_items i WHERE i.day_id = d.id) AS items"
        " FROM nutrition_days d WHERE user_id = 1 AND log_date = ?",
        {date});
  }
  static std::string dayBefore(const std::string& date) {
    std::tm parts{};
    strptime(date.c_str(), "%Y-%m-%d", &parts);
    // May give day 0, which mktime turns into the last day of the month before: 2024-03-01 becomes
    // 2024-02-29.
    parts.tm_mday -= 1;
    // Noon leaves room on both sides, so a one-hour daylight saving shift in mktime cannot move
    // the result to another date.
    parts.tm_hour = 12;
    std::mktime(&parts);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &parts);
    return text;
  }

  // Declared first, so it exists when the app's options read its path and is removed after the app
  // is gone.
  QTemporaryDir documents;
  // Stopped after the app has closed its connections, so that none keeps the server waiting.
  std::unique_ptr<zem::stand_in::Service> standIn;
  int argc = 0;
  engine::qt::QtApp app;
  std::string base;
  zem::core::app_context::AppContextPtr appContext;
  std::unique_ptr<Service> nutrition;
};

// Follows the day's revision through accepted and refused writes. It starts at 1, the save makes
// it 2, and after the close and the reopen it is 4; the two refused saves in between do not move
// it.
TEST_F(NutritionContract, TheAthleteLoadsSavesClosesAndReopensTodayAndLooksUpBarcodes) {
  signIn("athlete%40example.org");
  std::string today = local_date::today();

  RequestResult loaded = await([&](auto done) { nutrition->loadToday(done); });
  ASSERT_TRUE(loaded.ok) << loaded.code << " " << loaded.message;
  Json day = data(loaded)["day"];
  EXPECT_EQ(day["log_date"], today);
  EXPECT_EQ(day["revision"], 1);
  EXPECT_TRUE(day["items"].empty());
  EXPECT_EQ(day["target"]["target_kcal"], 2370);
  EXPECT_EQ(data(loaded)["body_weight_kg"], 78.4);

  RequestResult food = await([&](auto done) { nutrition->lookupBarcode("96385074", done); });
  ASSERT_TRUE(food.ok) << food.code;
  Json oats = nutrition->itemFromFood(data(food)["food"]);
  oats["section_key"] = "breakfast";
  // The padded name and the mass given as a string are deliberate input: the reread below expects
  // "Tea" and the number 250.
  Json tea = {{"name", " Tea "}, {"mass_g", "250"}, {"protein_g_100", 0}, {"fat_g_100", 0}, {"carb_g_100", 0.2}};
  day["items"] = {oats, {{"name", "  "}}, tea};

  RequestResult saved = await([&](auto done) { nutrition->saveDay(day, done); });
  ASSERT_TRUE(saved.ok) << saved.code << " " << saved.message;
  EXPECT_EQ(data(saved)["day"]["revision"], 2);
  EXPECT_EQ(storedDay(today)["items"], 2) << "the blank item stays behind";

  // The local day still carries revision 1 while the stored one is at 2, so the same save sent
  // twice is a conflict.
  RequestResult stale = await([&](auto done) { nutrition->saveDay(day, done); });
  EXPECT_FALSE(stale.ok);
  EXPECT_EQ(stale.status, 409);
  EXPECT_EQ(stale.code, "nutrition_revision_conflict");

  // Reading again also picks up revision 2, which the close below has to send.
  RequestResult reread = await([&](auto done) { nutrition->loadDate(today, done); });
  day = data(reread)["day"];
  ASSERT_EQ(day["items"].size(), 2u);
  EXPECT_EQ(day["items"][0]["source_food_id"], 1);
  // The test never set this mass: it came with the item that itemFromFood made from the looked-up
  // food.
  EXPECT_EQ(day["items"][0]["mass_g"], 40);
  EXPECT_EQ(day["items"][1]["name"], "Tea");
  EXPECT_EQ(day["items"][1]["mass_g"], 250);
  // Tea was third in the list that was sent, after the oats and the blank item, and keeps the
  // number of that place although two items remain.
  EXPECT_EQ(day["items"][1]["sort_order"], 30);

  RequestResult closed = await([&](auto done) { nutrition->closeDay(day, done); });
  ASSERT_TRUE(closed.ok) << closed.code;
  day = data(closed)["day"];
  EXPECT_EQ(day["status_code"], "closed");
  // Closing the day does not move the diary on to the next date.
  EXPECT_EQ(data(closed)["day_clock"]["active_log_date"], today);
  // The day comes from the close's own answer, so its revision is current and the refusal is due
  // to the closed status alone.
  RequestResult refused = await([&](auto done) { nutrition->saveDay(day, done); });
  EXPECT_EQ(refused.code, "nutrition_day_closed");

  RequestResult reopened = await([&](auto done) { nutrition->reopenDay(day, done); });
  ASSERT_TRUE(reopened.ok) << reopened.code;
  EXPECT_EQ(data(reopened)["day"]["status_code"], "draft");
  EXPECT_EQ(data(reopened)["day"]["revision"], 4);
  RequestResult polled = await([&](auto done) { nutrition->loadRevision(today, done); });
  EXPECT_EQ(data(polled)["day"]["revision"], 4);

  struct Lookup {
    const char* code;
    bool found;
    const char* matchType;
    // Null where no food is expected; the loop then skips the check of the name.
    const char* name;
  };
  for (const auto& [code, found, matchType, name] : {Lookup{"96385074", true, "personal", "Oat flakes"},
                                                     Lookup{"4006381333931", true, "catalog", "Mineral water"},
                                                     Lookup{"5901234123457", false, "none", nullptr}}) {
    RequestResult result = await([&](auto done) { nutrition->lookupBarcode(code, done); });
    // An unknown code is still a successful call, with found false and match type "none". An error
    // is kept for a code that is not valid.
    ASSERT_TRUE(result.ok) << code << ": " << result.code;
    EXPECT_EQ(data(result)["found"], found) << code;
    EXPECT_EQ(data(result)["match_type"], matchType) << code;
    if (name) {
      EXPECT_EQ(data(result)["food"]["name"], name) << code;
    }
  }
  // The mineral water's code with its last digit changed. For 400638133393 the EAN-13 sum is 20 +
  // 3 * 23 = 89, so the check digit must be 1 and a 2 is refused.
  RequestResult invalid = await([&](auto done) { nutrition->lookupBarcode("4006381333932", done); });
  EXPECT_EQ(invalid.status, 400);
  EXPECT_EQ(invalid.code, "nutrition_invalid_barcode");
}

TEST_F(NutritionContract, TheCoachReadsTheAthletesDayButNoWriteReachesIt) {
  std::string coachToken = signIn("coach%40example.org");
  // Points the service at the athlete's diary while the coach's session stays signed in, so it has
  // to come before the first load.
  nutrition->setSubject(Json{{"user_id", 1}, {"kind", "athlete"}});
  std::vector<std::string> accessChanges;
  nutrition->setAccessChanged([&](const std::string& code) { accessChanges.push_back(code); });
  std::string today = local_date::today();

  RequestResult loaded = await([&](auto done) { nutrition->loadToday(done); });
  ASSERT_TRUE(loaded.ok) << loaded.code;
  EXPECT_EQ(data(loaded)["day"]["revision"], 1) << "the athlete's today";
  EXPECT_EQ(data(loaded)["body_weight_kg"], 78.4) << "the athlete's weight";
  RequestResult yesterday = await([&](auto done) { nutrition->loadDate(dayBefore(today), done); });
  EXPECT_EQ(data(yesterday)["day"]["items"].size(), 3u);

  Json day = data(loaded)["day"];
  day["items"] = {{{"name", "Cake"}, {"mass_g", 100}}};
  // The revision in this day is current, so the refusal cannot be a conflict. Status 0 means that
  // no HTTP status came into it.
  RequestResult saved = await([&](auto done) { nutrition->saveDay(day, done); });
  EXPECT_FALSE(saved.ok);
  EXPECT_EQ(saved.status, 0) << "answered without a request";
  EXPECT_EQ(saved.code, "nutrition_read_only");
  EXPECT_EQ(storedDay(today)["revision"], 1);

  // Were the cookie sent with a write, the stand-in would refuse it too.
  zem::testing::LocalClient raw(base);
  // Goes round the app's own refusal to test the server's. The cookie names the athlete as target
  // and the body carries the current revision, which leaves the coach's role as the ground for the
  // 403.
  auto written = raw.Post("/nutrition_days_api.php",
                          {{"Cookie", "zem_token=" + coachToken + "; zem_trainer_target_user_id=1"}},
                          Json{{"action", "save"}, {"log_date", today}, {"revision", 1}, {"locale", "en"},
                               {"day", {{"sections", Json::array()}, {"items", Json::array()}}}}
                              .dump(),
                          "application/json");
  ASSERT_TRUE(written);
  EXPECT_EQ(written->status, 403);
  EXPECT_EQ(Json::parse(written->body)["code"], "nutrition_read_only");
  EXPECT_EQ(storedDay(today)["revision"], 1);

  // The athlete withdraws their diary in their settings.
  standIn->db().execute("INSERT INTO social_settings (user_id, setting, enabled)"
                        " VALUES (1, 'allow_trainer_nutrition_access', 0)"
                        " ON CONFLICT (user_id, setting) DO UPDATE SET enabled = excluded.enabled");
  RequestResult denied = await([&](auto done) { nutrition->loadDate(today, done); });
  EXPECT_EQ(denied.status, 403);
  EXPECT_EQ(denied.code, "nutrition_trainer_access_denied");
  // The list has collected codes since the start of the test, so one entry also proves that the
  // read-only refusal was not reported as a change of access.
  EXPECT_EQ(accessChanges, std::vector<std::string>{"nutrition_trainer_access_denied"});
}

TEST_F(NutritionContract, FoodsAreFoundSavedFromAScanAndMergedWithOne) {
  signIn("athlete%40example.org");
  RequestResult found = await([&](auto done) { nutrition->searchFoods("oat", done); });
  ASSERT_TRUE(found.ok) << found.code;
  ASSERT_EQ(data(found)["foods"].size(), 1u);
  EXPECT_EQ(data(found)["foods"][0]["default_portion_g"], 40);

  // Values as a form may hold them: a number as text and a text that is no number. Neither stops
  // the search.
  Json cheeseLike = {{"protein_g_100", "17"}, {"fat_g_100", 4}, {"carb_g_100", "n/a"}};
  RequestResult similar = await([&](auto done) { nutrition->searchSimilar(cheeseLike, done); });
  ASSERT_TRUE(similar.ok) << similar.code;
  EXPECT_EQ(data(similar)["foods"][0]["name"], "Cottage cheese");

  Json scanned = {{"name", "Rye crackers"}, {"barcode", "5901234123457"}, {"mass_g", 30}, {"protein_g_100", 10},
                  {"fat_g_100", 2}, {"carb_g_100", 30}, {"ethanol_g_100", 0}};
  RequestResult saved = await([&](auto done) { nutrition->saveManualFood(scanned, done); });
  ASSERT_TRUE(saved.ok) << saved.code << " " << saved.message;
  EXPECT_EQ(data(saved)["food"]["barcode"], "5901234123457");
  // The mass of the scanned item, 30, has become the portion of the saved food.
  EXPECT_EQ(data(saved)["food"]["default_portion_g"], 30);
  RequestResult again = await([&](auto done) { nutrition->lookupBarcode("5901234123457", done); });
  EXPECT_EQ(data(again)["match_type"], "personal");

  Json water = {{"name", "Mineral water"}, {"barcode", "4006381333931"}, {"mass_g", 500}, {"protein_g_100", 0},
                {"fat_g_100", 0}, {"carb_g_100", 0}, {"ethanol_g_100", 0}};
  Json cheese = data(similar)["foods"][0];
  zem::domains::nutrition::service::MergeSources sources;
  // Takes the macros from the scanned water and leaves the rest at its default, so the merged food
  // keeps the name "Cottage cheese" but has 0 kcal.
  sources.macrosSource = "scanned";
  RequestResult merged = await([&](auto done) { nutrition->mergeBarcodeFood(water, cheese, sources, done); });
  ASSERT_TRUE(merged.ok) << merged.code << " " << merged.message;
  EXPECT_EQ(data(merged)["food"]["name"], "Cottage cheese");
  EXPECT_EQ(data(merged)["food"]["effective_kcal_100"], 0);
  // The merge returns today's diary as well, and its revision is still 1.
  EXPECT_EQ(data(merged)["current_day_refreshed"]["revision"], 1);
  // The cheese is still the record found before the first merge, so it carries the old revision.
  RequestResult twice = await([&](auto done) { nutrition->mergeBarcodeFood(water, cheese, sources, done); });
  EXPECT_EQ(twice.status, 409) << "the food's revision moved on";
}

}  // namespace

namespace {

TEST_F(NutritionContract, YesterdayIsEditedThroughACaptchaOpenedSession) {
  signIn("athlete%40example.org");
  const std::string yesterday = dayBefore(local_date::today());
  // The start, the working save and the commit all pass this same owner.
  const std::string owner = "mobile-0000002a-0000002b-65f00000";

  // The first seven characters are the month, "2024-02" for "2024-02-29". Taking it from yesterday
  // keeps the test right on the first day of a month.
  RequestResult month = await([&](auto done) { nutrition->loadHistory(yesterday.substr(0, 7), done); });
  ASSERT_TRUE(month.ok) << month.code;
  bool listed = false;
  for (const auto& day : data(month)["days"]) listed = listed || day["log_date"] == yesterday;
  EXPECT_TRUE(listed);

  RequestResult challenge = await([&](auto done) { nutrition->captchaChallenge(done); });
  ASSERT_TRUE(challenge.ok) << challenge.code;
  EXPECT_EQ(data(challenge)["prompt"], "38 + 49");
  std::string choice;
  for (const auto& option : data(challenge)["options"])
    if (option["label"] == "87") choice = option["choice_token"];
  RequestResult proof = await([&](auto done) {
    nutrition->captchaVerify(data(challenge)["challenge_id"].get<std::string>(), choice, done);
  });
  ASSERT_TRUE(proof.ok) << proof.code;

  RequestResult started = await([&](auto done) {
    // The proof token from the captcha is what opens the edit session, so the verification has to
    // come first.
    nutrition->startHistoryEdit(yesterday, data(proof)["proof_token"].get<std::string>(), owner, done);
  });
  ASSERT_TRUE(started.ok) << started.code;
  EXPECT_EQ(data(started)["edit_session"]["remaining_seconds"], 3600);
  Json day = data(started)["day"];
  ASSERT_FALSE(day["items"].empty());
  day["items"][0]["mass_g"] = 55;

  RequestResult working = await([&](auto done) { nutrition->saveHistoryWorking(day, owner, done); });
  ASSERT_TRUE(working.ok) << working.code;
  RequestResult committed = await([&](auto done) { nutrition->commitHistoryEdit(day, owner, done); });
  ASSERT_TRUE(committed.ok) << committed.code;

  RequestResult reopened = await([&](auto done) { nutrition->loadDate(yesterday, done); });
  ASSERT_TRUE(reopened.ok);
  EXPECT_EQ(data(reopened)["day"]["items"][0]["mass_g"], 55);
  // The local day still has the revision it had when the session started. Two writes followed, yet
  // the revision is one higher: the working save does not count, the commit does.
  EXPECT_EQ(data(reopened)["day"]["revision"], day["revision"].get<int>() + 1);
}

}  // namespace
