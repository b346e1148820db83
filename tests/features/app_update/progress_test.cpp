// A download that reports its progress byte by byte redraws the dialog once per whole percent.
#include <QTemporaryDir>

#include "src/features/app_update/controller.hpp"
#include "tests/features/app_update/update_fixture.hpp"

namespace zem::features::app_update::testing {
namespace {

// Holds each download open and lets the test report its progress as often as it likes.
class ReportingHttp : public engine::headless::ScriptedHttp {
 public:
  // Stores the progress callback and drops the completion callback, so the download never finishes
  // and the dialog stays in its downloading state while the test reports.
  engine::RequestId download(const engine::DownloadRequest&, std::function<void(const engine::DownloadProgress&)> onProgress,
                             std::function<void(const engine::HttpResponse&)>) override {
    progress = std::move(onProgress);
    return 1;
  }
  std::function<void(const engine::DownloadProgress&)> progress;
};

TEST(UpdateProgress, RedrawsAtMostOncePerPercent) {
  QTemporaryDir dir;
  engine::Files::Roots roots{dir.filePath("d").toStdString(), dir.filePath("c").toStdString(),
                             dir.filePath("t").toStdString(), dir.filePath("r").toStdString()};
  auto http = std::make_unique<ReportingHttp>();
  // The raw pointer is taken before the client moves into the runtime. It stays usable until the
  // runtime is uninstalled at the end.
  ReportingHttp* reporting = http.get();
  auto system = std::make_unique<engine::headless::FakeSystem>();
  system->info().platform = "android";
  auto native = std::make_unique<engine::headless::FakeNative>();
  native->plugins[platform::android_updater::kPluginName] = std::make_shared<FakePlugin>();
  engine::install(std::make_unique<engine::Runtime>(engine::Services{
      std::make_unique<engine::headless::VirtualClock>(), std::make_unique<engine::headless::HeadlessGraphics>(),
      std::move(http), std::make_unique<engine::Files>(roots), std::move(system), std::move(native)}));
  platform::plugin_slot::reset();
  platform::android_updater::reset();
  {
    core::local_settings::LocalSettings settings;
    settings.configure({.appId = "trainer"});
    core::app_context::Options options;
    options.appId = "trainer";
    options.environment = "production";
    options.manifest = Json{{"id", "trainer"}};
    options.settings = &settings;
    options.serverBaseUrl = kBase;
    auto context = core::app_context::create(std::move(options));
    int redraws = 0;
    controller::Controller updates(context, {.redraw = [&] { ++redraws; }});
    // The target is set by hand, so no manifest check runs first. Its size equals the total given
    // in each report below.
    updates.state.target = service::Target{.versionCode = 101, .fileSize = 100000, .downloadUrl = kBase + "/updates/a.apk"};
    ASSERT_TRUE(updates.accept());
    ASSERT_TRUE(reporting->progress);
    // Redraws made by accepting the update are left out of the count.
    const int afterStart = redraws;
    // Steps of 7 make 14286 reports, from 0 up to 99995 of 100000 bytes. The last is 99.995%,
    // which is cut to 0.99 and not rounded up. The whole percents seen are 0 to 99, and 0 brings
    // no redraw, which leaves 99.
    for (std::int64_t bytes = 0; bytes <= 100000; bytes += 7) reporting->progress({"progress", bytes, 100000});
    EXPECT_EQ(redraws - afterStart, 99) << "1% to 99%; the last report stops short of the whole";
    EXPECT_EQ(updates.state.progress, 0.99);
    context->destroy();
  }
  // The inner block has ended, so the controller, context and settings are gone before the
  // process-wide updater state is reset and the runtime is taken down.
  platform::android_updater::reset();
  platform::plugin_slot::reset();
  engine::uninstall().reset();
}

}  // namespace
}  // namespace zem::features::app_update::testing
