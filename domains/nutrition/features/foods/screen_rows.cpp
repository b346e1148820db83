// One card per listed food or recipe: its picture, name, archived badge, actions and the strip
// of macros per 100 g, with the product code drawn along the bottom when the row has one.
#include <algorithm>

#include "domains/nutrition/barcode_strip.hpp"
#include "domains/nutrition/features/foods/model.hpp"
#include "domains/nutrition/features/foods/screen_page.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/controls/button.hpp"
#include "src/ui/controls/tap_area.hpp"
#include "src/ui/controls/utf8_text.hpp"
#include "src/ui/core/component.hpp"
#include "src/ui/data/remote_image.hpp"
#include "src/ui/primitives/surface.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::nutrition::features::foods::screen::page {

namespace {

namespace button = ui::controls::button;
using engine::TextAlign;

// With lineGap a line of cards takes 84, or 94 when it holds a barcode. The literal 84 that
// rowsHeight answers for an empty list is one plain line, so it has to follow a change made here.
constexpr double cardHeight = 78, barcodeCardHeight = 88, lineGap = 6;
constexpr double actionWidth = 30, actionHeight = 32, actionPitch = 32, actionImage = 19;
// The name's room runs from middle - 36 to middle - 2, just above the strip of nutrients.
constexpr double nameBox = 34;

// The key's presence alone decides, whatever its value. lineHeight and rowCard both ask here, so a
// card cannot come out taller than the line reserved for it.
bool hasBarcode(const Json& row) { return row.is_object() && row.contains("barcode"); }

// A line of cards is as high as its tallest: one with a barcode makes the whole line taller.
double lineHeight(const Json& rows, std::size_t first, std::size_t last) {
  // The range excludes `last`, which both callers clip to the number of rows, so a single card
  // left over in a two-column page is measured by itself.
  for (std::size_t i = first; i < last; ++i) {
    if (hasBarcode(rows[i])) return barcodeCardHeight;
  }
  return cardHeight;
}

// A row that is no object, a missing key and a null all give an empty text, so callers need no
// test of their own.
std::string textOf(const Json& row, const char* key) {
  const Json value = row.is_object() ? row.value(key, Json()) : Json();
  return value.is_null() ? "" : util::text_form::of(value);
}

// `press` points into the BuildContext instead of holding a copy, so an Action must not outlive
// that context; rowCard copies the function out before it hands it to a button.
struct Action {
  const char* image;
  const std::function<void(const Json& row)>* press;
};

// The order here is the order of the buttons from left to right.
std::vector<Action> actionsOf(const BuildContext& context, const Json& row, const model::Capabilities& can) {
  const bool archived = row.value("archived", false) == true;
  std::vector<Action> actions;
  if (can.view) actions.push_back({"btn_view", &context.onView});
  if (can.edit) actions.push_back({"btn_edit", &context.onEdit});
  if (can.copy) actions.push_back({"btn_copy", &context.onCopy});
  // Archiving asks for no capability, so the list has at least this one entry. The picture follows
  // the row's present state, while the callback is the same for both directions.
  actions.push_back({archived ? "pic_delarch" : "pic_addarch", &context.onArchiveRow});
  if (can.remove) actions.push_back({"btn_delete", &context.onDelete});
  return actions;
}

// The strip's cells, their captions looked up once a drawing.
struct Cell {
  std::string caption;
  const char* field;
  bool ethanol;
};

// Gives four cells, or five with ethanol, which goes in before the calories so that these stay
// last. The vector is never empty, which macroStrip needs because it divides by its size.
std::vector<Cell> cellsOf(bool showEthanol) {
  std::vector<Cell> cells = {{webT("nutrition.foods.protein_short"), "protein_g_100", false},
                             {webT("nutrition.foods.fat_short"), "fat_g_100", false},
                             {webT("nutrition.foods.carb_short"), "carb_g_100", false}};
  if (showEthanol) cells.push_back({webT("nutrition.foods.ethanol_short"), "ethanol_g_100", true});
  cells.push_back({webT("nutrition.foods.calories_short"), "effective_kcal_100", false});
  return cells;
}

// `left` is the strip's edge but `middle` its vertical centre, hence the half width added when the
// surface is placed.
void macroStrip(const Page& page, const std::vector<Cell>& cells, const Json& row, double left, double middle,
                double width) {
  const auto& context = page.context;
  context.add(ui::primitives::surface::create(
                  {.theme = context.theme, .width = width, .height = 35, .radius = 8, .color = "surfaceRaised"}),
              context.parent, left + width / 2, middle);
  // Equal cells with centred texts: a strip 200 wide with four cells gives 50 a cell and centres
  // at left + 25, 75, 125 and 175.
  const double cell = width / static_cast<double>(cells.size());
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const double x = left + cell * (static_cast<double>(i) + 0.5);
    const auto colour = page.color(cells[i].ethanol ? "danger" : "textMuted");
    auto caption = page.text({.text = cells[i].caption, .x = x, .y = middle - 8, .size = 9,
                              .align = TextAlign::center, .color = colour});
    today::text_block::shrinkToFit(*caption, cell - 2, 7);
    auto value = page.text({.text = shortNumber(row.value(cells[i].field, Json())), .x = x, .y = middle + 7,
                            .size = 12, .bold = true, .align = TextAlign::center,
                            .color = cells[i].ethanol ? colour : page.color("text")});
    today::text_block::shrinkToFit(*value, cell - 2, 8);
  }
}

// A name too long even at the smallest size ends, with an ellipsis, where its room above the
// nutrients ends; the longest beginning that fits is found by halving.
void endWithinRoom(engine::Text& name, double room) {
  // Cutting by characters, not bytes, keeps a multi-byte UTF-8 letter from being split.
  const auto characters = ui::controls::utf8_text::characters(name.text());
  auto beginning = [&characters](std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += characters[i];
    return text + "…";
  };
  // `fits` is the longest count taken to fit and `over` the shortest known not to, at first the
  // whole name. With 10 characters of which 6 fit, the loop tries 5, 7 and 6, then stops at fits 6
  // and over 7.
  std::size_t fits = 0, over = characters.size();
  while (over - fits > 1) {
    const std::size_t middle = (fits + over) / 2;
    name.setText(beginning(middle));
    (name.height() <= room ? fits : over) = middle;
  }
  // The last trial may have been one that was too high, so the text is set once more. With nothing
  // fitting, the ellipsis alone remains.
  name.setText(beginning(fits));
}

void rowCard(const Page& page, const std::vector<Cell>& cells, const Json& row, double cardLeft, double top,
             double cardWidth) {
  const auto& context = page.context;
  const bool barcode = hasBarcode(row);
  const double height = barcode ? barcodeCardHeight : cardHeight;
  // Picture, buttons, name and strip all hang from this line. For top 100 it is 139 with or
  // without a barcode, while the centre of the card's surface moves from 139 to 144.
  const double middle = top + cardHeight / 2;  // the content sits 5 higher over a barcode
  context.add(ui::primitives::surface::create(
                  {.theme = context.theme, .width = cardWidth, .height = height, .strokeColor = "border"}),
              context.parent, cardLeft + cardWidth / 2, top + height / 2);
  if (barcode) {
    barcode_strip::draw(*context.parent, row["barcode"], cardLeft + cardWidth / 2, top + height - 5, cardWidth - 14, 5);
  }

  const double image = page.wide ? 52 : 58;
  const double imageX = cardLeft + 8 + image / 2;
  context.add(ui::data::remote_image::create({.theme = context.theme,
                                              .size = image,
                                              .url = textOf(row, "image_url"),
                                              .baseUrl = context.baseUrl}),
              context.parent, imageX, middle);
  const auto can = model::capabilities(row);
  // The tap area lies over the picture only when the row allows a change and the context has a
  // handler. Its closure copies both handler and row, since the tap comes after this method has
  // returned.
  if (can.editImage && context.onImage) {
    context.add(ui::controls::tap_area::create({.width = image, .height = image,
                                                .onTap = [onImage = context.onImage, row] { onImage(row); }}),
                context.parent, imageX, middle);
  }

  const auto actions = actionsOf(context, row, can);
  const double count = static_cast<double>(actions.size());
  const double cardRight = cardLeft + cardWidth;
  for (std::size_t i = 0; i < actions.size(); ++i) {
    button::Options action;
    action.theme = context.theme;
    action.variant = "flat";
    action.width = actionWidth;
    action.height = actionHeight;
    action.image = page.picture(actions[i].image);
    action.imageSize = actionImage;
    // Copies the function and the row because `actions` ends with this method and the press comes
    // later. An unset callback still gets its button, which then does nothing.
    action.onPress = [press = *actions[i].press, row](button::Button&) {
      if (press) press(row);
    };
    // The last button's centre is 18 from the card's right edge and the others step left from it
    // by 32: three buttons sit at 82, 50 and 18 from the edge.
    const double x = cardRight - 18 - actionPitch * (count - 1 - static_cast<double>(i));
    context.add(button::create(action), context.parent, x, page.wide ? middle - 18 : middle);
  }

  const double textLeft = cardLeft + 8 + image + 8;
  // What picture, buttons and margins leave: a card 360 wide with a 58 picture and three buttons
  // gives 360 - 58 - 96 - 26 = 180. It never goes below 72.
  const double nameWidth = std::max(72.0, cardWidth - image - actionPitch * count - 26);
  double nameTop = middle - 2 - nameBox;
  if (row.value("archived", false) == true) {
    page.text({.text = webT("nutrition.foods.archive_badge"), .x = textLeft, .y = nameTop, .size = 9,
               .topAnchored = true, .color = page.color("textMuted")});
    // The badge takes 10 off the top, so an archived row's name has a room of 24 instead of 34;
    // `room` below follows from nameTop.
    nameTop += 10;
  }
  const bool recipe = row.value("recipe", false) == true;
  auto name = page.text({.text = (recipe ? "Σ " : "") + textOf(row, "name"), .x = textLeft, .y = nameTop,
                         .width = nameWidth, .size = 14, .bold = true, .topAnchored = true,
                         .color = page.color("text")});
  // The size goes down a point at a time from 14 to 9, with the height read again after each step
  // since the wrapping changes. Cutting the name is the last resort.
  const double room = middle - 2 - nameTop;
  while (name->height() > room && name->fontSize() > 9) name->setFontSize(name->fontSize() - 1);
  if (name->height() > room) endWithinRoom(*name, room);

  // On a wide page the buttons are raised by 18, so the strip can run beneath them to the card's
  // right side. On a narrow one they stand at the middle and the strip keeps to the name's width.
  const double stripWidth = page.wide ? std::max(96.0, cardWidth - image - 26) : std::max(96.0, nameWidth);
  macroStrip(page, cells, row, textLeft, middle + 20, stripWidth);
}

}  // namespace

// Must add up to what buildRows advances, or the page's height and its drawn rows part. Five rows
// in two columns with a barcode on the third give 84 + 94 + 84 = 262. The columns come from
// `width` here and from page.wide there, so the two have to agree.
double rowsHeight(const FoodsState& state, double width) {
  const auto& rows = state.rows;
  if (!rows.is_array() || rows.empty()) return 84;
  const std::size_t columns = width >= wideWidth ? 2 : 1;
  double total = 0;
  for (std::size_t first = 0; first < rows.size(); first += columns) {
    total += lineHeight(rows, first, std::min(rows.size(), first + columns)) + lineGap;
  }
  return total;
}

double buildRows(const Page& page, double top) {
  const auto& rows = page.state.rows;
  const std::size_t columns = page.wide ? 2 : 1;
  // Two columns have margins of 4 and a gap of 8: on a page 800 wide each card is 392 wide,
  // starting 4 and 404 from the left.
  const double cardWidth = page.wide ? (page.width - 16) / 2 : page.width - 8;
  const auto cells = cellsOf(page.state.showEthanol);
  const auto& window = page.context.rows;
  for (std::size_t first = 0; first < rows.size(); first += columns) {
    const std::size_t last = std::min(rows.size(), first + columns);
    const double height = lineHeight(rows, first, last);
    // The scroll window is asked in distances from the page's top, so page.top comes off first.
    const double contentTop = top - page.top;
    if (!ui::core::scroll_window::builds(window, contentTop, contentTop + height)) {
      // A line that is not built still moves `top` on, which keeps later lines in place and the
      // answer the same wherever the page is scrolled.
      top += height + lineGap;
      continue;
    }
    for (std::size_t i = first; i < last; ++i) {
      // Each card in a holder of its own at the page's origin: clearing a page of many rows then
      // takes a few dozen pieces off each holder, not thousands off one group.
      auto holder = ui::core::component::create();
      page.context.add(holder, page.context.parent, 0, 0);
      // rowCard adds to the context's parent, so a copy aimed at the holder sends the whole card
      // there. Page keeps a reference to its context, so the copy must live as long as `card`;
      // both last for one turn of the loop.
      BuildContext inHolder = page.context;
      inHolder.parent = holder->view.get();
      const Page card{inHolder, page.state, page.width, page.inner, page.top, page.left, page.wide};
      const double cardLeft = page.left + 4 + static_cast<double>(i - first) * (cardWidth + 8);
      rowCard(card, cells, rows[i], cardLeft, top, cardWidth);
    }
    top += height + lineGap;
  }
  return top;
}

}  // namespace zem::domains::nutrition::features::foods::screen::page
