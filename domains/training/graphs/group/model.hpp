#pragma once
// The muscle-group load model of the graphs' group page: the muscle-chart module under the
// graphs' own name.
#include "domains/training/muscle_charts/group_model.hpp"

namespace zem::domains::training::graphs::group {
namespace model = muscle_charts::group_model;
}  // namespace zem::domains::training::graphs::group
