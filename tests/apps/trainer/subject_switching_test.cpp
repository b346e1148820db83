/*
 * Drives the trainer composition through every way the viewed person can change: a choice, a
 * console or profile opening, a refresh, an app resume and an access reload. The fixture records
 * domain calls in calls and route changes in navigations, and the tests compare these lists to
 * prove what ran and in which order. Context answers are scripted before the step that asks for
 * them, and flush delivers them. Loads and flushes of edits can be held back, which lets a test
 * place a reset, a timeout or a second event in between.
 */
#include "domains/trainer/subject.hpp"
#include "tests/apps/trainer/composition_fixture.hpp"

namespace zem::apps::trainer::testing {
namespace {

// Starts each test with the coach, id 5, selected on the training week. The two lists are cleared
// last, so the tests see only the calls and navigations they cause themselves.
struct Switching : CompositionFixture {
  void SetUp() override {
    attachAt();
    scriptContext({coach, athlete, closedAthlete, friendOnly});
    load("training.week");
    calls.clear();
    navigations.clear();
  }
};

// The rows run on one composition, so each starts from the person the previous row chose: the
// third goes from athlete 12 to 14 and the last returns from 12 to the coach. An expected
// navigation reads route, reason, mode.
TEST_F(Switching, AChoiceResetsEveryDomainOnceAppliesTheSubjectAndGoesWhereThePersonMayBeSeen) {
  struct Case {
    const char* shows;
    const char* route;
    Json chosen;
    const char* target;
  } cases[] = {
      {"from the diary an athlete lands on the charts, also when sharing nutrition", "nutrition.today", 12,
       "graphs.training.group trainer_subject replace"},
      {"the coach themself keeps the route", "nutrition.today", 5, "nutrition.today trainer_subject replace"},
      {"a chart stays the chart", "graphs.training.wave", 14, "graphs.training.wave trainer_subject replace"},
      {"a friend from the week goes to the charts", "training.week", 30,
       "graphs.training.group trainer_subject replace"},
      {"the dropdown's text form of an id", "training.plans", "12", "graphs.training.group trainer_subject replace"},
      {"choosing the coach again runs the same steps", "training.week", 5, "training.week trainer_subject replace"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.shows);
    choose(row.route, row.chosen);
    EXPECT_EQ(count("trainer.reset"), 1);
    EXPECT_EQ(count("nutrition.reset"), 1);
    EXPECT_EQ(count("training.reset"), 1);
    // Brings both forms of an id to one number, so the text "12" expects the same call as the
    // number 12.
    const std::string id = std::to_string(domains::trainer::subject::idFrom(row.chosen));
    EXPECT_EQ(callsStartingWith("training.subject"), (std::vector<std::string>{"training.subject " + id}));
    ASSERT_EQ(navigations.size(), 1u);
    EXPECT_EQ(navigations[0], row.target);
    calls.clear();
    navigations.clear();
  }
}

// The service may write ids as text; the domains always get the person's id as a number, so the
// athlete's cookie goes with their requests.
TEST_F(Switching, TheDomainsGetTheSubjectsIdAsANumber) {
  Json textual = athlete;
  textual["user_id"] = "12";
  scriptContext({coach, textual}, "r2");
  // The refresh applies the coach again, which is why each list below begins with subject 5.
  refresh("training.week");
  choose("training.week", "12");
  EXPECT_EQ(callsStartingWith("training.subject"), (std::vector<std::string>{"training.subject 5", "training.subject 12"}));
  EXPECT_EQ(callsStartingWith("nutrition.subject"), (std::vector<std::string>{"nutrition.subject 5", "nutrition.subject 12"}));
}

TEST_F(Switching, AnUnknownIdChangesNothingAndARefusedLeaveKeepsSubjectAndDomains) {
  // Id 99 is in no scripted context, so the choice ends before any reset or navigation.
  choose("training.week", 99);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(navigations.empty());

  std::function<void()> waiting;
  // Returning false holds the switch back; the composition may finish it only through proceed,
  // which is kept here and called later as if the user had answered a dialog.
  trainingLeave = [&](const shell::LeaveIntent& intent, std::function<void()> proceed) {
    calls.push_back("leave " + intent.kind + " " + intent.target.value_or(""));
    waiting = std::move(proceed);
    return false;
  };
  choose("training.plans", 12);
  // The leave question is the only call so far: no domain may be emptied while the edits could
  // still be kept.
  EXPECT_EQ(calls, (std::vector<std::string>{"leave subject 12"}));
  EXPECT_EQ(composition->context().selectedUserId, 5);
  ASSERT_TRUE(waiting);
  waiting();  // the user discarded the edits
  EXPECT_EQ(composition->context().selectedUserId, 12);
  EXPECT_EQ(navigations, (std::vector<std::string>{"graphs.training.group trainer_subject replace"}));
}

TEST_F(Switching, TheChartBarAsksNobodyAndKeepsTheChart) {
  // A handler that refuses everything: if the chart bar asked it, the choice would stop and no
  // navigation would be recorded.
  trainingLeave = [](const shell::LeaveIntent&, std::function<void()>) { return false; };
  hide("top", "trainer.console");
  composition->prepareRoute("graphs.training.one_rm", [](const shell::LoadResult&) {});
  headless.flush();
  calls.clear();
  // The third argument marks the choice as coming from the chart bar, which also changes the
  // reason in the navigation to trainer_graph_subject.
  choose("graphs.training.one_rm", 30, true);
  EXPECT_EQ(count("training.reset"), 1);
  EXPECT_EQ(navigations, (std::vector<std::string>{"graphs.training.one_rm trainer_graph_subject replace"}));
}

TEST_F(Switching, TheConsoleOpensASubjectResettingOnlyTheViewingDomains) {
  attached.at("trainer");
  auto* console = domain_slots::extras(*attached.at("trainer"));
  ASSERT_TRUE(console && console->openSubject);
  console->openSubject(12, "training.week");
  // The console belongs to the trainer domain, so emptying that domain would clear the very page
  // the call came from.
  EXPECT_EQ(count("trainer.reset"), 0);
  EXPECT_EQ(count("nutrition.reset"), 1);
  EXPECT_EQ(count("training.reset"), 1);
  EXPECT_EQ(navigations, (std::vector<std::string>{"training.week trainer_console_subject replace"}));
  console->openSubject(14, "nutrition.today");  // the closed athlete shares no nutrition
  EXPECT_EQ(navigations.back(), "training.week trainer_console_subject replace");
  // An unknown id is ignored here too: the count stays at the two navigations made above.
  console->openSubject(99, "");
  EXPECT_EQ(navigations.size(), 2u);
}

TEST_F(Switching, OpeningAProfileAppliesTheSubjectAndResetsTheDomainsOnlyForAnotherPerson) {
  auto* console = domain_slots::extras(*attached.at("trainer"));
  console->openProfile(12, std::string("trainer.console"));
  EXPECT_EQ(navigations, (std::vector<std::string>{"profile of 12 back to trainer.console"}));
  EXPECT_EQ(count("training.reset"), 1);
  EXPECT_EQ(count("nutrition.reset"), 1);
  EXPECT_EQ(count("training.subject 12"), 1);
  calls.clear();
  // Athlete 12 is already selected, so nothing is emptied, yet the subject is still applied once
  // more.
  console->openProfile(12, std::nullopt);
  EXPECT_EQ(count("training.reset"), 0);
  EXPECT_EQ(count("training.subject 12"), 1);
}

// A new subject never meets old data: whichever way another person comes to be applied, the
// viewing domains are emptied first, and only once.
TEST_F(Switching, ARefreshWhoseListLostTheAthleteResetsTheViewingDomainsBeforeApplying) {
  choose("training.week", 12);
  calls.clear();
  scriptContext({coach, friendOnly}, "r2");  // the relation ended
  refresh("graphs.training.group");
  // The list is compared in full because the order is the point: the reset comes before the
  // coach's id is handed over, and the route is refreshed only after that.
  EXPECT_EQ(callsStartingWith("training."),
            (std::vector<std::string>{"training.reset", "training.graphUser 5", "training.subject 5",
                                      "training.refreshRoute graphs"}));
  EXPECT_EQ(count("nutrition.reset"), 1);

  // The second refresh finds the coach still selected, so the domains keep their data.
  calls.clear();
  scriptContext({coach, friendOnly}, "r3");
  refresh("graphs.training.group");
  EXPECT_EQ(count("training.reset"), 0);
  EXPECT_EQ(count("nutrition.reset"), 0);
}

TEST_F(Switching, AResumeReloadThatLostTheAthleteLoadsTheRouteAgainElseOnlyRedraws) {
  choose("training.week", 12);
  // The choice above navigated to the charts; loading the week makes it the current route, the one
  // the later reload goes back to.
  load("training.week");
  calls.clear();
  navigations.clear();
  scriptContext({coach, athlete}, "r2");
  composition->onSystem({.type = "applicationResume"});
  headless.flush();
  // The athlete is still in the list, so a redraw is enough and no loaded data is thrown away.
  EXPECT_EQ(invalidations, 1);
  EXPECT_EQ(count("training.reset"), 0);
  EXPECT_TRUE(navigations.empty());

  scriptContext({coach}, "r3");
  composition->onSystem({.type = "applicationResume"});
  headless.flush();
  EXPECT_EQ(count("training.reset"), 1);
  EXPECT_EQ(navigations, (std::vector<std::string>{"training.week trainer_access_resume replace"}));
}

// The athlete whose diary the coach had open left the list while the app was away: the coach's
// unsent edits go out for that athlete first, and only then are the domains emptied for the
// coach, also when some could not be sent. A logout meanwhile ends it there.
TEST_F(Switching, AResumeThatLostTheAthleteSendsTheirDiaryEditsBeforeTheReset) {
  struct Case {
    const char* shows;
    bool allSent;
    bool logoutMeanwhile;
    int resets;
    std::vector<std::string> navigated;
  } cases[] = {
      {"every edit reached the service", true, false, 1, {"nutrition.today trainer_access_resume replace"}},
      {"some edits could not be sent", false, false, 1, {"nutrition.today trainer_access_resume replace"}},
      {"a logout while they are sent", true, true, 0, {}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.shows);
    // The rows share one composition, and the reset removes the subject and context the row before
    // left behind.
    composition->reset();
    scriptContext({coach, athlete});
    load("nutrition.today");
    choose("nutrition.today", 12);
    load("graphs.training.group");
    load("nutrition.today");
    calls.clear();
    navigations.clear();
    // Keeps the flush callback in heldFlushes, which opens the gap between sending the edits and
    // emptying the domains.
    answerFlushAtOnce = false;
    heldFlushes.clear();
    scriptContext({coach}, "r2");
    composition->onSystem({.type = "applicationResume"});
    headless.flush();
    // Nothing but the flush may have happened yet; a reset at this point would drop edits that are
    // still being sent.
    EXPECT_EQ(calls, (std::vector<std::string>{"nutrition.flushPendingEdits"}));
    EXPECT_TRUE(navigations.empty());
    if (row.logoutMeanwhile) {
      composition->reset();
      // The logout resets the domains itself, and those calls must not be counted as coming from
      // the held flush.
      calls.clear();
    }
    ASSERT_EQ(heldFlushes.size(), 1u);
    // Answers the flush with the row's outcome. True and false both lead to one reset, the coach
    // as subject and one navigation; after a logout the same answer must do nothing.
    heldFlushes.front()(row.allSent);
    EXPECT_EQ(count("nutrition.reset"), row.resets);
    EXPECT_EQ(count("training.reset"), row.resets);
    EXPECT_EQ(callsStartingWith("nutrition.subject"),
              row.resets ? std::vector<std::string>{"nutrition.subject 5"} : std::vector<std::string>{});
    EXPECT_EQ(navigations, row.navigated);
    answerFlushAtOnce = true;
  }
}

TEST_F(Switching, AnAccessReloadRunsOnceAtATimeResetsAndLoadsTheRouteAgainOrItsReplacement) {
  choose("nutrition.today", 12);
  load("nutrition.today");
  calls.clear();
  navigations.clear();
  auto* diary = domain_slots::extras(*attached.at("nutrition"));
  Json withdrawn = athlete;
  // Withdrawing this permission makes the open diary unavailable, so the reload has to pick a
  // replacement, here training.week.
  withdrawn["permissions"]["can_view_nutrition"] = 0;
  scriptContext({coach, withdrawn}, "r2");
  diary->onTrainerAccessChanged("nutrition_trainer_access_denied");
  EXPECT_TRUE(composition->accessReloading());
  diary->onTrainerAccessChanged("target_access_changed");  // starts nothing
  headless.flush();
  EXPECT_FALSE(composition->accessReloading());
  // One request from the setup and one from this reload; a second reload started by the call above
  // would make it three.
  EXPECT_EQ(http.requests().size(), 2u);
  EXPECT_EQ(count("trainer.reset"), 1);
  EXPECT_EQ(count("nutrition.reset"), 1);
  EXPECT_EQ(navigations, (std::vector<std::string>{"training.week trainer_access_changed replace"}));

  // A refused reload must still clear the reloading flag, or later access changes would be
  // ignored. It reports the 401 once and leaves the route alone.
  scriptContext({coach, withdrawn}, "r3", 401);
  diary->onTrainerAccessChanged("trainer_relation_revoked");
  headless.flush();
  EXPECT_FALSE(composition->accessReloading());
  EXPECT_EQ(unauthorized.size(), 1u);
  EXPECT_EQ(navigations.size(), 1u);
}

// A reload's navigation that falls into a route load is not lost: the route moves right after
// that load answers, so a domain reset under the load is loaded again.
TEST_F(Switching, AnAccessReloadLandingInARouteLoadNavigatesRightAfterItsAnswer) {
  choose("training.week", 12);
  navigations.clear();
  // The load stays open until answerLoad, so the access reload is certain to finish while the
  // route is still loading.
  answerLoadsAtOnce = false;
  load("training.week");
  ASSERT_EQ(heldLoads.size(), 1u);
  scriptContext({coach, athlete}, "r2");
  domain_slots::extras(*attached.at("training"))->onTrainerAccessChanged("week_task_denied");
  headless.flush();
  // The reload has been answered by now, but its navigation waits for the load.
  EXPECT_TRUE(navigations.empty());
  answerLoad();
  EXPECT_EQ(navigations, (std::vector<std::string>{"training.week trainer_access_changed replace"}));
}

// However a route load ends, the composition stops holding navigations back for it; a load
// never answered counts as ended once the shell gives up on it.
TEST_F(Switching, EveryEndOfARouteLoadLetsTheNextChoiceNavigate) {
  struct Case {
    const char* shows;
    // Takes the fixture as an argument, because the table is built once and each ending has to act
    // on the running test.
    std::function<void(Switching&)> end;
  } cases[] = {
      {"an answered load", [](Switching& t) { t.answerLoad(); }},
      {"a failed load", [](Switching& t) { t.answerLoad(false); }},
      {"a load the shell ended unanswered", [](Switching& t) { t.headless.advance(shell::routeLoadLimitMs); }},
      {"a load that a newer one overtook", [](Switching& t) {
         t.load("training.week");
         t.heldLoads.erase(t.heldLoads.begin());  // the overtaken one stays unanswered
         t.answerLoad();
       }},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.shows);
    answerLoadsAtOnce = false;
    heldLoads.clear();
    // Opens a load that only the row's ending closes.
    load("training.week");
    row.end(*this);
    navigations.clear();
    // Choosing the coach again always navigates when nothing holds it back, so one entry in
    // navigations shows that the load is over.
    choose("training.week", 5);
    EXPECT_EQ(navigations, (std::vector<std::string>{"training.week trainer_subject replace"}));
  }
}

// A reload's navigation held back by a load that is never answered goes out when the shell ends
// that load; an answer that comes after that moves nothing again.
TEST_F(Switching, ANavigationHeldByALoadTheShellEndedGoesOutThenAndOnlyThen) {
  answerLoadsAtOnce = false;
  load("training.week");
  scriptContext({coach, athlete}, "r2");
  domain_slots::extras(*attached.at("training"))->onTrainerAccessChanged("week_task_denied");
  headless.flush();
  EXPECT_TRUE(navigations.empty());
  // Advancing the clock by the full limit makes the shell give up on the load, which releases the
  // held navigation.
  headless.advance(shell::routeLoadLimitMs);
  EXPECT_EQ(navigations, (std::vector<std::string>{"training.week trainer_access_changed replace"}));
  // The load had already ended, so its late answer must not send the navigation a second time.
  answerLoad();
  EXPECT_EQ(navigations.size(), 1u);
}

TEST_F(Switching, ReloadAnswersAfterResetOrDestroyChangeNothing) {
  scriptContext({coach});
  domain_slots::extras(*attached.at("training"))->onTrainerAccessChanged("plan_edit_denied");
  // The reload's request is still out when the reset comes; flush then delivers an answer nobody
  // waits for, and it must neither navigate nor leave the reloading flag set.
  composition->reset();
  headless.flush();
  EXPECT_FALSE(composition->accessReloading());
  EXPECT_TRUE(navigations.empty());
  calls.clear();
  // After destroy, neither system events nor domain callbacks may start a reload, even though the
  // domains can still call back.
  composition->destroy();
  composition->onSystem({.type = "applicationResume"});
  domain_slots::extras(*attached.at("training"))->onTrainerAccessChanged("plan_edit_denied");
  headless.flush();
  EXPECT_TRUE(navigations.empty());
  EXPECT_EQ(count("training.reset"), 0);
}

TEST_F(Switching, ThePermissionsButtonListsWhatTheAthleteShares) {
  choose("training.week", 12);
  // Leaves only what the accessory draws next, so the search below cannot find a button from an
  // earlier drawing.
  drawnComponents.clear();
  composition->contextAccessory(accessoryOn("graphs.training.group"));
  std::shared_ptr<ui::controls::icon_button::IconButton> button;
  for (const auto& component : drawnComponents) {
    if (auto found = std::dynamic_pointer_cast<ui::controls::icon_button::IconButton>(component)) button = found;
  }
  ASSERT_TRUE(button);
  const auto box = button->hit->contentBounds();
  // Taps the middle of the button's hit area, so the test goes through real input handling and not
  // through a direct call.
  headless.tap((box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2);
  auto& alerts = headless.native().alerts;
  ASSERT_EQ(alerts.size(), 1u);
  // The message lists the permissions in a fixed order, one per line; this athlete shares the
  // charts, nutrition and week but grants neither creating a week nor editing the plan.
  EXPECT_EQ(alerts[0].message,
            mobileT("trainer.permissions.graphs") + ": " + mobileT("trainer.permissions.yes") + "\n" +
                mobileT("trainer.permissions.nutrition") + ": " + mobileT("trainer.permissions.yes") + "\n" +
                mobileT("trainer.permissions.week") + ": " + mobileT("trainer.permissions.yes") + "\n" +
                mobileT("trainer.permissions.create_week") + ": " + mobileT("trainer.permissions.no") + "\n" +
                mobileT("trainer.permissions.edit_plan") + ": " + mobileT("trainer.permissions.no"));
}

}  // namespace
}  // namespace zem::apps::trainer::testing
