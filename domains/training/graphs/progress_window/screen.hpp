#pragma once
// The graphs route's page of the progress window: the title block, a legend, the corridor of the
// whole plan, and a block per cluster (push, pull, legs) with its corridor, its recommendation
// for the next period with a switch for the exercises' charts and an apply button, and those
// charts when switched on. It keeps nothing: the result, the switches and the running save are
// the controller's, and one layout serves the height and the drawing.
#include <array>
#include <optional>
#include <string>

#include "domains/training/graphs/controller.hpp"
#include "domains/training/graphs/page_callbacks.hpp"
#include "domains/training/graphs/title_block.hpp"

namespace zem::domains::training::graphs::progress_window::screen {

using controller::Controller;
using features::shell::domain::BuildContext;

inline constexpr double wideWidth = 680;     // the legend in one row
inline constexpr double columnsWidth = 1100;  // the clusters side by side

// One cluster's block; left from the content's centre, top from the content's top.
struct Block {
  std::string key;
  const model::ClusterWindow* window = nullptr;  // none when the result lacks the cluster
  double left = 0, top = 0, width = 0, height = 0;
  std::string recommendation;  // its text; recH is 0 without a recommendation
  double textH = 0, recH = 0;
  bool showApply = false, showExercises = false;
};

struct Layout {
  bool wide = false, columns = false;
  std::string heading, body;
  std::optional<std::string> footer;  // only with a loaded context
  title_block::Layout title;
  double legendTop = 0, legendH = 0;
  bool hasData = false;  // the overall corridor has steps
  double overallTop = 0;
  std::array<Block, 3> blocks;
  double height = 0;
};

// Reads (and so computes once) the controller's progress window result.
Layout layout(Controller& graphs, double width);
double height(Controller& graphs, double width);
// Uses `progressWindowPoint`, `toggleExercises`, `restoreAnchor` and `apply` of the callbacks.
void build(const BuildContext& context, Controller& graphs, const page_callbacks::Callbacks& callbacks);

}  // namespace zem::domains::training::graphs::progress_window::screen
