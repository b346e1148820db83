// The layout check on small drawings measured by the headless rule (a character is half the
// font size wide, a line 1.2 font sizes tall): each row a fault it must find or a layering a
// design means that it must let be.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/headless/headless_runtime.hpp"
#include "tools/build_paths/build_paths.hpp"
#include "tools/layout_check/layout_check.hpp"

namespace {

namespace check = zem::tools::layout_check;
using engine::Group;

// The scene of one row. The helpers add to the group they are given, and what is added later is
// drawn over what came before, so the order of calls in a row is part of the case. The group keeps
// its children: rows may drop the returned pointers.
struct Drawing {
  std::shared_ptr<Group> root = Group::create();

  // Centred on x, y.
  std::shared_ptr<engine::RoundedRect> card(Group* in, double x, double y, double w, double h) {
    auto box = engine::RoundedRect::create(in, x, y, w, h, 8);
    box->fill = engine::Paint::solid(1, 1, 1);
    return box;
  }
  // Left-top anchored, 10 units a character at size 20.
  std::shared_ptr<engine::Text> text(Group* in, const std::string& shown, double x, double y, double wrap = 0) {
    auto t = engine::Text::create(in, {.text = shown, .x = x, .y = y, .width = wrap, .fontSize = 20});
    t->anchorX = 0;
    t->anchorY = 0;
    return t;
  }
  // A button as the controls build one: background, centred label, faint hit area.
  std::shared_ptr<Group> button(Group* in, const std::string& label, double x, double y, double w) {
    auto view = Group::create(in);
    view->x = x;
    view->y = y;
    // Centred on the group's own origin: a button at 150, 300 and 120 wide covers 90 to 210 across
    // and 280 to 320 down. Its label is centred there too, so the 200 units of "Wochenplan
    // erstellen" stick out 40 on either side.
    card(view.get(), 0, 0, w, 40);
    engine::Text::create(view.get(), {.text = label, .fontSize = 20});
    auto hit = engine::Rect::create(view.get(), 0, 0, w, 40);
    // Made last, the hit area lies over the label. The check must not take something this faint
    // for a box drawn over a text, or even a plain button would be reported.
    hit->alpha = 0.01;
    hit->addEventListener("touch", [](const engine::Event&) { return true; });
    return view;
  }
  // A choice in an unfilled frame, as the radio group draws it, its title on a chip centred at
  // chipY: the frame's top edge is 280.
  std::shared_ptr<Group> titledFrame(Group* in, const std::string& title, double chipY) {
    auto view = Group::create(in);
    auto frame = engine::RoundedRect::create(view.get(), 180, 300, 300, 40, 8);
    frame->fill = engine::Paint::none();
    frame->stroke = engine::Paint::solid(0, 0, 0);
    frame->strokeWidth = 1;
    // For "Theme" the chip is 78 wide and runs from 42 to 120, the title from 56 to 106, which
    // leaves 14 on each side. The size counts bytes, so a title with umlauts would get too wide a
    // chip.
    const double chipWidth = title.size() * 10 + 28;
    card(view.get(), 42 + chipWidth / 2, chipY, chipWidth, 28);
    text(view.get(), title, 56, chipY - 12);
    auto hit = engine::Rect::create(view.get(), 180, 300, 280, 32);
    hit->alpha = 0.01;
    hit->addEventListener("touch", [](const engine::Event&) { return true; });
    return view;
  }
  std::shared_ptr<engine::Image> image(Group* in, double x, double y, double side) {
    auto picture = engine::Image::create(in, "assets/common/images/ui/loading.png", engine::Dir::resource, side, side);
    picture->x = x;
    picture->y = y;
    return picture;
  }
};

// One row of the table. The rule names are compared as an ordered list with repeats, one for each
// finding; an empty list means that nothing may be reported.
struct Case {
  const char* shows;
  std::function<void(Drawing&)> draw;
  std::vector<std::string> rules;  // what the check finds, in order
};

class LayoutCheckTest : public ::testing::Test {
 protected:
  // The image helper loads a real picture, so the runtime is pointed at the resource folder. As a
  // member of the fixture it outlives each drawing a test makes.
  LayoutCheckTest() : headless(zem::build_paths::resourceDir()) {}
  engine::headless::HeadlessRuntime headless;
};

std::vector<std::string> rulesOf(const std::vector<check::Finding>& findings) {
  std::vector<std::string> rules;
  for (const auto& finding : findings) rules.push_back(finding.rule);
  return rules;
}

TEST_F(LayoutCheckTest, FindsFaultsAndLetsDesignedLayeringBe) {
  const std::vector<Case> cases = {
      {"a text that fits its card", [](Drawing& d) {
         d.card(d.root.get(), 100, 100, 200, 60);
         d.text(d.root.get(), "Fits", 110, 110);
       }, {}},
      {"a text cut by its card's edge",
       [](Drawing& d) {
         // The card ends at 200 and the text runs from 110 to 240, so 40 units stick out on the
         // right; vertically it fits.
         d.card(d.root.get(), 150, 130, 100, 60);
         d.text(d.root.get(), "Much too long", 110, 110);
       }, {"crosses its box"}},
      {"a button label wider than its button",
       [](Drawing& d) { d.button(d.root.get(), "Wochenplan erstellen", 150, 300, 120); }, {"crosses its box"}},
      {"a label on its own button", [](Drawing& d) { d.button(d.root.get(), "Save", 150, 300, 120); }, {}},
      {"a word longer than its wrap width",
       [](Drawing& d) { d.text(d.root.get(), "Kohlenhydrate", 10, 10, 80); }, {"wider than its box"}},
      {"a wrapped text that fits its wrap width",
       [](Drawing& d) { d.text(d.root.get(), "Carbs per 100 g", 10, 10, 80); }, {}},
      {"a text past the screen's edge", [](Drawing& d) { d.text(d.root.get(), "Edge", 330, 10); },
       {"off screen"}},
      {"two texts drawn over each other",
       [](Drawing& d) {
         // The first text covers 10 to 90 across and 100 to 124 down, the second 40 to 140 and 104
         // to 128: they share an area of 50 by 20.
         d.text(d.root.get(), "Edit day", 10, 100);
         d.text(d.root.get(), "Delete day", 40, 104);
       }, {"overlap"}},
      {"two texts stacked line under line",
       [](Drawing& d) {
         // The line boxes share 2 units, 122 to 124, which is ordinary tight line spacing and no
         // overlap.
         d.text(d.root.get(), "Title", 10, 100);
         d.text(d.root.get(), "Subtitle", 10, 122);
       }, {}},
      {"a button over a text beside it",
       [](Drawing& d) {
         // The text ends at 90, while the button starts at 40 and its label at 60, so the one text
         // is hit twice.
         d.text(d.root.get(), "Items: 3", 10, 290);
         d.button(d.root.get(), "View", 80, 300, 80);
       }, {"overlap", "overlap"}},  // under the button and under its label
      {"two buttons side by side that do not fit",
       [](Drawing& d) {
         // The first button ends at 150 and the second starts at 130. The labels stay clear of
         // each other, so only one finding is due.
         d.button(d.root.get(), "Edit", 100, 300, 100);
         d.button(d.root.get(), "Delete", 180, 300, 100);
       }, {"overlap"}},
      {"a badge on its icon",
       [](Drawing& d) {
         auto icon = Group::create(d.root.get());
         d.image(icon.get(), 100, 100, 40);
         auto disc = engine::Circle::create(icon.get(), 115, 85, 10);
         disc->fill = engine::Paint::solid(1, 0, 0);
         engine::Text::create(icon.get(), {.text = "3", .x = 115, .y = 85, .fontSize = 12});
       }, {}},
      {"a count badge on a button's corner",
       [](Drawing& d) {
         // Here the badge is a sibling of the button, not part of its group, and its disc reaches
         // 8 units past the button's right and top edges. It must still pass as a badge.
         d.button(d.root.get(), "", 150, 300, 40);
         auto disc = engine::Circle::create(d.root.get(), 168, 282, 10);
         disc->fill = engine::Paint::solid(1, 0, 0);
         engine::Text::create(d.root.get(), {.text = "9+", .x = 168, .y = 282, .fontSize = 12});
       }, {}},
      {"a labelled chip too large for a badge over a button's corner",
       [](Drawing& d) {
         // Placed on the corner like the badge above, but 60 by 28 instead of 20 across: it hides
         // 30 by 14 units of the button and counts as a fault.
         d.button(d.root.get(), "Edit", 150, 300, 100);
         d.card(d.root.get(), 200, 280, 60, 28);
         engine::Text::create(d.root.get(), {.text = "New", .x = 200, .y = 280, .fontSize = 12});
       }, {"overlap"}},
      {"an icon drawn over a text",
       [](Drawing& d) {
         d.text(d.root.get(), "Beginner", 10, 100);
         d.image(d.root.get(), 60, 110, 20);
       }, {"overlap"}},
      {"a lens over the whole of its chart",
       [](Drawing& d) {
         // The lens is 82 wide over a card of 80, so it covers the whole chart, number included.
         // That tells it from the small icon above, which hides part of a text.
         auto chart = Group::create(d.root.get());
         d.card(chart.get(), 100, 100, 80, 80);
         engine::Text::create(chart.get(), {.text = "16", .x = 120, .y = 75, .fontSize = 15});
         d.image(chart.get(), 100, 100, 82);
       }, {}},
      {"a lens over its chart half scrolled out of view",
       [](Drawing& d) {
         // The container cuts card and lens alike. The lens must still be recognised as covering
         // its chart when only a part of both is visible.
         auto viewport = engine::Container::create(d.root.get(), 360, 200);
         viewport->x = 180;
         viewport->y = 100;
         auto chart = Group::create(viewport.get());
         chart->y = 90;
         d.card(chart.get(), 0, 0, 80, 80);
         engine::Text::create(chart.get(), {.text = "9", .x = 10, .y = 5, .fontSize = 15});
         d.image(chart.get(), 0, 0, 82);
       }, {}},
      {"a dialog over the page",
       [](Drawing& d) {
         // The card, drawn between the two titles, hides the first one completely. Without it, or
         // with the calls in another order, the titles at the same spot would overlap.
         d.text(d.root.get(), "Page title", 10, 100);
         d.card(d.root.get(), 0, 60, 360, 200);
         d.text(d.root.get(), "Dialog title", 10, 100);
       }, {}},
      {"a row clipped by its scroll container",
       [](Drawing& d) {
         auto viewport = engine::Container::create(d.root.get(), 360, 200);
         viewport->x = 180;
         viewport->y = 200;
         auto content = Group::create(viewport.get());
         content->y = -100;
         d.card(content.get(), 10, 80, 300, 60);
         d.text(content.get(), "Half shown row", 20, 90);
         // Moved up by 100, this text still lies 300 below the container's position, on the screen
         // but outside the container's 200 units of height. Only the clipping keeps it from being
         // seen.
         d.text(content.get(), "Scrolled out of view", 20, 400);
       }, {}},
      {"a title chip on its frame's top edge", [](Drawing& d) { d.titledFrame(d.root.get(), "Theme", 280); }, {}},
      {"a title chip hanging below its frame",
       [](Drawing& d) { d.titledFrame(d.root.get(), "Theme", 316); }, {"crosses its box"}},
      {"cards on their shadows over a scroll's drag area",
       [](Drawing& d) {
         auto content = Group::create(d.root.get());
         // The drag area runs from -50 to 830, past both ends of the screen and under every card.
         // Being faint, it must count neither as off screen nor as a box.
         auto drag = engine::Rect::create(content.get(), 180, 390, 344, 880);
         drag->alpha = 0.01;
         drag->addEventListener("touch", [](const engine::Event&) { return true; });
         d.card(content.get(), 184, 203, 300, 60);
         d.card(content.get(), 180, 200, 300, 60);
         d.text(content.get(), "Oat flakes", 40, 180);
       }, {}},
      {"slanted labels side by side, their upright boxes overlapping",
       [](Drawing& d) {
         // Turned by 60 degrees, labels set 30 apart lie about 26 apart across their slant (30
         // times sin 60°), more than the 24 of a line. Set 4 apart, as in the next row, they are
         // only 3.5 apart and collide.
         d.text(d.root.get(), "Posterior deltoid", 100, 200)->rotation = -60;
         d.text(d.root.get(), "Lateral deltoid", 130, 200)->rotation = -60;
       }, {}},
      {"slanted labels drawn over each other",
       [](Drawing& d) {
         d.text(d.root.get(), "Posterior deltoid", 100, 200)->rotation = -60;
         d.text(d.root.get(), "Lateral deltoid", 104, 200)->rotation = -60;
       }, {"overlap"}},
      {"a text shrunk until unreadable",
       [](Drawing& d) {
         auto t = d.text(d.root.get(), "Bench press", 10, 10);
         // The limit lies somewhere above 6; the badges at size 12 pass.
         t->setFontSize(6);
       }, {"too small"}},
  };
  for (const Case& c : cases) {
    Drawing drawing;
    c.draw(drawing);
    // The screen is 360 wide, so "Edge", from 330 to 370, leaves it by 10. No catalogs are given,
    // which keeps the search for English texts out of these rows.
    const auto findings = check::check(*drawing.root, {.screen = {0, 0, 360, 780}});
    std::string listed;
    for (const auto& finding : findings) listed += "\n  " + check::describe(finding);
    EXPECT_EQ(rulesOf(findings), c.rules) << c.shows << listed;
  }
}

TEST_F(LayoutCheckTest, FindsEnglishLeftOnATranslatedScreen) {
  // Filled by hand: `translated` leads from an English text to the language's own ones, `own`
  // holds what the language itself says. "OK" stands only in `own`, so it is no leftover.
  check::Catalogs catalogs;
  catalogs.translated["Save"] = {"Speichern"};
  catalogs.translated["Sets"] = {"Sätze"};
  catalogs.own = {"Speichern", "Sätze", "OK"};
  const struct {
    const char* shown;
    bool found;
  } rows[] = {
      {"Save", true},        // the language has its own text
      {"Speichern", false},  // translated
      {"OK", false},         // spelt alike in both
      {"Mineral water", false},  // not a catalog text: the service's
  };
  for (const auto& row : rows) {
    Drawing drawing;
    drawing.text(drawing.root.get(), row.shown, 10, 10);
    // Each text fits the screen and stands alone, so a finding can only come from the catalogs.
    const auto findings = check::check(*drawing.root, {.screen = {0, 0, 360, 780}, .catalogs = &catalogs});
    EXPECT_EQ(!findings.empty(), row.found) << row.shown;
  }
}

TEST_F(LayoutCheckTest, ReadsEveryCatalogBesideItsEnglishOne) {
  const auto catalogs = check::Catalogs::load(std::string(zem::build_paths::resourceDir()) + "/i18n", "de");
  // Without this an empty result, say from a wrong folder, would pass the loop below unchecked.
  EXPECT_FALSE(catalogs.translated.empty());
  for (const auto& [english, own] : catalogs.translated) {
    // A text spelt alike in both languages must be left out on loading, or a correct screen would
    // be reported for showing it.
    for (const auto& text : own) EXPECT_NE(text, english);
  }
}

}  // namespace
