#pragma once
// The training domain's side of the `week` route: the week view and the one dialog slot it owns,
// the week actions it hands the page, the footer's two confirmations, the timer-launch focus and
// the dialogs' flows through the week controller. The domain object keeps one of these, draws
// the route through it and forwards its overlay and back key to it.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "domains/training/week/screen.hpp"
#include "domains/training/week/screen_planning.hpp"
#include "src/core/local_settings.hpp"

namespace zem::domains::training::week::screen_route {

struct Options {
  core::local_settings::LocalSettings* settings = nullptr;  // trainingWeekView, trainingWeekSelection
  std::function<void()> invalidate;
  // To another domain route with a reason ("plans", "week_no_plan").
  std::function<void(const std::string& route, const std::string& reason)> navigate;
};

class WeekRoute : public std::enable_shared_from_this<WeekRoute> {
 public:
  static std::shared_ptr<WeekRoute> create(controller::ControllerPtr week, Options options);

  // The view as the setting `trainingWeekView` holds it: progress unless stored as not true,
  // advanced only when stored as true.
  static screen::View storedView(const Json& setting);

  screen::View view;
  bool timerLaunch = false;  // opened from the rest-timer notification, not yet focused
  double scrollOffset = 0;
  screen::WeekDialogPtr dialog;  // the slot; null when closed

  screen::Actions actions();
  screen::FooterActions footerActions();
  // A load that failed takes the viewport for its error.
  double height(double width, double viewportHeight) const;
  // The timer-launch focus, then the page; the load error after a failed load.
  void build(const screen::BuildContext& context);
  double footerHeight(double width) const;
  void footer(const screen::FooterContext& context);
  // Marks the frame modal and draws the slot's dialog; false when the slot holds none it draws.
  bool overlay(const screen::OverlayContext& context);
  // Closes an open input dialog, else empties the slot; false when nothing was open.
  bool back();
  // The page builds the cards near the viewport only; a scroll that leaves them redraws once it
  // has settled.
  features::shell::domain::ScrollOptions scrollOptions();
  void reset();

  // The flows behind the actions.
  void openSet(std::size_t exercise, std::size_t set, const std::string& field);
  void editTarget(std::size_t exercise);
  void applyPlan();
  // Runs the timer-launch focus for the width; true when a set was focused.
  bool focusTimerLaunch(double width);
  // The next-week planning: after this week (finish) or the first one (create).
  void startPlanning(bool firstWeek);

 private:
  WeekRoute(controller::ControllerPtr week, Options options);
  void redraw() const;
  void storeSelection() const;
  screen::TargetCallbacks targetCallbacks(const screen::TargetDialogPtr& target);
  screen::ManualCallbacks manualCallbacks(const screen::ManualTargetDialogPtr& manual);
  screen::RirCallbacks rirCallbacks(const screen::WeekDialogPtr& rir);
  // The planning flow's dialogs (screen_route_planning.cpp).
  bool overlayPlanning(const screen::OverlayContext& context);
  void runProgress(const screen::PlanningOptionsPtr& options);
  // The options record the slot's dialog belongs to, or null outside the flow.
  screen::PlanningOptionsPtr planningRoot() const;
  screen::PlanningLoadCallbacks loadCallbacks(const screen::PlanningOptionsPtr& options);
  screen::RepRangeCallbacks repRangeCallbacks(const screen::PlanningOptionsPtr& options);
  screen::ProgressWindowCallbacks windowCallbacks(const screen::ProgressWindowDialogPtr& window);
  screen::PreviewCallbacks previewCallbacks(const screen::PlanningOptionsPtr& options);
  screen::ExerciseSettingsCallbacks settingsCallbacks(const std::shared_ptr<screen::PlanningExerciseSettings>& settings);
  screen::TargetCallbacks planningTargetCallbacks(const screen::TargetDialogPtr& target);
  screen::ManualCallbacks planningManualCallbacks(const screen::ManualTargetDialogPtr& manual);
  void confirm(const std::string& titleKey, const std::string& messageKey,
               void (controller::Controller::*resolve)(controller::Callback));

  controller::ControllerPtr week_;
  Options options_;
  ui::design::theme::ThemePtr theme_;  // of the last drawing, for the set entry dialog
  ui::core::scroll_window::Window window_;
};

using WeekRoutePtr = std::shared_ptr<WeekRoute>;

// One exercise's planning settings accepted: its own reserve and mode, and a target planned again
// from its load variants as its preview decision says.
void applySettings(const controller::Controller& week, const screen::PlanningExerciseSettings& settings);

}  // namespace zem::domains::training::week::screen_route
