/*
 * Runs the trainer domain as its shell would: attaches it with callbacks that record what they are
 * given, then prepares, refreshes, scrolls, draws and resets its console route. Console requests
 * are answered by scripted replies and take effect on a flush, while the delayed redraw is reached
 * by advancing the headless clock. The state set up by one step, such as an open dialog or a kept
 * offset, is what the next step is checked against, so the order of calls within a test matters.
 */
#include "domains/trainer/domain.hpp"

#include "domains/trainer/console_screen.hpp"
#include "src/core/local_settings.hpp"
#include "src/ui/core/screen_host.hpp"
#include "src/ui/design/theme.hpp"
#include "tests/domains/training/training_fixture.hpp"

namespace zem::domains::trainer::domain {
namespace {

namespace shell = features::shell::domain;

const Json athlete = {{"user_id", 12},        {"display_name", "Anna"},    {"login", "anna"},
                      {"avatar_src", "/a.png"}, {"unread_messages", 4},   {"allow_trainer_nutrition_access", 1}};

struct TrainerDomainTest : training::testing::TrainingFixture {
  core::local_settings::LocalSettings store;
  std::shared_ptr<TrainerDomain> domain;
  domain_slots::AttachContext attach;
  std::vector<shell::LoadResult> loads;
  std::vector<std::pair<Json, std::string>> opened;
  std::vector<Json> chats;
  int redraws = 0;

  // The settings store is put on the context before the domain is created from it, and the
  // callbacks are complete before attach receives them.
  TrainerDomainTest() {
    store.configure({.appId = "trainer"});
    context->settings = &store;
    domain = create(context);
    attach.route = "console";
    attach.invalidate = [this] { ++redraws; };
    attach.openSubject = [this](const Json& id, const std::string& route) { opened.emplace_back(id, route); };
    attach.openProfile = [this](const Json& id, const std::optional<std::string>& back) {
      // Profile openings land in the same list as subject openings, with the way back written into
      // the text so that one comparison covers both.
      opened.emplace_back(id, "profile from " + back.value_or(""));
    };
    attach.openChat = [this](const Json& peer) { chats.push_back(peer); };
    domain->attach(attach);
  }
  shell::LoadCallback collectLoad() {
    return [this](const shell::LoadResult& result) { loads.push_back(result); };
  }
  // Answers the console endpoint with one athlete and empty settings. The save of the settings
  // dialog is answered by it as well as the loads.
  void replyConsole() {
    http.reply("POST", "/trainer_console_api.php",
               json({{"ok", true}, {"athletes", Json::array({athlete})}, {"settings", Json::object()}}));
  }
};

TEST_F(TrainerDomainTest, TheRouteLoadsOnceThenAnswersCachedUntilARefreshOrReset) {
  replyConsole();
  domain->prepareRoute("console", collectLoad());
  headless.flush();
  // The second call is answered from the cache and sends nothing, so this reply is still there
  // when the refresh below asks.
  replyConsole();
  domain->prepareRoute("console", collectLoad());
  headless.flush();
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_TRUE(loads[0].ok);
  EXPECT_FALSE(loads[0].cached);
  EXPECT_TRUE(loads[1].cached);
  EXPECT_EQ(http.requests().size(), 1u);

  domain->refreshRoute("console", collectLoad());
  headless.flush();
  EXPECT_EQ(http.requests().size(), 2u);

  // A reset while a load runs: the load still answers, unapplied.
  replyConsole();
  domain->prepareRoute("console", collectLoad());
  domain->reset();
  headless.flush();
  EXPECT_EQ(loads.size(), 4u);
  EXPECT_EQ(domain->state->status(), console_controller::Status::idle);
}

TEST_F(TrainerDomainTest, WhileASaveRunsBackIsTakenButTheDialogStaysAndRefreshIsOff) {
  replyConsole();
  domain->prepareRoute("console", collectLoad());
  headless.flush();
  // With no dialog open, back is not taken and the caller may leave the route.
  EXPECT_FALSE(domain->back("console"));
  EXPECT_TRUE(domain->canRefresh("console"));
  domain->state->openSettings();
  // An open dialog is enough to turn refresh off, before any save starts.
  EXPECT_FALSE(domain->canRefresh("console"));
  replyConsole();
  domain->state->saveSettings();
  // The save has been sent but not flushed. Back answers true, so the route is not left, yet the
  // dialog must stay until the reply is in.
  EXPECT_TRUE(domain->back("console"));
  EXPECT_TRUE(domain->state->settingsOpen);
  EXPECT_FALSE(domain->canRefresh("console"));
  // Delivers the save's reply, which closes the dialog and allows refresh again.
  headless.flush();
  EXPECT_FALSE(domain->state->settingsOpen);
  EXPECT_TRUE(domain->canRefresh("console"));
  domain->state->openSettings();
  // With no save running, the same call closes the dialog itself.
  EXPECT_TRUE(domain->back("console"));
  EXPECT_FALSE(domain->state->settingsOpen);
}

TEST_F(TrainerDomainTest, TheScrollOffsetIsKeptUntilAReset) {
  auto options = domain->scrollOptions("console");
  ASSERT_TRUE(options);
  EXPECT_EQ(options->initialOffset, 0);
  options->onScroll(240);
  // Asks for new options, since the offset must come from the domain and not from the object that
  // received the scroll.
  EXPECT_EQ(domain->scrollOptions("console")->initialOffset, 240);
  domain->reset();
  EXPECT_EQ(domain->scrollOptions("console")->initialOffset, 0);
}

// The console drawn as the shell draws it, scrolled to the kept offset; answers the athletes
// whose cards were built.
struct ConsoleDrawing {
  // Declared before host, which is created from it: members are initialised in the order they are
  // declared.
  std::shared_ptr<engine::Group> root = engine::Group::create();
  std::shared_ptr<ui::core::screen_host::ScreenHost> host = ui::core::screen_host::create(root);

  ~ConsoleDrawing() { host->destroy(); }
  std::vector<std::string> draw(TrainerDomain& domain, double viewportHeight) {
    // Takes away the cards of the draw before, which would otherwise be found again below.
    host->clear();
    shell::BuildContext context;
    context.theme = ui::design::theme::get("light", nullptr, -1);
    context.add = shell::Add([this](const ui::core::component::ComponentPtr& c, engine::Group* parent, double x,
                                    double y) { host->add(c, parent, x, y); });
    // The build context carries the full route name, while the domain's own methods take the short
    // "console".
    context.route = "trainer.console";
    context.width = 360;
    context.contentHeight = domain.height("console", 360, viewportHeight, {});
    context.parent = root.get();
    context.root = root.get();
    context.viewportHeight = viewportHeight;
    domain.build(context);
    // Each card is its own group; its name is the first text in it.
    std::vector<std::string> names;
    for (const auto& child : root->children()) {
      auto* card = dynamic_cast<engine::Group*>(child.get());
      if (!card) continue;
      // The name is cut at the first "("; where there is none, find gives npos and substr keeps
      // the whole text.
      for (const auto& part : card->children())
        if (auto* text = dynamic_cast<engine::Text*>(part.get()); text && text->text().starts_with("Athlete "))
          names.push_back(text->text().substr(0, text->text().find('(')));
    }
    return names;
  }
};

TEST_F(TrainerDomainTest, OnlyCardsNearTheViewportAreBuiltAndAScrollPastThemRedrawsOnceItSettles) {
  Json athletes = Json::array();
  for (int i = 1; i <= 30; ++i)
    athletes.push_back({{"user_id", i}, {"display_name", "Athlete " + std::to_string(i)}, {"login", "a"}});
  // Set straight on the state, so no request is needed. Card n starts at 104 + 115 × (n − 1): card
  // 4 at 449 lies within 390 + 130 = 520, card 5 at 564 does not.
  domain->state->athletes = athletes;
  ConsoleDrawing drawing;
  using Names = std::vector<std::string>;
  // Compact cards start at 104 and come every 115; the viewport of 390 is built 130 beyond it.
  EXPECT_EQ(drawing.draw(*domain, 390), (Names{"Athlete 1", "Athlete 2", "Athlete 3", "Athlete 4"}));
  EXPECT_EQ(drawing.draw(*domain, 0).size(), 30u) << "every card while the viewport is not known";
  // Brings the built range back to 0 to 520; after the draw above every card exists, and no scroll
  // could leave them.
  drawing.draw(*domain, 390);

  auto scroll = domain->scrollOptions("console")->onScroll;
  const int before = redraws;
  // The view now spans 100 to 490, still inside the built 520.
  scroll(100);
  headless.advance(500);
  EXPECT_EQ(redraws, before) << "the view stays among the built cards";
  scroll(560);
  // The view reaches 990, past the built cards. Two moves in a row lead to a single redraw, 150 ms
  // after the last one.
  scroll(600);
  headless.advance(149);
  EXPECT_EQ(redraws, before) << "not while the list moves";
  headless.advance(1);
  EXPECT_EQ(redraws, before + 1);
  // At offset 600 the range runs from 470 to 1120. Card 4 starts at 449 and reaches into it, card
  // 9 starts at 1024, and card 10 would start at 1139.
  EXPECT_EQ(drawing.draw(*domain, 390),
            (Names{"Athlete 4", "Athlete 5", "Athlete 6", "Athlete 7", "Athlete 8", "Athlete 9"}));

  scroll(2000);
  domain->reset();
  headless.advance(500);
  EXPECT_EQ(redraws, before + 1) << "a reset forgets the pending redraw";
}

TEST_F(TrainerDomainTest, CardButtonsOpenThroughTheCompositionUntilDestroy) {
  // Kept across the destroy below, because buttons drawn earlier may still hold such an object.
  auto actions = domain->actions();
  actions.open(athlete, "training.week");
  actions.profile(athlete);
  actions.chat(athlete);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], (std::pair<Json, std::string>{12, "training.week"}));
  EXPECT_EQ(opened[1], (std::pair<Json, std::string>{12, "profile from trainer.console"}));
  ASSERT_EQ(chats.size(), 1u);
  // The peer is put together anew: the label comes from display_name, unread_messages becomes
  // unread_count, and the nutrition permission is not passed on.
  EXPECT_EQ(chats[0], (Json{{"user_id", 12}, {"login", "anna"}, {"display_label", "Anna"},
                            {"avatar_src", "/a.png"}, {"unread_count", 4}}));
  EXPECT_FALSE(chats[0].contains("display_short"));

  domain->destroy();
  actions.open(athlete, "training.week");
  // Actions taken before the destroy and actions taken after it must both stay silent.
  domain->actions().chat(athlete);
  EXPECT_EQ(opened.size(), 2u);
  EXPECT_EQ(chats.size(), 1u);
}

}  // namespace
}  // namespace zem::domains::trainer::domain
