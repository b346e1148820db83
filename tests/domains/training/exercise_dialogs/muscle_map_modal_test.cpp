// The muscle map dialog on the stage: the figures' size, the coloured layers, the chips' callbacks
// and the blinking of the selection on the virtual clock.
#include "domains/training/exercises/muscle_map.hpp"
#include "tests/domains/training/exercise_dialogs/dialogs_fixture.hpp"
#include "tests/domains/training/training_fixture.hpp"

namespace zem::domains::training::exercises::muscle_map {
namespace {

// The manifest holds one front layer for muscle 17 and one back layer for muscle 28, so a test can
// tell by its muscle which figure a layer belongs to.
struct MuscleMapModal : testing::DialogsFixture {
  MuscleMapModal() {
    useManifest(parseManifest({{"bases", {{"front", "front_base.png"}, {"back", "back_base.png"}}},
                               {"canvas", {{"width", 1}, {"height", 2}}},
                               {"layers",
                                {{{"side", "front"}, {"file", "front_pectoralis_mid.png"}, {"muscleIndexes", {17}}},
                                 {{"side", "back"}, {"file", "back_triceps.png"}, {"muscleIndexes", {28}}}}}}));
    configure(training::testing::validReference());
  }
  // The map's configuration is module state that outlives the fixture, so it is dropped here and
  // the next test starts without it.
  ~MuscleMapModal() override { unconfigure(); }
  // The images come in walk order: front base, front layer, back base, back layer. The tests index
  // into this list, so a change in drawing order shifts their positions.
  std::vector<const engine::Image*> images() const {
    std::vector<const engine::Image*> found;
    walk(*root, [&](const engine::DisplayObject& object) {
      if (auto image = dynamic_cast<const engine::Image*>(&object)) found.push_back(image);
    });
    return found;
  }
  // The old dialog is cleared first, then each callback writes a line of text into picked, so one
  // list shows both which callback ran and with what arguments.
  void draw(const State& state) {
    fresh();
    const auto name = [](MapMode mode) { return std::string(mode == MapMode::groups ? "groups" : "muscles"); };
    modal(context(), state, [this, name](MapMode mode) { picked.push_back("mode " + name(mode)); },
          [this, name](MapMode mode, int index) { picked.push_back(name(mode) + " " + std::to_string(index)); },
          [this] { picked.push_back("close"); });
  }
  std::vector<std::string> picked;
};

// Muscle 17 lies in group 3 of the test reference, so the front layer is coloured in both modes:
// at 0.9 by muscle and at 0.7 by group.
const Json chest = {{"caption", "Bench press"},
                    {"muscles", {{{"index", 17}, {"value", 0.9}}, {{"index", 28}, {"value", 0.3}}}},
                    {"group_vector", {0, 0, 0, 0.7}}};

TEST_F(MuscleMapModal, FiguresFillTheirHalfAndLayersTakeTheirLevelsHue) {
  draw({chest, MapMode::muscles, std::nullopt, std::nullopt});
  auto shown = images();
  ASSERT_EQ(shown.size(), 4u) << "two bases and two layers";
  EXPECT_EQ(shown[0]->width, 166);
  EXPECT_EQ(shown[0]->height, 332);
  EXPECT_FALSE(shown[0]->effect) << "the base keeps its colours";
  EXPECT_FALSE(shown[1]->effect) << "0.9 is red, the layers' own hue";
  EXPECT_TRUE(shown[3]->effect) << "0.3 turns the red layer to blue";
  EXPECT_TRUE(shows("≤ 20%"));
  EXPECT_TRUE(shows("Mid pectoralis major — 90%"));
  tapText("Triceps — 30%");
  EXPECT_EQ(picked, (std::vector<std::string>{"muscles 28"}));
  tapText("Muscle groups");
  EXPECT_EQ(picked.back(), "mode groups");
}

TEST_F(MuscleMapModal, TheSelectedLayerBlinksDimFirst) {
  draw({chest, MapMode::groups, std::nullopt, 3});
  EXPECT_TRUE(shows("Chest — 70%"));
  // Index 1 is the front layer, right after its base. The pointer does not own the image, so it is
  // read only until fresh() clears the dialog.
  auto layer = images()[1];
  EXPECT_EQ(layer->tint.r, 1);
  // The tint changes every 500 ms: 1 when drawn, 0.55 after the first step and 1 again after the
  // second.
  headless.advance(500);
  EXPECT_DOUBLE_EQ(layer->tint.r, 0.55);
  headless.advance(500);
  EXPECT_EQ(layer->tint.r, 1);
  fresh();
  headless.advance(2000);  // the removed image's timer ends without touching it
}

}  // namespace
}  // namespace zem::domains::training::exercises::muscle_map
