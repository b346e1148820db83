#pragma once
// The two faces of the rest timer on the week route: the floating button (the timer icon, a
// pill with the time while a timer is active) and the full-screen dialog (a grid of minute keys,
// or the running timer as a digital clock inside rings of ticks). Both are drawn anew at every
// redraw and keep themselves current through the callbacks they bind to the controller; they
// hold no timer state of their own.
#include <vector>

#include "domains/training/rest_timer/controller.hpp"
#include "src/features/shell/domain.hpp"

namespace zem::domains::training::rest_timer::screen {

inline constexpr const char* timerIcon = "assets/domains/training/images/ui/btn_timer.png";
inline constexpr const char* pauseIcon = "assets/domains/training/images/ui/tm_pause.png";
inline constexpr const char* playIcon = "assets/domains/training/images/ui/tm_play.png";
inline constexpr const char* stopIcon = "assets/domains/training/images/ui/tm_stop.png";
inline constexpr const char* closeIcon = "assets/domains/training/images/ui/tm_cancel.png";
inline constexpr const char* keyFace = "assets/domains/training/images/ui/tm_round.png";
inline constexpr const char* digitalFont = "assets/domains/training/fonts/a_LCDNova.ttf";

inline constexpr double blinkMs = 500;
inline constexpr int countSteps = 11;
inline constexpr double countStepMs = 300.0 / countSteps;

// Where the rings sit in the panel (panel-local, centre at 0, 0).
struct RingPlacement {
  double outerRadius = 0;
  double centerY = 0;
};

struct TickSize {
  double width = 0, length = 0, cornerRadius = 0;
};

// compact: panel height below 500; landscape: height below width.
RingPlacement ringPlacement(double panelWidth, double panelHeight);
double innerRadius(double outerRadius);
// ring: 1 innermost .. count outermost.
double ringMiddleRadius(double outerRadius, std::int64_t count, std::int64_t ring);
TickSize tickSize(double outerRadius, std::int64_t count, std::int64_t ring);
// A lit tick of the current (last) ring counts as off while blinkOff is set.
bool tickLit(const model::RingState& rings, std::int64_t ring, int tick, bool blinkOff);

struct FloatingPlacement {
  double centerX = 0, centerY = 0;
  double width = 0, height = 0;  // the pill, or the idle icon's square
  double iconSize = 0, iconOffset = 0;
  double textOffset = 0, textSize = 0, textFitWidth = 0, textLeastSize = 0;
};
FloatingPlacement floatingPlacement(const features::shell::domain::FloatingContext& context, bool active);

void floating(features::shell::domain::FloatingContext& context, controller::Controller& timer);
bool modal(features::shell::domain::OverlayContext& context, controller::Controller& timer);

}  // namespace zem::domains::training::rest_timer::screen
