// The nutrition chart page drawn by the Qt painter over 30 days, with the setup text, the error
// card and while loading, portrait (360) and landscape (780), light and dark, written whole to
// graph_frames/ in the pictures folder for a look, and checked for texts the catalogs do not hold in
// English, German and Belarusian.
#include <gtest/gtest.h>

#include "domains/nutrition/features/graph/screen.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "tests/domains/nutrition/features/graph/graph_screen_fixture.hpp"
#include "tests/domains/nutrition/painting_fixture.hpp"

namespace zem::domains::nutrition::features::graph::testing {
namespace {

using nutrition::testing::PaintingFixture;

GraphState withStatus(LoadStatus status) {
  GraphState state = readyState(30);
  state.status = status;
  return state;
}

GraphState setup() {
  GraphState state = readyState(30);
  (*state.data)["energy_readiness"]["ready"] = 0;
  state.visible = {{"calories", true}, {"protein", true}, {"fat", false}};
  return state;
}

const std::vector<std::pair<std::string, GraphState>>& scenarios() {
  static const std::vector<std::pair<std::string, GraphState>> all{
      {"ready", readyState(30)}, {"setup", setup()}, {"error", withStatus(LoadStatus::error)}, {"loading", withStatus(LoadStatus::loading)},
      {"empty", [] { GraphState s; s.status = LoadStatus::ready; s.data = Json::object(); return s; }()},
  };
  return all;
}

struct GraphPaintingTest : PaintingFixture {
  GraphPaintingTest() : PaintingFixture("graph") {}

  // Draws the whole page; answers its height.
  double draw(const GraphState& state, double width, const ui::design::theme::ThemePtr& theme) {
    const double height = screen::height(state, width);
    auto group = pageGroup(width, height);
    screen::BuildContext context;
    context.theme = theme;
    context.width = width;
    context.parent = group.get();
    context.add = adder();
    context.contentHeight = height;
    screen::build(context, state);
    return height;
  }
};

TEST_F(GraphPaintingTest, FramesForALookWithEveryTextInTheCatalogs) {
  framesForALook("graph_frames", scenarios(), [this](const auto& state, double width, const auto& theme) {
    return draw(state, width, theme);
  });
}

}  // namespace
}  // namespace zem::domains::nutrition::features::graph::testing
