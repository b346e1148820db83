// A value typed for a diary item while another device changes the day lands on that item, or the
// error line says it went nowhere; it never lands on the item that took its place.
#include <map>

#include "domains/nutrition/features/today/controller.hpp"
#include "engine/headless/headless_runtime.hpp"
#include "src/ui/core/screen_host.hpp"
#include "tests/domains/nutrition/features/today/today_fixture.hpp"

namespace zem::domains::nutrition::features::today::testing {
namespace {

Json food(int id, int foodId, const std::string& name, double mass) {
  return {{"id", id}, {"source_code", "food"}, {"name", name}, {"mass_g", mass}, {"source_food_id", foodId}};
}

Json manual(int id, const std::string& name, double mass) {
  return {{"id", id}, {"source_code", "manual"}, {"name", name}, {"mass_g", mass}, {"protein_g_100", 1}};
}

struct TypedThroughReload : TodayFixture {
  // The day another device saved, as the poll's reload brings it.
  void reloadedElsewhere(const std::vector<Json>& items) {
    headless.advance(controller::pollIntervalMs);
    service->answer("loadRevision", ok({{"day", {{"revision", 8}}}}));
    service->answer("loadToday", ok(payload(items, 8)));
  }
  std::map<std::string, std::vector<double>> massesByName() {
    std::map<std::string, std::vector<double>> masses;
    for (const auto& item : day().items) {
      masses[(*item)["name"].get<std::string>()].push_back((*item)["mass_g"].get<double>());
    }
    return masses;
  }
};

// The mass dialog keeps the item it was opened for; applying it changes that record, as the
// card's field does with the item it was drawn for.
TEST_F(TypedThroughReload, AMassDialogAppliesToItsOwnItemOrTellsThatItIsGone) {
  using Masses = std::map<std::string, std::vector<double>>;
  struct Case {
    const char* shows;
    std::vector<Json> reloaded;
    Masses after;  // empty: the 75 went nowhere and the error line says so
  } cases[] = {
      {"the row above removed, its ids handed on to the rows that moved up",
       {food(1, 20, "Eggs", 60), food(2, 30, "Almonds", 30)}, {{"Eggs", {75}}, {"Almonds", {30}}}},
      {"the row above removed, every row under a fresh id", {food(7, 20, "Eggs", 60), food(8, 30, "Almonds", 30)},
       {{"Eggs", {75}}, {"Almonds", {30}}}},
      {"the rows reordered", {food(3, 30, "Almonds", 30), food(1, 10, "Banana", 120), food(2, 20, "Eggs", 60)},
       {{"Almonds", {30}}, {"Banana", {120}}, {"Eggs", {75}}}},
      {"the item itself removed", {food(1, 10, "Banana", 120), food(3, 30, "Almonds", 30)}, {}},
      {"another food stored under the item's id", {food(1, 10, "Banana", 120), food(2, 40, "Milk", 60),
                                                   food(3, 30, "Almonds", 30)}, {}},
      {"a second item of the same food added: which one it is cannot be told",
       {food(9, 20, "Eggs", 60), food(1, 10, "Banana", 120), food(2, 20, "Eggs", 60), food(3, 30, "Almonds", 30)}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shows);
    today->reset();
    loaded({food(1, 10, "Banana", 120), food(2, 20, "Eggs", 60), food(3, 30, "Almonds", 30)});
    const ItemPtr eggs = itemAt(2);  // the dialog opens for the eggs

    reloadedElsewhere(c.reloaded);
    const Masses reloaded = massesByName();
    today->changeMass(eggs, 75);

    if (!c.after.empty()) {
      EXPECT_EQ(massesByName(), c.after);
      EXPECT_FALSE(state().actionError);
    } else {
      EXPECT_EQ(massesByName(), reloaded) << "no item took the 75";
      EXPECT_EQ(state().actionError, "item_changed_elsewhere");
      EXPECT_FALSE(state().actionMessage.empty()) << "the error line says it in its own words";
    }
    service->pending.clear();
  }
}

// The name typed in place goes on in the field drawn anew for the same item, wherever that item
// now stands; the field that took its old place, with the same text, never takes it.
TEST_F(TypedThroughReload, ANameTypedThroughAReloadLandsOnItsOwnItem) {
  headless.system().info().platform = "linux";
  auto host = ui::core::screen_host::create(engine::Group::create(&headless.runtime().stage().root()));
  auto draw = [&] {
    host->clear();
    drawInto(*host);
  };
  struct Case {
    const char* shows;
    std::vector<Json> reloaded;
    std::vector<std::string> names;  // of the day after the edit; empty: it went nowhere
  } cases[] = {
      {"ids handed on", {manual(1, "Apple", 180), manual(2, "Apple", 150)}, {"Green apple", "Apple"}},
      {"fresh ids", {manual(5, "Apple", 180), manual(6, "Apple", 150)}, {"Green apple", "Apple"}},
      {"one of the two apples removed too: which one is left cannot be told", {manual(1, "Apple", 150)}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shows);
    today->reset();
    loaded({manual(1, "Banana", 120), manual(2, "Apple", 180), manual(3, "Apple", 150)});
    draw();
    ASSERT_TRUE(headless.native().fields().empty());
    std::vector<engine::DisplayObject*> names;
    std::function<void(engine::Group&)> walk = [&](engine::Group& group) {
      for (const auto& child : group.children()) {
        auto* text = dynamic_cast<engine::Text*>(child.get());
        if (text && text->text() == "Apple") names.push_back(text);
        if (auto* inner = dynamic_cast<engine::Group*>(child.get())) walk(*inner);
      }
    };
    walk(*host->root());
    ASSERT_EQ(names.size(), 2u);
    const auto at = names[0]->localToContent({0, 0});
    headless.tap(at.x + 10, at.y);
    headless.advance(5);
    ASSERT_EQ(headless.native().fields().size(), 1u);
    auto native = headless.native().fields().back();
    native->userTypes("Green");

    reloadedElsewhere(c.reloaded);
    draw();  // the poll's redraw
    headless.advance(20);
    native->userTypes("Green apple");
    native->userSubmits();
    headless.advance(20);

    std::vector<std::string> stored;
    for (const auto& item : day().items) stored.push_back((*item)["name"].get<std::string>());
    if (!c.names.empty()) {
      EXPECT_EQ(stored, c.names);
      EXPECT_FALSE(state().actionError);
    } else {
      EXPECT_EQ(stored, std::vector<std::string>{"Apple"}) << "nothing renamed";
      EXPECT_EQ(state().actionError, "item_changed_elsewhere");
      EXPECT_FALSE(state().actionMessage.empty()) << "the error line says it in its own words";
    }
    EXPECT_TRUE(headless.native().fields().empty());
    service->pending.clear();
  }
  host->destroy();
}

}  // namespace
}  // namespace zem::domains::nutrition::features::today::testing
