// The 1RM and repetition wave pages drawn from a graphs controller with a context put in place:
// their heights at the widths where the layouts turn, drawings that stay inside those heights,
// the callback each control calls with its anchor key, the edit offered for one's own charts
// only, the tapped points' records and the charts' ranges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "domains/training/graphs/one_rm/screen.hpp"
#include "domains/training/graphs/series_plot.hpp"
#include "domains/training/graphs/title_block.hpp"
#include "domains/training/graphs/wave/screen.hpp"
#include "engine/picture_key.hpp"
#include "src/ui/controls/icon_button.hpp"
#include "src/ui/controls/tap_area.hpp"
#include "src/ui/controls/text_field.hpp"
#include "tests/domains/training/week_screen/week_screen_fixture.hpp"

namespace zem::domains::training::graphs {
namespace {

using page_callbacks::Callbacks;
using ui::controls::text_field::TextField;

// Makes one session per estimate. Each has a single set of 30 repetitions at half the estimate,
// because the usual weight * (1 + reps / 30) formula doubles the weight at 30 repetitions. An
// estimate of 100 gives a weight of 50 and comes back as a 1RM point of 100, while the wave page
// plots the 30 repetitions themselves.
Json sessions(const std::vector<double>& estimates) {
  Json list = Json::array();
  for (double estimate : estimates) list.push_back({{{"rep", 30}, {"weight", estimate / 2}}});
  return list;
}

// One workout of the named exercises, each with the same history.
Json config(const std::vector<std::string>& names, const std::vector<double>& estimates = {100, 104, 96}) {
  Json lesson = Json::object(), progress = Json::object();
  for (const auto& name : names) {
    lesson[name] = 3;
    progress[name] = sessions(estimates);
  }
  // There is one plan with one lesson and the current plan is index 0, so the mode for all
  // exercises and the mode for a single workout find the same exercises.
  return {{"PLANS_EXERCISES", {{{"name", "Base"}, {"lessons", {lesson}}}}}, {"CURRENT_PLAN", 0}, {"progress", progress}};
}

// What a page reported: the callback's name with its value, and the anchors it asked for.
struct Calls {
  std::vector<std::pair<std::string, Json>> set;
  // Borrowed pointers into the drawn page. Compare them before the next clear(), because the
  // page's objects may be gone after it.
  std::vector<const engine::DisplayObject*> controls;
  std::vector<std::string> anchors;
  // The first element is the card or wave entry that owns the point, the second is the point's own
  // record.
  std::vector<std::pair<Json, Json>> points;
  std::vector<std::string> edits;
};

struct SeriesPagesTest : week::testing::WeekScreenFixture {
  // The controller has no context until show() puts one in. It lives as long as the test, so
  // selections such as oneRmDetail or waveCols carry over from one show() or draw to the next.
  controller::ControllerPtr graphs = controller::create(service::create(*context));
  Calls calls;

  // Replaces the context alone and leaves the selections on the controller as they were. A new
  // context object is made on each call, even for an equal config, and the kept chart data is then
  // computed anew.
  void show(const Json& cfg, int isSelf = 1) {
    graphs->context = std::make_shared<context_model::GraphContext>(context_model::build(
        cfg, training::testing::validReference(),
        {{"id", 5}, {"login", "me"}, {"role_code", "athlete"}, {"is_self", isSelf}}, 3));
  }
  // The returned callbacks capture the fixture by pointer, so they must not outlive the test. The
  // range of near cards is left unset, which means that every card is built.
  Callbacks callbacks() {
    Callbacks made;
    // The name is captured as a bare pointer. That holds because the callers below pass string
    // literals, which live for the whole program; a temporary string's characters would dangle
    // here.
    auto setter = [this](const char* name) {
      return [this, name](const Json& value, const engine::DisplayObject& control) {
        calls.set.emplace_back(name, value);
        calls.controls.push_back(&control);
      };
    };
    made.source = setter("source");
    made.detail = setter("detail");
    made.lesson = setter("lesson");
    made.exercise = setter("exercise");
    made.depth = setter("depth");
    made.micro = setter("micro");
    made.cols = setter("cols");
    made.noRir = setter("noRir");
    made.order = setter("order");
    made.total = setter("total");
    made.restoreAnchor = [this](const std::string& key, const engine::DisplayObject&) { calls.anchors.push_back(key); };
    made.oneRmPoint = [this](const Json& card, const Json& point) { calls.points.emplace_back(card, point); };
    made.wavePoint = [this](const Json& entry, const Json& point) { calls.points.emplace_back(entry, point); };
    made.edit = [this](const std::string& name) { calls.edits.push_back(name); };
    return made;
  }
  template <typename Page>
  double drawPage(double width) {
    clear();
    const double height = Page::height(*graphs, width);
    Page::build(buildContext(width, height), *graphs, callbacks());
    return height;
  }
  // Taps every dot in drawing order, on the chart's target at the dot's place.
  void tapEveryDot() {
    std::vector<std::pair<engine::DisplayObject*, engine::DisplayObject*>> found;
    collectDots(root.get(), found);
    for (auto [dot, target] : found) {
      const auto box = dot->contentBounds();
      // Both phases carry the same position and start, which makes this a tap and not a drag.
      for (const char* phase : {"began", "ended"}) {
        engine::Event event;
        event.name = "touch";
        event.phase = phase;
        // Nine units off on both axes is about 12.7 from the dot's centre, while the dot itself
        // reaches less than 4 from it. The tap therefore counts only if the chart picks the
        // nearest dot within its reach.
        event.x = event.xStart = (box.xMin + box.xMax) / 2 + 9;  // within reach, off the dot
        event.y = event.yStart = (box.yMin + box.yMax) / 2 - 9;
        target->dispatchEvent(event);
      }
    }
  }
  // Walks depth first in child order, so the dots come out card by card and, within a chart, in
  // the order they were added. Tests index the recorded points by that order.
  static void collectDots(engine::DisplayObject* object, std::vector<std::pair<engine::DisplayObject*, engine::DisplayObject*>>& found) {
    auto* group = dynamic_cast<engine::Group*>(object);
    if (!group) return;
    // The touch target is a sibling of the dots and may come before or after them, so it is looked
    // up in a first pass. Small octagons in a group without a target are passed over.
    engine::DisplayObject* target = nullptr;
    for (const auto& child : group->children())
      if (child->name == "graphs.points") target = child.get();
    for (const auto& child : group->children()) {
      // A dot is a small octagon; dashes are longer outlines.
      const auto* dot = dynamic_cast<engine::Polygon*>(child.get());
      // Both conditions are needed: eight vertices tell a dot from other polygons, and a width
      // under 8 tells it from longer outlines with the same number of vertices.
      if (dot && target && dot->vertices.size() == 8 && dot->localBounds().width() < 8) found.emplace_back(child.get(), target);
      collectDots(child.get(), found);
    }
  }
  // Whether a text of the drawing reads `wanted`.
  static bool shows(const engine::DisplayObject& object, const std::string& wanted) {
    if (auto text = dynamic_cast<const engine::Text*>(&object); text && text->text() == wanted) return true;
    auto group = dynamic_cast<const engine::Group*>(&object);
    return group && std::any_of(group->children().begin(), group->children().end(),
                                [&](const auto& child) { return shows(*child, wanted); });
  }
  bool shows(const std::string& wanted) const { return shows(*root, wanted); }
  // Presses at the object's centre, moves vertically by `by` and releases there. The start
  // position stays at the centre in all three events, so a control can tell the distance travelled
  // from y - yStart.
  static void drag(engine::DisplayObject& object, double by) {
    const auto box = object.contentBounds();
    const double x = (box.xMin + box.xMax) / 2, y = (box.yMin + box.yMax) / 2;
    for (auto [phase, dy] : {std::pair{"began", 0.0}, {"moved", by}, {"ended", by}}) {
      engine::Event event;
      event.name = "touch";
      event.phase = phase;
      event.x = event.xStart = x;
      event.yStart = y;
      event.y = y + dy;
      object.dispatchEvent(event);
    }
  }
};

// The sizes a table row expects of a page's grid.
struct GridWant {
  int fieldColumns, legendColumns;
  double controls;
  int chartColumns;
  double charts;
};

// Uses EXPECT throughout so that one wrong row reports each differing size at once. The heights
// are compared exactly, which works because the sizes in the tables are whole numbers.
void expectGrid(const series_page::Grid& grid, const GridWant& want, const char* shows) {
  EXPECT_EQ(grid.fieldColumns, want.fieldColumns) << shows;
  EXPECT_EQ(grid.legendColumns, want.legendColumns) << shows;
  EXPECT_EQ(grid.controlsHeight, want.controls) << shows;
  EXPECT_EQ(grid.chartColumns, want.chartColumns) << shows;
  EXPECT_EQ(grid.chartsHeight, want.charts) << shows;
}

// The pages, as the tables name them.
struct OneRm {
  static double height(const controller::Controller& c, double w) { return one_rm::screen::height(c, w); }
  static void build(const one_rm::screen::BuildContext& b, const controller::Controller& c, const Callbacks& k) {
    one_rm::screen::build(b, c, k);
  }
};
struct Wave {
  static double height(const controller::Controller& c, double w) { return wave::screen::height(c, w); }
  static void build(const wave::screen::BuildContext& b, const controller::Controller& c, const Callbacks& k) {
    wave::screen::build(b, c, k);
  }
};

// The selectors take 44 per row: seven of them make 7 rows in one column, 4 in two and 2 in four.
// With the legend's rows of 18 and a fixed 58 that gives 308 + 72 + 58 = 438, then 306, then 182.
TEST_F(SeriesPagesTest, OneRmHeightsTurnAtTheWidthsOfTheLayouts) {
  struct Case {
    const char* shows;
    double width;
    // The number of cards also caps the chart columns: five chosen columns over two cards give two
    // columns, and so cards of 320 instead of 230.
    int cards;  // 0 and 1: the exercise mode with no name or with one
    std::string cols;
    // The charts' height is rows times card height plus 10 between rows. Five cards in four
    // columns need two rows, so 2 * 230 + 10 = 470.
    GridWant want;
  } cases[] = {
      {"narrowest: one selector column", 359, 3, "2", 1, 2, 7 * 44 + 4 * 18 + 58, 1, 3 * 320 + 2 * 10},
      {"459: still one column", 459, 3, "2", 1, 2, 438, 1, 3 * 320 + 2 * 10},
      {"460: two selector columns", 460, 3, "2", 2, 2, 4 * 44 + 4 * 18 + 58, 1, 3 * 320 + 2 * 10},
      {"679: narrow, one chart column", 679, 3, "3", 2, 2, 306, 1, 3 * 320 + 2 * 10},
      {"680: wide, the chosen columns", 680, 3, "3", 4, 4, 2 * 44 + 2 * 18 + 58, 3, 260},
      {"a single narrow card is 400 high", 679, 1, "2", 2, 2, 306, 1, 400},
      {"a single wide card is 420 high", 680, 1, "5", 4, 4, 182, 1, 420},
      {"five columns over two cards: two of 320", 1099, 2, "5", 4, 4, 182, 2, 320},
      {"1100 changes nothing here", 1100, 2, "5", 4, 4, 182, 2, 320},
      {"one column: 420 high cards", 1100, 3, "1", 4, 4, 182, 1, 3 * 420 + 2 * 10},
      {"four columns over three cards: three of 260", 1100, 3, "4", 4, 4, 182, 3, 260},
      {"four columns over five cards: 230", 1100, 5, "4", 4, 4, 182, 4, 2 * 230 + 10},
      {"five columns: 230", 1100, 5, "5", 4, 4, 182, 5, 230},
      {"no card: the 104 high notice", 460, 0, "2", 2, 2, 306, 1, 104},
      {"no card, wide", 680, 0, "2", 4, 4, 182, 1, 104},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> names{"bench_press", "curl", "row", "squat", "press"};
    // For 0 and 1 cards the plan still holds three exercises, so the small count has to come from
    // the exercise mode and not from a short plan.
    show(config({names.begin(), names.begin() + (c.cards >= 2 ? c.cards : 3)}));
    graphs->oneRmCols = c.cols;
    graphs->oneRmDetail = c.cards >= 2 ? "all" : "exercise";
    graphs->oneRmExercise = c.cards == 1 ? "curl" : "";
    const auto shown = one_rm::screen::layout(*graphs, c.width);
    // Stops the test at once, since every size below depends on the number of cards.
    ASSERT_EQ(shown.data.cards.size(), static_cast<std::size_t>(c.cards)) << c.shows;
    expectGrid(shown.frame.grid, c.want, c.shows);
    // The title block's height depends on the width and on the status text, so it is measured with
    // the page's own status and the test fixes just the rest.
    const double title = title_block::layout(c.width, webT("g1pm.heading"), webT("g1pm.info"), shown.frame.status).height;
    // The page is stacked as 8, title, controls, 8, charts and 18 at the foot. At 460 wide with
    // three cards that is 8 + title + 306 + 8 + 980 + 18, or 1320 plus the title.
    EXPECT_EQ(one_rm::screen::height(*graphs, c.width), 8 + title + c.want.controls + 8 + c.want.charts + 18) << c.shows;
  }
}

// The wave legend turns to three columns on wide pages, where the 1RM legend turns to four. The
// controls' block still comes to 182 there, but a narrow one is 18 lower than on the 1RM page.
TEST_F(SeriesPagesTest, WaveHeightsTurnAtTheWidthsOfTheLayouts) {
  struct Case {
    const char* shows;
    double width;
    // Adds one entry to the two exercises in the mode for all of them, and none in the exercise
    // mode, as the last row shows.
    bool total;
    std::string detail, cols;
    std::size_t entries;
    GridWant want;
  } cases[] = {
      {"360: the 420 high card of the selectors", 360, false, "all", "2", 2, 1, 2, 7 * 44 + 3 * 18 + 58, 1, 2 * 320 + 10},
      {"459: one column", 459, false, "all", "2", 2, 1, 2, 420, 1, 650},
      {"460: two columns", 460, false, "all", "2", 2, 2, 2, 4 * 44 + 3 * 18 + 58, 1, 650},
      {"the aggregate comes as one more card", 679, true, "all", "2", 3, 2, 2, 288, 1, 3 * 320 + 20},
      {"680: three legend columns", 680, true, "all", "2", 3, 4, 3, 2 * 44 + 2 * 18 + 58, 2, 2 * 320 + 10},
      {"1099, three columns", 1099, true, "all", "3", 3, 4, 3, 182, 3, 260},
      {"1100 the same", 1100, true, "all", "3", 3, 4, 3, 182, 3, 260},
      {"one exercise, no aggregate", 1100, true, "exercise", "3", 1, 4, 3, 182, 1, 420},
  };
  for (const Case& c : cases) {
    show(config({"bench_press", "curl"}));
    graphs->waveShowTotal = c.total;
    graphs->waveDetail = c.detail;
    // Set for each row but of effect only in the exercise mode; the rows in the mode for all
    // exercises still count both.
    graphs->waveExercise = "curl";
    graphs->waveCols = c.cols;
    const auto shown = wave::screen::layout(*graphs, c.width);
    ASSERT_EQ(shown.data.entries.size(), c.entries) << c.shows;
    expectGrid(shown.frame.grid, c.want, c.shows);
    const double title = title_block::layout(c.width, webT("gwave.heading"), webT("gwave.info"), shown.frame.status).height;
    EXPECT_EQ(wave::screen::height(*graphs, c.width), 8 + title + c.want.controls + 8 + c.want.charts + 18) << c.shows;
  }
  // Goes on with the context and the aggregate switch of the last row. The aggregate is on, yet
  // without a chosen exercise no entry appears.
  graphs->waveDetail = "exercise";
  graphs->waveExercise = "";
  EXPECT_TRUE(wave::screen::layout(*graphs, 360).data.entries.empty());
  EXPECT_EQ(wave::screen::layout(*graphs, 360).frame.grid.chartsHeight, 104) << "no entry: the notice";
}

TEST_F(SeriesPagesTest, WithoutAContextThePagesShowTheNoticeAndNoStatusLine) {
  // No show() has run yet, so the controller has no context here; layout has to cope with that and
  // leave the status empty.
  EXPECT_FALSE(one_rm::screen::layout(*graphs, 360).frame.status);
  EXPECT_EQ(one_rm::screen::layout(*graphs, 360).frame.grid.chartsHeight, 104);
  EXPECT_FALSE(wave::screen::layout(*graphs, 360).frame.status);
  show(config({"bench_press"}));
  // An empty user label is shown as a dash in both status lines.
  graphs->context->selectedUserLabel = "";
  EXPECT_EQ(*one_rm::screen::layout(*graphs, 360).frame.status,
            webT("g1pm.status.summary", {{"user", "—"},
                                         {"plan", graphs->context->activePlanName},
                                         {"mode", webT("g1pm.status.all_active_plan_exercises")},
                                         {"count", 1}}));
  // No lesson is chosen in this test, so the status names the first workout, counted from 1 for
  // the reader.
  graphs->waveDetail = "lesson";
  graphs->waveOrder = "avg80";
  EXPECT_EQ(*wave::screen::layout(*graphs, 360).frame.status,
            webT("gwave.status.summary", {{"user", "—"},
                                          {"plan", graphs->context->activePlanName},
                                          {"mode", webT("gwave.status.workout", {{"n", 1}})},
                                          {"order", webT("gwave.calc_avg80")},
                                          {"count", 2}}))
      << "the aggregate counts as a chart";
}

TEST_F(SeriesPagesTest, DrawingsStayInsideTheMeasuredHeight) {
  show(config({"bench_press", "curl", "row"}));
  graphs->waveShowTotal = true;
  // The widths stand on both sides of 460 and 680, where the selector columns change, with a
  // narrower and a wider page added.
  for (double width : {320.0, 459.0, 460.0, 679.0, 680.0, 1100.0}) {
    for (const auto& cols : {"1", "2", "5"}) {
      graphs->oneRmCols = graphs->waveCols = cols;
      for (int page = 0; page < 2; ++page) {
        const double height = page == 0 ? drawPage<OneRm>(width) : drawPage<Wave>(width);
        // The page is centred on the origin, so its edges lie at plus and minus half the size. The
        // half unit allowed covers rounding and thin strokes.
        const auto drawn = root->contentBounds();
        EXPECT_LE(drawn.yMax, height / 2 + 0.5) << "page " << page << " at " << width << " cols " << cols;
        EXPECT_GE(drawn.yMin, -height / 2 - 0.5) << "page " << page << " at " << width << " cols " << cols;
        EXPECT_LE(drawn.xMax, width / 2 + 0.5) << "page " << page << " at " << width;
      }
    }
  }
}

// With cards of 230 and gaps of 10 the rows repeat every 240: row 0 covers 300 to 530, row 3
// covers 1020 to 1250 and row 5 covers 1500 to 1730. For 480 to 1080, rows 0 to 3 are touched,
// which is cards 0 to 20 with the end left out.
TEST(SeriesPageTest, CardsNearARangeAreWholeRowsOfTheGrid) {
  series_page::Grid grid;
  grid.chartColumns = 5;
  grid.cardHeight = 230;  // rows at 300, 540, 780, ... from the charts' top of 300
  const struct {
    std::optional<ui::core::scroll_window::Range> near;
    // `end` is one past the last card and is clamped to the number of cards: the row from 20 would
    // end at 25 but stops at 23. When nothing is reached the span is 0 to 0.
    std::size_t cards, first, end;
    const char* shows;
  } rows[] = {
      {std::nullopt, 40, 0, 40, "no range: every card"},
      {ui::core::scroll_window::Range{-120, 480}, 40, 0, 5, "the first row reaches into the viewport's foot"},
      {ui::core::scroll_window::Range{480, 1080}, 40, 0, 20, "rows touched by either end of the range"},
      {ui::core::scroll_window::Range{1500, 1800}, 40, 25, 35, "rows in the middle only"},
      {ui::core::scroll_window::Range{531, 539}, 40, 0, 0, "a range between two rows reaches no card"},
      {ui::core::scroll_window::Range{1260, 1600}, 23, 20, 23, "the last row holds fewer cards"},
      {ui::core::scroll_window::Range{5000, 6000}, 40, 0, 0, "past the last row"},
      {ui::core::scroll_window::Range{-120, 480}, 0, 0, 0, "no cards"},
  };
  for (const auto& row : rows) {
    const auto span = series_page::cardsNear(grid, 300, row.cards, row.near);
    EXPECT_EQ(span.first, row.first) << row.shows;
    EXPECT_EQ(span.end, row.end) << row.shows;
  }
}

TEST_F(SeriesPagesTest, OnlyTheCardsNearTheGivenRangeAreBuilt) {
  std::vector<std::string> names;
  for (int i = 0; i < 12; ++i) names.push_back("ex" + std::to_string(i));
  show(config(names));
  graphs->oneRmCols = graphs->waveCols = "2";
  // The aggregate would take the first place in the grid and shift each exercise by one card, so
  // it is switched off to keep card i equal to exercise i on both pages.
  graphs->waveShowTotal = false;
  const double width = 780;
  for (int page = 0; page < 2; ++page) {
    const auto frame = page == 0 ? one_rm::screen::layout(*graphs, width).frame : wave::screen::layout(*graphs, width).frame;
    // Worked out from the foot of the page, so the test needs no knowledge of the heights of the
    // title and the controls.
    const double chartsTop = frame.height - series_page::bottomGap - frame.grid.chartsHeight;
    const double pitch = frame.grid.cardHeight + series_page::cardGap;
    // From the middle of the second row to the middle of the third: cards 2 to 5 of six rows of two.
    auto made = callbacks();
    // With cards of 320 and a pitch of 330 the range runs from 495 to 825 below the charts' top.
    // Row 1 ends at 650 and row 2 covers 660 to 980, so both are touched, while row 3 starts at
    // 990.
    made.near = ui::core::scroll_window::Range{chartsTop + 1.5 * pitch, chartsTop + 2.5 * pitch};
    clear();
    if (page == 0) one_rm::screen::build(buildContext(width, frame.height), *graphs, made);
    else wave::screen::build(buildContext(width, frame.height), *graphs, made);
    // The check runs over all twelve names, so a card built outside the range fails just as a
    // missing one does.
    for (std::size_t i = 0; i < names.size(); ++i)
      EXPECT_EQ(shows("[" + names[i] + "]"), i >= 2 && i < 6) << "page " << page << " card " << i;
    EXPECT_TRUE(shows(webT(page == 0 ? "g1pm.heading" : "gwave.heading"))) << "the frame is always built";
  }
}

// The charts of the built 1RM cards are painted once into one picture that later frames copy:
// its key must stay while nothing shown changes and change with each thing a chart shows.
TEST_F(SeriesPagesTest, TheOneRmChartsPictureKeyChangesWithWhatTheChartsShow) {
  // Redraws the 1RM page and reads the key from the attachment of a direct child of the root. The
  // pointer form of any_cast gives null for attachments of another type, so other children are
  // skipped.
  auto key = [this](double width) {
    drawPage<OneRm>(width);
    std::optional<std::uint64_t> found;
    for (const auto& child : root->children())
      if (const auto* picture = std::any_cast<engine::PictureKey>(&child->attachment)) found = picture->value;
    EXPECT_TRUE(found) << "the charts are a picture";
    return found.value_or(0);
  };
  show(config({"bench_press", "curl"}));
  // Over three sessions a length of 2 puts boundaries at 3.5 and 1.5, while a length of 3 leaves
  // just the one at 3.5. The later change to 3 therefore alters what is drawn.
  graphs->oneRmMicro = "2";
  const auto shown = key(360);
  EXPECT_EQ(key(360), shown) << "a redraw of the same charts";
  EXPECT_NE(key(780), shown) << "another width places the charts elsewhere";
  graphs->oneRmMicro = "3";
  EXPECT_NE(key(360), shown) << "other cycle boundaries";
  // Each change is taken back before the next one, so a differing key can be put down to a single
  // cause.
  graphs->oneRmMicro = "2";
  show(config({"bench_press", "curl"}, {100, 104, 97}));
  EXPECT_NE(key(360), shown) << "another session's estimate";
  show(config({"bench_press", "curl"}));
  theme = ui::design::theme::get("dark", nullptr, nullptr);
  EXPECT_NE(key(360), shown) << "the dark theme's grid and labels";
}

// The order of the anchors is the order in which the controls are built, and the fields found
// below follow it too. The checkbox comes last.
TEST_F(SeriesPagesTest, EveryOneRmControlCallsItsCallbackAndAsksForItsAnchor) {
  show(config({"bench_press", "curl"}));
  drawPage<OneRm>(360);
  EXPECT_EQ(calls.anchors, (std::vector<std::string>{"source", "detail", "lesson", "exercise", "depth", "micro", "cols",
                                                      "noRir"}));
  const auto fields = addedOf<TextField>();
  ASSERT_EQ(fields.size(), 7u);
  const char* names[] = {"source", "detail", "lesson", "exercise", "depth", "micro", "cols"};
  const bool enabled[] = {true, true, false, false, true, true, true};
  for (std::size_t i = 0; i < fields.size(); ++i) {
    EXPECT_EQ(fields[i]->enabled, enabled[i]) << names[i] << ": workout and exercise only in their modes";
    // Calls the handler directly and does not go through a touch, so the two disabled fields are
    // checked for their wiring as well.
    fields[i]->options().onChange(Json("v"), *fields[i]);
    ASSERT_EQ(calls.set.size(), i + 1);
    EXPECT_EQ(calls.set.back().first, names[i]);
    EXPECT_EQ(calls.set.back().second, "v");
    EXPECT_EQ(calls.controls.back(), fields[i]->view.get()) << "the changed control goes with the value";
  }
  EXPECT_EQ(fields[4]->choices.size(), 8u) << "all and seven depths";
  EXPECT_EQ(fields[4]->choices[1].text, webT("g1pm.last_n", {{"n", 3}}));
  EXPECT_EQ(fields[5]->choices.size(), 12u);
  EXPECT_EQ(fields[6]->choices.size(), 5u);

  const auto boxes = addedOf<ui::controls::tap_area::TapArea>();
  ASSERT_EQ(boxes.size(), 1u);
  // A press that travels 20 units counts as scrolling the page, so the number of reported values
  // stays at the seven from the fields.
  drag(*boxes[0]->hit, 20);
  EXPECT_EQ(calls.set.size(), 7u) << "a drag that starts on the checkbox does not toggle it";
  tap(*boxes[0]->hit);
  ASSERT_EQ(calls.set.size(), 8u);
  // The page reports the value the box should take and does not store it: the switch was off, so
  // true is sent.
  EXPECT_EQ(calls.set.back(), (std::pair<std::string, Json>{"noRir", true}));
  EXPECT_EQ(calls.controls.back(), boxes[0]->view.get());

  graphs->oneRmDetail = "lesson";
  // The recording callback did not touch the controller, so the test sets the new state itself and
  // draws again. The next tap then has to report the opposite value.
  graphs->oneRmNoRir = true;
  drawPage<OneRm>(360);
  EXPECT_TRUE(addedOf<TextField>()[2]->enabled);
  EXPECT_FALSE(addedOf<TextField>()[3]->enabled);
  tap(*addedOf<ui::controls::tap_area::TapArea>()[0]->hit);
  EXPECT_EQ(calls.set.back(), (std::pair<std::string, Json>{"noRir", false}));
}

TEST_F(SeriesPagesTest, TheEditIsOfferedOnOwnChartsOnly) {
  for (int isSelf : {1, 0}) {
    show(config({"bench_press", "curl"}), isSelf);
    calls = {};
    drawPage<OneRm>(680);
    const auto buttons = addedOf<ui::controls::icon_button::IconButton>();
    ASSERT_EQ(buttons.size(), isSelf ? 2u : 0u) << "is_self " << isSelf;
    if (!isSelf) continue;
    // The buttons come in the order of the cards, so the second one belongs to the second
    // exercise.
    tap(*buttons[1]->hit);
    EXPECT_EQ(calls.edits, std::vector<std::string>{"curl"});
  }
}

// A segment's kind is stored with the point at its right end. From 104 down to 90 is a decline and
// belongs to session 3; session 1 has no segment before it and so carries just its number and
// value.
TEST_F(SeriesPagesTest, AOneRmPointCarriesTheKindOfTheSegmentEndingThere) {
  show(config({"bench_press"}, {100, 104, 90}));
  drawPage<OneRm>(360);
  tapEveryDot();
  ASSERT_EQ(calls.points.size(), 3u);
  EXPECT_EQ(calls.points[0].first["caption"], graphs->oneRmData().cards[0].caption);
  EXPECT_EQ(calls.points[0].second, (Json{{"session", 1}, {"value", 100}})) << "the first point ends no segment";
  EXPECT_EQ(calls.points[2].second["session"], 3);
  EXPECT_EQ(calls.points[2].second["kind"], "decline");
  EXPECT_TRUE(calls.points[1].second.contains("kind"));
}

TEST_F(SeriesPagesTest, EveryWaveControlCallsItsCallbackAndTheAggregateBoxObeysTheMode) {
  show(config({"bench_press", "curl"}));
  graphs->waveShowTotal = true;
  drawPage<Wave>(460);
  EXPECT_EQ(calls.anchors,
            (std::vector<std::string>{"detail", "lesson", "exercise", "depth", "micro", "cols", "order", "total"}));
  const auto fields = addedOf<TextField>();
  ASSERT_EQ(fields.size(), 7u);
  const char* names[] = {"detail", "lesson", "exercise", "depth", "micro", "cols", "order"};
  for (std::size_t i = 0; i < fields.size(); ++i) {
    fields[i]->options().onChange(Json("x"), *fields[i]);
    EXPECT_EQ(calls.set.back().first, names[i]);
  }
  tap(*addedOf<ui::controls::tap_area::TapArea>().at(0)->hit);
  EXPECT_EQ(calls.set.back(), (std::pair<std::string, Json>{"total", false}));

  tapEveryDot();
  // Points 0 to 2 belong to the aggregate, 3 to 5 to the first exercise and 6 to 8 to the second,
  // which is why index 3 is the first session of bench_press.
  ASSERT_EQ(calls.points.size(), 9u) << "three sessions on the aggregate and on each exercise";
  EXPECT_EQ(calls.points[0].first["isTotal"], true) << "the aggregate comes first";
  EXPECT_EQ(calls.points[3].first["rmin"], 6);
  EXPECT_EQ(calls.points[3].first["rmid"], 8);
  EXPECT_EQ(calls.points[3].second, (Json{{"session", 1}, {"value", 30}}));

  graphs->waveDetail = "exercise";
  graphs->waveExercise = "bench_press";
  graphs->waveShowTotal = false;
  // Empties the anchors and values of the first drawing, as drawPage would add the new ones to
  // them.
  calls = {};
  drawPage<Wave>(460);
  EXPECT_TRUE(addedOf<ui::controls::tap_area::TapArea>().empty()) << "muted, no hit area";
  EXPECT_EQ(calls.anchors.size(), 7u) << "no anchor for a box that cannot change";
  calls.points.clear();
  tapEveryDot();
  EXPECT_EQ(calls.points.size(), 3u) << "no aggregate in the exercise mode";
  EXPECT_EQ(calls.points[0].first["name"], "bench_press");
}

TEST_F(SeriesPagesTest, TheChartDataIsKeptForItsContextAndSelections) {
  show(config({"bench_press", "curl"}));
  // Comparing addresses shows that the second call returns the same kept object and not an equal
  // copy. The pointer is not used after the selection changes, because the data may then be
  // replaced.
  const auto* first = &graphs->oneRmData();
  EXPECT_EQ(&graphs->oneRmData(), first);
  EXPECT_EQ(first->cards.size(), 2u);
  graphs->oneRmDetail = "exercise";
  graphs->oneRmExercise = "curl";
  EXPECT_EQ(graphs->oneRmData().cards.size(), 1u) << "another selection is computed anew";
  show(config({"bench_press", "curl", "row"}));
  graphs->oneRmDetail = "all";
  EXPECT_EQ(graphs->oneRmData().cards.size(), 3u) << "another context too";
  graphs->waveShowTotal = false;
  EXPECT_EQ(graphs->waveData().entries.size(), 3u);
  // Changes the plan inside the same context object. The kept data is matched by context and
  // selections, not by the plan's contents, so an edit in place goes unnoticed until a new context
  // or a reset.
  graphs->context->cfgObj["PLANS_EXERCISES"][0]["lessons"][0].erase("row");
  EXPECT_EQ(graphs->waveData().entries.size(), 3u) << "kept while context and selections stay";
  graphs->reset();
  // Two exercises are still in the edited plan, so an empty list shows that the reset drops more
  // than the kept entries.
  EXPECT_TRUE(graphs->waveData().entries.empty()) << "a reset drops it";
}

TEST(SeriesPlotTest, WaveRangesWidenBySpanAndCountTheTargetBounds) {
  struct Case {
    const char* shows;
    wave::model::Entry entry;
    double low, high;
  } cases[] = {
      {"aggregate between 98 and 101 widens 8 % of 5", {.isTotal = true, .xs = {1, 2}, .ys = {98, 101}, .rmid = 100},
       97.6, 101.4},
      {"an exercise counts its bounds", {.xs = {1}, .ys = {9}, .rmin = 6, .rmax = 10, .rmid = 8}, 6 - 0.48, 10 + 0.48},
      {"without a range its values alone, span at least 1", {.xs = {1, 2}, .ys = {8, 8}}, 7.88, 8.12},
      {"nothing counts: 0 to 1", {}, -0.12, 1.12},
  };
  for (const Case& c : cases) {
    const auto [low, high] = wave::screen::valueRange(c.entry);
    EXPECT_NEAR(low, c.low, 1e-9) << c.shows;
    EXPECT_NEAR(high, c.high, 1e-9) << c.shows;
  }
}

// Starts half a step after the newest position and goes back by the length while still above the
// first position: 7.5, 4.5, 1.5 for length 3. The steps are taken in positions and not in points,
// so 2, 5, 6 with length 2 gives 6.5, 4.5 and 2.5.
TEST(SeriesPlotTest, MicrocycleBoundariesCountBackFromTheNewestSession) {
  const std::vector<int> seven{1, 2, 3, 4, 5, 6, 7};
  struct Case {
    const char* shows;
    std::vector<int> xs;
    std::string micro;
    std::vector<double> at;
  } cases[] = {
      {"length 3 over seven", seven, "3", {7.5, 4.5, 1.5}},
      {"length 1 draws none", seven, "1", {}},
      {"longer than the points draws none", seven, "8", {}},
      {"as long as the points: the newest edge only", seven, "7", {7.5}},
      {"not a number counts as 1", seven, "x", {}},
      {"positions with gaps", {2, 5, 6}, "2", {6.5, 4.5, 2.5}},
  };
  for (const Case& c : cases) EXPECT_EQ(series_plot::microcycleBoundaries(c.xs, c.micro), c.at) << c.shows;
}

// The reach of 15 includes its edge: a tap at (40, 25) is exactly 15 from the third dot and hits,
// one unit further misses. Between two dots the shorter distance wins, as (11, 0) is 11 from the
// first and 9 from the second.
TEST(SeriesPlotTest, ATapGoesToTheNearestDotWithinReach) {
  const std::vector<engine::Point> points{{0, 0}, {20, 0}, {40, 10}};
  struct Case {
    engine::Point at;
    std::optional<std::size_t> dot;
  } cases[] = {{{0, 0}, 0}, {{11, 0}, 1}, {{9, 0}, 0}, {{40, 25}, 2}, {{40, 26}, std::nullopt}, {{-20, 0}, std::nullopt}};
  for (const Case& c : cases)
    EXPECT_EQ(series_plot::nearest(points, c.at, 15), c.dot) << c.at.x << "," << c.at.y;
}

// The last number is added even when the step passes over it: step 3 over twelve points gives 1,
// 4, 7, 10 and then 12, closer to its neighbour than the others. No points give no labels.
TEST(SeriesPlotTest, AxisLabelsStepSoTheyFitAndTheLastAlwaysStands) {
  struct Case {
    std::size_t n;
    double width;
    std::vector<std::size_t> shown;
  } cases[] = {
      {0, 300, {}},
      {5, 300, {1, 2, 3, 4, 5}},
      {12, 300, {1, 4, 7, 10, 12}},  // room for 5: step ceil(12 / 5) = 3
      {12, 650, {1, 3, 5, 7, 9, 11, 12}},  // room for 10: step 2
  };
  for (const Case& c : cases) EXPECT_EQ(series_plot::labelledPoints(c.n, c.width), c.shown) << c.n << " at " << c.width;
}

}  // namespace
}  // namespace zem::domains::training::graphs
