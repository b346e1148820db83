/*
 * Draws the collections page from the record, choosing the list, the preview or the recipe by its
 * mode. The origin is the centre of the page, so `build` first asks `height` for the total and
 * places everything downward from the top edge that follows from it. The fixed pitches in `height`
 * and in the drawing functions must therefore change together. Presses go to callbacks copied into
 * the buttons, and nothing drawn here changes the record.
 */
#include "domains/nutrition/features/collections/screen.hpp"

#include <algorithm>
#include <cmath>

#include "domains/nutrition/features/collections/screen_parts.hpp"
#include "domains/nutrition/number_text.hpp"
#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/controls/action_button.hpp"
#include "src/ui/controls/button.hpp"
#include "src/ui/data/remote_image.hpp"
#include "src/ui/design/image_effect.hpp"
#include "src/ui/primitives/surface.hpp"
#include "src/util/json_member.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::nutrition::features::collections::screen {

namespace {

namespace action_button = ui::controls::action_button;
namespace button = ui::controls::button;
using engine::TextAlign;
using parts::Page;

constexpr const char* cardPicture = "assets/domains/nutrition/images/ui/bg_collect.png";
// A card of 122 on a pitch of 134 leaves a gap of 12. `height` gives one row 24 + 134 = 158: 12
// above the card, 122 for it and 24 below.
constexpr double cardHeight = 122, cardPitch = 134, firstCardTop = 12;
// The item count's size, and how far above the buttons' line it moves when they leave it no room.
constexpr double countSize = 10, countAboveButtons = 30;
// `height` counts 130 plus the rows, which leaves 18 under the last one in both layouts: 130 + 76
// - (122 + 66), or 130 + 94 - (122 + 84).
constexpr double previewFirstRowTop = 122;
const engine::Color white{1, 1, 1, 1}, black{0, 0, 0, 1};

bool wide(double width) { return width >= wideWidth; }

// Both values are 10 more than the row heights in `itemRow`, 84 and 66, which is the gap between
// rows.
double previewPitch(double width) { return width < widePreviewWidth ? 94 : 76; }

using util::json_member::member;

// A missing or null field shows as nothing.
std::string textOf(const Json& value) { return value.is_null() ? "" : util::text_form::of(value); }

// Luminance weights on every colour channel: the unsubscribed card's picture in grey.
engine::ColorMatrix greyscale() {
  // The same weights in all three colour rows give the channels one common value: pure red becomes
  // 0.299 in each. They add up to 1, so white stays white, and the last row keeps alpha.
  constexpr double r = 0.299, g = 0.587, b = 0.114;
  return ui::design::image_effect::withZeroBias({{{r, g, b, 0}, {r, g, b, 0}, {r, g, b, 0}, {0, 0, 0, 1}}});
}

// Black over a faint white copy one unit right and down, readable over any card picture.
void shadowed(const Page& page, today::text_block::Options options, double maxHeight) {
  auto place = [&](engine::Color color, double offset) {
    auto copy = options;
    copy.color = color;
    copy.x += offset;
    copy.y += offset;
    auto text = page.text(copy);
    parts::fit(*text, options.width, maxHeight);
    return text;
  };
  // Placed first so that the black text comes over it. Both copies are fitted to the same box, so
  // they end at the same size and stay aligned.
  place(white, 1)->alpha = 0.42;
  place(black, 0);
}

void card(const Page& page, const CollectionPtr& collection, double centerX, double centerY, double cardWidth) {
  const auto& context = page.context;
  const Json& record = *collection;
  const bool subscribed = collections_state::isSubscribed(record);
  if (auto picture = engine::Image::create(context.parent, cardPicture, engine::Dir::resource, cardWidth, cardHeight)) {
    picture->x = centerX;
    picture->y = centerY;
    // A subscribed card keeps the picture's own colours.
    if (!subscribed) ui::design::image_effect::setEffect(*picture, greyscale());
  }
  shadowed(page, {.text = textOf(member(record, "title")), .x = centerX, .y = centerY - 40, .width = cardWidth - 74,
                  .size = 16, .bold = true, .align = TextAlign::center},
           36);
  shadowed(page, {.text = textOf(member(record, "description")), .x = centerX, .y = centerY - 4,
                  .width = cardWidth - 34, .size = 11, .align = TextAlign::center},
           42);

  // The buttons' centre line: 42 below the card's centre, 19 above its bottom edge.
  const double line = centerY + 42, cardRight = centerX + cardWidth / 2, cardLeft = centerX - cardWidth / 2;
  button::Options toggle;
  toggle.theme = context.theme;
  toggle.text = mobileT(subscribed ? "common.collections_unsubscribe" : "common.collections_subscribe");
  toggle.image = page.picture(subscribed ? "btn_unsubscribe" : "btn_subscribe");
  toggle.variant = subscribed ? "danger" : "primary";
  toggle.textColor = white;
  // The button keeps the shared pointer, so the controller receives the very entry shown. It asks
  // for the opposite of the state drawn, not of the state at the time of the press.
  toggle.onPress = [onSubscribe = context.onSubscribe, collection, subscribed](button::Button&) {
    if (onSubscribe) onSubscribe(collection, !subscribed);
  };
  // Controls are placed by their centre, so the width must be known first: a toggle 110 wide has
  // its centre 18 + 55 = 73 left of the card's right edge.
  const double toggleWidth = action_button::measure(toggle);
  context.add(action_button::create(toggle), context.parent, cardRight - 18 - toggleWidth / 2, line);

  button::Options view;
  view.theme = context.theme;
  view.text = mobileT("common.collections_view");
  view.image = page.picture("btn_view2");
  view.variant = "info";
  view.textColor = white;
  view.onPress = [onPreview = context.onPreview, collection](button::Button&) {
    if (onPreview) onPreview(collection);
  };
  const double viewWidth = action_button::measure(view);
  // Laid out from the right. On a card 352 wide centred at 0, with buttons of 110 and 80, this is
  // 176 - 18 - 110 - 8 - 80 = -40.
  const double viewLeft = cardRight - 18 - toggleWidth - 8 - viewWidth;
  context.add(action_button::create(view), context.parent, viewLeft + viewWidth / 2, line);

  // The count takes the room the buttons leave. Where the buttons' texts leave too little for it
  // on one line (German and Belarusian on a phone), it stands over them instead of running under
  // the view button or breaking between its word and its number.
  const Json count = member(record, "item_count");
  const std::string countText = webT("nutrition.collections.items_count", {{"count", count.is_null() ? Json(0) : count}});
  // From the left inset of 18 to 10 short of the view button. With the numbers above: -40 - (-176
  // + 18) - 10 = 108.
  const double room = viewLeft - (cardLeft + 18) - 10;
  const bool besideButtons =
      engine::runtime().graphics().measureText(countText, engine::Font::system(), countSize, 0).width <= room;
  // Beside the buttons the text may use only the measured room; above them it gets the card's
  // width less 18 on each side, but the height of a single line.
  shadowed(page, {.text = countText, .x = cardLeft + 18, .y = besideButtons ? line : line - countAboveButtons,
                  .width = besideButtons ? room : cardWidth - 36, .size = countSize},
           besideButtons ? 24 : countSize + 4);
}

void listPage(const Page& page, const CollectionsState& state) {
  const auto& context = page.context;
  // The page stays empty while the list loads, even if earlier collections are still in the
  // record. An idle list falls through and draws whatever entries there are.
  if (state.status == LoadStatus::loading) return;
  if (state.status == LoadStatus::error) {
    page.text({.text = webT("nutrition.collections.load_error"), .x = page.left + 16, .y = page.top + 46,
               .width = page.width - 32, .size = 14, .color = page.color("danger")});
    button::Options retry;
    retry.theme = context.theme;
    retry.text = mobileT("prototype.retry");
    retry.onPress = [onRetry = context.onRetry](button::Button&) {
      if (onRetry) onRetry();
    };
    // The message and this button lie within the 158 that `height` reserves for an empty list.
    context.add(action_button::create(retry), context.parent, 0, page.top + 98);
    return;
  }
  const int columns = wide(page.width) ? 2 : 1;
  // At width 700 two cards of 340 have their centres at -174 and 174: 6 free at the outer edges
  // and 8 between them.
  const double cardWidth = columns == 2 ? (page.width - 20) / 2 : page.width - 8;
  for (std::size_t index = 0; index < state.collections.size(); ++index) {
    const int column = static_cast<int>(index) % columns;
    // Whole-number division before the conversion: with two columns, index 3 goes to column 1 of
    // row 1.
    const double row = static_cast<double>(index / columns);
    const double centerX = columns == 2 ? page.left + 6 + cardWidth / 2 + column * (cardWidth + 8) : 0;
    card(page, state.collections[index], centerX, page.top + firstCardTop + row * cardPitch + cardHeight / 2,
         cardWidth);
  }
}

// One food or recipe of the preview. A narrow row puts the four values under the name, a wide one
// puts them to its right, which is why most offsets come in pairs.
void itemRow(const Page& page, const Json& item, double rowTop) {
  const auto& context = page.context;
  const bool narrow = page.width < widePreviewWidth;
  const double rowHeight = narrow ? 84 : 66, middle = rowTop + rowHeight / 2;
  context.add(ui::primitives::surface::create(
                  {.theme = context.theme, .width = page.width - 8, .height = rowHeight, .strokeColor = "border"}),
              context.parent, 0, middle);
  context.add(ui::data::remote_image::create({.theme = context.theme,
                                              .size = 52,
                                              .url = textOf(member(item, "image_url")),
                                              .baseUrl = context.baseUrl}),
              context.parent, page.left + 42, narrow ? middle - 10 : middle);
  // Only collection recipes get the sign before the name and the view button at the end of the
  // row.
  const bool recipe = member(item, "item_type") == "collection_recipe";
  auto name = page.text({.text = (recipe ? "Σ " : "") + textOf(member(item, "name")), .x = page.left + 76,
                         .y = narrow ? middle - 25 : middle - 9, .size = 13, .bold = true,
                         .color = page.color("text")});
  // The name starts 76 from the left. Narrow, it ends 50 before the right edge, clear of the view
  // button, which begins at 43; wide, it ends 20 before the first value.
  today::text_block::shrinkToFit(*name, narrow ? page.width - 126 : page.width - 310, 9);

  const char* labels[] = {"nutrition.foods.protein_short", "nutrition.foods.fat_short", "nutrition.foods.carb_short",
                          "nutrition.foods.calories_short"};
  const char* fields[] = {"protein_g_100", "fat_g_100", "carb_g_100", "effective_kcal_100"};
  // At width 360 a column is (360 - 96) / 4 = 66, so the four end 20 before the right edge; below
  // width 276 the minimum of 45 takes over. Wide, four columns of 42 end 3 before the view button.
  const double column = narrow ? std::max(45.0, (page.width - 96) / 4) : 42;
  const double first = narrow ? page.left + 76 : page.right - 214;
  for (int i = 0; i < 4; ++i) {
    parts::labelledValue(page, webT(labels[i]), member(item, fields[i]), first + i * column,
                         narrow ? middle + 20 : middle, column);
  }
  if (!recipe) return;
  button::Options view;
  view.theme = context.theme;
  view.variant = "flat";
  view.width = 38;
  view.height = 36;
  view.image = page.picture("btn_view");
  view.imageSize = 22;
  // The item is copied into the button, so a press still has its record after the list of items is
  // replaced.
  view.onPress = [onRecipe = context.onRecipe, item](button::Button&) {
    if (onRecipe) onRecipe(item);
  };
  context.add(button::create(view), context.parent, page.right - 24, narrow ? middle - 23 : middle);
}

void previewPage(const Page& page, const CollectionsState& state) {
  // Without a selection this is null, and title and description come out empty.
  const Json selected = state.selected ? *state.selected : Json();
  parts::header(page, webT("nutrition.collections.preview_title", {{"title", textOf(member(selected, "title"))}}));
  auto description = page.text({.text = textOf(member(selected, "description")), .x = page.left + 14,
                                .y = page.top + 67, .width = page.width - 28, .size = 12,
                                .color = page.color("textMuted")});
  parts::fit(*description, page.width - 28, 30);
  // Either status puts a message in place of the rows. An unset status equals neither, so it goes
  // on to the items, if there are any.
  if (state.detailStatus == LoadStatus::loading || state.detailStatus == LoadStatus::error) {
    const bool failed = state.detailStatus == LoadStatus::error;
    page.text({.text = webT(failed ? "nutrition.collections.preview_error" : "nutrition.collections.loading"),
               .y = page.top + 112, .width = page.width - 28, .size = 14, .align = TextAlign::center,
               .color = page.color(failed ? "danger" : "textMuted")});
    return;
  }
  if (!state.items.is_array()) return;
  const double pitch = previewPitch(page.width);
  for (std::size_t index = 0; index < state.items.size(); ++index) {
    itemRow(page, state.items[index], page.top + previewFirstRowTop + index * pitch);
  }
}

}  // namespace

std::string numberText(const Json& value) {
  // What cannot be read as a number counts as 0.
  const double number = util::lenient_number::readDouble(value).value_or(0);
  const double whole = std::round(number);
  // 2.9995 is 0.0005 from 3 and shows as 3; 2.34 is too far from 2 and shows as 2.3.
  if (std::abs(number - whole) <= 0.001) return number_text::format(whole, 0);
  return number_text::format(number, 1);
}

double height(const CollectionsState& state, double width) {
  if (state.mode == collections_state::Mode::recipe) return parts::recipeHeight(state, width);
  if (state.mode == collections_state::Mode::preview) {
    // An empty preview still counts one row below, which leaves room for the loading or error
    // message.
    const std::size_t items = state.items.is_array() ? state.items.size() : 0;
    return 130 + static_cast<double>(std::max<std::size_t>(1, items)) * previewPitch(width);
  }
  // A double, so the division keeps its fraction for the rounding up: five cards in two columns
  // make 2.5, hence 3 rows and a height of 24 + 402 = 426.
  const double columns = wide(width) ? 2 : 1;
  return 24 + cardPitch * std::ceil(static_cast<double>(std::max<std::size_t>(1, state.collections.size())) / columns);
}

void build(const BuildContext& context, const CollectionsState& state) {
  // The same height must be used for the page itself, or the content shifts away from its top
  // edge.
  const Page page = parts::pageOf(context, height(state, context.width));
  if (state.mode == collections_state::Mode::recipe) return parts::buildRecipe(page, state);
  if (state.mode == collections_state::Mode::preview) return previewPage(page, state);
  listPage(page, state);
}

}  // namespace zem::domains::nutrition::features::collections::screen
