#pragma once
// The two load cards under the plan editors: the muscle-group chart and the muscle chart of a
// plan, each with its title, legend and totals. The muscle chart is cut in two on a narrow
// screen so its bars stay readable.
#include <optional>

#include "domains/training/muscle_charts/renderer.hpp"
#include "domains/training/plans/chart_adapter.hpp"

namespace zem::domains::training::muscle_charts::preview {

using plans::chart_adapter::PlanChart;
using renderer::BuildContext;
using renderer::Captions;

double groupHeight(double width);
double muscleHeight(double width);
// 0 without a chart or without rows.
double height(const PlanChart* chart, double width);
// Draws from `top` (a y in the context's parent) downwards and answers `height`.
double build(const BuildContext& context, double top, const PlanChart* chart, const std::optional<Captions>& captions);

}  // namespace zem::domains::training::muscle_charts::preview
