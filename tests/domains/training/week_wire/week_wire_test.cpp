// The week service's requests as the app sends them, relayed byte for byte to a fresh seeded
// stand-in, and its replies handed back: the wire format of both sides, set signatures included.
#include <gtest/gtest.h>

#include "domains/training/trainer_transport.hpp"
#include "domains/training/week/controller.hpp"
#include "domains/training/week/model.hpp"
#include "domains/training/week/service.hpp"
#include "engine/headless/headless_runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/core/app_context.hpp"
#include "src/net/session_store.hpp"
#include "tests/support/context_fixture.hpp"
#include "tests/tools/stand_in/headless_relay.hpp"
#include "tests/tools/stand_in/stand_in_fixture.hpp"
#include "tools/stand_in/sessions.hpp"

namespace zem::domains::training::week::service {
namespace {

struct WeekWireTest : stand_in::testing::StandInFixture {
  engine::headless::HeadlessRuntime headless;
  i18n::runtime::MessageLookup lookup;
  core::app_context::AppContextPtr context;
  WeekServicePtr service;

  void SetUp() override {
    StandInFixture::SetUp();
    // The session store is shared by the whole process, so it is emptied before and after each
    // test to keep one test's token out of the next.
    net::session_store::reset();
    net::session_store::storeToken(signIn());
    lookup.setLocale("en");
    context = zem::testing::trainerContext("http://127.0.0.1:" + std::to_string(port));
    context->i18n = &lookup;
    service = create(*context, trainer_transport::create());
  }
  void TearDown() override {
    net::session_store::reset();
    StandInFixture::TearDown();
  }

  // Hands every request the app has sent to the stand-in until none is left waiting.
  void relay() { stand_in::testing::relay(headless, *client, context->serverBaseUrl); }
  // Runs one operation to its answer. The callback writes into a local, which works because
  // relay() returns only when no request is left waiting. A missing answer is recorded as a
  // failure and a default result is returned, so callers check ok before they read data.
  RequestResult call(const std::function<void(Callback)>& operation) {
    std::optional<RequestResult> result;
    operation([&](RequestResult r) { result = std::move(r); });
    relay();
    EXPECT_TRUE(result) << "never answered";
    return result.value_or(RequestResult{});
  }
};

TEST_F(WeekWireTest, BootstrapSetEditResendAndAStaleBase) {
  RequestResult boot = call([&](Callback done) { service->bootstrap(std::move(done)); });
  ASSERT_TRUE(boot.ok) << boot.code << " " << boot.message;
  const Json& document = *boot.data;
  EXPECT_EQ(document["data_rev"], 12);
  EXPECT_EQ(document["trainer"]["auth_user_id"], 1);
  const Json& exercise = document["week"]["trainings"][0]["exercises"][0];
  // The set as loaded is kept apart from the edited copy, because the save must carry the
  // signature of the state the edit started from.
  Json before = model::normalizeSet(exercise["sets"][1]);

  Json edited = before;
  edited["rep"] = 8;
  edited["cheat_rep"] = 0;
  edited["rir"] = 1;
  Json payload = model::normalizeSet(edited);
  // The normalized set and the request's own fields share one flat object. Indexes count from 0
  // here, so set_index 1 is the sets[1] read above.
  payload.update(Json{{"action", "set"},
                      {"data_rev", document["data_rev"]},
                      {"base_set_signature", model::signature(before)},
                      {"mutation_id", mutationId()},
                      {"training_index", 0},
                      {"exercise_index", 0},
                      {"set_index", 1},
                      {"exercise_name", exercise["name"]},
                      {"plan_item_id", exercise.value("plan_item_id", "")}});

  RequestResult saved = call([&](Callback done) { service->saveSet(payload, std::move(done)); });
  ASSERT_TRUE(saved.ok) << saved.code << " " << saved.message;
  EXPECT_EQ((*saved.data)["data_rev"], 13);
  EXPECT_EQ(model::signature((*saved.data)["set"]), model::signature(edited));

  // The same mutation_id marks this as a repeat: the first reply comes back and the revision stays
  // 13 instead of going to 14, although the payload still names revision 12 and the old signature.
  RequestResult resent = call([&](Callback done) { service->saveSet(payload, std::move(done)); });
  ASSERT_TRUE(resent.ok) << resent.code << " " << resent.message;
  EXPECT_EQ((*resent.data)["data_rev"], 13);
  EXPECT_EQ((*resent.data)["set"], (*saved.data)["set"]);

  // A new mutation_id keeps this from counting as a repeat, and data_rev is the current 13, so the
  // outdated base signature is the one thing left to refuse.
  Json stale = payload;
  stale["mutation_id"] = mutationId();
  stale["data_rev"] = 13;
  stale["rep"] = 9;
  RequestResult refused = call([&](Callback done) { service->saveSet(stale, std::move(done)); });
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.status, 409);
  EXPECT_EQ(refused.code, "set_revision_conflict");

  RequestResult revision = call([&](Callback done) { service->revision(std::move(done)); });
  EXPECT_EQ((*revision.data)["data_rev"], 13);
}

TEST_F(WeekWireTest, ASetEditedAfterTheTokenEndedStaysInTheDraftAndIsNotRetried) {
  int unauthorized = 0;
  controller::Options options;
  options.onUnauthorized = [&](const std::string&) { ++unauthorized; };
  auto week = controller::Controller::create(service, std::move(options));
  std::optional<RequestResult> loaded;
  week->prepare([&](RequestResult result) { loaded = std::move(result); });
  relay();
  ASSERT_TRUE(loaded && loaded->ok) << (loaded ? loaded->code : "never answered");
  ASSERT_EQ(week->state(), controller::State::ready);

  now += stand_in::sessions::tokenLifetimeSeconds + 1;
  const Json& set = (*week->training())["exercises"][0]["sets"][0];
  const auto rep = model::normalizeSet(set).value("rep", 0) + 1;
  // editSet counts from 1, so 1, 1 is the set read from exercises[0] and sets[0].
  ASSERT_TRUE(week->editSet(1, 1, {{"rep", rep}, {"weight", model::normalizeSet(set).value("weight", Json(0))}}));
  // Counts sent saves whether or not they were answered, leaving out other actions posted to the
  // same path.
  auto setSaves = [&] {
    std::size_t count = 0;
    for (const auto& request : headless.http().requests())
      count += request.url.ends_with("/week_set_update.php") && Json::parse(request.body).value("action", "") == "set";
    return count;
  };
  // Two minutes pass in steps of a second with a relay after each, so a delayed save or a retry
  // timer has its chance to fire and be answered.
  for (int second = 0; second < 120; ++second) {
    headless.advance(1000);
    relay();
  }
  EXPECT_EQ(setSaves(), 1u);
  EXPECT_EQ(unauthorized, 1);
  EXPECT_TRUE(week->dirty.contains("1:1:1"));
  // A newly created store shows what was really written down, not what the controller holds in
  // memory.
  auto draft = draft_store::create().load();
  ASSERT_TRUE(draft);
  EXPECT_EQ((*draft)["dirty"]["1:1:1"]["value"]["rep"], rep);
  week->destroy();
}

}  // namespace
}  // namespace zem::domains::training::week::service
