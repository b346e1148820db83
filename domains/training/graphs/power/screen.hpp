#pragma once
// The graphs route's page of the productive tension index: the title block, the index chart over
// its level zones with the growth and diversity lines and a tappable marker per step, five tiles
// of the latest step's figures and a card that explains the method. It keeps nothing: the index
// is the controller's cached result, and one layout serves the height and the drawing.
#include <optional>
#include <string>

#include "domains/training/graphs/controller.hpp"
#include "domains/training/graphs/page_callbacks.hpp"
#include "domains/training/graphs/title_block.hpp"

namespace zem::domains::training::graphs::power::screen {

using controller::Controller;
using features::shell::domain::BuildContext;

inline constexpr double wideWidth = 680;

// Tops are measured from the content's top.
struct Layout {
  bool wide = false;
  std::string heading, body, method;
  std::optional<std::string> footer;  // only with a loaded context
  title_block::Layout title;
  double chartTop = 0, chartH = 0, legendH = 0;
  double metricsTop = 0, metricsH = 0;
  double methodTop = 0, methodH = 0;
  double height = 0;
};

Layout layout(Controller& graphs, double width);
double height(Controller& graphs, double width);
// Uses `point` of the callbacks, with {step, si, contributors} of a tapped step marker.
void build(const BuildContext& context, Controller& graphs, const page_callbacks::Callbacks& callbacks);

}  // namespace zem::domains::training::graphs::power::screen
