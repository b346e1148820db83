#pragma once
// What every chart page of the graphs route shares with the route: the callbacks the route hands
// to a page's `build` (with the part of the page near the viewport), and the two operations every page module offers. A page keeps no state: it
// draws from the graphs controller and reports every change back through these callbacks, and
// the route redraws the whole screen afterwards.
//
// Setters get the new value and the control that changed, so the route can keep that control
// under the finger across the redraw (see `restoreAnchor`).
#include <functional>
#include <optional>
#include <string>

#include "domains/training/graphs/controller.hpp"
#include "engine/display.hpp"
#include "src/features/shell/domain.hpp"
#include "src/ui/core/scroll_window.hpp"

namespace zem::domains::training::graphs::page_callbacks {

using controller::Controller;
using controller::Recommendation;
using features::shell::domain::BuildContext;

using Setter = std::function<void(const Json& value, const engine::DisplayObject& control)>;

struct Callbacks {
  // The selections; each page is handed the ones of its own kind (one_rm's and wave's map to
  // the controller's setters of that chart, the others to the shared muscle-chart selection).
  Setter detail, lesson, exercise;
  Setter source, depth, micro, cols, noRir;  // one_rm (depth, micro, cols also wave)
  Setter order, total;                       // wave
  // Called by the page right after it creates an anchorable control, with the setter's name (or
  // "cluster:" and the cluster) as key: keeps the control that caused the redraw where it was.
  std::function<void(const std::string& key, const engine::DisplayObject& control)> restoreAnchor;
  // A tapped chart point; each shows an alert with the controller's text of that kind.
  std::function<void(const Json& point)> point;  // group, muscle, power
  std::function<void(const Json& card, const Json& point)> oneRmPoint;
  std::function<void(const Json& entry, const Json& point)> wavePoint;
  std::function<void(const std::string& kind, const Json& series, const Json& point)> progressWindowPoint;
  // one_rm: opens the history editor of the exercise.
  std::function<void(const std::string& name)> edit;
  // progress_window: shows or hides a cluster's exercise charts; applies a recommendation after
  // asking.
  std::function<void(const std::string& cluster, bool visible, const engine::DisplayObject& control)> toggleExercises;
  std::function<void(const std::string& cluster, const std::optional<Recommendation>& recommendation)> apply;
  // The content near the viewport (y from the page's top): the chart cards outside it are not
  // built. All are without one.
  std::optional<ui::core::scroll_window::Range> near;
};

// A page module's two operations: the content height for a width, and the drawing of that
// content from its top (the build context's content height is what `height` answered).
struct Page {
  std::function<double(Controller& controller, double width)> height;
  std::function<void(const BuildContext& context, Controller& controller, const Callbacks& callbacks)> build;
};

}  // namespace zem::domains::training::graphs::page_callbacks
