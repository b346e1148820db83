/*
 * Draws the block that adds food to the diary: a panel with a title, the search field, the action
 * buttons and a grid of found foods. Its sizes come from `screen::addZone` and `resultsHeight`,
 * the same functions the layout counts the block with, so a change of spacing here has to be
 * matched there. Typed text and picked foods go out through the context's actions, while the foods
 * to show are read from `state.foods`. A locked canvas still draws everything but takes no input.
 */
#include <algorithm>

#include "domains/nutrition/features/today/screen_blocks.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/controls/text_field.hpp"
#include "src/ui/data/remote_image.hpp"

namespace zem::domains::nutrition::features::today::screen::blocks {

namespace {

namespace text_field = ui::controls::text_field;
using engine::TextAlign;

// Height and gap together make the 58 of `resultRowHeight` that `resultsHeight` counts for a row;
// if they drift apart, the grid no longer fits its panel.
constexpr double tileHeight = 52;
constexpr double tileGap = 6;

// Anything but an object with a string `name` gives an empty name, because `get` throws on a value
// of another type.
std::string nameOf(const Json& food) {
  return food.is_object() && food.contains("name") && food["name"].is_string() ? food["name"].get<std::string>() : "";
}

// A tile that adds the food; it takes the lock like the rest of the zone, so nothing is added to
// a closed day or while a save runs.
void resultTile(const Canvas& canvas, const Json& food, double x, double y, double width) {
  auto tile = engine::Group::create(&canvas.parent());
  if (canvas.locked) tile->alpha = 0.45;
  auto back = engine::RoundedRect::create(tile.get(), x, y, width, tileHeight, canvas.context.theme->tokens.radius.sm);
  back->fill = engine::Paint::solid(canvas.color("surfaceRaised"));
  // x is the tile's centre. The picture, 36 wide and centred at left + 26, spans 8 to 44; the name
  // starts at 52 and stops 8 short of the right edge.
  const double left = x - width / 2;
  ui::data::remote_image::Options image;
  image.theme = canvas.context.theme;
  image.size = 36;
  image.url = food.is_object() && food.contains("image_url") && food["image_url"].is_string()
                  ? food["image_url"].get<std::string>()
                  : "";
  image.baseUrl = canvas.context.baseUrl;
  canvas.context.add(ui::data::remote_image::create(image), tile.get(), left + 26, y);
  text_block::place(*tile, {.text = nameOf(food), .x = left + 52, .y = y, .width = width - 60, .size = 12,
                            .bold = true, .color = canvas.color("text")});
  ui::controls::button::Options tap;
  tap.theme = canvas.context.theme;
  tap.variant = "flat";
  tap.width = width;
  tap.height = tileHeight;
  tap.enabled = !canvas.locked;
  // The press keeps its own copies of the action and the food, so it does not depend on the
  // `state.foods` entry this tile was drawn from.
  tap.onPress = [add = canvas.context.actions.onAddFood, food](ui::controls::button::Button&) {
    if (add) add(food);
  };
  canvas.context.add(ui::controls::button::create(tap), tile.get(), x, y);
}

}  // namespace

void addZone(const Canvas& canvas, double top) {
  const DiaryState& state = canvas.state;
  const auto& actions = canvas.context.actions;
  // The qualifier is needed: inside this namespace the plain name finds the drawing function, not
  // the layout one.
  const AddZone zone = screen::addZone(state, canvas.width);
  const double height = zone.baseHeight + resultsHeight(state, canvas.width);
  canvas.panel(top, height);
  const double zoneLeft = -canvas.width / 2 + 18;
  canvas.text({.text = mobileT("prototype.today_add_title"), .x = zoneLeft + 6, .y = top + 16,
               .width = canvas.width - 48, .size = 14, .bold = true, .color = canvas.color("text")});
  const double fieldY = top + (zone.portrait ? 56 : 48);
  text_field::Options search;
  search.theme = canvas.context.theme;
  search.width = zone.searchWidth;
  search.value = state.foodQuery;
  search.placeholder = mobileT("prototype.today_search");
  search.modalTitle = search.placeholder;
  search.androidModal = true;
  search.readOnly = canvas.locked;
  search.baseUrl = canvas.context.baseUrl;
  search.maxSuggestions = 10;
  search.identity = {nullptr, "diary.food_search"};
  // The handlers below test their copy of the action first, so an action left unset makes the
  // input do nothing.
  search.onInput = [onSearch = actions.onFoodSearch](const std::string& text, text_field::TextField&) {
    if (onSearch) onSearch(text);
  };
  search.onChange = [onSearch = actions.onFoodSearch](const Json& text, text_field::TextField&) {
    if (onSearch) onSearch(text.is_string() ? text.get<std::string>() : "");
  };
  search.onSuggestion = [onAdd = actions.onAddFood](const Json& food) {
    if (onAdd) onAdd(food);
  };
  canvas.context.add(text_field::standard(std::move(search)), canvas.context.parent, zoneLeft + zone.searchWidth / 2, fieldY);

  // Buttons: below the field in portrait, beside it on the field's line in landscape.
  const double buttonsLeft = zone.portrait ? zoneLeft : zoneLeft + zone.searchWidth + 8;
  const double buttonsCentre = buttonsLeft + zone.buttonZoneWidth / 2;
  // Rows step down by `buttonRowPitch` as the base height grows, so the room under the last row
  // stays the same. In portrait the centres 97, 128 and 159 go with base heights 116, 147 and 178,
  // leaving 19; in landscape 48, 79 and 110 go with 72, 103 and 134, leaving 24.
  const double firstRow = zone.portrait ? top + 97 : fieldY;
  auto button = [&](const char* key, const char* icon, const char* variant, std::function<void()> press) {
    return Action{.text = mobileT(key), .variant = variant, .icon = icon, .enabled = !canvas.locked,
                  .compact = true, .press = std::move(press)};
  };
  const Action scan = button("prototype.barcode_scan", "btn_qr", "secondary", actions.onScanBarcode);
  const Action browse = button("prototype.barcode_browse", "btn_scanner", "secondary", actions.onBrowseBarcode);
  const Action manual = button("prototype.today_manual", "btn_add", "primary", actions.onAddManual);
  // One row of buttons 8 apart, centred in the button zone.
  auto row = [&](std::vector<std::pair<const Action*, double>> buttons, double y) {
    // Starting one gap below zero cancels the gap counted after the last button: widths 100 and 80
    // give -8 + 108 + 88 = 188.
    double total = -buttonGap;
    for (const auto& entry : buttons) total += entry.second + buttonGap;
    double x = buttonsCentre - total / 2;
    for (const auto& [action, width] : buttons) {
      addAction(canvas, *action, x + width / 2, y);
      x += width + buttonGap;
    }
  };
  if (zone.manualOnly) {
    row({{&manual, zone.manualWidth}}, firstRow);
  } else if (zone.rows == 1) {
    row({{&scan, zone.scanWidth}, {&browse, zone.browseWidth}, {&manual, zone.manualWidth}}, firstRow);
  } else if (zone.rows == 2) {
    row({{&scan, zone.scanWidth}, {&browse, zone.browseWidth}}, firstRow);
    row({{&manual, zone.manualWidth}}, firstRow + buttonRowPitch);
  } else {
    row({{&scan, zone.scanWidth}}, firstRow);
    row({{&browse, zone.browseWidth}}, firstRow + buttonRowPitch);
    row({{&manual, zone.manualWidth}}, firstRow + 2 * buttonRowPitch);
  }

  // `resultsHeight` also counts 0 for a value that is not an array, so the panel ends at the base
  // height here.
  if (!state.foods.is_array()) return;
  const int columns = resultColumns(canvas.width);
  const double gridWidth = canvas.width - 36;
  // A canvas 436 wide has two columns and a grid of 400, so a tile is (400 - 6) / 2 = 197 wide.
  const double tileWidth = (gridWidth - tileGap * (columns - 1)) / columns;
  const double gridTop = top + zone.baseHeight;
  const int count = std::min<int>(maxResults, static_cast<int>(state.foods.size()));
  for (int i = 0; i < count; ++i) {
    // Tiles fill from left to right, then down: with two columns, index 5 lands in column 1 of row
    // 2, both counted from 0.
    const int column = i % columns, r = i / columns;
    resultTile(canvas, state.foods[static_cast<std::size_t>(i)],
               zoneLeft + tileWidth / 2 + column * (tileWidth + tileGap), gridTop + r * resultRowHeight + tileHeight / 2,
               tileWidth);
  }
}

}  // namespace zem::domains::nutrition::features::today::screen::blocks
