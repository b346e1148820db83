// The settings screen drawn headless: heights at the layout break with strength and a save error,
// the shown number texts, status icons at their bounds, goal percent labels, which target fields
// may change by mode, trainer mode, the error card and the save rows.
#include "domains/nutrition/features/settings/screen.hpp"

#include "domains/nutrition/features/settings/draft.hpp"
#include "src/ui/controls/button.hpp"
#include "src/ui/controls/text_field.hpp"
#include "tests/domains/nutrition/features/today/diary_screen_fixture.hpp"
#include "tests/support/load_status_names.hpp"

namespace zem::domains::nutrition::features::settings::testing {
namespace {

using controller::State;
namespace text_field = ui::controls::text_field;

// Makes a ready state from an empty record. The given fields are written after the recalculation,
// so they reach the screen exactly as passed and nothing derived from them is refreshed: a
// goal_percent of 12 stays 12. Rows that depend on a recalculated value must therefore pass that
// value themselves.
State ready(Json fields = Json::object()) {
  State state;
  state.status = LoadStatus::ready;
  state.draft = draft::fill(Json::object(), "2026-01-01");
  controller::recalculateTargets(state.draft, 2400);
  for (auto& [key, value] : fields.items()) state.draft[key] = value;
  state.baseline = state.draft;
  return state;
}

// Keeps what the screen reports: pressed holds the names of the pressed actions in order, changes
// the key and value of each edit. Both grow over several draws within one test.
struct SettingsScreenTest : today::testing::ScreenFixture {
  std::vector<std::string> pressed;
  std::vector<std::pair<std::string, Json>> changes;

  // Clears the host before building, so lookups after it see the latest draw alone and a test can
  // draw several states in turn. The return value is the height that was handed to build as
  // contentHeight.
  double drawSettings(const State& state, double width) {
    host->clear();
    const double height = screen::height(state, width);
    screen::BuildContext build;
    build.theme = theme;
    build.width = width;
    build.parent = host->root().get();
    build.contentHeight = height;
    build.add = [this](const ui::core::component::ComponentPtr& component, engine::Group* parent, double x, double y) {
      host->add(component, parent, x, y);
    };
    build.uiImage = [](const std::string& name) { return "assets/common/images/ui/" + name + ".png"; };
    build.onRetry = [this] { pressed.push_back("retry"); };
    build.onChange = [this](const std::string& key, const Json& value) { changes.emplace_back(key, value); };
    // Pairs each name with the address of its callback slot, so one loop fills all six. The lambda
    // holds its own string copy of the name, as it is called after the loop has ended.
    for (auto [name, slot] : {std::pair{"save weight", &build.onSaveWeight}, {"save energy", &build.onSaveEnergy},
                              {"save targets", &build.onSaveTargets}, {"cancel weight", &build.onCancelWeight},
                              {"cancel energy", &build.onCancelEnergy}, {"cancel targets", &build.onCancelTargets}}) {
      *slot = [this, name = std::string(name)] { pressed.push_back(name); };
    }
    screen::build(build, state);
    return height;
  }
  // The field whose label is drawn right above it, by the key it shows.
  std::vector<std::shared_ptr<text_field::TextField>> fields() const { return components<text_field::TextField>(); }
  // Finds buttons by their exact label, in the order components lists them. Buttons without a
  // label are passed over before the text is read.
  std::vector<std::shared_ptr<ui::controls::button::Button>> buttons(const std::string& shown) const {
    std::vector<std::shared_ptr<ui::controls::button::Button>> found;
    for (const auto& b : components<ui::controls::button::Button>()) {
      if (b->label && b->label->text() == shown) found.push_back(b);
    }
    return found;
  }
};

// The expected heights are written as sums: 170 + 240 + 400 + 700 + 48 = 1558 below a width of
// 620, and 120 + 240 + 360 + 540 + 48 = 1308 from there on. Strength adds 140 in the narrow
// uniform row and 200 in the wide row with training days, and a save error adds 36 to either
// layout.
TEST_F(SettingsScreenTest, HeightsByLayoutStrengthAndTheBlockOfASaveError) {
  const struct {
    Json fields;
    std::string errorBlock;
    double width, expected;
    const char* shows;
  } cases[] = {
      {{}, "", 619, 170 + 240 + 400 + 700 + 48, "narrow below 620"},
      {{}, "", 620, 120 + 240 + 360 + 540 + 48, "wide from 620"},
      {{{"strength_enabled", true}}, "", 619, 1558 + 140, "strength, uniform"},
      {{{"strength_enabled", true}, {"strength_distribution_mode", "training_days"}}, "", 620, 1308 + 200,
       "strength on training days"},
      {{{"strength_distribution_mode", "training_days"}}, "", 620, 1308, "the days alone add nothing"},
      {{}, "energy", 620, 1308 + 36, "a save error heightens its card"},
      {{{"strength_enabled", true}}, "weight", 619, 1558 + 140 + 36, "and only that one"},
  };
  for (const auto& c : cases) {
    State state = ready(c.fields);
    state.saveErrorBlock = c.errorBlock;
    // The block name and the message are set together, so rows without a block also have no
    // message.
    state.saveError = c.errorBlock.empty() ? "" : "failed";
    EXPECT_EQ(screen::height(state, c.width), c.expected) << c.shows;
    // Runs the whole build for the row too, so a state whose height is right but which can't be
    // drawn still fails here.
    EXPECT_EQ(drawSettings(state, c.width), c.expected) << c.shows;
  }
  // Without a ready draft the height is a fixed 480, whatever the settings would have needed.
  for (LoadStatus status : {LoadStatus::idle, LoadStatus::loading, LoadStatus::error}) {
    State state;
    state.status = status;
    EXPECT_EQ(screen::height(state, 800), 480) << status;
  }
}

TEST_F(SettingsScreenTest, ShownTextsStatusIconsAndGoalPercentLabels) {
  // The second argument is the largest number of decimals, not a fixed one: 75 stays "75" and
  // 1.666 with two becomes "1.67". Null and the empty text give an empty text, and a code such as
  // "male" passes through unchanged.
  EXPECT_EQ(screen::shownText(75, 3), "75");
  EXPECT_EQ(screen::shownText(75.12345, 3), "75.123");
  EXPECT_EQ(screen::shownText(1.666, 2), "1.67");
  EXPECT_EQ(screen::shownText("", 1), "");
  EXPECT_EQ(screen::shownText(Json(), 1), "");
  EXPECT_EQ(screen::shownText("male", 2), "male");

  // Both bounds belong to the middle icon: protein from 1.5 to 3.5 and fat from 0.7 to 1.3 grams
  // per kilogram show st_2, a step below shows st_1 and a step above st_3. Carbohydrate turns to
  // st_2 at 100 and still has it at 900. A value that is no number falls to st_1.
  const struct {
    const char* macro;
    Json value;
    const char* icon;
  } icons[] = {{"protein", 1.49, "st_1"}, {"protein", 1.5, "st_2"}, {"protein", 3.5, "st_2"}, {"protein", 3.51, "st_3"},
               {"fat", 0.69, "st_1"},     {"fat", 0.7, "st_2"},     {"fat", 1.3, "st_2"},     {"fat", 1.31, "st_3"},
               {"carb", 99.9, "st_1"},    {"carb", 100, "st_2"},    {"carb", 900, "st_2"},    {"protein", "x", "st_1"}};
  for (const auto& c : icons) {
    // Protein and fat are judged per kilogram, carbohydrate by its total grams, so the key differs
    // by macro.
    const std::string key = std::string(c.macro) + (std::string(c.macro) == "carb" ? "_g" : "_g_per_kg");
    EXPECT_EQ(screen::statusIcon(c.macro, Json{{key, c.value}}), c.icon) << c.macro << " " << c.value;
  }

  // Collects the labels in list order, as the order is part of what is checked: cut runs from -25%
  // up to -5%, recomposition from -5% down to -15%. The unknown goal "bulk" gets the list of
  // maintain.
  auto labels = [](const char* goal) {
    std::vector<std::string> texts;
    for (const auto& choice : screen::goalPercents(Json{{"goal_code", goal}})) texts.push_back(choice.text);
    return texts;
  };
  EXPECT_EQ(labels("maintain"), (std::vector<std::string>{"-5%", "0%", "+5%"}));
  EXPECT_EQ(labels("cut"), (std::vector<std::string>{"-25%", "-20%", "-15%", "-10%", "-5%"}));
  EXPECT_EQ(labels("gain"), (std::vector<std::string>{"+5%", "+10%", "+15%", "+20%"}));
  EXPECT_EQ(labels("recomposition"), (std::vector<std::string>{"-5%", "-10%", "-15%"}));
  EXPECT_EQ(labels("bulk"), labels("maintain"));
  // The minus sign belongs to the label alone. The third choice of cut reads "-15%" but carries
  // 15, the same sign-free form that the goal presets write into the draft.
  EXPECT_EQ(screen::goalPercents(Json{{"goal_code", "cut"}})[2].value, 15) << "stored positive";

  drawSettings(ready({{"goal_code", "maintain"}, {"goal_percent", 12}}), 360);
  EXPECT_TRUE(shows("12")) << "a percent outside the goal's list shows its bare number";
  drawSettings(ready({{"goal_code", "cut"}, {"goal_percent", 15}}), 360);
  EXPECT_TRUE(shows("-15%"));
}

// The closed fields are those the arithmetic fills in. With auto_energy the energy target is given
// and carbohydrate is what remains, so just protein and fat per kilogram and the basis stay open.
// A calorie budget also opens the target and the grams of protein and fat. With macros each amount
// is open and the energy target, being their sum, is closed.
TEST_F(SettingsScreenTest, WhichTargetFieldsChangeByMode) {
  const std::vector<std::string> keys{"protein_g", "fat_g", "carb_g", "protein_g_per_kg", "fat_g_per_kg",
                                      "carb_g_per_kg", "protein_basis_code", "target_kcal"};
  const struct {
    const char* mode;
    std::vector<bool> readOnly;  // in the order of keys
  } modes[] = {
      {"auto_energy", {true, true, true, false, false, true, false, true}},
      {"calorie_budget", {false, false, true, false, false, true, false, false}},
      {"macros", {false, false, false, false, false, false, false, true}},
  };
  for (const auto& m : modes) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
      EXPECT_EQ(screen::targetReadOnly(keys[i], Json{{"calc_mode_code", m.mode}}), m.readOnly[i])
          << m.mode << " " << keys[i];
    }
  }
}

TEST_F(SettingsScreenTest, TrainerModeShowsTheNoteInsteadOfWeightButtonsAndKeepsTheWeightClosed) {
  // The odd weight 80.5 serves as a marker, since the field is later found by the value it shows.
  State state = ready({{"weight_kg", 80.5}});
  state.trainerMode = true;
  drawSettings(state, 360);
  EXPECT_TRUE(shows(webT("nutrition.trainer.weight_readonly")));
  EXPECT_TRUE(buttons(webT("nutrition.weight.save")).empty());
  EXPECT_EQ(buttons(webT("nutrition.foods.cancel")).size(), 2u) << "energy and targets keep theirs";
  int readOnlyFields = 0;
  // Adds one for each field that is read-only and shows 80.5. Exactly one is expected, so a
  // missing weight field fails just as an editable one does.
  for (const auto& f : fields()) readOnlyFields += f->options().readOnly && f->value == "80.5";
  EXPECT_EQ(readOnlyFields, 1) << "the weight opens nothing";

  // The same state without trainer mode brings the weight button back, which shows that the flag
  // alone had removed it.
  state.trainerMode = false;
  drawSettings(state, 360);
  EXPECT_EQ(buttons(webT("nutrition.weight.save")).size(), 1u);
}

// Dirty flags work per block: with energy marked, its save button is enabled while weight and
// targets stay disabled. The lookups use at(0), so a missing button ends the test with an
// exception instead of reading past the list.
TEST_F(SettingsScreenTest, SaveRowsAreEnabledOnlyForADirtyBlockWhileNothingSaves) {
  State state = ready();
  state.dirty.energy = true;
  drawSettings(state, 780);
  EXPECT_FALSE(buttons(webT("nutrition.weight.save")).at(0)->enabled);
  EXPECT_TRUE(buttons(webT("nutrition.energy.save")).at(0)->enabled);
  EXPECT_FALSE(buttons(webT("nutrition.targets.save")).at(0)->enabled);

  // Finds the date field by the day that ready passed to draft::fill, and answers an empty pointer
  // if no field shows it. It searches anew on each call, because every draw replaces the
  // components.
  auto dateField = [this] {
    for (const auto& f : fields()) {
      if (f->value == "2026-01-01") return f;
    }
    return std::shared_ptr<text_field::TextField>();
  };
  ASSERT_TRUE(dateField());
  EXPECT_FALSE(dateField()->options().readOnly);

  // Saving outranks the dirty flag: energy is still marked as changed, yet its button is disabled
  // along with all the others.
  state.saving = true;
  drawSettings(state, 780);
  for (const auto& b : components<ui::controls::button::Button>()) EXPECT_FALSE(b->enabled);
  EXPECT_TRUE(dateField()->options().readOnly) << "the date stays while a chain runs";

  state.saving = false;
  state.saveErrorBlock = "energy";
  state.saveError = "Steps out of range";
  drawSettings(state, 780);
  EXPECT_TRUE(shows("Steps out of range"));
}

TEST_F(SettingsScreenTest, NotReadyDrawsNothingAndTheErrorCardOnlyItsRetry) {
  State state;
  // Before the data is there the page stays without a single text, although its height is already
  // 480.
  for (LoadStatus status : {LoadStatus::idle, LoadStatus::loading}) {
    state.status = status;
    drawSettings(state, 360);
    EXPECT_TRUE(texts().empty()) << status;
  }
  state.status = LoadStatus::error;
  drawSettings(state, 360);
  EXPECT_EQ(texts().size(), 2u) << "the title and the retry";
  auto retry = buttons(mobileT("prototype.retry"));
  ASSERT_EQ(retry.size(), 1u);
  // Taps the middle of the drawn bounds, so the press takes the way of a real touch through the
  // button to onRetry rather than calling the callback directly.
  const auto box = retry[0]->view->contentBounds();
  headless.tap((box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2);
  EXPECT_EQ(pressed, (std::vector<std::string>{"retry"}));
}

}  // namespace
}  // namespace zem::domains::nutrition::features::settings::testing
