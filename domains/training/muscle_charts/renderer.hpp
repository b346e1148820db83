#pragma once
// The muscle-load models drawn as stacked bar charts: one bar per muscle group or muscle, the
// effective part at the bottom and the fatigue part on top, with a legend and a row of totals.
// Drawn anew on every redraw from the build context (its width picks the wide or narrow sizes,
// its theme the colours); nothing is kept.
#include <memory>
#include <optional>
#include <string>

#include "domains/training/muscle_charts/group_model.hpp"
#include "domains/training/muscle_charts/muscle_model.hpp"
#include "engine/display.hpp"
#include "src/features/shell/domain.hpp"

namespace zem::domains::training::muscle_charts::renderer {

using features::shell::domain::BuildContext;

inline const engine::Color EFFECTIVE{106.0 / 255, 168.0 / 255, 79.0 / 255, 1};
inline const engine::Color FATIGUE{230.0 / 255, 145.0 / 255, 56.0 / 255, 1};
inline constexpr double wideWidth = 680;

// Texts the charts show; a missing one falls back to the charts' own catalog text.
struct Captions {
  std::optional<std::string> groupTitle, muscleTitle, effective, fatigue, effectiveShort, fatigueShort,
      systematicity, efficiency;
};

// Every caption with its fallback filled in.
Captions resolved(const std::optional<Captions>& captions);

bool isWide(double width);

// An axis number: one decimal, half up, a whole result without decimals.
std::string axisNumber(double value);

// x and y are the centre of the drawing in the parent; the answers are the height used or the
// group holding the chart.
double drawLegend(const BuildContext& context, engine::Group& parent, double y, const std::optional<Captions>& captions);
std::shared_ptr<engine::Group> drawGroupChart(const BuildContext& context, engine::Group& parent,
                                              const group_model::GroupModel& model, double x, double y, double width,
                                              double height);
std::shared_ptr<engine::Group> drawMuscleChart(const BuildContext& context, engine::Group& parent,
                                               const muscle_model::MuscleModel& model, double x, double y,
                                               double width, double height);
void drawGroupMeta(const BuildContext& context, engine::Group& parent, const group_model::GroupModel& model, double y,
                   const std::optional<Captions>& captions);
void drawMuscleMeta(const BuildContext& context, engine::Group& parent, const muscle_model::MuscleModel& model,
                    double y, const std::optional<Captions>& captions);

}  // namespace zem::domains::training::muscle_charts::renderer
