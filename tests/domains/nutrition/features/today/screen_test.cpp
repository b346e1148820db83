// The diary screen: the height the layout answers is where the drawing ends, block for block,
// and what each block shows.
#include "domains/nutrition/features/today/screen.hpp"

#include <gtest/gtest.h>

#include "domains/nutrition/features/today/card.hpp"
#include "src/ui/controls/action_button.hpp"
#include "src/ui/data/donut_chart.hpp"
#include "src/ui/data/remote_image.hpp"
#include "tests/domains/nutrition/features/today/diary_screen_fixture.hpp"

namespace zem::domains::nutrition::features::today::testing {
namespace {

// Every second item has a barcode, starting with the second: savedItems(5) has two, at indexes 1
// and 3. Barcode cards are taller, which the offsets below count on.
std::vector<Json> savedItems(int count) {
  std::vector<Json> items;
  for (int i = 0; i < count; ++i) items.push_back(savedItem("Food " + std::to_string(i), 100, i % 2 == 1));
  return items;
}

struct DiaryScreenTest : ScreenFixture {};

// Checks the measuring functions against the real drawing: the height against the lowest block,
// and itemOffset() against the top of each drawn card.
TEST_F(DiaryScreenTest, HeightEndsWhereTheDrawingEnds) {
  struct Case {
    const char* name;
    std::function<void(DiaryState&)> setUp;
    double width = 360;
    double viewport = 700;
  };
  // The widths 419 and 420 stand on either side of a change in the results' layout:
  // MeasuresOfTheLayout finds the same nine foods 464 high at 419 and half that, 232, at 420.
  const std::vector<Case> cases{
      {"empty with welcome", [](DiaryState& s) { fill(s, {}); s.showWelcome = true; }},
      {"empty with welcome, landscape", [](DiaryState& s) { fill(s, {}); s.showWelcome = true; s.isLandscape = true; }, 780},
      {"five items", [](DiaryState& s) { fill(s, savedItems(5)); }},
      {"six items and hand-entered ones",
       [](DiaryState& s) {
         auto items = savedItems(4);
         items.push_back(manualItem("Soup", 80, true));
         items.push_back(manualItem("Tea"));
         fill(s, items);
       }},
      {"display options open", [](DiaryState& s) { fill(s, savedItems(2)); s.displayOpen = true; }},
      {"an athlete's day", [](DiaryState& s) { fill(s, savedItems(6)); s.readOnly = true; }},
      {"a closed day", [](DiaryState& s) { fill(s, savedItems(6), "closed"); }},
      {"a past day viewed, no nutrition", [](DiaryState& s) { fill(s, {}); s.historyMode = true; }},
      {"a past day edited", [](DiaryState& s) { fill(s, savedItems(3)); s.historyMode = true; s.editing = true; }},
      {"8 results at 419", [](DiaryState& s) { fill(s, savedItems(1)); s.foods = foods(8); }, 419},
      {"9 results at 420", [](DiaryState& s) { fill(s, savedItems(1)); s.foods = foods(9); }, 420},
      {"a viewport below the items block", [](DiaryState& s) { fill(s, savedItems(7)); }, 360, 400},
      {"width 700", [](DiaryState& s) { fill(s, savedItems(3)); s.isLandscape = true; }, 700},
      {"no nutrition, six items",
       [](DiaryState& s) {
         std::vector<Json> items;
         for (int i = 0; i < 6; ++i) items.push_back(manualItem("", 0));
         fill(s, items);
         // The mass of 0 already leaves no grams; here the values per 100 g go to zero as well. It
         // is done after fill() because the items are changed inside the day itself.
         for (auto& item : s.payload.day->items) (*item)["protein_g_100"] = (*item)["fat_g_100"] = (*item)["carb_g_100"] = 0;
       }},
  };
  for (const auto& c : cases) {
    DiaryState state;
    c.setUp(state);
    const double height = draw(state, c.width, c.viewport);
    const auto p = screen::plan(state, c.width, c.viewport);
    // With a lower close button the height ends at the last block's edge, without it one gap
    // follows. The doubles are compared exactly, so measuring and drawing must come to the very
    // same numbers.
    EXPECT_EQ(height, blocksEnd() + (p.lowerClose ? 0 : screen::blockGap)) << c.name;
    const int count = static_cast<int>(state.day()->items.size());
    auto cards = named("card");
    // Stops the test on a wrong count, since the loop below indexes the cards by position.
    ASSERT_EQ(static_cast<int>(cards.size()), count) << c.name;
    for (int position = 1; position <= count; ++position) {
      // Positions count from 1 and offsets from the top of the content, while the bounds are
      // centred, hence the half height.
      EXPECT_EQ(screen::itemOffset(state, c.width, position),
                cards[static_cast<std::size_t>(position - 1)]->contentBounds().yMin + height / 2)
          << c.name << ", card " << position;
    }
  }
}

// A long day builds only the cards that reach into the range near the viewport; every built
// card stands where it stands in the whole drawing.
TEST_F(DiaryScreenTest, CardsFarFromTheViewportKeepTheirPlaceButAreNotBuilt) {
  const double width = 360;
  DiaryState state;
  fill(state, savedItems(30));
  const int count = static_cast<int>(state.day()->items.size());
  // The second range hangs on this height. The last viewport starts at whole - 700, and 233 more
  // on each side gives whole - 933 to whole + 233, just as the first range runs from 0 - 233 to
  // 700 + 233.
  const double whole = screen::height(state, width, 700);
  // The page's top and its end, as a window over a viewport of 700 builds them.
  for (const ui::core::scroll_window::Range range : {ui::core::scroll_window::Range{-233, 933},
                                                     ui::core::scroll_window::Range{whole - 933, whole + 233}}) {
    SCOPED_TRACE(range.top);
    context.cards = range;
    // The height does not depend on the range, so the page keeps its full length however few cards
    // are built.
    const double height = draw(state, width);
    std::vector<int> expected;
    for (int position = 1; position <= count; ++position) {
      const double top = screen::itemOffset(state, width, position);
      const double bottom = top + card::height(state, *state.day()->items[static_cast<std::size_t>(position - 1)], width);
      // The gap below a card counts as part of it: a card whose gap alone reaches into the range
      // is built too.
      if (range.reaches(top, bottom + screen::cardGap)) expected.push_back(position);
    }
    // This check and the next make sure that the range picks some cards but not all. With none or
    // all of them the comparison below would prove little.
    ASSERT_FALSE(expected.empty());
    ASSERT_LT(expected.size(), static_cast<std::size_t>(count));
    auto cards = named("card");
    ASSERT_EQ(cards.size(), expected.size());
    for (std::size_t i = 0; i < cards.size(); ++i) {
      EXPECT_EQ(cards[i]->contentBounds().yMin + height / 2, screen::itemOffset(state, width, expected[i]))
          << "card " << expected[i];
    }
  }
  // The range would otherwise stay in the context and limit the next drawing as well.
  context.cards.reset();
  draw(state, width);
  EXPECT_EQ(static_cast<int>(named("card").size()), count) << "without a range every card is built";
}

TEST_F(DiaryScreenTest, MeasuresOfTheLayout) {
  DiaryState state;
  // Before a day is loaded the height is fixed, and the error state below has the same one at a
  // width of 900.
  EXPECT_EQ(screen::height(state, 360, 700), 260) << "idle";
  state.status = LoadStatus::error;
  EXPECT_EQ(screen::height(state, 900, 700), 260);

  fill(state, {});
  state.showWelcome = true;
  const auto zone = screen::addZone(state, 360);
  // Adds up the blocks and gaps from the top down. With an add zone of one row, 116 high, the sum
  // is 496, and with two rows it is 527.
  EXPECT_EQ(screen::height(state, 360, 700), 12 + 300 + 6 + zone.baseHeight + 6 + 50 + 6);
  EXPECT_EQ(screen::welcomeHeight(state, 600), 360);
  state.isLandscape = true;
  EXPECT_EQ(screen::welcomeHeight(state, 700), 176);
  // Back to portrait, because the state is used again for the measures below.
  state.isLandscape = false;

  state.foods = foods(9);
  EXPECT_EQ(screen::resultsHeight(state, 420), 232);
  EXPECT_EQ(screen::resultsHeight(state, 419), 464);

  fill(state, savedItems(5));
  // fill() leaves results and welcome as they were, and both take room above the items, so they
  // are cleared before the offsets are measured.
  state.foods = Json::array();
  state.showWelcome = false;
  // The top of the first card: with an add zone 116 high this is 222.
  const double offset = 12 + 42 + 6 + zone.baseHeight + 6 + 40;
  EXPECT_EQ(screen::itemOffset(state, 360, 1), offset);
  // A card without a barcode is 54 high and 4 apart from the next, so the second one starts 58
  // below the first.
  EXPECT_EQ(screen::itemOffset(state, 360, 2), offset + 54 + 4);
  // Five cards of 54, 9 more for each of the two with a barcode, and five gaps of 4 make 308.
  // Position 99 therefore answers the place just after the fifth card.
  EXPECT_EQ(screen::itemOffset(state, 360, 99), offset + 5 * 54 + 2 * 9 + 5 * 4) << "past the end adds nothing more";
  EXPECT_FALSE(screen::plan(state, 360, 700).upperClose);
  // The sixth item brings the upper close button, which five do not; a read-only day has none even
  // with six.
  fill(state, savedItems(6));
  EXPECT_TRUE(screen::plan(state, 360, 700).upperClose);
  state.readOnly = true;
  EXPECT_FALSE(screen::plan(state, 360, 700).upperClose);
}

TEST_F(DiaryScreenTest, ButtonsOfTheAddZoneWrapToTheWidth) {
  DiaryState state;
  fill(state, {});
  for (double width : {300.0, 360.0, 520.0, 900.0}) {
    const auto zone = screen::addZone(state, width);
    // Scan and browse with the gap of 8 between them form the pair that is kept together as long
    // as the width allows.
    const double pair = zone.scanWidth + 8 + zone.browseWidth;
    // One row if all three buttons fit, two if only the pair does, otherwise three. Each further
    // row adds 31, so the zone is 116, 147 or 178 high.
    const int rows = pair + 8 + zone.manualWidth <= zone.buttonZoneWidth ? 1 : pair <= zone.buttonZoneWidth ? 2 : 3;
    EXPECT_EQ(zone.rows, rows) << width;
    EXPECT_EQ(zone.baseHeight, 116 + 31 * (rows - 1)) << width;
  }
  // Editing a past day leaves only the manual button, so even at 300 wide the zone keeps the
  // height of a single row.
  state.historyMode = true;
  state.editing = true;
  EXPECT_TRUE(screen::addZone(state, 300).manualOnly);
  EXPECT_EQ(screen::addZone(state, 300).baseHeight, 116);
}

TEST_F(DiaryScreenTest, HasNutritionCountsGramsNotEnergy) {
  DiaryState state;
  // Keeps its 61.5 kcal per 100 g and its mass of 80 when the macros are zeroed, so the item has
  // energy but no grams.
  Json energyOnly = manualItem("Tea");
  energyOnly["protein_g_100"] = energyOnly["fat_g_100"] = energyOnly["carb_g_100"] = 0;
  Json ethanol = energyOnly;
  // Ethanol counts as grams: 5 per 100 g in an item of 80 g is 4 g, enough for the day to have
  // nutrition.
  ethanol["ethanol_g_100"] = 5;
  fill(state, {energyOnly});
  EXPECT_FALSE(screen::hasNutrition(*state.day()));
  fill(state, {ethanol});
  EXPECT_TRUE(screen::hasNutrition(*state.day()));
  fill(state, {savedItem("Oats", 0)});
  EXPECT_FALSE(screen::hasNutrition(*state.day())) << "no mass, no grams";
}

// Which controls of the day are enabled in each state; the result tiles take the lock too.
TEST_F(DiaryScreenTest, TheLock) {
  struct Case {
    const char* name;
    std::function<void(DiaryState&)> setUp;
    // Whether the add zone is drawn at all, whether its controls take input, and whether a button
    // to close or reopen the day is there. The first two are separate because a locked day still
    // shows the zone.
    bool addZone, unlocked, closeShown;
  };
  for (const auto& c : std::vector<Case>{
           {"editable", [](DiaryState&) {}, true, true, true},
           {"saving", [](DiaryState& s) { s.saving = true; }, true, false, true},
           {"closed", [](DiaryState& s) { s.payload.day->fields["status_code"] = "closed"; }, true, false, true},
           {"read-only", [](DiaryState& s) { s.readOnly = true; }, false, false, false},
           {"a past day viewed", [](DiaryState& s) { s.historyMode = true; }, false, false, false},
           {"a past day edited", [](DiaryState& s) { s.historyMode = s.editing = true; }, true, true, false},
           {"a past day edited while saving", [](DiaryState& s) { s.historyMode = s.editing = s.saving = true; }, true,
            false, false},
       }) {
    DiaryState state;
    fill(state, savedItems(6));
    state.foods = foods(2);
    // Runs after fill() because a case may write into the day, which fill() has just created.
    c.setUp(state);
    draw(state, 360);
    auto manual = button(mobileT("prototype.today_manual"));
    EXPECT_EQ(manual != nullptr, c.addZone) << c.name;
    // Without the add zone there is no search, mass field or tile to check, so these cases end
    // here.
    if (!c.addZone) continue;
    EXPECT_EQ(manual->enabled, c.unlocked) << c.name;
    auto fields = components<ui::controls::text_field::TextField>();
    // The mass fields of the cards are text fields too, so the search is told apart by its
    // placeholder.
    auto search = std::find_if(fields.begin(), fields.end(), [](const auto& field) {
      return field->options().placeholder == mobileT("prototype.today_search");
    });
    ASSERT_NE(search, fields.end()) << c.name;
    EXPECT_EQ((*search)->options().readOnly, !c.unlocked) << c.name;
    // Six items give six mass fields, 7 with the search. When locked, the cards have no text field
    // at all, and the search stays as the only one, read-only.
    EXPECT_EQ(fields.size(), c.unlocked ? 7u : 1u) << c.name << ": the search and one mass per card";
    int tiles = 0;
    for (const auto& b : components<ui::controls::button::Button>()) {
      // A result tile has no name to look for. It is known by its width, 324 on a page of 360, its
      // background and its empty label.
      if (b->width == 324 && b->background && !b->label->text().size()) {
        ++tiles;
        EXPECT_EQ(b->enabled, c.unlocked) << c.name << ": result tile";
      }
    }
    // Also proves that the loop above met both tiles, as its check would pass unnoticed if none
    // were found.
    EXPECT_EQ(tiles, 2) << c.name;
    // The button's text depends on the day's status, so either of the two counts as shown.
    EXPECT_EQ(button(mobileT("prototype.today_close")) != nullptr || button(mobileT("prototype.today_reopen")) != nullptr,
              c.closeShown)
        << c.name;
  }
}

TEST_F(DiaryScreenTest, AClosedDayIsTitledAndReopens) {
  DiaryState state;
  fill(state, savedItems(2), "closed");
  draw(state, 360);
  // The escaped bytes are a middle dot in UTF-8. The text must match as a whole, date and title in
  // one line.
  EXPECT_TRUE(shows("2026-01-01 \xC2\xB7 Day closed"));
  auto reopen = button("Reopen day");
  ASSERT_TRUE(reopen);
  // Reopening has to work on a closed day, although closing locks the other controls.
  EXPECT_TRUE(reopen->enabled);
  EXPECT_FALSE(button("Close day"));
}

TEST_F(DiaryScreenTest, ErrorStateWithAndWithoutCode) {
  DiaryState state;
  state.status = LoadStatus::error;
  state.code = "network_error";
  draw(state, 360);
  EXPECT_TRUE(shows("Today's diary could not be loaded.\nnetwork_error (0)"));
  int retries = 0;
  // Set before the second drawing, because the actions are handed to the build through the
  // context. Without a code the message must stand alone, with no second line.
  context.actions.onRetry = [&] { ++retries; };
  state.code.clear();
  draw(state, 360);
  EXPECT_TRUE(shows("Today's diary could not be loaded."));
  auto retry = button("Retry");
  ASSERT_TRUE(retry);
  // The button is looked up after the last draw(), so its position is that of the view now on the
  // stage.
  headless.tap(retry->view->x, retry->view->y);
  EXPECT_EQ(retries, 1);
  EXPECT_EQ(texts().size(), 3u) << "title, message and the button's text";
}

TEST_F(DiaryScreenTest, TheCountdownOfAnEditSession) {
  DiaryState state;
  fill(state, savedItems(1));
  state.historyMode = state.editing = true;
  // 75 seconds show as 01:15. A time that has run out, here -5, stays at zero and does not go
  // negative.
  for (const auto& [remaining, shown] : std::vector<std::pair<double, std::string>>{{75, "01:15"}, {-5, "00:00"}}) {
    state.editRemaining = remaining;
    draw(state, 360);
    // Stops the test if the labels are missing, as the first one is read next.
    ASSERT_EQ(state.timerLabels.size(), 2u) << "one per history bar";
    EXPECT_EQ(state.timerLabels[0]->text(), shown);
  }
  state.editing = false;
  draw(state, 360);
  EXPECT_TRUE(state.timerLabels.empty()) << "emptied at every drawing";
  EXPECT_FALSE(buttonShowing(webT("nutrition.today.edit_day")).enabled == false) << "a saved day can be edited";
  // fill() gives revision 3, a day that has been saved. At revision 0 there is nothing stored to
  // edit or delete, so both buttons are drawn but disabled.
  state.payload.day->fields["revision"] = 0;
  draw(state, 360);
  EXPECT_FALSE(buttonShowing(webT("nutrition.today.edit_day")).enabled);
  EXPECT_FALSE(buttonShowing(webT("nutrition.today.delete_day")).enabled);
}

TEST_F(DiaryScreenTest, PlanCompletionAndTheTotals) {
  struct Case {
    double total;
    int percent;
  };
  // Rounds to the nearest whole per cent and goes past 100: 105.6 of 100 is 106. A negative total
  // counts as 0.
  for (const auto& [total, percent] : std::vector<Case>{{95.4, 95}, {94.4, 94}, {105.6, 106}, {-3, 0}}) {
    EXPECT_EQ(screen::planPercent(total, 100), percent) << total;
  }
  // Without a target there is nothing to divide by, and the answer is 0.
  EXPECT_EQ(screen::planPercent(50, 0), 0);

  DiaryState state;
  Json item = manualItem("Protein", 100);
  // At a mass of 100 g the value per 100 g is also the total, so 105.6 g against the target of 100
  // shows as 106%.
  item["protein_g_100"] = 105.6;
  item["fat_g_100"] = item["carb_g_100"] = 0;
  fill(state, {item});
  draw(state, 360);
  EXPECT_TRUE(shows("106%"));
  // The rectangle is told by its fill alone, strong red with little blue. The last match is kept,
  // and it stays null when there is none.
  engine::RoundedRect* orange = nullptr;
  for (auto* object : objects())
    if (auto* rect = dynamic_cast<engine::RoundedRect*>(object); rect && rect->fill.color.r > 0.9 && rect->fill.color.b < 0.2)
      orange = rect;
  ASSERT_TRUE(orange) << "over 105 per cent is orange";
  EXPECT_TRUE(shows("1.32")) << "105.6 g over 80 kg";

  // Without a body weight no grams per kilogram can be worked out. The four places then show an em
  // dash, the UTF-8 bytes counted below.
  state.payload.fields.erase("body_weight_kg");
  draw(state, 360);
  const auto shown = texts();
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "\xE2\x80\x94"), 4) << "g/kg without a body weight";
}

// A past day's bar holds exit, edit and delete side by side within its width, in English where
// they fit as they are and in German where their texts must shrink.
TEST_F(DiaryScreenTest, ThePastDaysBarKeepsItsButtonsApart) {
  for (const char* language : {"en", "de"}) {
    // The lookups further down follow this language, so the buttons are searched by the same texts
    // they were drawn with.
    i18n::runtime::instance().setLocale(language);
    DiaryState state;
    fill(state, savedItems(1));
    state.historyMode = true;
    draw(state, 360);
    // The left inner edge of the bar. The drawing is centred, so 360 wide runs from -180 to 180,
    // with 12 kept free at each side.
    double right = -180 + 12;
    for (const char* key : {"prototype.history_exit", "nutrition.today.edit_day", "nutrition.today.delete_day"}) {
      const std::string shown = std::string(key).starts_with("prototype.") ? mobileT(key) : webT(key);
      auto buttons = components<ui::controls::button::Button>();
      auto found = std::find_if(buttons.begin(), buttons.end(), [&](const auto& b) { return b->label->text() == shown; });
      ASSERT_NE(found, buttons.end()) << language << ": " << shown;
      // A view's x is its centre, so half the width leads to either edge. Each button must start
      // at or after the end of the one before it.
      const double left = (*found)->view->x - (*found)->width / 2;
      EXPECT_GE(left, right) << language << ": " << shown << " starts after the button before it";
      right = (*found)->view->x + (*found)->width / 2;
    }
    EXPECT_LE(right, 180 - 12) << language << ": the last one ends inside the bar";
  }
  i18n::runtime::instance().setLocale("en");
}

TEST_F(DiaryScreenTest, RingsInEqualThirdsWithoutGrams) {
  DiaryState state;
  fill(state, {});
  // A past day shows its rings even without items. Three shares of zero grams give no proportion,
  // so each ring falls back to three slices of 120 degrees.
  state.historyMode = true;
  draw(state, 360);
  auto charts = components<ui::data::donut_chart::DonutChart>();
  ASSERT_EQ(charts.size(), 2u);
  for (const auto& chart : charts) {
    ASSERT_GE(chart->slices.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(chart->slices[static_cast<std::size_t>(i)].sweepDegrees, 120, 0.01);
  }
}

TEST_F(DiaryScreenTest, TheErrorLineGetsRoomBelowTheLastBlock) {
  DiaryState state;
  fill(state, savedItems(2));
  // Measured before the error is set. The line's place below is worked out from this height, and
  // the drawing with the error must be higher.
  const double without = screen::height(state, 360, 700);
  state.actionError = "save_failed";
  const double height = draw(state, 360);
  EXPECT_GT(height, without);
  auto* line = text("Changes could not be saved.");
  ASSERT_TRUE(line);
  EXPECT_LE(line->contentBounds().yMax + height / 2, height);
  // The line's y counts from the middle of the new, higher drawing, so half of that height turns
  // it into a distance from the top.
  EXPECT_EQ(line->y + height / 2, without - 36 + screen::errorLineOffset) << "38 below the totals' gap";
  EXPECT_EQ(screen::itemOffset(state, 360, 2), screen::itemOffset(DiaryState(state), 360, 2));
}

TEST_F(DiaryScreenTest, AThirdPartyDayShowsTheBannerAndNoEditing) {
  DiaryState state;
  // Six items would bring the upper close button on an own day, so its absence here is due to the
  // read-only state.
  fill(state, savedItems(6));
  state.readOnly = true;
  draw(state, 360);
  EXPECT_TRUE(shows(webT("nutrition.trainer.readonly_title")));
  EXPECT_FALSE(button("Close day"));
  // The cards' pictures take no presses on such a day.
  for (const auto& picture : components<ui::data::remote_image::RemoteImage>()) EXPECT_FALSE(picture->hit);
}

TEST_F(DiaryScreenTest, ABusyDiaryLeftAloneAsksForNoPaint) {
  DiaryState state;
  std::vector<Json> items;
  for (int i = 0; i < 30; ++i) {
    // The first ten items are hand-entered, every other one with a barcode. Ten saved ones with a
    // barcode follow, then ten without, so the different kinds of card are all on the page.
    Json item = i < 10 ? manualItem("Soup " + std::to_string(i), 80, i % 2 == 0) : savedItem("Food " + std::to_string(i), 150, i < 20);
    if (i < 10) item["_similarFoods"] = foods(5, "Similar");
    items.push_back(item);
  }
  fill(state, items);
  for (const auto& food : foods(8)) state.foods.push_back(food);
  state.showSavedMacros = state.showEthanol = true;
  draw(state, 360);
  // The first second lets whatever the drawing itself sets off run its course. After that,
  // anything that keeps repainting would raise the count during the next five.
  headless.advance(1000);
  const int before = headless.paintRequests();
  headless.advance(5000);
  EXPECT_EQ(headless.paintRequests(), before);
}

}  // namespace
}  // namespace zem::domains::nutrition::features::today::testing
