/*
 * Builds a full diary day, draws it on the shell's route and can lay the image picker over it. The
 * height and build callbacks work on one shared state, and the card window is kept from redraw to
 * redraw. The sheet variant first installs the diary, then seeds the image cache and adds the
 * overlay, leaving the route's own callbacks as they are.
 */
#include "tools/screen_frames/nutrition/page_context.hpp"
#include "tools/screen_frames/nutrition/pages.hpp"
#include "domains/nutrition/features/images/flow.hpp"
#include "domains/nutrition/features/images/picker.hpp"
#include "domains/nutrition/features/today/screen.hpp"
#include "engine/runtime.hpp"
#include "src/ui/data/image_cache.hpp"
#include "src/ui/data/remote_image.hpp"

namespace zem::screen_frames::nutrition_pages {

using nutrition::today::diary_state::DiaryState;

std::shared_ptr<DiaryState> busyDiary() {
  auto diary = std::make_shared<DiaryState>();
  Json items = Json::array();
  // Three groups of ten: ids 1 to 10 are manual with similar foods, 11 to 20 have a barcode, 21 to
  // 30 have neither. Only the last has ethanol, and masses run from 50 to 195 g.
  for (int i = 0; i < 30; ++i) {
    Json item = {{"id", i + 1},       {"source_code", i < 10 ? "manual" : "food"},
                 {"name", "Food " + std::to_string(i + 1)},
                 {"mass_g", 50 + i * 5},  {"protein_g_100", 12.5},
                 {"fat_g_100", 4},        {"carb_g_100", 30.25},
                 {"ethanol_g_100", i == 29 ? 10 : 0},
                 {"effective_kcal_100", 207}};
    if (i < 10) {
      Json chips = Json::array();
      for (const char* name : {"Buckwheat", "Rye bread", "Greek yogurt", "Apple", "Cottage cheese"})
        chips.push_back({{"name", name}, {"image_url", ""}});
      item["_similarFoods"] = chips;
    } else if (i < 20) {
      item["barcode"] = "4006381333931";
    }
    items.push_back(item);
  }
  diary->status = domains::nutrition::LoadStatus::ready;
  diary->payload = nutrition::today::diary_state::DiaryPayload::fromJson(Json{
      {"day",
       {{"log_date", "2026-01-01"},
        {"revision", 3},
        {"status_code", "draft"},
        {"items", items},
        {"target", {{"target_protein_g", 100}, {"target_fat_g", 60}, {"target_carb_g", 250}, {"target_kcal", 2000}}}}},
      {"body_weight_kg", 80}});
  for (int i = 1; i <= 8; ++i) diary->foods.push_back({{"id", i}, {"name", "Cottage cheese " + std::to_string(i)}});
  diary->showSavedMacros = diary->showEthanol = true;
  return diary;
}

void drawDiary(domain::Domain& d, std::shared_ptr<DiaryState> diary) {
  namespace screen = nutrition::today::screen;
  // Unlike drawPage's callback, this one needs the viewport's height and writes to the state:
  // orientation and viewport height are stored before the height is computed, and build passes on
  // the same object.
  d.height = [diary](const std::string&, double width, double viewportHeight, const ui::core::responsive::Metrics& m) {
    // A window wider than it is high counts as landscape whatever the orientation string says.
    diary->isLandscape = m.orientation == "landscape" || m.width > m.height;
    diary->viewportHeight = viewportHeight;
    return screen::height(*diary, width, viewportHeight);
  };
  // The cards near the viewport at the top of the page, as the nutrition domain builds them.
  auto cards = std::make_shared<ui::core::scroll_window::Window>();
  d.build = [diary, cards](const domain::BuildContext& context) {
    auto page = pageContext<nutrition::today::controller::DiaryBuildContext>(context);
    // The window is placed for the current viewport before built() is asked for the cards. The 0
    // stands for the top of the page.
    cards->place(0, context.viewportHeight, context.contentHeight);
    page.cards = cards->built();
    screen::build(page, *diary);
  };
}

void drawDiaryUnderImageSheet(domain::Domain& d) {
  namespace picker = nutrition::images::picker;
  drawDiary(d, busyDiary());
  Json data = {{"custom", Json::array()}, {"types", Json::array()}};
  for (int i = 0; i < 20; ++i) data["custom"].push_back("media/nutrition/" + std::to_string(i) + ".png");
  for (int i = 0; i < 40; ++i) {
    data["types"].push_back({{"code", "t" + std::to_string(i)}, {"image_url", "images/nutrition_icons/types/apple.png"}});
  }
  const std::string baseUrl = "https://zembrik.example";
  auto& files = engine::runtime().files();
  const auto picture =
      files.read(files.pathFor("assets/domains/nutrition/images/ui/pic_kcal.png", engine::Dir::resource).value_or(""));
  for (const auto& section : picker::sections({}, data)) {
    for (const auto& tile : section.tiles) {
      // The name is derived from the same base URL the overlay passes on, so the files match what
      // the sheet looks up. The types share one image path, hence one cache name.
      const auto name = ui::data::remote_image::cacheName(ui::data::image_cache::absoluteUrl(baseUrl, tile.imageUrl));
      files.write(ui::data::image_cache::cachePath(name), picture.data);
    }
  }
  auto sheet = std::make_shared<picker::Handle>();
  // The handle is kept outside the callback, so a redraw passes the previous sheet to reopen and
  // stores the new one. The options are rebuilt on each call because root, theme and metrics
  // belong to the current context.
  d.overlay = [data, sheet, baseUrl](const domain::OverlayContext& context) {
    picker::Options options;
    options.parent = context.root;
    options.theme = context.theme;
    options.data = data;
    options.baseUrl = baseUrl;
    options.frame = context.metrics;
    options.onDelete = [](const std::string&, std::function<void(const Json&)>) {};
    nutrition::images::flow::setTexts(options);
    *sheet = picker::reopen(*sheet, std::move(options));
  };
}

}  // namespace zem::screen_frames::nutrition_pages
