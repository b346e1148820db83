// The plan dialogs of the plans route: each mode's apply and where it leads, the refusals that keep
// a dialog open, the picker's selection, the move dialog's position, the swap's one press on the
// virtual clock, the back order, and answers that arrive after a reset.
#include <gtest/gtest.h>

#include <cmath>

#include "domains/training/plans/screen_route.hpp"
#include "src/ui/design/theme.hpp"
#include "tests/domains/training/plans/plans_fixture.hpp"
#include "tests/domains/training/plans_screen/drawing.hpp"

namespace zem::domains::training::plans {
namespace {

using dialog_states::PlanMode;
using testing::listReply;
using testing::refusal;
using testing::reply;

// Drives a plans route over the fixture's controller on a headless runtime, where requests, alerts
// and time move when a test moves them. A test loads plans with prepared(), opens a dialog through
// the route, applies it, and then answers the waiting request with answerNext(). The route's
// callbacks write into the counters and the navigation list here, so a test reads the outcome from
// those, from the native alerts and from the route's own dialog pointers. Requests are answered by
// hand, which lets a test change state between a press and its reply. Dialogs are also drawn
// through drawOverlay() to show that an open state can be built.
struct PlanDialogsTest : testing::PlansFixture {
  // The route reads this through a callback at the moment it asks, so a test can change it between
  // a press and the reply. startOver() does not touch it; a test that sets it puts it back itself.
  bool noPlan = false;
  int redraws = 0, weekReloads = 0;
  std::vector<std::pair<std::string, std::string>> navigations;
  // Declared after the counters its callbacks write to, so those are built before the route and
  // outlive it. There is no leave guard: the tests here assign section directly instead of going
  // through selectSection().
  screen_route::PlansRoutePtr route = screen_route::PlansRoute::create(
      plans, {.invalidate = [this] { ++redraws; },
              .noPlan = [this] { return noPlan; },
              .requestLeave = nullptr,
              .navigate = [this](const std::string& to, const std::string& reason) { navigations.emplace_back(to, reason); },
              .reloadWeek = [this] { ++weekReloads; }});
  testing::Drawing drawing;
  int modalMarks = 0;

  // One drawing of the overlay, as the shell makes it on every redraw.
  bool drawOverlay(double width = 360, double height = 780) {
    // Destroys the previous drawing's components and empties the root first, so repeated calls do
    // not pile up on each other.
    drawing.clear();
    features::shell::domain::OverlayContext made;
    made.theme = ui::design::theme::get("light", nullptr, nullptr);
    made.add = drawing.add();
    made.root = drawing.root.get();
    made.metrics.width = width;
    made.metrics.height = height;
    made.metrics.centerX = width / 2;
    made.metrics.centerY = height / 2;
    // Counts the overlays that declare themselves modal; a test compares the total with the number
    // of dialogs it drew.
    made.markModal = [this] { ++modalMarks; };
    return route->overlay(made);
  }
  // Returns the native list itself, not a copy, so clearing it in startOver() really forgets the
  // alerts.
  auto& alerts() { return headless.native().alerts; }
  // Loaded plans with a coach's plan and a smart week to apply, nothing open or said yet.
  void startOver() {
    // The reset comes before the load, so a dialog left open by the last case is gone when the new
    // plans arrive.
    route->reset();
    prepared();
    // The coach's plan and the smart week are written straight into the controller, so no request
    // is spent on them and the request counts taken later stay simple.
    plans->mine.plans = Json::array({{{"caption", "Coach A"}, {"source_key", "a"}}});
    plans->smart.lessons = Json::array({Json::array({testing::row("bench")})});
    // Emptied last, so nothing recorded during the setup counts towards the case that follows.
    alerts().clear();
    navigations.clear();
    weekReloads = 0;
  }
  // Lessons are counted from 1, as in the route's calls: lessonKeys(1) reads index 0. The lesson
  // must exist, as the index is not checked. A row without a key gives "?", so it shows up in a
  // failed comparison.
  std::vector<std::string> lessonKeys(std::size_t lesson) const {
    std::vector<std::string> keys;
    for (const Json& r : (*plans->selected())["lessons"][lesson - 1]) keys.push_back(r.value("key", "?"));
    return keys;
  }
};

// The modes that bring in a plan from elsewhere (ready, mine, smart) start with makeCurrent set; a
// blank plan and a copy of one's own do not, unless there is no plan yet.
TEST_F(PlanDialogsTest, EachModeOpensWithItsCaptionAndMark) {
  prepared();
  plans->mine.plans = Json::array({{{"caption", "Coach A"}, {"source_key", "a"}}});
  struct Case {
    const char* shows;
    PlanMode mode;
    std::string caption;
    bool makeCurrent;
  } cases[] = {
      {"current", PlanMode::current, webT("plans.dynamic.new_plan"), false},
      {"save as", PlanMode::saveAs, webT("plans.mine.copy_caption", {{"name", "Upper"}}), false},
      {"ready", PlanMode::ready, plans->defaultCaption(), true},
      {"mine", PlanMode::mine, webT("plans.mine.copy_caption", {{"name", "Coach A"}}), true},
      {"smart", PlanMode::smart, plans->smartDefaultCaption(), true},
  };
  for (const auto& c : cases) {
    route->openCreate(c.mode);
    ASSERT_TRUE(route->planDialog) << c.shows;
    EXPECT_EQ(route->planDialog->caption, c.caption) << c.shows;
    EXPECT_EQ(route->planDialog->makeCurrent, c.makeCurrent) << c.shows;
    EXPECT_TRUE(drawOverlay()) << c.shows;
    // Closed by hand so that the next case's dialog can only come from its own openCreate().
    route->planDialog.reset();
  }
  // Five cases, each drawn once with one dialog open, give five marks: one per drawing.
  EXPECT_EQ(modalMarks, 5);

  // An empty list stands for a person without plans. It turns makeCurrent on for a new plan and
  // leaves saveAs with nothing to open on.
  prepared(listReply(Json::array()));
  route->openCreate(PlanMode::current);
  EXPECT_TRUE(route->planDialog->makeCurrent) << "the first plan starts as the current one";
  route->planDialog.reset();
  route->openCreate(PlanMode::saveAs);
  EXPECT_FALSE(route->planDialog) << "nothing to copy";
}

TEST_F(PlanDialogsTest, ACaptionOfBlanksIsRefusedAndOneLetterPasses) {
  prepared();
  route->openCreate(PlanMode::current);
  // Taken after the load, so the later comparison covers both apply calls: neither the refusal nor
  // the new plan may send anything.
  const std::size_t sent = http.requests().size();
  route->applyPlanDialog(" \t ", true);
  ASSERT_EQ(alerts().size(), 1u);
  EXPECT_EQ(alerts()[0].message, webT("plans.dynamic.enter_plan_name"));
  EXPECT_TRUE(route->planDialog) << "the dialog stays";
  headless.native().answerAlert(0);
  route->applyPlanDialog(" a ", true);
  EXPECT_FALSE(route->planDialog);
  // Two loaded plans and the new one make three; the refused attempt added none.
  EXPECT_EQ(plans->plans.size(), 3u);
  EXPECT_TRUE(plans->dirty) << "a new plan waits for Save";
  EXPECT_EQ(http.requests().size(), sent);
}

// The table crosses mode, week state and answer. Ready and smart turn on whether a week plan
// existed at the press, mine reloads the week, and a refusal leaves both dialog and section as
// they were.
TEST_F(PlanDialogsTest, ApplyByModeClosesNavigatesOrKeepsTheDialog) {
  struct Case {
    const char* shows;
    PlanMode mode;
    bool noPlanAtPress;
    bool ok;
    const char* action;  // the request sent
    bool closed;
    const char* section;
    bool navigates;
    std::string alert;  // "" for none
    int weekReloads;
  };
  const Case cases[] = {
      {"ready with a plan shows current", PlanMode::ready, false, true, "apply_ready", true, "current", false, "", 0},
      {"ready as the first plan leads to the week", PlanMode::ready, true, true, "apply_ready", true, "ready", true, "", 0},
      {"smart as the first plan leads to the week", PlanMode::smart, true, true, "apply_smart", true, "smart", true, "", 0},
      {"smart with a plan shows current", PlanMode::smart, false, true, "apply_smart", true, "current", false, "", 0},
      {"a refused ready keeps the dialog", PlanMode::ready, true, false, "apply_ready", false, "ready", false,
       "Refused: refused", 0},
      {"a coach's plan copied reloads the week", PlanMode::mine, false, true, "trainer_copy", true, "mine", false,
       webT("plans.status.saved"), 1},
      {"a refused copy keeps the dialog", PlanMode::mine, false, false, "trainer_copy", false, "mine", false,
       "Refused: refused", 0},
      {"save as saved", PlanMode::saveAs, false, true, "save", true, "current", false, webT("plans.status.saved"), 0},
      {"a refused save as keeps the dialog", PlanMode::saveAs, false, false, "save", false, "current", false,
       "Refused: refused", 0},
  };
  for (const auto& c : cases) {
    startOver();
    // Starts each case in the section its dialog belongs to, so a move to "current" is visible: a
    // ready case that succeeds with a plan goes from "ready" to "current", while a refused one
    // stays on "ready".
    route->section = c.mode == PlanMode::mine    ? "mine"
                     : c.mode == PlanMode::ready ? "ready"
                     : c.mode == PlanMode::smart ? "smart"
                                                 : "current";
    route->openCreate(c.mode);
    // Set after opening and before applying, because the press is what counts. In the first case
    // it is false here and true at the reply, and the route must still show "current" and not
    // navigate.
    noPlan = c.noPlanAtPress;
    // The count before the press is also the index of the request it sends, which is why
    // sentAction(sent) reads it below.
    const std::size_t sent = http.requests().size();
    route->applyPlanDialog(route->planDialog->caption, true);
    ASSERT_EQ(http.requests().size(), sent + 1) << c.shows;
    EXPECT_EQ(sentAction(sent), c.action) << c.shows;
    noPlan = !c.noPlanAtPress;  // the week changes before the reply: the press counts
    answerNext(c.ok ? reply(listReply()) : refusal("refused"));
    EXPECT_EQ(!route->planDialog, c.closed) << c.shows;
    EXPECT_EQ(route->section, c.section) << c.shows;
    EXPECT_EQ(navigations.size(), c.navigates ? 1u : 0u) << c.shows;
    // The size check above does not stop the test, so the list is tested again before its first
    // entry is read.
    if (c.navigates && !navigations.empty()) {
      EXPECT_EQ(navigations[0], std::make_pair(std::string("week"), std::string("first_plan_created"))) << c.shows;
    }
    if (c.alert.empty()) {
      EXPECT_TRUE(alerts().empty()) << c.shows;
    } else {
      ASSERT_EQ(alerts().size(), 1u) << c.shows;
      EXPECT_EQ(alerts()[0].message, c.alert) << c.shows;
      EXPECT_EQ(alerts()[0].title, webT("plans.page_title")) << c.shows;
    }
    EXPECT_EQ(weekReloads, c.weekReloads) << c.shows;
    // Put back here because startOver() leaves it alone, and the next case loads and opens its
    // dialog before setting its own value.
    noPlan = false;
  }
}

// Covers two ways an apply must not send: a plan without content is refused with an alert that
// names it, and a second press while the first is unanswered is dropped.
TEST_F(PlanDialogsTest, SaveAsRefusesAnEmptyPlanAndADoubleTapSavesOnce) {
  prepared();
  plans->addLesson();  // an empty third lesson is fine; an empty plan is not
  plans->create("Empty", false);
  plans->select(1);
  route->openCreate(PlanMode::saveAs);
  const std::size_t sent = http.requests().size();
  route->applyPlanDialog("Copy", false);
  ASSERT_EQ(alerts().size(), 1u);
  EXPECT_EQ(alerts()[0].message, webT("plans.dynamic.cannot_save_empty_plan", {{"name", "Empty"}}));
  EXPECT_EQ(http.requests().size(), sent);
  EXPECT_TRUE(route->planDialog);

  route->planDialog.reset();
  // This load sends a request of its own, so the count below is sent + 2: one for the load and one
  // for the two taps together.
  prepared();
  route->openCreate(PlanMode::ready);
  route->applyPlanDialog("Mine", true);
  route->applyPlanDialog("Mine", true);
  EXPECT_EQ(http.requests().size(), sent + 2) << "the reload, then one apply: the second tap is ignored";
  answerNext(reply(listReply()));
  EXPECT_FALSE(route->planDialog);
}

// Two answers are needed in this order: the 409 for the save, then the list for the reload that
// the conflict starts. The whole exchange leaves one alert, not one for each answer.
TEST_F(PlanDialogsTest, ARevisionConflictOnSaveAsClosesTheDialogBeforeItsAlert) {
  prepared();
  route->openCreate(PlanMode::saveAs);
  route->applyPlanDialog("Copy", false);
  answerNext(refusal("config_revision_conflict", 409));
  answerNext(reply(listReply()));  // the reload after the conflict
  EXPECT_FALSE(route->planDialog);
  ASSERT_EQ(alerts().size(), 1u);
}

TEST_F(PlanDialogsTest, PickerActionsClearTheSelectionAndARefusedApplyKeepsThePicker) {
  prepared();
  // The arguments are lesson 1, row 1 and false for the person's own plans rather than the smart
  // week. The picker remembers the row's key as its target.
  route->openReplace(1, 1, false);
  ASSERT_TRUE(route->picker);
  EXPECT_EQ(route->picker->targetKey, "bench");
  struct Case {
    const char* action;
    std::function<void(screen::PickerActions&)> press;
    // Whatever changes the list of rows drops the selection, since the chosen row may no longer be
    // listed; choosing another row just moves it.
    bool clears;
  } cases[] = {
      {"search", [](screen::PickerActions& a) { a.query("cur"); }, true},
      {"comparison", [](screen::PickerActions& a) { a.compareGroups(true); }, true},
      {"reset", [](screen::PickerActions& a) { a.resetFilters(); }, true},
      {"another row", [](screen::PickerActions& a) { a.select("row"); }, false},
  };
  for (const auto& c : cases) {
    auto actions = route->pickerActions();
    // A selection is made first in every case, otherwise an empty one afterwards would prove
    // nothing.
    actions.select("squat");
    c.press(actions);
    EXPECT_EQ(!route->picker->selectedKey, c.clears) << c.action;
    EXPECT_TRUE(drawOverlay()) << c.action;
  }
  // The filter dialog: its OK clears the selection too, and back returns to the picker first.
  auto actions = route->pickerActions();
  actions.select("squat");
  actions.openFilter("groups");
  ASSERT_TRUE(route->picker->filterKind);
  EXPECT_TRUE(drawOverlay());
  // The draft goes back unchanged, so it is the OK itself that clears the selection, not a
  // difference in the filters.
  route->applyFilterDialog(*route->picker->filterDraft);
  EXPECT_FALSE(route->picker->filterKind);
  EXPECT_FALSE(route->picker->selectedKey);
  route->pickerActions().openFilter("muscles");
  EXPECT_TRUE(route->back());
  EXPECT_FALSE(route->picker->filterKind);
  EXPECT_TRUE(route->picker);

  // Replacing the bench with its own variant stands in the lesson already: refused, the picker stays.
  route->pickerActions().apply("curl");
  // "curl" is already the second row of lesson 1, so it cannot take the first row's place as well.
  // The picker stays open and the next apply uses it again.
  ASSERT_EQ(alerts().size(), 1u);
  EXPECT_EQ(alerts()[0].message, webT("plans.dynamic.no_available_exercises"));
  EXPECT_TRUE(route->picker);
  route->pickerActions().apply("squat");
  EXPECT_FALSE(route->picker);
  // The replacement takes the old row's position: "squat" stands first, where "bench" was, and
  // "curl" keeps its place.
  EXPECT_EQ(lessonKeys(1), (std::vector<std::string>{"squat", "curl"}));

  route->openAdd(2);
  route->pickerActions().apply("bench_2");
  // Adding, unlike replacing, puts the new row at the end of the lesson.
  EXPECT_EQ(lessonKeys(2), (std::vector<std::string>{"row", "bench_2"}));
}

TEST_F(PlanDialogsTest, ASmartReplacementChangesOnlyTheGeneratedWeek) {
  prepared();
  plans->smart.lessons = Json::array({Json::array({testing::row("bench"), testing::row("row")})});
  // The generated lesson has two rows, so row 3 does not exist and no picker opens.
  route->openReplace(1, 3, true);
  EXPECT_FALSE(route->picker) << "no such row";
  route->openReplace(1, 1, true);
  ASSERT_TRUE(route->picker);
  EXPECT_TRUE(route->picker->smart);
  EXPECT_TRUE(drawOverlay());
  route->pickerActions().apply("squat");
  EXPECT_FALSE(route->picker);
  EXPECT_NE(plans->smart.lessons[0].dump().find("squat"), std::string::npos);
  EXPECT_FALSE(plans->dirty) << "the plans themselves are untouched";
}

TEST_F(PlanDialogsTest, AnActionOfAClosedPickerChangesNothing) {
  prepared();
  route->openAdd(1);
  // Actions belong to the opening they were made for. If they acted on whichever picker is open,
  // the late select would mark "squat" in lesson 2's picker and the late close would shut it.
  auto stale = route->pickerActions();
  route->picker.reset();
  route->openAdd(2);
  stale.select("squat");
  stale.close();
  ASSERT_TRUE(route->picker) << "the picker of another opening stays";
  EXPECT_FALSE(route->picker->selectedKey);
}

// The expected heights fit 30 a row plus 10, with at least one row counted: five rows give 160.
// Twelve would give 370 but stop at 190, and low screens cut that further, to 112 and 70.
TEST(PlanDialogSizes, ThePreviewAndTheFilterBarFollowTheScreen) {
  struct Preview {
    std::size_t rows;
    double screenHeight, height;
  } previews[] = {{0, 780, 40}, {1, 780, 40}, {5, 780, 160}, {12, 780, 190}, {12, 300, 112}, {12, 200, 70}};
  for (const auto& c : previews) {
    EXPECT_EQ(screen::movePreviewHeight(c.rows, c.screenHeight), c.height) << c.rows << " rows on " << c.screenHeight;
  }
  // This test has no fixture, so it makes its own runtime before asking for button widths.
  engine::headless::HeadlessRuntime headless;
  const std::vector<std::string> texts = {"Reset filters", "Groups (3)", "Muscles"};
  const auto wide = screen::pickerButtonWidths(texts, 690);
  for (double width : wide) EXPECT_GE(width, 64);
  double sum = 8;
  for (double width : wide) sum += width;
  // The panel is made 30 narrower than sum + 24, which forces each button below its wide width.
  const auto narrow = screen::pickerButtonWidths(texts, sum + 24 - 30);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_LT(narrow[i], wide[i]) << texts[i] << " shrinks to the panel";
    EXPECT_EQ(narrow[i], std::floor(narrow[i])) << "rounded down";
  }
  // Three buttons of 58 take 174, more than the 100 given: the lower limit wins over fitting the
  // panel.
  for (double width : screen::pickerButtonWidths(texts, 100)) EXPECT_EQ(width, 58) << "never below 58";
}

// The allowed positions depend on the target. Within its own lesson a row has as many places as
// there are rows; in another lesson there is one more, because the row is added to it.
TEST_F(PlanDialogsTest, TheMoveDialogLowersItsPositionForASmallerTarget) {
  prepared();
  route->openMove(1, 2);  // curl, second of two in workout 1
  ASSERT_TRUE(route->moveDialog);
  EXPECT_EQ(route->moveDialog->targetPosition, 2);
  route->chooseMovePosition(3);
  EXPECT_EQ(route->moveDialog->targetPosition, 2) << "own lesson: positions 1..2";
  route->chooseMoveLesson(2);
  EXPECT_EQ(route->moveDialog->targetLessonIndex, 2);
  EXPECT_EQ(route->moveDialog->targetPosition, 2) << "workout 2 holds one row: 1..2";
  // Text that is no number falls back to position 1, whereas the same text as a lesson, below,
  // changes nothing.
  route->chooseMovePosition("x");
  EXPECT_EQ(route->moveDialog->targetPosition, 1);
  route->chooseMoveLesson("x");
  EXPECT_EQ(route->moveDialog->targetLessonIndex, 2) << "a choice that is no number keeps the lesson";
  route->chooseMoveLesson(1);
  route->chooseMovePosition(2);
  // Opening again over an open dialog replaces its state with the new row's.
  route->openMove(2, 1);  // the row alone, moved within its lesson of one
  route->chooseMovePosition(5);
  EXPECT_EQ(route->moveDialog->targetPosition, 1);
  EXPECT_TRUE(drawOverlay());
  route->chooseMoveLesson(1);
  route->chooseMovePosition(1);
  route->applyMove();
  EXPECT_FALSE(route->moveDialog);
  // "row" came from lesson 2 to position 1, so the two rows already there move down by one.
  EXPECT_EQ(lessonKeys(1), (std::vector<std::string>{"row", "bench", "curl"}));
}

// A pick does not swap at once but after swapDelayMs. Until then the dialog stays open, a second
// pick is ignored, and cancelSwap() no longer closes it.
TEST_F(PlanDialogsTest, TheSwapActsOnceAcrossARedraw) {
  prepared();
  route->openSwap(1);
  ASSERT_TRUE(drawOverlay());
  EXPECT_EQ(screen::swapCandidates(*route->swapDialog), (std::vector<std::int64_t>{2}));
  route->pickSwap(2);
  ASSERT_TRUE(drawOverlay()) << "a redraw before the delay";
  route->pickSwap(2);
  route->cancelSwap();
  // Stops one millisecond short of the delay, so the next single step shows exactly when the swap
  // happens.
  headless.advance(screen_route::swapDelayMs - 1);
  EXPECT_TRUE(route->swapDialog);
  EXPECT_EQ(lessonKeys(1), (std::vector<std::string>{"bench", "curl"}));
  headless.advance(1);
  EXPECT_FALSE(route->swapDialog);
  EXPECT_EQ(lessonKeys(1), (std::vector<std::string>{"row"})) << "swapped once, not back again";
  // Runs on to catch a second timer: another swap would bring "bench" and "curl" back to lesson 1.
  headless.advance(1000);
  EXPECT_EQ(lessonKeys(1), (std::vector<std::string>{"row"}));

  // The count is held as text. "3.7" is cut to 3, and leaving out the dialog's own lesson 2 gives
  // 1 and 3; text that is no number gives no candidates.
  dialog_states::SwapDialog odd{2, "3.7"};
  EXPECT_EQ(screen::swapCandidates(odd), (std::vector<std::int64_t>{1, 3}));
  odd.count = "x";
  EXPECT_TRUE(screen::swapCandidates(odd).empty());
}

// Each case leaves out the state that closed in the one before, so the list walks the whole order:
// swap, move, create, filter, picker.
TEST_F(PlanDialogsTest, BackClosesInItsOrderWithoutActing) {
  prepared();
  struct Case {
    const char* open;  // which states are set, of s(wap) m(ove) c(reate) f(ilter) p(icker)
    const char* closes;
  } cases[] = {
      {"smcfp", "swap"}, {"mcfp", "move"}, {"cfp", "create"}, {"fp", "filter"}, {"p", "picker"},
  };
  for (const auto& c : cases) {
    const std::string open = c.open;
    route->reset();
    if (open.find('s') != std::string::npos) route->openSwap(1);
    if (open.find('m') != std::string::npos) route->openMove(1, 1);
    if (open.find('c') != std::string::npos) route->openCreate(PlanMode::current);
    // The picker opens before the filter because the filter lives inside it; the table has no "f"
    // without a "p".
    if (open.find('p') != std::string::npos) route->openAdd(1);
    if (open.find('f') != std::string::npos) route->pickerActions().openFilter("groups");
    // What was open is noted before back(), so the checks below tell a state that just closed from
    // one that was never open.
    const bool swap = route->swapDialog != nullptr, move = route->moveDialog != nullptr;
    const bool create = route->planDialog != nullptr, filter = route->picker && route->picker->filterKind;
    ASSERT_TRUE(route->back()) << c.open;
    const std::string closes = c.closes;
    EXPECT_EQ(swap && !route->swapDialog, closes == "swap") << c.open;
    EXPECT_EQ(move && !route->moveDialog, closes == "move") << c.open;
    EXPECT_EQ(create && !route->planDialog, closes == "create") << c.open;
    EXPECT_EQ(filter && !route->picker->filterKind, closes == "filter") << c.open;
    EXPECT_EQ(!route->picker, closes == "picker") << c.open;
  }
  route->openSwap(1);
  route->pickSwap(2);
  // Unlike cancelSwap(), back() still works while a swap is waiting, and takes the waiting swap
  // with it.
  route->back();
  headless.advance(500);
  EXPECT_EQ(lessonKeys(1), (std::vector<std::string>{"bench", "curl"})) << "back drops the pending swap";
  EXPECT_FALSE(route->back()) << "nothing open";

  bool numberClosed = false;
  // Stands in for an open number dialog: the assignment records the call and its value, true,
  // reports that back was handled.
  route->numberDialog.back = [&] { return numberClosed = true; };
  route->openCreate(PlanMode::current);
  EXPECT_TRUE(route->back());
  EXPECT_TRUE(numberClosed);
  EXPECT_TRUE(route->planDialog) << "the number dialog goes first";
}

TEST_F(PlanDialogsTest, AnswersAfterAResetDoNothing) {
  struct Case {
    const char* shows;
    std::optional<PlanMode> mode;  // none: the page's save
    bool ok;
  } cases[] = {{"ready", PlanMode::ready, true},     {"smart", PlanMode::smart, true},
               {"ready refused", PlanMode::ready, false}, {"save as", PlanMode::saveAs, true},
               {"mine", PlanMode::mine, true},       {"page save", std::nullopt, false}};
  for (const auto& c : cases) {
    startOver();
    // Without a week plan, a ready or smart answer would navigate to the week if it were still
    // heard, so the empty navigation list means something.
    noPlan = true;
    route->section = "ready";
    if (!c.mode) {
      // An unsaved change gives the page's save something to send.
      plans->addLesson();
      route->actions().save();
    } else {
      route->openCreate(*c.mode);
      route->applyPlanDialog("Late", true);
    }
    // The request is still unanswered here. The reset must cut its reply off from the route, or
    // the old session's alerts, section change and week reload would appear in the new one.
    route->reset();  // sign-out: the next person's screens come
    answerNext(c.ok ? reply(listReply()) : refusal("refused"));
    EXPECT_TRUE(alerts().empty()) << c.shows;
    EXPECT_TRUE(navigations.empty()) << c.shows;
    EXPECT_EQ(route->section, "current") << c.shows;
    EXPECT_EQ(weekReloads, 0) << c.shows;
  }
  noPlan = false;
}

}  // namespace
}  // namespace zem::domains::training::plans
