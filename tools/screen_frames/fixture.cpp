/*
 * Installs a runtime with scripted services and a virtual clock, then replaces the signed-in shell
 * on it for each drawing. Time moves only through advance, which runs due timers and then a frame;
 * painting copies the stage as it stands. The runtime is global, so start, advance and paint all
 * reach it through engine::runtime() and need the Fixture alive.
 */
#include "tools/screen_frames/fixture.hpp"

#include <QPainter>

#include <cmath>

#include "apps/trainer/local_settings.hpp"
#include "apps/trainer/navigation_schema.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/navigation/preferences.hpp"
#include "src/ui/controls/input_modal.hpp"
#include "tools/build_paths/build_paths.hpp"

namespace zem::screen_frames {

const std::vector<WindowSize>& windowSizes() {
  static const std::vector<WindowSize> sizes = {portrait, landscape, desktop};
  return sizes;
}

// The accent repeats the one in the manifest that start builds; change both together.
std::shared_ptr<ui::design::theme::Theme> themeFor(const std::string& palette) {
  return ui::design::theme::get(palette, Json::array({20, 133, 94}), -1);
}

Fixture::Fixture() {
  const std::string dir = scratch_.path().toStdString();
  auto clock = std::make_unique<engine::headless::VirtualClock>();
  auto graphics = std::make_unique<engine::qt::QtGraphics>();
  // The raw pointers are taken before the moves below empty the owners. The runtime owns both
  // objects, so they are valid until the uninstall in the destructor.
  clock_ = clock.get();
  graphics_ = graphics.get();
  engine::install(std::make_unique<engine::Runtime>(engine::Services{
      std::move(clock), std::move(graphics), std::make_unique<engine::headless::ScriptedHttp>(),
      std::make_unique<engine::Files>(engine::Files::Roots{dir, dir, dir, zem::build_paths::resourceDir()}),
      std::make_unique<engine::headless::FakeSystem>(), std::make_unique<engine::headless::FakeNative>()}));
}

// The order matters: context, then shell, then runtime. The scratch folder is the first member
// declared, so it is removed last, after everything that may use it.
Fixture::~Fixture() {
  ui::controls::input_modal::reset();
  if (context_) context_->destroy();
  // The shell's domain holds week controllers, whose timers need the runtime to go.
  shell_.reset();
  engine::uninstall().reset();
}

// The returned reference lasts until the next start, which replaces the shell.
app::AuthenticatedApp& Fixture::start(const Navigation& navigation, const std::string& palette, WindowSize size,
                                      const std::string& locale) {
  // Null on the first start, when there is nothing to tear down.
  if (context_) context_->destroy();
  // What the last shell asked of the service and never got an answer to goes with it, so no
  // drawing inherits the requests, replies or waiting callbacks of the one before.
  dynamic_cast<engine::headless::ScriptedHttp&>(engine::runtime().http()).reset();
  // The size is set before the shell is created, so its first layout already has it.
  engine::runtime().resized(size.width, size.height);
  settings_.configure({.appId = "trainer",
                       .defaults = apps::trainer::local_settings::defaults(),
                       .openTables = apps::trainer::local_settings::openTables()});
  settings_.update({{"onboardingCompleted", true}, {"locale", "en"}, {"theme", palette}}, false);
  // The lookup is one shared instance, so each start configures it again for its own locale.
  auto& lookup = i18n::runtime::instance();
  lookup.configure({.appId = "trainer",
                    .owners = std::vector<std::string>{"trainer", "nutrition", "training", "common"},
                    .locale = locale});
  core::app_context::Options o;
  o.appId = "trainer";
  o.environment = "production";
  o.serverBaseUrl = "https://zembrik.app";
  o.manifest = {{"id", "trainer"}, {"short_name", "ZT"}, {"theme", {{"accent", {20, 133, 94}}}}};
  o.settings = &settings_;
  o.theme = themeFor(palette);
  context_ = core::app_context::create(std::move(o));
  context_->i18n = &lookup;
  context_->navigationPreferences =
      std::make_shared<navigation::preferences::Preferences>(&settings_, apps::trainer::navigation_schema::schema());
  shell_ = app::create(context_, navigation.options(*context_));
  shell_->enterMain();
  // The shell gets its first frames before ready runs, so ready works on a shell already in the
  // main mode.
  advance(100);
  if (navigation.ready) navigation.ready(*this, *shell_);
  return *shell_;
}

// Goes in whole frames and may pass the requested time: if a frame took 16 ms, 100 ms would take
// seven steps and end at 112. Zero runs nothing. Timers run before the frame so that it shows what
// they changed.
void Fixture::advance(double ms) {
  auto& rt = engine::runtime();
  for (const double end = clock_->now + ms; clock_->now < end;) {
    clock_->now += engine::Runtime::frameIntervalMs;
    rt.timers().runDue(clock_->now);
    rt.frame();
  }
}

double Fixture::seconds() const { return std::floor(clock_->now / 1000); }

void Fixture::paintInto(QImage& frame) const {
  QPainter painter(&frame);
  graphics_->painter().paintStage(painter, engine::runtime().stage());
}

// The pixels are uninitialised until something is painted into them.
QImage Fixture::blankFrame() const {
  const auto& stage = engine::runtime().stage();
  return QImage(static_cast<int>(stage.windowWidth()), static_cast<int>(stage.windowHeight()),
                QImage::Format_ARGB32_Premultiplied);
}

QImage Fixture::paint() const {
  QImage frame = blankFrame();
  paintInto(frame);
  return frame;
}

}  // namespace zem::screen_frames
