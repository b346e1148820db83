// The update service as the app runs it, over the Qt backend's HTTP and files, against a fresh
// seeded stand-in: the manifest's checks pass on what the stand-in answers, and a patch and its
// fallback package download into the caches folder at the sizes the manifest named.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/headless/headless_runtime.hpp"
#include "engine/qt/qt_app.hpp"
#include "src/core/app_context.hpp"
#include "src/features/app_update/service.hpp"
#include "tests/engine/qt/qt_fixture.hpp"
#include "tools/stand_in/service.hpp"

namespace {

using namespace zem;
using features::app_update::service::CheckResult;
using features::app_update::service::DownloadEvent;
using zem::test::runUntil;

// The installed trainer app 1.0.4 (code 104) on Android, as the stand-in's releases expect it.
struct UpdateWire : zem::test::WithQtApplication, ::testing::Test {
  // Port 0 lets the system pick a free port, so the server has to start before the base address
  // can be put together. The service under test comes last, since it takes the finished context.
  UpdateWire() : app(argc, nullptr, options()) {
    app.start(nullptr);
    port = service->start(0);
    core::app_context::Options context;
    context.appId = "trainer";
    context.environment = "test";
    context.manifest = {{"id", "trainer"}};
    context.serverBaseUrl = "http://127.0.0.1:" + std::to_string(port);
    this->context = core::app_context::create(context);
    service_ = std::make_unique<features::app_update::service::Service>(this->context);
  }

  engine::qt::QtAppOptions options() {
    engine::qt::QtAppOptions o;
    o.documentsDir = documents.path().toStdString();
    o.adaptServices = [](engine::Services& services) {
      auto android = std::make_unique<engine::headless::FakeSystem>();
      android->info().platform = "android";
      android->info().packageName = "quillmere.app.trainer";
      android->info().versionName = "1.0.4";
      android->info().versionCode = 104;
      services.system = std::move(android);
    };
    return o;
  }

  // The answer comes over a real connection, so the test runs the event loop until it arrives
  // instead of flushing a scripted client.
  CheckResult check(const std::string& readiness, bool delta) {
    std::optional<CheckResult> answer;
    service_->check(readiness, {.deltaUpdate = delta}, [&](const CheckResult& result) { answer = result; });
    EXPECT_TRUE(runUntil([&] { return answer.has_value(); }));
    return answer.value_or(CheckResult{});
  }
  DownloadEvent download(const features::app_update::service::Artifact& artifact) {
    std::optional<DownloadEvent> end;
    EXPECT_TRUE(service_->download(artifact, [&](const DownloadEvent& event) {
      // Start and progress events pass by unrecorded; only the two final phases end the wait.
      if (event.phase == "ended" || event.phase == "error") end = event;
    }));
    EXPECT_TRUE(runUntil([&] { return end.has_value(); }));
    return end.value_or(DownloadEvent{});
  }
  // Binary mode keeps the bytes as they are on every platform. A file that can't be opened gives
  // an empty string.
  static std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Stopped after the app, so no connection the backend keeps open holds the server up.
  std::unique_ptr<stand_in::Service> service =
      std::make_unique<stand_in::Service>(stand_in::ServiceOptions{.seed = true});
  int port = 0;
  // The folder and argc are read while app is being constructed, so both must stay declared above
  // it.
  QTemporaryDir documents;
  int argc = 0;
  engine::qt::QtApp app;
  core::app_context::AppContextPtr context;
  // Declared after the context it was made from, so it is destroyed before it.
  std::unique_ptr<features::app_update::service::Service> service_;
};

// Both downloads go through the same service object, as the replacement of the patch by the
// package depends on it.
TEST_F(UpdateWire, APatchOfferAndItsFallbackDownloadAsNamed) {
  auto offer = check("stable", true);
  ASSERT_TRUE(offer.ok) << offer.code;
  ASSERT_TRUE(offer.available);
  EXPECT_EQ(offer.type, "patch");
  EXPECT_EQ(offer.target->versionCode, 105);

  auto patch = download(*offer.download);
  ASSERT_EQ(patch.phase, "ended") << patch.code;
  EXPECT_EQ(patch.filename, "zem-update-105.bsdiff");
  // The patch has to be read here, because the next download deletes it.
  EXPECT_EQ(bytesOf(patch.path), "stand-in patch 104 to 105");

  auto package = download(*offer.fallback);
  ASSERT_EQ(package.phase, "ended") << package.code;
  EXPECT_EQ(package.filename, "zem-update-105.apk");
  // Ties the bytes received to the size the manifest promised for version 105.
  EXPECT_EQ(package.bytesTransferred, offer.target->fileSize);
  EXPECT_FALSE(std::filesystem::exists(patch.path)) << "a new download replaces the last one";

  // Removes the latest finished download, which is now the package.
  service_->cleanup();
  EXPECT_FALSE(std::filesystem::exists(package.path));
}

TEST_F(UpdateWire, TheReleaseCandidateIsOfferedWholeAtItsReadiness) {
  auto offer = check("rc", true);
  ASSERT_TRUE(offer.ok) << offer.code;
  EXPECT_EQ(offer.type, "full_apk");
  EXPECT_EQ(offer.target->versionName, "1.1.0");
  EXPECT_EQ(offer.target->readiness, "rc");
}

}  // namespace
