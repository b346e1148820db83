#pragma once
// The training domain's side of the smart section: its entry (the meta, then a first week when
// none exists), what each control of the section does, the number dialog, and the scroll anchor
// that keeps the control the user touched at the same place on the screen while the page's height
// changes with each generated week. A sticky anchor (a setting, a number, a new variant) is
// restored on every redraw until the generation answers and once more after that; a non-sticky one
// (a replacement) once.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "domains/training/plans/smart_screen.hpp"
#include "src/ui/core/scroll_container.hpp"

namespace zem::domains::training::plans::smart_route {

inline constexpr const char* anchorPrefix = "smart:";

struct Anchor {
  ui::core::scroll_container::ScrollAnchor at;
  bool sticky = false;
  bool final = false;  // the answer it waited for has arrived
};

// A row of the generated week to replace through the exercise picker.
struct Replacement {
  std::int64_t day = 1, position = 1;
  std::string targetKey, targetCaption;
};

struct Options {
  std::function<void()> invalidate;
  // Whether the smart section is still the one shown; an entry left meanwhile generates nothing.
  std::function<bool()> shown;
  // The plan dialog in its smart mode with this caption and make-current on.
  std::function<void(const std::string& caption)> openSave;
  // The exercise picker replacing that row of the generated week.
  std::function<void(const Replacement& replacement)> openReplace;
};

class SmartRoute : public std::enable_shared_from_this<SmartRoute> {
 public:
  static std::shared_ptr<SmartRoute> create(controller::ControllerPtr plans, Options options);

  std::optional<Anchor> anchor;
  std::optional<smart_screen::NumberRequest> number;

  // The meta load, then `ensureSmart`; each answer redraws. done gets a failed meta load, else the
  // meta's ok result.
  void enter(controller::Callback done);
  double height(double width) const;
  void build(const smart_screen::BuildContext& context);
  // The number dialog, when one is open: marks the frame modal and answers true.
  bool overlay(const smart_screen::OverlayContext& context);
  // Closes the number dialog (its anchor marked final); false when none is open.
  bool back();
  // Forgets the anchor and the number dialog; answers that arrive later change nothing.
  void reset();

  smart_screen::Actions actions();
  void pickNumber(std::int64_t n);
  void closeNumber();

 private:
  SmartRoute(controller::ControllerPtr plans, Options options);
  void redraw() const;
  void remember(const std::string& key, const smart_screen::Control& control, bool sticky);
  void restore(const std::string& key, const smart_screen::Control& control);
  // A new week; its answer, current or overtaken, marks the anchor final and redraws.
  void generate(bool randomize);
  void replace(std::int64_t day, std::int64_t position, const smart_screen::Control& control);
  template <typename Then>
  controller::Callback unlessReset(Then then);

  controller::ControllerPtr plans_;
  Options options_;
  std::uint64_t epoch_ = 0;
};

using SmartRoutePtr = std::shared_ptr<SmartRoute>;

}  // namespace zem::domains::training::plans::smart_route
