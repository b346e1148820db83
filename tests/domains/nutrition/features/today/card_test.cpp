// Item cards: their heights as the layout counts them, the similar-food chips, and what a card
// offers to press in each state of the day.
#include "domains/nutrition/features/today/card.hpp"

#include <gtest/gtest.h>

#include "src/ui/data/remote_image.hpp"
#include "tests/domains/nutrition/features/today/diary_screen_fixture.hpp"

namespace zem::domains::nutrition::features::today::testing {
namespace {

// Adds the similar foods under the key the card reads. An empty list still creates the key, which
// is how the row without any chips is made.
Json withChips(Json item, const std::vector<std::string>& names) {
  Json list = Json::array();
  for (const auto& name : names) list.push_back({{"name", name}, {"image_url", ""}});
  item["_similarFoods"] = list;
  return item;
}

TEST(DiaryCardHeight, CountsBarcodeOrientationAndChipRows) {
  engine::headless::HeadlessRuntime headless;
  const std::string cyrillic = "\xD0\xB3\xD1\x80\xD0\xB5\xD1\x87\xD0\xBA\xD0\xB0\xD1\x85\xD0\xBB\xD0\xB5\xD0\xB1";  // 10 letters, 20 bytes
  struct Case {
    Json item;
    bool landscape;
    double height;
    const char* shows;
  };
  // The rows add up from a few parts. A saved card is 54 high and grows by 9 with a barcode. A
  // hand-entered one is 108 in portrait and 72 in landscape, and its barcode adds 24 or 18.
  // Similar foods add 24 once and 38 for each row of chips. At a card width of 360 a chip row has
  // 324, so two chips of 111 fit and a third, at 333 without gaps, wraps to the next row.
  for (const auto& [item, landscape, height, shows] : std::vector<Case>{
           {savedItem("Oats"), false, 54, "a saved food"},
           {savedItem("Oats", 150, true), false, 63, "a saved food with a barcode"},
           {savedItem("Oats", 150, true), true, 63, "orientation does not change a saved card"},
           {manualItem("Soup"), false, 108, "a hand-entered item in portrait"},
           {manualItem("Soup"), true, 72, "in landscape"},
           {manualItem("Soup", 80, true), false, 132, "with its barcode line, and its strip clear below the fields"},
           {manualItem("Soup", 80, true), true, 90, "in landscape the one row of fields leaves room for the strip"},
           {withChips(manualItem("Soup"), {"Tea", "Rye", "Egg"}), true, 72 + 24 + 38, "three chips in one row"},
           {withChips(manualItem("Soup"), {"A", "B", "C", "D", "E", "F", "G"}), false, 108 + 24 + 38 * 2,
            "five of seven chips are counted: four fit a row of 324, the fifth opens the second"},
           {withChips(manualItem("Soup"), {cyrillic, cyrillic, cyrillic}), false, 108 + 24 + 38 * 2,
            "names are measured by letters (111 wide), not bytes (176 wide, three rows)"},
           {withChips(manualItem("Soup"), {std::string(80, 'x')}), false, 108 + 24 + 38, "one long chip is one row"},
           {withChips(manualItem("Soup"), {}), false, 108, "no similar foods, no block"},
       }) {
    DiaryState state;
    state.isLandscape = landscape;
    EXPECT_EQ(card::height(state, item, 360), height) << shows;
  }
}

struct DiaryCardTest : ScreenFixture {
  // Draws one card at the top and answers what build returned.
  double drawCard(DiaryState& state, const Json& item, bool locked, double width = 360) {
    host->clear();
    ItemPtr pointer = std::make_shared<Json>(item);
    drawn = pointer;
    context.theme = theme;
    context.width = width;
    context.parent = host->root().get();
    context.add = [this](const ui::core::component::ComponentPtr& component, engine::Group* parent, double x,
                         double y) { host->add(component, parent, x, y); };
    context.uiImage = [](const std::string& name) { return name; };
    // The actions only count or store what was pressed; neither the item nor the state is changed
    // by them.
    context.actions.onEditImage = [this](const ItemPtr&) { ++imageEdits; };
    context.actions.onDelete = [this](const ItemPtr&) { ++deletes; };
    context.actions.onReplaceManual = [this](const ItemPtr&, const Json& food) { replacedBy = food; };
    return card::build({.theme = theme, .width = width, .parent = host->root().get(), .item = pointer, .state = &state,
                        .env = &context, .add = context.add, .top = 0, .locked = locked});
  }
  ItemPtr drawn;
  int imageEdits = 0, deletes = 0;
  Json replacedBy;
};

// The result is the card's own height plus a gap of 4: 63 + 4 = 67 for the saved food and 132 + 4
// = 136 for the hand-entered one.
TEST_F(DiaryCardTest, BuildAnswersTheHeightWithItsGap) {
  DiaryState state;
  EXPECT_EQ(drawCard(state, savedItem("Oats", 150, true), false), 67);
  EXPECT_EQ(drawCard(state, manualItem("Soup", 80, true), false), 136);
}

// A hand-entered item's barcode strip stands at the card's bottom, clear below its fields.
TEST_F(DiaryCardTest, TheBarcodeStripStandsBelowTheFields) {
  // Both orientations are drawn because the fields take more height in portrait, which moves their
  // lower edge.
  for (bool landscape : {false, true}) {
    DiaryState state;
    state.isLandscape = landscape;
    drawCard(state, manualItem("Soup", 80, true), false);
    // The start value -1 marks nothing found. A card without field frames fails the assertion, and
    // a missing strip fails the comparison, as -1 can't exceed the fields' bottom.
    double fieldsBottom = -1, stripTop = -1;
    for (auto* object : objects()) {
      const auto at = object->contentBounds();
      // Keeps the lowest edge of all the frames, so the strip is compared with the last row of
      // fields.
      if (object->name == "text_field.frame") fieldsBottom = std::max(fieldsBottom, at.yMax);
      // The strip's white ground: as wide as the card less 12, 5 high.
      if (dynamic_cast<engine::Rect*>(object) && std::abs(at.height() - 5) < 0.01 && std::abs(at.width() - 320) < 0.01)
        stripTop = at.yMin;
    }
    ASSERT_GT(fieldsBottom, 0) << landscape;
    EXPECT_GT(stripTop, fieldsBottom) << (landscape ? "landscape" : "portrait");
  }
}

TEST_F(DiaryCardTest, ValuesFollowTheDisplayOptions) {
  // One state serves all the draws and its options add up: first none, then saved macros, then
  // macros for the mass as well.
  DiaryState state;
  drawCard(state, savedItem("Oats", 200), false);
  EXPECT_TRUE(shows("414")) << "calories always for the mass: 207 x 2";
  EXPECT_FALSE(shows("12.5"));
  state.showSavedMacros = true;
  drawCard(state, savedItem("Oats", 200), false);
  EXPECT_TRUE(shows("12.5")) << "per 100 g";
  EXPECT_TRUE(shows("30.25"));
  state.showMacroMass = true;
  drawCard(state, savedItem("Oats", 200), false);
  // The 12.5 per 100 g doubles to 25 for 200 g, and 30.25 to 60.5.
  EXPECT_TRUE(shows("25")) << "for the mass";
  EXPECT_TRUE(shows("60.5"));
  // showMacroMass is still on here, so the 3 shows that a hand-entered item ignores it for its
  // macros, while its calories do follow the mass.
  drawCard(state, manualItem("Soup", 200), true);
  EXPECT_TRUE(shows("3")) << "a hand-entered item always shows 100 g values";
  EXPECT_TRUE(shows("200")) << "its locked mass with one decimal";
  EXPECT_TRUE(shows("123")) << "61.5 kcal x 2";
}

TEST_F(DiaryCardTest, ChipsWrapAndReplaceTheItem) {
  DiaryState state;
  drawCard(state, withChips(manualItem("Soup"), {std::string(80, 'x'), "Tea"}), false);
  std::vector<double> widths;
  // Chips are recognised by their corner radius of 16. The long name is cut to the full row of 324
  // instead of running over the card's edge, so "Tea" comes second.
  for (auto* object : objects())
    if (auto* rect = dynamic_cast<engine::RoundedRect*>(object); rect && rect->cornerRadius == 16)
      widths.push_back(rect->width);
  EXPECT_EQ(widths, (std::vector<double>{324, 76})) << "a very long name takes the available width";
  // Looks the chip up by the width of 76 that was just checked, and makes sure it was found before
  // the iterator is used. The tap must then hand over the record of that food, not of the first
  // chip.
  auto chip = std::find_if(host->owned().begin(), host->owned().end(), [](const auto& component) {
    auto b = std::dynamic_pointer_cast<ui::controls::button::Button>(component);
    return b && b->width == 76;
  });
  ASSERT_NE(chip, host->owned().end());
  headless.tap((*chip)->view->x, (*chip)->view->y);
  EXPECT_EQ(replacedBy.value("name", ""), "Tea");
}

// Which controls the card lets the user use.
TEST_F(DiaryCardTest, TheLockAndTheReadOnlyView) {
  // The first four flags are the input, the last five what the card has to offer for it.
  struct Case {
    const char* name;
    bool historyMode, editing, readOnly, locked;
    bool massField, deleteEnabled, deleteShown, imageTap, saveEnabled;
  };
  // Being locked takes away the mass field in each such row, but the rest depends on why. While
  // saving, the delete button stays visible but disabled and the picture still answers a tap. For
  // an athlete's day the picture and the library save are off too. A viewed past day hides the
  // delete button but leaves the picture and the library save usable.
  for (const auto& c : std::vector<Case>{
           {"editable", false, false, false, false, true, true, true, true, true},
           {"saving or closed", false, false, false, true, false, false, true, true, false},
           {"an athlete's day", false, false, true, true, false, false, true, false, false},
           {"a past day viewed", true, false, false, true, false, false, false, true, true},
           {"a past day edited", true, true, false, false, true, true, true, true, true},
       }) {
    DiaryState state;
    state.historyMode = c.historyMode;
    state.editing = c.editing;
    state.readOnly = c.readOnly;
    drawCard(state, savedItem("Oats"), c.locked);
    EXPECT_EQ(components<ui::controls::text_field::TextField>().size(), c.massField ? 1u : 0u) << c.name;
    // The lookup answers null when the button isn't drawn, so its enabled flag is checked only
    // after its presence.
    auto clean = button("btn_clean");
    EXPECT_EQ(clean != nullptr, c.deleteShown) << c.name;
    if (clean) {
      EXPECT_EQ(clean->enabled, c.deleteEnabled) << c.name;
    }
    auto picture = components<ui::data::remote_image::RemoteImage>();
    ASSERT_EQ(picture.size(), 1u);
    // The hit area exists only if the picture can be tapped, so its absence stands for a picture
    // that can't be changed.
    EXPECT_EQ(picture[0]->hit != nullptr, c.imageTap) << c.name;

    // The same state is drawn with a hand-entered item, as that card has the library save and,
    // when open, six fields instead of one.
    drawCard(state, manualItem("Soup"), c.locked);
    auto save = button("pic_save");
    ASSERT_TRUE(save) << c.name;
    EXPECT_EQ(save->enabled, c.saveEnabled) << c.name;
    EXPECT_EQ(button("btn_clean") != nullptr, c.deleteShown) << c.name;
    EXPECT_EQ(components<ui::controls::text_field::TextField>().size(), c.massField ? 6u : 0u)
        << c.name << ": name and five values, never the calories";
  }
}

TEST_F(DiaryCardTest, ReadOnlyViewKeepsTheLibrarySaveUntilItRuns) {
  DiaryState state;
  state.historyMode = true;
  Json item = manualItem("Soup");
  // The state is that of a viewed past day, where the library save is normally enabled; the item's
  // own flag is what disables it, so a second save can't be started during the first.
  item["_library_save_in_progress"] = true;
  drawCard(state, item, true);
  EXPECT_FALSE(buttonShowing("pic_save").enabled);
}

TEST_F(DiaryCardTest, TheConfirmingPressReplacesTheDeleteButtons) {
  DiaryState state;
  drawCard(state, manualItem("Soup"), false);
  // Points the confirmation at the record on the card. drawCard would wrap the item in a new
  // record, so the redraw below calls build directly with the same pointer.
  state.deleteConfirm = drawn;
  // The same record is drawn again, as the screen does after the first press.
  host->clear();
  card::build({.theme = theme, .width = 360, .parent = host->root().get(), .item = drawn, .state = &state,
               .env = &context, .add = context.add, .top = 0, .locked = false});
  EXPECT_FALSE(button("btn_clean"));
  EXPECT_FALSE(button("pic_save"));
  EXPECT_TRUE(button(webT("nutrition.today.remove_confirm_ok")));
}

TEST_F(DiaryCardTest, TheImageTapOpensTheImageFlow) {
  DiaryState state;
  Json item = savedItem("Oats");
  drawCard(state, item, false);
  ASSERT_TRUE(components<ui::data::remote_image::RemoteImage>()[0]->hit);
  // Only this flag differs between the two draws; the saved item as it comes from the fixture lets
  // its picture be tapped.
  item["image_editable"] = false;
  drawCard(state, item, false);
  EXPECT_FALSE(components<ui::data::remote_image::RemoteImage>()[0]->hit) << "a picture the user may not change";
}

}  // namespace
}  // namespace zem::domains::nutrition::features::today::testing
