#pragma once
// The training domain's side of the `plans` route: which section shows, a scroll offset per
// section, the section tabs, the route's load chain, the section change behind the domain's
// leave guard, the actions the current section hands its controls, and the plan dialogs (create,
// exercise picker, move, swap) with their states. The domain object keeps one of these and draws
// the route, its overlay and its back key through it.
//
// Answers that come after `reset` (sign-out, a subject change) find a newer epoch and do nothing:
// no alert, no section change, no navigation.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "domains/training/plans/dialog_states.hpp"
#include "domains/training/plans/screen.hpp"
#include "domains/training/plans/smart_route.hpp"
#include "engine/timers.hpp"

namespace zem::domains::training::plans::screen_route {

using features::shell::domain::LeaveIntent;
using features::shell::domain::OverlayContext;
using features::shell::domain::ScrollOptions;
using features::shell::domain::TabLevel;

inline const std::vector<std::string> sections{"current", "ready", "smart", "mine"};

// The tabs shown: without a plan (the week's state "no_plan") there is no current section.
std::vector<std::string> tabSections(bool noPlan, bool mineEnabled);

struct Options {
  std::function<void()> invalidate;
  // Whether the training week reports that the user has no plan.
  std::function<bool()> noPlan;
  // The domain's leave guard: proceeds at once without unsaved edits, else after the user chose
  // to discard them; none proceeds at once.
  std::function<bool(const LeaveIntent& intent, std::function<void()> proceed)> requestLeave;
  // To another domain route, replacing the plans route.
  std::function<void(const std::string& route, const std::string& reason)> navigate;
  // Loads the training week again (after a coach's plan was copied in).
  std::function<void()> reloadWeek;
};

// The swap dialog acts this long after its one press.
inline constexpr double swapDelayMs = 120;
// A scroll of the picker's list redraws this long after it stopped moving.
inline constexpr double settleMs = 150;

class PlansRoute : public std::enable_shared_from_this<PlansRoute> {
 public:
  static std::shared_ptr<PlansRoute> create(controller::ControllerPtr plans, Options options);

  std::string section = "current";
  std::map<std::string, double> offsets;  // per section, 0 when absent

  double height(double width) const;
  void build(const screen::BuildContext& context);
  TabLevel secondaryTabs();
  ScrollOptions scrollOptions();
  // "current" becomes "ready" while the week reports no plan; the route load calls this too.
  void followWeek();
  // The plans, then what the section shown needs (the smart entry, the coach's plans); answers
  // the plans reply, or a failed reply of the coach's plans.
  void load(controller::Callback done);

  // Raises "invalid plans section" for an unknown one; the section shown changes nothing.
  void selectSection(const std::string& target);

  screen::CurrentActions actions();
  smart_route::SmartRoute& smart() { return *smart_; }
  void reset();

  // The plan dialogs; only one is ever open at a time.
  std::shared_ptr<dialog_states::PlanDialog> planDialog;
  std::shared_ptr<dialog_states::PickerDialog> picker;
  std::shared_ptr<dialog_states::MoveDialog> moveDialog;
  std::shared_ptr<dialog_states::SwapDialog> swapDialog;
  // The smart number dialog's place: drawn, and closed by the back key, before the others.
  struct NumberDialogHook {
    std::function<bool(const OverlayContext& context)> overlay;  // true when it drew
    std::function<bool()> back;                                  // true when it closed
  } numberDialog;

  bool dialogOpen() const { return planDialog || picker || moveDialog || swapDialog; }
  // Save as and mine open only with a plan to copy.
  void openCreate(dialog_states::PlanMode mode);
  void openAdd(std::int64_t lesson);
  // A row of the selected plan, or of the generated smart week; nothing opens without that row.
  void openReplace(std::int64_t lesson, std::int64_t row, bool smart);
  void openMove(std::int64_t lesson, std::int64_t row);
  void openSwap(std::int64_t lesson);
  // The create dialog's Apply, ignored while a plans write awaits its reply.
  void applyPlanDialog(const std::string& caption, bool makeCurrent);
  void applyPicker(const std::string& key);
  // What the open picker's controls do; each acts only on the picker it was made for.
  screen::PickerActions pickerActions();
  // The filter dialog over the picker: OK takes the draft into the filter and clears the selection.
  void applyFilterDialog(const exercise_picker_model::Draft& draft);
  void closeFilterDialog();
  // The move dialog: a lesson that is no number keeps the old one; the position stays within the
  // target's count.
  void chooseMoveLesson(const Json& lesson);
  void chooseMovePosition(const Json& position);
  void applyMove();
  // The swap dialog takes one press per opening and acts `swapDelayMs` after it.
  void pickSwap(std::int64_t lesson);
  void cancelSwap();
  // Marks the frame modal and draws the first open dialog; false when none is.
  bool overlay(const OverlayContext& context);
  // Closes the first open dialog in the back order, without its action; false when none is.
  bool back();

 private:
  PlansRoute(controller::ControllerPtr plans, Options options);
  void redraw() const;
  void enter(const std::string& target);
  void save();
  void confirmDelete();

  // A reply's continuation that runs only while no reset came after the request.
  controller::Callback whileCurrent(std::function<void(PlansRoute& self, const net::RequestResult& result)> answer);
  void afterApply(bool hadNoPlan, const std::string& appliedSection, const net::RequestResult& result);
  std::vector<exercise_picker_model::PickerRow> pickerRows() const;
  void overlayPicker(const OverlayContext& context);
  void overlayMove(const OverlayContext& context);
  void pressSwap(std::function<void(PlansRoute&)> action);

  controller::ControllerPtr plans_;
  Options options_;
  std::uint64_t epoch_ = 0;
  engine::TimerHandle swapTimer_ = 0;
  engine::TimerHandle pickerSettle_ = 0;
  smart_route::SmartRoutePtr smart_;
};

using PlansRoutePtr = std::shared_ptr<PlansRoute>;

}  // namespace zem::domains::training::plans::screen_route
