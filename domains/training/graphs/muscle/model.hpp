#pragma once
// The individual muscle load model of the graphs' muscle page: the muscle-chart module under the
// graphs' own name.
#include "domains/training/muscle_charts/muscle_model.hpp"

namespace zem::domains::training::graphs::muscle {
namespace model = muscle_charts::muscle_model;
}  // namespace zem::domains::training::graphs::muscle
