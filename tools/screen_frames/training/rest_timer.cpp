#include <algorithm>

#include "tools/screen_frames/screen_lists.hpp"
#include "domains/training/rest_timer/screen.hpp"
#include "src/features/social/hub.hpp"

namespace zem::screen_frames {

namespace {

namespace rest_timer = domains::training::rest_timer;
using Timer = rest_timer::controller::Controller;

// The rest timer drawn by its views on the week route, as the training domain will.
struct TimerLook {
  const char* name;
  WindowSize size;
  std::function<void(Fixture&, Timer&)> arrange;
  double footerHeight = 0;
  bool social = false;
  // The stage keeps 780 units of height in landscape, so a compact, landscape panel shows only
  // where the overlay is smaller; the frame draws the dialog into such an area, magnified to fill
  // the stage as a window that small would show it.
  std::optional<ui::core::responsive::Metrics> overlayMetrics;
};

void showTimer(Scene& scene, const TimerLook& look) {
  rest_timer::controller::Options options;
  options.clock = [&fixture = scene.fixture] { return fixture.seconds(); };
  options.signal = [](const std::string&) {};
  auto timer = std::make_shared<Timer>(*scene.fixture.context(), options);
  timer->setAppActive(true);
  scene.fixture.context()->socialHub->setFab(look.social);
  auto& d = scene.domain();
  d.floating = [timer, look](const domain::FloatingContext& context) {
    domain::FloatingContext week = context;
    week.route = "week";
    week.footerHeight = look.footerHeight;
    week.socialFabVisible = look.social;
    rest_timer::screen::floating(week, *timer);
  };
  d.overlay = [timer, look](const domain::OverlayContext& context) {
    domain::OverlayContext week = context;
    week.route = "week";
    if (look.overlayMetrics) {
      const auto& area = *look.overlayMetrics;
      const double scale = std::min(context.metrics.width / area.width, context.metrics.height / area.height);
      auto magnified = engine::Group::create(context.root);
      magnified->xScale = magnified->yScale = scale;
      magnified->x = context.metrics.centerX - area.centerX * scale;
      magnified->y = context.metrics.centerY - area.centerY * scale;
      week.root = magnified.get();
      week.metrics = area;
    }
    rest_timer::screen::modal(week, *timer);
  };
  look.arrange(scene.fixture, *timer);
  scene.shell.redraw();
  scene.fixture.advance(100);
  scene.cleanups.push_back([&d, timer] {
    d.floating = nullptr;
    d.overlay = nullptr;
    timer->destroy();
  });
}

}  // namespace

// The floating button idle, running, compact above a footer and left of the social button, and
// the dialog's minute grid, running, paused, in landscape and in a compact landscape area.
void addRestTimerScreens(std::vector<Screen>& screens) {
  const auto idle = [](Fixture&, Timer&) {};
  const auto running = [](Fixture& fixture, Timer& timer) {
    timer.start(3);
    fixture.advance(20000);
  };
  // A start opens the dialog; the button's frames close it again.
  const auto runningClosed = [running](Fixture& fixture, Timer& timer) {
    running(fixture, timer);
    timer.close(false);
  };
  const auto paused = [running](Fixture& fixture, Timer& timer) {
    running(fixture, timer);
    timer.togglePause();
  };
  const auto open = [](auto arrange) {
    return [arrange](Fixture& fixture, Timer& timer) {
      arrange(fixture, timer);
      timer.open();
    };
  };
  const TimerLook looks[] = {
      {"button_idle", portrait, idle},
      {"button_running", portrait, runningClosed},
      {"button_compact", portrait, runningClosed, 60},
      {"button_social", portrait, runningClosed, 0, true},
      {"dialog_grid", portrait, open(idle)},
      {"dialog_running", portrait, open(running)},
      {"dialog_paused", portrait, open(paused)},
      {"dialog_landscape", landscape, open(running)},
      {"dialog_compact_landscape", landscape, open(running), 0, false, ui::core::responsive::metricsOf(0, 0, 780, 360)},
  };
  for (const TimerLook& look : looks) {
    screens.push_back({.name = std::string("rest_timer-") + look.name,
                       .arrange = [look](Scene& scene) { showTimer(scene, look); },
                       .sizes = {look.size}});
  }
}

}  // namespace zem::screen_frames
