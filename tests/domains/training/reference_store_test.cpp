/*
 * Checks over scripted HTTP that the reference store sends one GET for any number of waiting
 * callers, vets the document and publishes it in the context. A test loads, answers the pending
 * request by hand and flushes the headless runtime before it reads the results. The store hangs on
 * the context, so a later get() finds the same one, and a test that wants a fresh store first
 * resets the context's handle. A failed load leaves the store ready to ask again, which several
 * tests use by loading twice.
 */
#include "domains/training/reference_store.hpp"

#include "domains/training/trainer_transport.hpp"
#include "engine/error.hpp"
#include "tests/domains/training/training_fixture.hpp"

namespace zem::domains::training::reference_store {
namespace {

using testing::baseUrl;
using testing::validReference;
using ReferenceStoreTest = testing::TrainingFixture;

// Each call starts from a new valid document, so a case differs from it by nothing but the edit
// its lambda makes.
template <typename Change>
Json changed(Change change) {
  Json document = validReference();
  change(document);
  return document;
}

TEST_F(ReferenceStoreTest, ThreeCallersShareOneGetAndAreAnsweredInOrder) {
  auto store = get(context.get());
  std::vector<std::string> order;
  for (std::string caller : {"week", "plans", "graphs"}) {
    // The caller's name is captured by value because the loop variable is gone by the time the
    // reply arrives.
    store->load([&, caller](net::RequestResult result) {
      order.push_back(caller);
      results.push_back(result);
    });
  }
  ASSERT_EQ(http.requests().size(), 1u);
  const auto& sent = http.last();
  EXPECT_EQ(sent.method, "GET");
  EXPECT_EQ(sent.url, baseUrl + "/reference.json");
  EXPECT_EQ(sent.body, "");
  EXPECT_EQ(sentHeader(0, "Accept-Language"), std::nullopt);
  EXPECT_EQ(store->status(), ReferenceStore::Status::loading);

  http.answer(http.pending().at(0), json(validReference()));
  headless.flush();
  EXPECT_EQ(order, (std::vector<std::string>{"week", "plans", "graphs"}));
  for (const auto& result : results) {
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.data, validReference());
  }
  EXPECT_EQ(store->status(), ReferenceStore::Status::ready);
  ASSERT_TRUE(context->trainingReference);
  EXPECT_EQ(*context->trainingReference, validReference());
  // This compares the pointers rather than the documents: peek() and the context must share one
  // object.
  EXPECT_EQ(store->peek(), context->trainingReference);
}

TEST_F(ReferenceStoreTest, ALoadedReferenceAnswersBeforeLoadReturns) {
  auto store = get(context.get());
  http.reply("GET", "/reference.json", json(validReference()));
  store->load();
  headless.flush();

  // There is no flush between this load and the check, so answered can be true only if the
  // callback ran inside load() itself.
  bool answered = false;
  store->load([&](net::RequestResult result) {
    answered = true;
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.cached);
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.data, validReference());
  });
  EXPECT_TRUE(answered);
  EXPECT_EQ(http.requests().size(), 1u);
}

TEST_F(ReferenceStoreTest, ADocumentFailingTheChecksFailsEveryWaiterAndIsAskedForAgain) {
  struct Case {
    const char* what;
    Json document;
  };
  // One muscle less gives 44 and one level more gives 46, and both must fail, so neither a short
  // nor a long list slips through.
  const std::vector<Case> cases = {
      {"group counts adding up to 44", changed([](Json& d) { d["MUSCLE_GROUP_COUNTS"][9] = 3; })},
      {"a count that is no number counts 0", changed([](Json& d) { d["MUSCLE_GROUP_COUNTS"][0] = "five"; })},
      {"44 muscles", changed([](Json& d) { d["MUSCLES"].erase(0); })},
      {"46 muscle levels", changed([](Json& d) { d["MUSCLE_LEVELS"].push_back(1); })},
      {"muscles as a record", changed([](Json& d) {
         d["MUSCLES"] = {{"0", "chest"}};
       })},
      {"more group names than counts", changed([](Json& d) { d["MUSCLE_GROUP_TYPES"].push_back("extra"); })},
      {"no group names", changed([](Json& d) { d.erase("MUSCLE_GROUP_TYPES"); })},
      {"clusters as a list", changed([](Json& d) { d["PULL_PUSH_LEGS"] = Json::array(); })},
      {"no muscle loads", changed([](Json& d) { d.erase("MUSCLES_EXERCISES"); })},
      {"a list instead of a record", Json::array({validReference()})},
  };
  for (const auto& [what, document] : cases) {
    results.clear();
    context->trainingReferenceStore.reset();  // a fresh store for each case
    // A valid reference is planted first, so finding the pointer empty later proves that the
    // failed load cleared it. The planted one does not count as loaded either, since the store
    // still sends its request.
    context->trainingReference = std::make_shared<const Json>(validReference());
    auto store = get(context.get());
    // The request log runs on through the cases, so counts are taken relative to this mark.
    std::size_t sentBefore = http.requests().size();
    store->load(collect());
    store->load(collect());
    http.answer(http.pending().at(0), json(document));
    headless.flush();
    ASSERT_EQ(results.size(), 2u) << what;
    for (const auto& result : results) {
      EXPECT_FALSE(result.ok) << what;
      // The transport succeeded, so the status stays 200 and the code alone tells the caller that
      // the document was refused.
      EXPECT_EQ(result.status, 200) << what;
      EXPECT_EQ(result.code, invalidPayloadCode) << what;
      EXPECT_FALSE(result.data) << what;
    }
    EXPECT_EQ(store->status(), ReferenceStore::Status::error) << what;
    EXPECT_FALSE(context->trainingReference) << what;
    EXPECT_EQ(http.requests().size(), sentBefore + 1) << what;

    store->load(collect());
    EXPECT_EQ(http.requests().size(), sentBefore + 2) << what << ": the next load asks again";
    http.answer(http.pending().at(0), json(validReference()));
    headless.flush();
    EXPECT_TRUE(results.back().ok) << what;
  }
}

TEST_F(ReferenceStoreTest, CountsGivenAsNumericTextsStillAddUp) {
  // The text "5" counts as the number 5 and the total holds, while "five" in the cases above
  // counts as 0 and breaks it.
  EXPECT_TRUE(isValid(changed([](Json& d) { d["MUSCLE_GROUP_COUNTS"][0] = "5"; })));
}

TEST_F(ReferenceStoreTest, AFailedReplyReachesEveryWaiterUnchanged) {
  auto store = get(context.get());
  store->load(collect());
  store->load([&](net::RequestResult result) {
    results.push_back(result);
    // The store must have left its loading state before it calls the waiters. Otherwise this load
    // would join the finished request and the count below would stay at 1. The new request is left
    // unanswered, so results holds just the two failures.
    store->load(collect());  // after an error a waiter's new load asks again
  });
  http.answer(http.pending().at(0), json({{"code", "auth_required"}, {"error", "Sign in"}}, 401));
  headless.flush();
  ASSERT_EQ(results.size(), 2u);
  for (const auto& result : results) {
    EXPECT_EQ(result.status, 401);
    EXPECT_EQ(result.code, "auth_required");
    EXPECT_EQ(result.message, "Sign in");
  }
  EXPECT_EQ(http.requests().size(), 2u);
}

TEST_F(ReferenceStoreTest, OneStorePerContextKeepingTheFirstClient) {
  auto transport = trainer_transport::create();
  transport->setSubject({{"kind", "athlete"}, {"user_id", 57}});
  auto store = get(context.get());
  // A transport passed to a later call has no effect: the store that exists is returned with the
  // client it was made with.
  EXPECT_EQ(get(context.get(), transport), store);
  EXPECT_EQ(context->trainingReferenceStore, store);
  store->load();
  EXPECT_EQ(sentHeader(0, "Cookie"), std::nullopt) << "the plain client of the first call";

  try {
    get(nullptr);
    ADD_FAILURE() << "expected an error";
  } catch (const Error& error) {
    EXPECT_EQ(std::string(error.what()), "app context is required");
  }
}

TEST_F(ReferenceStoreTest, AReplyAfterTheContextIsGoneIsDropped) {
  auto store = get(context.get());
  store->load(collect());
  // The test's own handle must go as well, or it would keep the store alive after the context.
  store.reset();
  context.reset();
  http.answer(http.pending().at(0), json(validReference()));
  headless.flush();
  EXPECT_TRUE(results.empty());
}

}  // namespace
}  // namespace zem::domains::training::reference_store
