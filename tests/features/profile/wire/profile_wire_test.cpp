// The profile service as the app runs it, over the Qt backend's HTTP, against a fresh seeded
// stand-in.
#include <gtest/gtest.h>
#include <httplib.h>

#include <QTemporaryDir>

#include <regex>

#include "engine/qt/qt_app.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/core/app_context.hpp"
#include "src/features/profile/service.hpp"
#include "src/net/http_client.hpp"
#include "src/net/session_store.hpp"
#include "src/util/base64.hpp"
#include "tests/engine/qt/qt_fixture.hpp"
#include "tests/support/context_fixture.hpp"
#include "tests/support/local_client.hpp"
#include "tests/tools/stand_in/app_sign_in.hpp"
#include "tools/stand_in/service.hpp"

namespace {

using namespace zem;
using net::RequestResult;
using zem::test::runUntil;

// The backend's HTTP with the path of every answer, and a hook that runs before an answer of a
// path is handed on (to change the service's data between a read and its upload).
class ObservedHttp : public engine::Http {
 public:
  explicit ObservedHttp(std::unique_ptr<engine::Http> inner) : inner_(std::move(inner)) {}

  engine::RequestId request(const engine::HttpRequest& request,
                            std::function<void(const engine::HttpResponse&)> done) override {
    std::string path = std::regex_replace(request.url, std::regex(R"(^https?://[^/]+|\?.*$)"), "");
    return inner_->request(request, [this, path, done = std::move(done)](const engine::HttpResponse& response) {
      // Recorded when the answer arrives, not when the request is sent, so a request still waiting
      // is not counted.
      paths.push_back(path);
      if (auto hook = beforeAnswer.find(path); hook != beforeAnswer.end()) {
        // Moved out and erased before it runs, so a hook may register another one for the same
        // path without it being removed. It finishes before `done`, so the service sees the answer
        // after the hook's change.
        auto once = std::move(hook->second);
        beforeAnswer.erase(hook);
        once();
      }
      done(response);
    });
  }
  // Passed straight through: downloads are neither counted nor hooked.
  engine::RequestId download(const engine::DownloadRequest& request,
                             std::function<void(const engine::DownloadProgress&)> progress,
                             std::function<void(const engine::HttpResponse&)> done) override {
    return inner_->download(request, std::move(progress), std::move(done));
  }
  // `request` returns the inner backend's id unchanged, so the same id is valid here.
  void cancel(engine::RequestId id) override { inner_->cancel(id); }

  // Compares the whole path, so it must be given without host or query.
  std::size_t count(const std::string& path) const { return std::count(paths.begin(), paths.end(), path); }

  std::vector<std::string> paths;
  // Runs once, for the next answer of its path.
  std::map<std::string, std::function<void()>> beforeAnswer;

 private:
  std::unique_ptr<engine::Http> inner_;
};

// Seeded ids: 1 athlete (avatar, results, badges), 3 friend (private profile), 4 stranger.
struct ProfileWire : zem::test::WithQtApplication, ::testing::Test {
  // `options()` runs while `app` is being built and reads `documents`, so that member has to be
  // declared before `app`. The same goes for `http`: declared later, its nullptr initializer would
  // run after the app was built.
  ProfileWire() : app(argc, nullptr, options()) {
    // The session store lives outside the fixture, so a sign-in from an earlier test would carry
    // over. It is cleared before the app starts and again in the destructor.
    net::session_store::reset();
    app.start(nullptr);
    // Port 0 lets the system choose a free port. The server has to start before the context is
    // made, because `baseUrl()` uses the port returned here.
    port = standIn->start(0);
    lookup.setLocale("en");
    this->context = zem::testing::trainerContext(baseUrl());
    // The context keeps a plain pointer to `lookup`, which is declared before it and so destroyed
    // after it.
    this->context->i18n = &lookup;
    service = std::make_unique<features::profile::service::Service>(
        this->context, features::profile::service::Options{.profileEndpoint = "/user_profile_api.php"});
  }
  ~ProfileWire() override { net::session_store::reset(); }

  engine::qt::QtAppOptions options() {
    engine::qt::QtAppOptions o;
    o.documentsDir = documents.path().toStdString();
    o.adaptServices = [this](engine::Services& services) {
      auto observed = std::make_unique<ObservedHttp>(std::move(services.http));
      // Keeps a plain pointer before ownership moves to the app's services. It is valid as long as
      // the app keeps them, and gives tests access to the counts and hooks.
      http = observed.get();
      services.http = std::move(observed);
    };
    return o;
  }
  std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port); }

  // Returns void because the fatal gtest assertions can only be used in functions that do.
  void signIn(const std::string& login) {
    ASSERT_NO_FATAL_FAILURE(stand_in::testing::signInApp(port, login));
  }

  // Runs one call of the service and answers its one result.
  RequestResult answer(const std::function<void(features::profile::service::Callback)>& call) {
    std::optional<RequestResult> result;
    call([&](const RequestResult& r) { result = r; });
    // Runs the event loop until the callback has stored a result, since the answer comes back over
    // a real connection. If none comes, the test is marked as failed and a default result is
    // returned, so the caller has something to read.
    EXPECT_TRUE(runUntil([&] { return result.has_value(); }));
    return result.value_or(RequestResult{});
  }

  // Stopped after the app, so no connection the backend keeps open holds the server up.
  std::unique_ptr<stand_in::Service> standIn = std::make_unique<stand_in::Service>(stand_in::ServiceOptions{.seed = true});
  int port = 0;
  QTemporaryDir documents;
  int argc = 0;
  ObservedHttp* http = nullptr;
  // Members are destroyed in reverse order: the service and the context go first, then the app,
  // and the temporary directory after it.
  engine::qt::QtApp app;
  i18n::runtime::MessageLookup lookup;
  core::app_context::AppContextPtr context;
  std::unique_ptr<features::profile::service::Service> service;
};

TEST_F(ProfileWire, TheOwnProfileWithPermissionsOthersWithout) {
  signIn("athlete@example.org");
  RequestResult own = answer([&](auto done) { service->loadProfile(Json(), done); });
  ASSERT_TRUE(own.ok) << own.code;
  const Json& data = *own.data;
  EXPECT_EQ(data["profile"]["is_self"], true);
  EXPECT_EQ(data["public_profile"]["user_name"], "Demo Athlete");
  EXPECT_EQ(data["significant_results"].size(), 5u);
  EXPECT_EQ(data["strength_achievements"].size(), 10u);
  EXPECT_EQ(data["permissions"]["show_progress_to_friends"], 1);
  // Serves as the baseline for the last check of this test: after two more loads the count must
  // still be 1.
  EXPECT_EQ(http->count("/social_get.php"), 1u);

  // The friend's profile is closed: others see only what the members table shows of everyone.
  RequestResult friendProfile = answer([&](auto done) { service->loadProfile(3, done); });
  ASSERT_TRUE(friendProfile.ok) << friendProfile.code;
  EXPECT_EQ((*friendProfile.data)["public_profile"]["user_name"], "Demo Friend");
  EXPECT_FALSE((*friendProfile.data)["public_profile"].contains("body_weight"));
  // The lists are present but empty, as in the scripted test where an absent list becomes an empty
  // one.
  EXPECT_TRUE((*friendProfile.data)["significant_results"].empty());
  EXPECT_TRUE((*friendProfile.data)["strength_achievements"].empty());

  RequestResult stranger = answer([&](auto done) { service->loadProfile(4, done); });
  ASSERT_TRUE(stranger.ok) << stranger.code;
  EXPECT_EQ((*stranger.data)["profile"]["is_self"], false);
  EXPECT_FALSE(stranger.data->contains("permissions"));
  EXPECT_EQ(http->count("/social_get.php"), 1u) << "no permission read for another account";
}

TEST_F(ProfileWire, ANameChangeMeetsOneRevisionConflictAndIsSaved) {
  signIn("athlete@example.org");
  // Another device saves between this read and its upload.
  http->beforeAnswer["/cget.php"] = [this] {
    standIn->db().execute("UPDATE training_configs SET config_rev = config_rev + 1 WHERE user_id = 1");
  };
  RequestResult saved = answer([&](auto done) { service->updateProfile({{"user_name", "Ann Athlete"}}, done); });
  ASSERT_TRUE(saved.ok) << saved.code;
  // Two reads and two uploads prove that the conflict happened. A successful result alone would
  // look the same without one.
  EXPECT_EQ(http->count("/cget.php"), 2u);
  EXPECT_EQ(http->count("/cupload.php"), 2u);
  // Looks in the `users` table rather than in the reply, to show that the name was really stored.
  EXPECT_EQ(standIn->db().queryOne("SELECT name FROM users WHERE id = 1")["name"], "Ann Athlete");

  // The hook has been used up, so this upload meets no conflict, and the refusal of the weight
  // itself reaches the caller.
  RequestResult refused = answer([&](auto done) { service->updateProfile({{"body_weight", 600}}, done); });
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.code, "invalid_body_weight");
}

TEST_F(ProfileWire, AnUploadedAvatarIsReadBack) {
  signIn("stranger@example.org");
  // The eight bytes of the PNG signature followed by plain text. It does not decode as a picture;
  // the test is about the same bytes coming back, including those that are not text.
  const std::string bytes = std::string("\x89PNG\r\n\x1a\n", 8) + "a tiny picture";
  RequestResult uploaded =
      answer([&](auto done) { service->saveAvatar("data:image/png;base64," + util::base64::encode(bytes), done); });
  ASSERT_TRUE(uploaded.ok) << uploaded.code;
  RequestResult read = answer([&](auto done) { service->loadAvatar(done); });
  ASSERT_TRUE(read.ok) << read.code;
  // The address is a path on the server, which the client below can request as it is.
  const std::string src = (*read.data)["avatar"]["src"];
  zem::testing::LocalClient plain("127.0.0.1", port);
  auto picture = plain.Get(src);
  // Asserts that a response came at all before the next line dereferences it.
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->body, bytes) << "served without a token";
}

}  // namespace
