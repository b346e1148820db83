/*
 * Draws the dialog that merges a scanned product with the user's own one, and checks what it shows
 * and what it reports. Each test sets up a merge record, draws it on the headless host and reads
 * the texts and buttons back from there. Presses reach three callbacks that just log the choice or
 * count the press; they don't change the record. To see another selection, a save in progress or
 * an error, a test therefore sets it on the record and draws again.
 */
#include "domains/nutrition/features/today/barcode_merge_modal.hpp"

#include <gtest/gtest.h>

#include "tests/domains/nutrition/features/today/diary_screen_fixture.hpp"

namespace zem::domains::nutrition::features::today::testing {
namespace {

namespace button = ui::controls::button;

struct MergeFixture : ScreenFixture {
  std::vector<std::pair<std::string, std::string>> options;
  int confirms = 0, cancels = 0;

  // Two products with different names and macros, so each shown line can be traced to its side.
  // The values also exercise the number texts: 8.25 is shown as 8.3, 4.04 as 4, 60.55 as 60.6, and
  // the text "n/a" as 0. The flag known picks between the two forms of the dialog.
  static std::shared_ptr<diary_state::BarcodeMerge> record(bool known) {
    auto merge = std::make_shared<diary_state::BarcodeMerge>();
    Json scanned = manualItem("Muesli bar", 45, true);
    scanned["protein_g_100"] = 8.25;
    scanned["fat_g_100"] = "n/a";
    merge->item = std::make_shared<Json>(scanned);
    merge->candidate = {{"id", 41}, {"revision", 2}, {"name", "Granola"}, {"protein_g_100", 12},
                        {"fat_g_100", 4.04},  {"carb_g_100", 60.55}};
    merge->known = known;
    return merge;
  }

  // Takes a plain pointer, so null can stand for no record; otherwise the caller's shared pointer
  // keeps the record alive. The frame is 360 wide and its middle follows frameHeight, which lets a
  // test shorten the screen.
  void drawMerge(const diary_state::BarcodeMerge* merge, double frameHeight = 780) {
    host->clear();
    controller::OverlayContext overlay;
    overlay.theme = theme;
    overlay.metrics.width = 360;
    overlay.metrics.height = frameHeight;
    overlay.metrics.centerX = 180;
    overlay.metrics.centerY = frameHeight / 2;
    overlay.root = host->root().get();
    overlay.add = [this](const ui::core::component::ComponentPtr& component, engine::Group* parent, double x, double y) {
      host->add(component, parent, x, y);
    };
    controller::MergeCallbacks callbacks;
    callbacks.option = [this](const std::string& key, const std::string& value) { options.emplace_back(key, value); };
    callbacks.confirm = [this] { ++confirms; };
    callbacks.cancel = [this] { ++cancels; };
    barcode_merge_modal::build(overlay, merge, callbacks);
  }

  // Each group has one "Old" and one "New" button, so the index tells the group: in the form for a
  // known barcode 0 is the name and 1 the macros.
  std::vector<std::shared_ptr<button::Button>> choices(const std::string& label) const {
    std::vector<std::shared_ptr<button::Button>> found;
    for (const auto& b : components<button::Button>())
      if (b->label && b->label->text() == label) found.push_back(b);
    return found;
  }
  // "success" or "secondary", read from the button's fill.
  std::string variant(const std::shared_ptr<button::Button>& b) const {
    return b->background->fill.color == ui::design::theme::color(*theme, "success") ? "success" : "secondary";
  }
  void press(const std::shared_ptr<button::Button>& b) { headless.tap(b->view->x, b->view->y); }
};

// Without a record not even a background may be left on the host.
TEST_F(MergeFixture, NothingWithoutARecord) {
  drawMerge(nullptr);
  EXPECT_TRUE(objects().empty());
}

TEST_F(MergeFixture, EachFormShowsItsGroupsPresetAsTheRecordStarts) {
  const struct {
    bool known;
    std::vector<std::string> shown, absent;
    std::string selectedSide;  // the label of the success button in every group
    std::size_t groups;
    double panelHeight;
  } cases[] = {
      // a known barcode: the user's name against the database's, and both macro lines, on "Old"
      {true,
       {"Personal item name", "Personal item macros", "Yours: Granola", "Database: Muesli bar",
        "Yours: P 12 · F 4 · C 60.6", "Database: P 8.3 · F 0 · C 9"},
       {"Name to submit to the shared database"},
       "Old",
       2,
       460},
      // a new barcode: only the name submitted to the shared database, on "New"
      {false,
       {"Name to submit to the shared database", "Yours: Granola", "New: Muesli bar"},
       {"Personal item name", "Personal item macros"},
       "New",
       1,
       370},
  };
  for (const auto& c : cases) {
    auto merge = record(c.known);
    drawMerge(merge.get());
    for (const auto& text : c.shown) EXPECT_TRUE(shows(text)) << c.known << " " << text;
    for (const auto& text : c.absent) EXPECT_FALSE(shows(text)) << c.known << " " << text;
    const auto olds = choices("Old"), news = choices("New");
    // The counts are asserted before the loop, because it reads both lists by index up to the
    // number of groups.
    ASSERT_EQ(olds.size(), c.groups);
    ASSERT_EQ(news.size(), c.groups);
    for (std::size_t i = 0; i < c.groups; ++i) {
      EXPECT_EQ(variant(olds[i]), c.selectedSide == "Old" ? "success" : "secondary");
      EXPECT_EQ(variant(news[i]), c.selectedSide == "New" ? "success" : "secondary");
    }
    EXPECT_EQ(barcode_merge_modal::panelHeight(c.known, 780), c.panelHeight);
  }
}

// "New" reports the value scanned and "Old" reports personal. The field depends on the group:
// name_source and macros_source for a known barcode, catalog_name_source for a new one.
TEST_F(MergeFixture, ChoicesReportTheirFieldAndValue) {
  auto merge = record(true);
  drawMerge(merge.get());
  press(choices("New")[0]);
  press(choices("Old")[1]);
  press(button("Merge"));
  press(button("Cancel"));
  EXPECT_EQ(options, (std::vector<std::pair<std::string, std::string>>{{"name_source", "scanned"},
                                                                        {"macros_source", "personal"}}));
  EXPECT_EQ(confirms, 1);
  EXPECT_EQ(cancels, 1);

  auto fresh = record(false);
  // The form for a new barcode otherwise starts on "New", so a highlighted "Old" proves that the
  // selection is read from the record.
  fresh->sources.catalogNameSource = "personal";
  options.clear();
  drawMerge(fresh.get());
  EXPECT_EQ(variant(choices("Old")[0]), "success");
  press(choices("New")[0]);
  EXPECT_EQ(options, (std::vector<std::pair<std::string, std::string>>{{"catalog_name_source", "scanned"}}));
}

// While saving, the confirm button changes its label and every button is disabled, cancel and the
// choices included, so the selection can't change during the save.
TEST_F(MergeFixture, EverythingIsDisabledWhileSaving) {
  auto merge = record(true);
  merge->saving = true;
  drawMerge(merge.get());
  EXPECT_FALSE(shows("Merge"));
  ASSERT_TRUE(button("Saving…"));
  for (const auto& b : components<button::Button>()) EXPECT_FALSE(b->enabled) << b->label->text();
}

TEST_F(MergeFixture, AFailedMergeShowsItsCodeWithTheButtonsEnabledAgain) {
  auto merge = record(false);
  merge->sources.catalogNameSource = "personal";
  merge->error = "day_item_missing";
  drawMerge(merge.get());
  auto* line = text("The products could not be merged (day_item_missing). Try again.");
  ASSERT_TRUE(line);
  // The line stands 76 above the panel's bottom edge: the panel of 370 is centred at 390, its top
  // is at 205, its bottom at 575, and the text at 499.
  EXPECT_DOUBLE_EQ(line->y, 780.0 / 2 - 370.0 / 2 + 370 - 76);
  EXPECT_EQ(variant(choices("Old")[0]), "success");
  for (const auto& b : components<button::Button>()) EXPECT_TRUE(b->enabled);
}

TEST_F(MergeFixture, AShortScreenKeepsTheGroupsAtTheirOffsetsFromTheTop) {
  // On a screen of 300 the panel shrinks from 460 to 280 and its top lies at 150 - 140 = 10. The
  // title and the macros group keep their distance from the top, at 40 and 225, while the Merge
  // button keeps its 34 from the bottom, at 256.
  auto merge = record(true);
  drawMerge(merge.get(), 300);
  EXPECT_EQ(barcode_merge_modal::panelHeight(true, 300), 280);
  const double top = 150 - 140;
  auto* title = text("Merge products");
  ASSERT_TRUE(title);
  EXPECT_DOUBLE_EQ(title->y, top + 30);
  EXPECT_DOUBLE_EQ(textShowing("Personal item macros").y, top + 238 - 23);
  EXPECT_DOUBLE_EQ(buttonShowing("Merge").view->y, top + 280 - 34);
}

}  // namespace
}  // namespace zem::domains::nutrition::features::today::testing
