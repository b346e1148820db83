// The diary drawn by the Qt painter: every fixture day in portrait (360) and landscape (780), in
// the light and the dark theme, written to diary_frames/ in the test's folder for a look, and
// checked for texts the catalogs do not hold in English, German and Belarusian; the barcode merge
// dialog alike.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "domains/nutrition/features/today/barcode_merge_modal.hpp"
#include "tests/domains/nutrition/features/today/diary_screen_fixture.hpp"
#include "tests/domains/nutrition/painting_fixture.hpp"
#include "tools/build_paths/build_paths.hpp"

namespace zem::domains::nutrition::features::today::testing {
namespace {

using nutrition::testing::PaintingFixture;

Json chips(int count) {
  const char* names[] = {"Buckwheat", "Rye bread", "Greek yogurt", "Apple", "Cottage cheese", "Tea", "Honey"};
  Json list = Json::array();
  for (int i = 0; i < count; ++i) list.push_back({{"name", names[i]}, {"image_url", ""}});
  return list;
}

std::vector<Json> mixedDay() {
  Json ethanol = savedItem("Dry red wine", 150);
  ethanol["ethanol_g_100"] = 10;
  ethanol["carb_g_100"] = 2.6;
  ethanol["protein_g_100"] = ethanol["fat_g_100"] = 0;
  ethanol["effective_kcal_100"] = 80.4;
  return {savedItem("Oat flakes with a rather long name for two lines", 60), savedItem("Chicken breast", 180, true),
          ethanol};
}

using Arrange = std::function<void(DiaryState&)>;

const std::vector<std::pair<std::string, Arrange>>& scenarios() {
  static const std::vector<std::pair<std::string, Arrange>> all{
      {"empty_welcome", [](DiaryState& s) { fill(s, {}); s.showWelcome = true; }},
      {"saved_cards",
       [](DiaryState& s) {
         fill(s, mixedDay());
         s.displayOpen = true;
         s.showSavedMacros = s.showMacroMass = s.showEthanol = true;
       }},
      {"manual_cards",
       [](DiaryState& s) {
         Json barcode = manualItem("Muesli bar", 45, true);
         barcode["_similarFoods"] = chips(7);
         Json failed = manualItem("", 0);
         failed["_library_save_error"] = "name_required";
         fill(s, {savedItem("Banana", 120), barcode, failed});
       }},
      {"delete_confirm",
       [](DiaryState& s) {
         fill(s, mixedDay());
         s.deleteConfirm = s.payload.day->items[1];
       }},
      {"results", [](DiaryState& s) { fill(s, {savedItem("Banana", 120)}); s.foods = foods(8, "Cottage cheese 5%"); }},
      {"closed", [](DiaryState& s) { fill(s, mixedDay(), "closed"); }},
      {"athlete", [](DiaryState& s) { fill(s, mixedDay()); s.readOnly = true; }},
      {"past_viewed", [](DiaryState& s) { fill(s, mixedDay()); s.historyMode = true; }},
      {"past_edited",
       [](DiaryState& s) {
         fill(s, mixedDay());
         s.historyMode = s.editing = true;
         s.editRemaining = 75;
       }},
      {"many_items",
       [](DiaryState& s) {
         std::vector<Json> items;
         for (int i = 0; i < 7; ++i) items.push_back(savedItem("Food " + std::to_string(i + 1), 100, i % 3 == 0));
         fill(s, items);
         s.actionError = "save_failed";
       }},
      {"error",
       [](DiaryState& s) {
         s.status = LoadStatus::error;
         s.code = "network_error";
       }},
  };
  return all;
}

// A merge dialog over a frame as high as the orientation's screen, or as `height` says.
struct MergeCase {
  diary_state::BarcodeMerge merge;
  std::optional<double> height;
};

// The merge dialog known, new, saving and failed, and known on a frame 300 high.
std::vector<std::pair<std::string, MergeCase>> merges() {
  diary_state::BarcodeMerge known;
  known.item = std::make_shared<Json>(manualItem("Muesli bar with nuts", 45, true));
  known.candidate = {{"id", 4}, {"revision", 2}, {"name", "Granola"}, {"protein_g_100", 12.5}, {"fat_g_100", 4},
                     {"carb_g_100", 60.55}};
  known.known = true;
  auto fresh = known;
  fresh.known = false;
  auto saving = known;
  saving.saving = true;
  auto failed = fresh;
  failed.error = "merge_failed";
  return {{"merge_known", {known, {}}},   {"merge_new", {fresh, {}}},        {"merge_saving", {saving, {}}},
          {"merge_failed", {failed, {}}}, {"merge_short", {known, 300.0}}};
}

struct DiaryPaintingTest : PaintingFixture {
  DiaryPaintingTest() : PaintingFixture("diary") {}

  // Draws the scenario's state `width` wide; answers the content height.
  double draw(const Arrange& arrange, double width, const ui::design::theme::ThemePtr& theme, bool displayOpen = false) {
    DiaryState state;
    arrange(state);
    state.isLandscape = width > 400;
    if (displayOpen) state.displayOpen = true;
    state.viewportHeight = state.isLandscape ? 360 : 780;
    const double height = screen::height(state, width, state.viewportHeight);
    controller::DiaryBuildContext context;
    context.theme = theme;
    context.width = width;
    auto page = pageGroup(width, height);
    context.parent = page.get();
    context.contentHeight = height;
    context.viewportHeight = state.viewportHeight;
    context.add = adder();
    context.baseUrl = "https://zembrik.example";
    context.uiImage = [](const std::string& name) {
      for (const char* folder : {"assets/domains/nutrition/images/ui/", "assets/common/images/ui/"}) {
        const std::string path = std::string(folder) + name + ".png";
        if (std::filesystem::exists(std::string(zem::build_paths::resourceDir()) + "/" + path)) return path;
      }
      return "assets/common/images/ui/" + name + ".png";
    };
    screen::build(context, state);
    return height;
  }

  // Draws the merge dialog over a frame `width` wide; answers the frame's height.
  double drawMerge(const MergeCase& merge, double width, const ui::design::theme::ThemePtr& theme) {
    const double height = merge.height.value_or(width > 400 ? 360 : 780);
    // The overlay's metrics carry the frame's centre, so its root stands at the origin.
    auto root = pageGroup(0, 0);
    controller::OverlayContext overlay;
    overlay.theme = theme;
    overlay.metrics.width = width;
    overlay.metrics.height = height;
    overlay.metrics.centerX = width / 2;
    overlay.metrics.centerY = height / 2;
    overlay.root = root.get();
    overlay.add = adder();
    barcode_merge_modal::build(overlay, &merge.merge, {});
    return height;
  }
};

TEST_F(DiaryPaintingTest, FramesForALookWithEveryTextInTheCatalogs) {
  framesForALook("diary_frames", scenarios(), [this](const Arrange& arrange, double width, const auto& theme) {
    return draw(arrange, width, theme);
  });
}

TEST_F(DiaryPaintingTest, MergeDialogFramesForALookWithEveryTextInTheCatalogs) {
  framesForALook("diary_frames", merges(), [this](const MergeCase& merge, double width, const auto& theme) {
    return drawMerge(merge, width, theme);
  });
}

// The display options open over every day, so their texts are looked at too.
TEST_F(DiaryPaintingTest, EveryTextOfTheOpenDisplayOptionsHasACatalogEntry) {
  const auto theme = paletteOnStage("light");
  for (const char* language : {"en", "de", "be"}) {
    i18n::runtime::instance().setLocale(language);
    for (const auto& [name, arrange] : scenarios()) {
      for (const double width : {360.0, 780.0}) {
        draw(arrange, width, theme, true);
        expectEveryTextInTheCatalogs(std::string(language) + " " + name);
      }
    }
  }
}

}  // namespace
}  // namespace zem::domains::nutrition::features::today::testing
