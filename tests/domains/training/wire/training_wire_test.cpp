// The training services as the app runs them, over the Qt backend's HTTP, against a fresh seeded
// stand-in: the reference store, the progress-policy service and the trainer transport.
#include <gtest/gtest.h>
#include <httplib.h>

#include <QTemporaryDir>

#include <algorithm>
#include <regex>

#include "domains/training/progress_policy_service.hpp"
#include "domains/training/reference_store.hpp"
#include "domains/training/trainer_transport.hpp"
#include "engine/qt/qt_app.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/core/app_context.hpp"
#include "src/net/http_client.hpp"
#include "src/net/session_store.hpp"
#include "tests/engine/qt/qt_fixture.hpp"
#include "tests/support/context_fixture.hpp"
#include "tests/tools/stand_in/app_sign_in.hpp"
#include "tools/stand_in/service.hpp"

namespace {

using namespace zem;
using namespace zem::domains::training;
using net::RequestResult;
using zem::test::runUntil;

// The backend's HTTP with a log of every answer. It can hold the answers of the configuration
// reads until a number of them came in, so that saves started together have all read before
// any uploads, however the server's threads happen to be scheduled.
class LoggingHttp : public engine::Http {
 public:
  // code is the "code" field of a JSON object, and empty when the body is something else or has no
  // such field.
  struct Answer {
    std::string path;
    int status = 0;
    std::string code;
  };

  explicit LoggingHttp(std::unique_ptr<engine::Http> inner) : inner_(std::move(inner)) {}

  engine::RequestId request(const engine::HttpRequest& request,
                            std::function<void(const engine::HttpResponse&)> done) override {
    // Both ends of the URL are cut off, the scheme with host and port and the query, so
    // /cget.php?x=1 is logged as /cget.php.
    std::string path = std::regex_replace(request.url, std::regex(R"(^https?://[^/]+|\?.*$)"), "");
    return inner_->request(request, [this, path, done = std::move(done)](const engine::HttpResponse& response) {
      // Parsing without exceptions turns a body that is not JSON into a discarded value, which is
      // no object and so gets an empty code.
      Json body = Json::parse(response.body, nullptr, false);
      // Logged on arrival, before any holding, so answersTo also counts answers the app has not
      // been given yet.
      answers.push_back({path, response.status, body.is_object() ? body.value("code", "") : ""});
      if (path != "/cget.php" || readsToHold == 0) return done(response);
      // The response is copied into the closure, since the reference need not outlive this
      // callback. If fewer reads arrive than readsToHold asks for, the held ones are never
      // released and the waiting test times out.
      held_.push_back([done, response] { done(response); });
      if (held_.size() < readsToHold) return;
      // Holding ends before the first release, and the list is moved out before the loop. A
      // released callback may start another read, which must pass straight through and must not
      // grow the vector being walked.
      readsToHold = 0;
      for (auto& release : std::exchange(held_, {})) release();
    });
  }
  engine::RequestId download(const engine::DownloadRequest& request,
                             std::function<void(const engine::DownloadProgress&)> progress,
                             std::function<void(const engine::HttpResponse&)> done) override {
    // Downloads go straight on, neither logged nor held.
    return inner_->download(request, std::move(progress), std::move(done));
  }
  void cancel(engine::RequestId id) override { inner_->cancel(id); }

  std::vector<Answer> answersTo(const std::string& path) const {
    std::vector<Answer> found;
    for (const auto& answer : answers) {
      if (answer.path == path) found.push_back(answer);
    }
    return found;
  }

  std::vector<Answer> answers;
  std::size_t readsToHold = 0;

 private:
  std::unique_ptr<engine::Http> inner_;
  std::vector<std::function<void()>> held_;
};

// Seeded ids: 1 athlete (config at revision 3), 2 coach (of 1), 4 stranger.
struct TrainingWire : zem::test::WithQtApplication, ::testing::Test {
  // The port has to be known before the context is built, because the base URL contains it.
  // Starting the server on port 0 lets the system choose a free one, and start returns the number.
  TrainingWire() : app(argc, nullptr, options()) {
    net::session_store::reset();
    app.start(nullptr);
    port = service->start(0);
    lookup.setLocale("en");
    this->context = zem::testing::trainerContext(baseUrl());
    this->context->i18n = &lookup;
  }
  ~TrainingWire() override { net::session_store::reset(); }

  engine::qt::QtAppOptions options() {
    engine::qt::QtAppOptions o;
    o.documentsDir = documents.path().toStdString();
    // Puts the log around the backend's own HTTP. The services own the wrapper and http is just a
    // view of it, valid as long as they keep it.
    o.adaptServices = [this](engine::Services& services) {
      auto logging = std::make_unique<LoggingHttp>(std::move(services.http));
      http = logging.get();
      services.http = std::move(logging);
    };
    return o;
  }
  std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port); }

  void signIn(const std::string& login) {
    ASSERT_NO_FATAL_FAILURE(stand_in::testing::signInApp(port, login));
    ASSERT_TRUE(net::session_store::token().has_value());
  }

  // The returned callback refers to the vector, so the vector must live until the last answer has
  // come in.
  std::function<void(RequestResult)> collect(std::vector<RequestResult>& into) {
    return [&into](RequestResult result) { into.push_back(std::move(result)); };
  }

  // Reads the row from the server's database, past the app and its caches. The document is stored
  // as text and parsed here, so comparisons go by content and not by spelling.
  Json storedConfig(std::int64_t userId) {
    Json row = service->db().queryOne("SELECT document, config_rev FROM training_configs WHERE user_id = ?", {userId});
    return {{"document", Json::parse(row["document"].get<std::string>())}, {"rev", row["config_rev"]}};
  }

  // Stopped after the app, so no connection the backend keeps open holds the server up.
  std::unique_ptr<stand_in::Service> service =
      std::make_unique<stand_in::Service>(stand_in::ServiceOptions{.seed = true});
  int port = 0;
  QTemporaryDir documents;
  int argc = 0;
  // Must stay above app: options() runs while app is being constructed and its hook may set this
  // pointer, which an initializer further down would overwrite with null. documents and argc are
  // needed by then as well.
  LoggingHttp* http = nullptr;
  engine::qt::QtApp app;
  i18n::runtime::MessageLookup lookup;
  // Declared after lookup, whose address it holds, so it is destroyed first.
  core::app_context::AppContextPtr context;
};

TEST_F(TrainingWire, ThreeCallersShareOneReferenceRequest) {
  signIn("athlete@example.org");
  auto store = reference_store::get(context.get());
  std::vector<RequestResult> answers;
  // All three calls are made before the event loop runs again, so the second and third find the
  // first request still under way and must join it.
  for (int caller = 0; caller < 3; ++caller) store->load(collect(answers));
  ASSERT_TRUE(runUntil([&] { return answers.size() == 3; }));
  EXPECT_EQ(http->answersTo("/reference.json").size(), 1u);
  for (const auto& answer : answers) {
    ASSERT_TRUE(answer.ok) << answer.code;
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(*answer.data, *answers[0].data);
  }
  ASSERT_NE(store->peek(), nullptr);
  EXPECT_EQ((*store->peek())["MUSCLES"].size(), 45u);

  // There is no wait after this call: the callback has to run before load returns, and the request
  // count below must still be 1.
  store->load(collect(answers));
  ASSERT_EQ(answers.size(), 4u) << "answered from the store at once";
  EXPECT_TRUE(answers[3].cached);
  EXPECT_EQ(http->answersTo("/reference.json").size(), 1u);
}

TEST_F(TrainingWire, TwoPolicySavesStartedTogetherBothSucceedTheLaterAfterOneConflict) {
  signIn("athlete@example.org");
  auto policy = progress_policy_service::create(*context, trainer_transport::create());
  std::vector<RequestResult> first, second;
  // Set before the saves start. Both then read revision 3 and upload against it: one upload makes
  // revision 4, the other gets a 409, reads again and makes revision 5.
  http->readsToHold = 2;
  policy->save({{"min_progress", 0.02}}, 0, collect(first));
  policy->save({{"max_progress", 0.05}}, 0, collect(second));
  ASSERT_TRUE(runUntil([&] { return first.size() + second.size() == 2; }));

  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_TRUE(first[0].ok) << first[0].code;
  EXPECT_TRUE(second[0].ok) << second[0].code;
  std::vector<std::int64_t> revisions = {(*first[0].data)["config_rev"], (*second[0].data)["config_rev"]};
  // Which save wins depends on the server's threads, so the revisions are compared as a sorted
  // pair.
  std::sort(revisions.begin(), revisions.end());
  EXPECT_EQ(revisions, (std::vector<std::int64_t>{4, 5}));

  // Two first reads and one more after the conflict. That third read goes through because holding
  // ended with the second.
  EXPECT_EQ(http->answersTo("/cget.php").size(), 3u);
  std::vector<std::string> uploads;
  for (const auto& answer : http->answersTo("/cupload.php")) uploads.push_back(std::to_string(answer.status) + answer.code);
  ASSERT_EQ(uploads.size(), 3u);
  // Checked before the sort, which would lose the order in which the answers came.
  EXPECT_EQ(uploads.back(), "200") << "the repeated upload goes out after the conflict";
  std::sort(uploads.begin(), uploads.end());
  EXPECT_EQ(uploads, (std::vector<std::string>{"200", "200", "409config_revision_conflict"}));

  Json stored = storedConfig(1);
  EXPECT_EQ(stored["rev"], 5);
  EXPECT_EQ(stored["document"]["min_progress"], 0.02) << "neither save lost the other's change";
  EXPECT_EQ(stored["document"]["max_progress"], 0.05);
  EXPECT_EQ(stored["document"]["max_progress_legs"], 0.04) << "the rest of the section stays";
}

TEST_F(TrainingWire, ThroughTheAthleteCookieNoSaveChangesAConfig) {
  Json before = storedConfig(1), coachBefore = storedConfig(2);
  std::vector<std::string> hookCodes;
  auto transport = trainer_transport::create();
  // The subject stays athlete 1 throughout while the signed-in user changes, so the same transport
  // and policy meet two different answers.
  transport->setSubject({{"kind", "athlete"}, {"user_id", 1}});
  transport->setAccessChanged([&](const std::string& code) { hookCodes.push_back(code); });
  auto policy = progress_policy_service::create(*context, transport);
  std::vector<RequestResult> answers;

  // The coach may read the athlete's config, and the refusal comes at the upload. A 403 of this
  // kind does not mean the relation has ended, so the access hook must stay silent.
  signIn("coach@example.org");
  policy->save({{"min_progress", 0.02}}, 0, collect(answers));
  ASSERT_TRUE(runUntil([&] { return answers.size() == 1; }));
  EXPECT_FALSE(answers[0].ok);
  EXPECT_EQ(answers[0].status, 403);
  EXPECT_EQ(answers[0].code, "progress_window_edit_forbidden");
  EXPECT_TRUE(hookCodes.empty()) << "the coach still coaches the athlete";

  // Here the read itself is refused, so the save ends before any upload and the hook reports the
  // code once. The single upload counted below is the coach's.
  signIn("stranger@example.org");
  policy->save({{"min_progress", 0.02}}, 0, collect(answers));
  ASSERT_TRUE(runUntil([&] { return answers.size() == 2; }));
  EXPECT_EQ(answers[1].code, "trainer_relation_revoked");
  EXPECT_EQ(hookCodes, std::vector<std::string>{"trainer_relation_revoked"});
  EXPECT_EQ(http->answersTo("/cupload.php").size(), 1u) << "a refused read uploads nothing";

  // Document and revision are compared together. The coach's own config is checked too, because a
  // save that lost its subject would land on the signed-in user.
  EXPECT_EQ(storedConfig(1), before);
  EXPECT_EQ(storedConfig(2), coachBefore);
}

}  // namespace
