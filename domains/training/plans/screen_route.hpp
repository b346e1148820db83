#pragma once
// The training domain's side of the `plans` route: which section shows, a scroll offset per
// section, the section tabs, the route's load chain, the section change behind the domain's
// leave guard, and the actions the current section hands its controls. The domain object keeps
// one of these and draws the route through it. Controls that open a plan dialog keep their
// enable rules and open nothing yet.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "domains/training/plans/screen.hpp"
#include "domains/training/plans/smart_route.hpp"

namespace zem::domains::training::plans::screen_route {

using features::shell::domain::LeaveIntent;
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
  // The domain's navigation (route, reason, replace).
  std::function<void(const std::string& route, const std::string& reason, bool replace)> navigate;
};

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
  // A ready or smart apply (mode "ready" or "smart") from the plan dialog: whether the user had no
  // plan is read at the press. Success closes the dialog and, for a first plan, shows the week
  // with the section left on the mode's; else the current section. A failure alerts, the dialog
  // kept. An answer after `reset` does nothing.
  void applyNewPlan(const std::string& mode, const std::string& caption, bool makeCurrent,
                    std::function<void()> close);
  void reset();

 private:
  PlansRoute(controller::ControllerPtr plans, Options options);
  void redraw() const;
  void enter(const std::string& target);
  void save();
  void confirmDelete();

  controller::ControllerPtr plans_;
  Options options_;
  smart_route::SmartRoutePtr smart_;
  std::uint64_t resets_ = 0;
};

using PlansRoutePtr = std::shared_ptr<PlansRoute>;

}  // namespace zem::domains::training::plans::screen_route
