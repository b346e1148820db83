// The biomechanics dialogs: slider steps, the draft against what is stored and the system, the
// listed slots, the level words, and a drag and a reset on the stage.
#include "domains/training/exercises/biomechanics_dialogs.hpp"
#include "domains/training/exercises/biomechanics_model.hpp"
#include "tests/domains/training/exercise_dialogs/dialogs_fixture.hpp"

namespace zem::domains::training::exercises::biomechanics_model {
namespace {

// The value is x / length, rounded to hundredths and held between 0 and 1. So 37.5 of 100 gives
// 0.38, 0.49 of 100 rounds down to 0, and a track of length 0 gives 0 instead of a division by
// zero.
TEST(BiomechanicsModel, SliderStepsOfAHundredthWithinTheTrack) {
  struct Case {
    double x, length, value;
  } cases[] = {{37.5, 100, 0.38}, {-20, 100, 0}, {150, 100, 1}, {50, 200, 0.25}, {0.49, 100, 0}, {10, 0, 0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(sliderValue(c.x, c.length), c.value) << c.x << " of " << c.length;
}

// The tolerance keeps tiny numeric differences from counting as edits: 0.30005 against 0.3 is off
// by 0.00005 and passes as equal, while 0.51 against 0.5 is a change.
TEST(BiomechanicsModel, DraftChangesAndSystemDifferencesPastATenThousandth) {
  const Json effective = {0.3, 0.5};
  EXPECT_FALSE(draftChanged(Json{0.30005, 0.5}, effective));
  EXPECT_TRUE(draftChanged(Json{0.3, 0.51}, effective));
  EXPECT_TRUE(draftChanged(Json{0.3, 0.5, 0.2}, effective)) << "a missing stored value counts as 0";
  EXPECT_FALSE(draftChanged(Json{0.3, 0.5}, Json{0.3, 0.5, 0.9})) << "only the draft's slots count";
  EXPECT_TRUE(differsFromSystem(Json{0.3}, Json{0.2}, 0));
  EXPECT_FALSE(differsFromSystem(Json{0.2}, Json{0.20001}, 0));
}

// The answer holds positions in the full list, so a filtered row keeps its own index: the one
// non-zero value, 0.4, is slot 1 and not slot 0.
TEST(BiomechanicsModel, OnlyNonZeroLooksAtTheStoredValues) {
  const Json data = {{"effective", {0, 0.4, 0}}, {"groups", {{{"caption", "a"}}, {{"caption", "b"}}, {{"caption", "c"}}}}};
  EXPECT_EQ(listedSlots(data, "groups", true), (std::vector<std::size_t>{1}));
  EXPECT_EQ(listedSlots(data, "groups", false), (std::vector<std::size_t>{0, 1, 2}));
  EXPECT_TRUE(listedSlots(data, "muscles", false).empty()) << "the muscles dialog lists muscles";
}

TEST(BiomechanicsModel, LevelWords) {
  // Exactly 0 and exactly 1 have words of their own: 0.01 is already weak, and 0.99 is still
  // working.
  struct Case {
    double value;
    const char* key;
  } cases[] = {{0, "biomechanics_level_0"},          {0.01, "biomechanics_level_weak"},
               {0.4, "biomechanics_level_strong"},   {0.7, "biomechanics_level_working"},
               {0.99, "biomechanics_level_working"}, {1, "biomechanics_level_failure"}};
  for (const auto& c : cases) EXPECT_EQ(std::string(levelKey(c.value)), std::string("exercise_editor.") + c.key);
  // The double nearest to 0.355 lies just below it, so two decimals give 0.35 and not 0.36.
  EXPECT_EQ(valueText(0.355), "0.35");
  EXPECT_EQ(valueText(1), "1.00");
}

struct BiomechanicsDialogs : testing::DialogsFixture {
  // Each muscle serves a case: the second is 0 and falls to the filter, the third differs from the
  // system (0.8 against 0.6) and names group 7, which the list of two groups does not have.
  Json data = {{"effective", {0.5, 0, 0.8}},
               {"system", {0.5, 0, 0.6}},
               {"groups", {{{"caption", "Shoulders"}}, {{"caption", "Back"}}}},
               {"muscles",
                {{{"caption", "Front delt"}, {"group_index", 0}},
                 {{"caption", "Rear delt"}, {"group_index", 0}},
                 {{"caption", "Lats"}, {"group_index", 7}}}},
               {"has_override", true},
               {"config_rev", 4}};
  // A copy of the stored values, shared with the dialog: its writes can be read here while data
  // keeps the values to compare with. It must stay declared after data.
  std::shared_ptr<Json> draft = std::make_shared<Json>(data["effective"]);
  std::vector<bool> redraws;
  biomechanics_dialogs::Actions actions() {
    biomechanics_dialogs::Actions made;
    made.onOnlyNonzero = [this](bool on) { redraws.push_back(on); };
    return made;
  }
};

TEST_F(BiomechanicsDialogs, MusclesStandUnderTheirGroupsHeadings) {
  biomechanics_dialogs::musclesModal(context(), frame(), {{"caption", "Press"}}, data, draft, false, actions());
  EXPECT_EQ(shownTitle, "Individual muscles — Press");
  EXPECT_TRUE(shows("Shoulders"));
  EXPECT_TRUE(shows("Rear delt"));
  EXPECT_TRUE(shows("")) << "a group missing from the list has an empty heading";
  // Three rows of 76 and two headings of 36 make 300. The headings are Shoulders and the empty one
  // for group 7; Back has no muscle and takes no space. The filter drops one row, but Shoulders
  // keeps its heading for Front delt.
  EXPECT_EQ(biomechanics_dialogs::rowsHeight(data, "muscles", false), 3 * 76 + 2 * 36);
  EXPECT_EQ(biomechanics_dialogs::rowsHeight(data, "muscles", true), 2 * 76 + 2 * 36);
}

TEST_F(BiomechanicsDialogs, ADragWritesTheDraftAndAResetTakesTheSystemValue) {
  biomechanics_dialogs::musclesModal(context(), frame(), {{"caption", "Press"}}, data, draft, true, actions());
  EXPECT_FALSE(shows("Front delt") && shows("Rear delt")) << "the zero row is filtered";
  // The first row's knob (at 0.50) dragged past the track's start.
  std::optional<engine::Point> knob;
  walk(*root, [&](const engine::DisplayObject& object) {
    auto circle = dynamic_cast<const engine::Circle*>(&object);
    // The knob is known by its radius of 9, and the first one met in drawing order belongs to the
    // first row.
    if (!knob && circle && circle->radius == 9) {
      const auto box = circle->contentBounds();
      knob = engine::Point{(box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2};
    }
  });
  ASSERT_TRUE(knob);
  // 400 to the left is more than the stage is wide, so the value has to stop at 0.
  headless.drag(knob->x, knob->y, knob->x - 400, knob->y);
  EXPECT_DOUBLE_EQ((*draft)[0].get<double>(), 0);
  EXPECT_TRUE(shows("0.00")) << "shown at once, without a redraw";
  EXPECT_EQ(redraws, (std::vector<bool>{true})) << "the finished drag asks for a redraw";
  EXPECT_TRUE(biomechanics_model::draftChanged(*draft, data["effective"]));
  redraws.clear();
  // The last match is tapped because the dragged first row, now 0 against the system's 0.5,
  // differs from the system too.
  tapText("Reset", true);  // the third row differs from the system
  EXPECT_DOUBLE_EQ((*draft)[2].get<double>(), 0.6);
  EXPECT_EQ(redraws, (std::vector<bool>{true})) << "a reset asks for a redraw with the filter unchanged";
}

}  // namespace
}  // namespace zem::domains::training::exercises::biomechanics_model
