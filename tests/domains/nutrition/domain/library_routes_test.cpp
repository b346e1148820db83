// The food library and the collections on their routes, with the controllers the app plugs in,
// over scripted HTTP: the domain's collections record is the one the controller writes, and the
// library's loads, back key and barcode food reach the foods controller.
#include <gtest/gtest.h>

#include "src/ui/controls/tap_area.hpp"
#include "tests/domains/nutrition/domain/domain_fixture.hpp"
#include "tests/domains/nutrition/features/today/diary_screen_fixture.hpp"

namespace zem::domains::nutrition::domain::testing {
namespace {

using engine::headless::ScriptedReply;

// Drives the collections and foods routes of a NutritionDomain, answering each HTTP request by
// hand so that the test decides the order of the replies. LibraryRoutesTest builds a domain with
// the two factories, notes load results as text in answers, and reads the outcome from the shared
// collections record or the foods controller. LibraryImageTest leaves the domain out and puts a
// foods controller straight onto a screen host, where it draws, taps and redraws. In both,
// requests are addressed by the order they were sent in, so a load must be started before its
// reply is given.
const Json collectionsReply = {{"ok", true},
                               {"collections",
                                {{{"id", 1}, {"title", "Breakfast basics"}, {"subscribed", 0}},
                                 {{"id", 2}, {"title", "Everyday staples"}, {"subscribed", 1}, {"display_enabled", 1}}}}};

struct LibraryRoutesTest : DomainFixture {
  std::shared_ptr<NutritionDomain> wired;
  // Points into what wired->nutrition holds without owning it, so it is usable no longer than that
  // object lives.
  Nutrition* library = nullptr;
  std::vector<std::string> answers;

  LibraryRoutesTest() {
    Options given = options();
    // Emptied first, so that foods and collections are the controllers plugged in, whatever
    // options() supplied.
    given.controllers = {};
    given.controllers.foods = domain_controllers::foodsFactory();
    given.controllers.collections = domain_controllers::collectionsFactory();
    wired = create(context, given);
    library = wired->nutrition.get();
    wired->attach(attachContext());
    wired->setVisible(true);
  }
  // Runs before the members and the base fixture go, so the domain is destroyed while the scripted
  // HTTP still exists.
  ~LibraryRoutesTest() override { wired->destroy(); }

  // The callback keeps its own copy of the name but reaches answers through this, so it must not
  // be called after the fixture is gone.
  shell::LoadCallback recorded(const std::string& name) {
    return [this, name](const shell::LoadResult& result) { answers.push_back(name + (result.ok ? ":ok" : ":failed")); };
  }
  // Finds the request by its sending order, from 0; at() throws when it was not sent yet. The
  // flush carries the reply through to the callbacks, so a test can check the outcome on its next
  // line.
  void answer(std::size_t index, const Json& body, int status = 200) {
    http.answer(http.requests().at(index).id, ScriptedReply{status, body.dump()});
    headless.flush();
  }
  // Compares the end of the URL, so the server's base address does not matter. A body without an
  // action reads as empty text and does not match a named one.
  bool sentTo(std::size_t index, const std::string& path, const std::string& action) const {
    const auto& request = http.requests().at(index);
    return request.url.ends_with(path) && sentBody(index).value("action", "") == action;
  }
  // Answers the last request sent, which is right as long as prepareRoute has just sent one. With
  // a list that is already ready nothing new goes out, and an older request would be picked.
  void collectionsReady() {
    wired->prepareRoute("collections", recorded("collections"));
    answer(http.requests().size() - 1, collectionsReply);
  }
};

TEST_F(LibraryRoutesTest, TheCollectionsRouteLoadsIntoTheDomainsRecordAndStepsBackThroughIt) {
  // Taken before the load, so the checks below prove that the controller fills this very record
  // instead of putting a new one in its place.
  auto state = library->collectionsState;
  wired->prepareRoute("collections", recorded("collections"));
  ASSERT_EQ(http.requests().size(), 1u);
  EXPECT_TRUE(sentTo(0, "/nutrition_collections_api.php", "list"));
  EXPECT_FALSE(wired->canRefresh("collections")) << "while it loads";
  answer(0, collectionsReply);
  EXPECT_EQ(answers, (std::vector<std::string>{"collections:ok"}));
  EXPECT_EQ(state->status, LoadStatus::ready);
  ASSERT_EQ(state->collections.size(), 2u);
  EXPECT_TRUE(wired->canRefresh("collections"));
  // Each row of cards adds 134 to a fixed 24: at width 360 two rows give 292, at 620 both cards
  // share one row and give 158.
  EXPECT_EQ(wired->height("collections", 360, 700, portrait()), 24 + 134 * 2) << "one column of two cards";
  EXPECT_EQ(wired->height("collections", 620, 700, portrait()), 24 + 134) << "two columns";

  // Set on the record by hand, which spares the detail requests and shows that canRefresh and back
  // read the mode from this same record.
  state->mode = features::collections::collections_state::Mode::recipe;
  state->selected = state->collections.front();
  EXPECT_FALSE(wired->canRefresh("collections"));
  EXPECT_TRUE(wired->back("collections"));
  EXPECT_EQ(state->mode, features::collections::collections_state::Mode::preview);
  EXPECT_TRUE(wired->back("collections"));
  EXPECT_EQ(state->mode, features::collections::collections_state::Mode::list);
  EXPECT_FALSE(wired->back("collections")) << "the list is the page's top";

  answers.clear();
  wired->prepareRoute("collections", recorded("again"));
  EXPECT_EQ(answers, (std::vector<std::string>{"again:ok"})) << "a ready list answers at once";
  EXPECT_EQ(http.requests().size(), 1u);
}

TEST_F(LibraryRoutesTest, ALanguageChangeEmptiesTheCollectionsListAndTheNextDrawingLoadsIt) {
  collectionsReady();
  auto state = library->collectionsState;
  state->mode = features::collections::collections_state::Mode::preview;
  state->recipeName = "Overnight oats";
  wired->onLocaleChange("en", "de");
  EXPECT_EQ(state->status, LoadStatus::idle);
  EXPECT_EQ(state->mode, features::collections::collections_state::Mode::list);
  EXPECT_TRUE(state->collections.empty());
  EXPECT_EQ(state->recipeName, "Overnight oats") << "the other fields stay";

  // The drawing leaves its load as one deferred task, run by hand here. Request 0 was the one from
  // collectionsReady, so the new one has index 1.
  wired->build(buildContext("collections"));
  ASSERT_EQ(deferred.size(), 1u);
  deferred.front()();
  ASSERT_EQ(http.requests().size(), 2u);
  EXPECT_TRUE(sentTo(1, "/nutrition_collections_api.php", "list"));
  answer(1, collectionsReply);
  EXPECT_EQ(state->collections.size(), 2u);

  // Unlike the language change, a reset clears the recipe name too. It refills the record in
  // place, so a pointer taken earlier stays current.
  wired->reset();
  EXPECT_EQ(library->collectionsState, state) << "the same record, refilled";
  EXPECT_EQ(state->status, LoadStatus::idle);
  EXPECT_FALSE(state->recipeName.has_value());
  EXPECT_TRUE(state->collections.empty());
}

TEST_F(LibraryRoutesTest, TheFoodsRouteAnswersOnceBothLoadsHaveAnsweredAndOpensABarcodeFood) {
  wired->prepareRoute("foods", recorded("foods"));
  ASSERT_EQ(http.requests().size(), 2u);
  EXPECT_TRUE(sentTo(0, "/nutrition_collections_api.php", "list")) << "the sources first";
  EXPECT_TRUE(sentTo(1, "/nutrition_foods_api.php", "list"));
  EXPECT_FALSE(wired->canRefresh("foods"));
  // Answered in the opposite order of sending, to show that the route waits for both replies and
  // not just for its own list.
  answer(1, {{"ok", true}, {"foods", {{{"item_type", "food"}, {"id", 3}, {"name", "Buckwheat"}}}}});
  EXPECT_TRUE(answers.empty()) << "the sources have not answered yet";
  answer(0, collectionsReply);
  EXPECT_EQ(answers, (std::vector<std::string>{"foods:ok"}));
  EXPECT_TRUE(wired->canRefresh("foods"));
  EXPECT_GT(wired->height("foods", 360, 700, portrait()), 0);

  // Called on the controller itself, while canRefresh and back are asked of the domain, so the
  // route calls must reach this same controller.
  library->foods->openBarcodeFood(std::nullopt, 4017);
  EXPECT_EQ(library->foods->state().mode, features::foods::foods_state::Mode::food);
  EXPECT_FALSE(wired->canRefresh("foods")) << "an open editor";
  EXPECT_TRUE(wired->back("foods"));
  EXPECT_EQ(library->foods->state().mode, features::foods::foods_state::Mode::list);
  EXPECT_FALSE(wired->back("foods"));
}

TEST_F(LibraryRoutesTest, TheRecipeDraftsOwnerIsTheSignedInUserOnlyWhileTheirOwnDataIsShown) {
  const struct {
    Json subject;
    // 0 stands for no owner. The rows run on one domain in turn, so the athlete row must also wipe
    // the 7 left by the row before it.
    std::int64_t owner;
    const char* shows;
  } rows[] = {
      {{{"kind", "self"}, {"user_id", 7}}, 7, "the user's own data"},
      {{{"kind", "self"}, {"user_id", "7"}}, 7, "an id as numeric text"},
      {{{"user_id", 7}}, 7, "a subject without a kind is the user's own"},
      {{{"kind", "athlete"}, {"user_id", 9}}, 0, "an athlete's data"},
      {{{"kind", "self"}}, 0, "no id"},
      {{{"kind", "self"}, {"user_id", "x"}}, 0, "an id that is no number"},
  };
  for (const auto& row : rows) {
    wired->setSubject(row.subject);
    EXPECT_EQ(library->ownUserId(), row.owner) << row.shows;
  }
}

// The library drawn on a screen host: the image flow gets a copy of the tapped row, and what it
// writes there is on the listed row at the next drawing.
struct LibraryImageTest : features::today::testing::ScreenFixture {
  // A member for the sake of its place: fields are initialised from top to bottom, so the local
  // settings are configured before the context and the foods controller are made.
  bool configured = [] {
    core::local_settings::instance().configure(
        {.appId = "trainer", .defaults = {{"nutritionFoods", Json::object()}}, .openTables = {"nutritionFoods"}});
    return true;
  }();
  core::app_context::AppContextPtr context = core::app_context::create(
      {.appId = "trainer", .environment = "test", .manifest = {{"id", "trainer"}}, .serverBaseUrl = zem::testing::baseUrl});
  std::vector<features::today::diary_state::ItemPtr> handed;
  // Gets the context as a bare pointer and pushes into handed, so both are declared above it;
  // members go in reverse order and outlast this one.
  std::shared_ptr<domain_controllers::FoodsController> foods = domain_controllers::foodsFactory()(
      {.context = context.get(),
       .invalidate = [] {},
       .scrollPositions = std::make_shared<features::today::controller::ScrollPositions>(),
       .editImage = [this](const features::today::diary_state::ItemPtr& row) { handed.push_back(row); }});

  ~LibraryImageTest() override { foods->destroy(); }

  void answer(std::size_t index, const Json& body) {
    auto& http = headless.http();
    http.answer(http.requests().at(index).id, ScriptedReply{200, body.dump()});
    headless.flush();
  }
  // The group's origin is the middle of the content: 180 is half the width of 360, and y is half
  // the measured height. Clearing first keeps a redraw from piling up tap areas, since tapImage
  // expects exactly one.
  void draw() {
    host->clear();
    const double height = foods->height(360);
    auto group = engine::Group::create(host->root().get());
    group->x = 180;
    group->y = height / 2;
    domain_controllers::BuildContext build;
    build.theme = theme;
    build.width = 360;
    build.parent = group.get();
    build.contentHeight = height;
    build.add = [this](const ui::core::component::ComponentPtr& component, engine::Group* parent, double x, double y) {
      host->add(component, parent, x, y);
    };
    build.uiImage = [](const std::string& name) { return name; };
    foods->build(build);
  }
  // A failed ASSERT leaves this helper but not the test; the check on the size of handed after
  // each call then stops the test.
  void tapImage() {
    auto areas = components<ui::controls::tap_area::TapArea>();
    ASSERT_EQ(areas.size(), 1u);
    const auto box = areas.front()->view->contentBounds();
    headless.tap((box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2);
  }
};

TEST_F(LibraryImageTest, WhatTheImageFlowWritesOntoTheRowIsOnTheListedRowAtTheNextDrawing) {
  foods->prepare(nullptr);
  ASSERT_EQ(headless.http().requests().size(), 2u);
  answer(0, {{"ok", true}, {"collections", Json::array()}});
  answer(1, {{"ok", true}, {"foods", {{{"item_type", "food"}, {"id", 3}, {"name", "Buckwheat"}, {"revision", 4}}}}});
  draw();
  tapImage();
  ASSERT_EQ(handed.size(), 1u);
  (*handed[0])["image_url"] = "media/nutrition/buckwheat.png";
  (*handed[0])["revision"] = 5;

  // No request is answered between the two drawings, so the new picture and the step from revision
  // 4 to 5 can come from nowhere but the row written above.
  draw();
  tapImage();
  ASSERT_EQ(handed.size(), 2u);
  EXPECT_EQ((*handed[1])["image_url"], "media/nutrition/buckwheat.png");
  EXPECT_EQ((*handed[1])["revision"], 5) << "the next image call sends the new revision";
  EXPECT_EQ((*handed[1])["name"], "Buckwheat");
}

}  // namespace
}  // namespace zem::domains::nutrition::domain::testing
