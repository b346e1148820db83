/*
 * Draws the navigation settings from the schema, which describes the routes, and the effective
 * navigation, which holds their current order and visibility. build() stacks the optional home
 * choice, a title and the table, whose lines come from rows(); drawRow() then asks switchEnabled()
 * and orderButtons() how each line's controls behave. Nothing here changes the navigation: presses
 * are passed to the callbacks in the options, and a new state shows once the section is built
 * again. The control rules are kept apart from the drawing and need no display objects.
 */
#include "src/features/preferences/navigation_section.hpp"

#include <algorithm>
#include <cmath>

#include "engine/error.hpp"
#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/features/preferences/choice_field.hpp"
#include "src/features/preferences/navigation_layout.hpp"
#include "src/navigation/customization.hpp"
#include "src/navigation/editor.hpp"
#include "src/ui/controls/icon_button.hpp"
#include "src/ui/controls/switch.hpp"
#include "src/ui/design/raster_tint.hpp"
#include "src/ui/primitives/label.hpp"
#include "src/ui/primitives/surface.hpp"

namespace zem::features::preferences::navigation_section {

namespace {

namespace layout = navigation_layout;
namespace editor = navigation::editor;
namespace customization = navigation::customization;

constexpr const char* upImage = "assets/common/images/ui/cb_up.png";
constexpr const char* downImage = "assets/common/images/ui/cb_down.png";
constexpr const char* toEndImage = "assets/common/images/ui/cb_toend.png";
constexpr const char* toBeginImage = "assets/common/images/ui/cb_tobegin.png";

constexpr double sectionTitleSize = 14, titleInset = 4, frameInset = 8;
constexpr double stripeAlpha = 0.55;
constexpr double iconSide = 12, iconGap = 4, labelTrail = 4;
constexpr double orderButtonSize = 24, orderImageSize = 20;
// The standard switch is 30 high; drawn at this scale it stays inside its 24-unit row.
constexpr double switchScale = 0.75;

// Without a translator the title's key itself is shown, or nothing when the title carries no
// string key.
std::string titleText(const Options& options, const Json& title) {
  if (options.translate) return options.translate(title);
  return title.is_object() && title.value("key", Json()).is_string() ? title["key"].get<std::string>() : std::string();
}

// An unknown group yields an empty list, so the loops over it simply add no rows.
std::vector<std::string> effectiveOrder(const Effective& effective, const std::string& groupId) {
  const auto* group = effective.group(groupId);
  return group ? group->order : std::vector<std::string>{};
}

const navigation::schema::RouteDescriptor* descriptor(const Schema& schema, const Row& row) {
  const auto* group = schema.group(row.groupId);
  return group ? group->item(row.routeId) : nullptr;
}

// The default anchor 0 makes x the left edge of the text; headings pass 0.5 because column
// positions are centres. Width is kept at 1 or more, since narrow columns minus their insets could
// reach zero.
void addLabel(const Options& options, const std::string& text, double x, double y, double width, double size,
              bool bold, const std::string& color, engine::TextAlign align = engine::TextAlign::left,
              double anchorX = 0) {
  options.add(ui::primitives::label::create({.theme = options.theme,
                                             .text = text,
                                             .font = bold ? engine::Font::bold() : engine::Font::system(),
                                             .fontSize = size,
                                             .align = align,
                                             .width = std::max(1.0, width),
                                             .anchorX = anchorX,
                                             .color = color}),
              options.parent, x, y);
}

// The home page choice; answers the height it takes.
double drawHome(const Options& options, const Schema& schema, const Effective& effective, double y, double w) {
  addLabel(options, mobileT("prototype.navigation.home_page"), -w / 2 + titleInset, y + 10, w - frameInset,
           sectionTitleSize, true, "text");
  std::vector<Json> choices;
  // The choices come from the editor, so the list offers just the routes it accepts as home for
  // the current state.
  for (const auto& routeId : editor::homeRoutes(schema, effective)) {
    const auto* group = schema.group(schema.homeGroup);
    const auto* item = group ? group->item(routeId) : nullptr;
    std::string text;
    if (item && item->homeTitleParts.is_array()) {
      // Parts are joined in order, so "A" and "B" read "A — B". The dash depends on the text so
      // far, so an empty first part leaves no leading dash.
      for (const Json& part : item->homeTitleParts) text += (text.empty() ? "" : " — ") + titleText(options, part);
    } else if (item) {
      text = titleText(options, item->title);
    }
    // The route id travels as the value and comes back through onHome; the text is for display.
    choices.push_back({{"value", routeId}, {"text", text}});
  }
  options.add(choice_field::create(options.theme, w - frameInset, effective.home, std::move(choices),
                                   options.overlayParent, options.onHome),
              options.parent, 0, y + 42);
  return layout::HOME_H;
}

void drawHeader(const Options& options, const layout::Columns& columns, bool twoColumns, double tableTop, double w) {
  // Rectangles are placed by their centre: for a table top of 0 the band sits at 6 + 14 = 20 and
  // spans 6 to 34.
  const double y = tableTop + layout::TABLE_PAD + layout::HEADER_H / 2;
  auto band = engine::Rect::create(options.parent, 0, y, w - frameInset, layout::HEADER_H);
  band->fill = engine::Paint::solid(ui::design::theme::color(*options.theme, "surfaceRaised"));
  const double size = w < 350 ? 7 : 8;
  auto heading = [&](const char* key, double x, double width) {
    addLabel(options, mobileT(key), x, y, width, size, false, "textMuted", engine::TextAlign::center, 0.5);
  };
  heading("prototype.navigation.level_1", columns.level1X, columns.level1W - 4);
  if (twoColumns) heading("prototype.navigation.level_2", columns.level2X, columns.level2W - 4);
  heading("prototype.navigation.visibility", columns.visibilityX, columns.visibilityW - 2);
  heading("prototype.navigation.order", columns.orderX, columns.orderW - 2);
}

void drawRow(const Options& options, const Schema& schema, const Effective& effective, const layout::Columns& columns,
             const Row& row, int index, double y, double w) {
  const auto& theme = *options.theme;
  const engine::Color muted = ui::design::theme::color(theme, "textMuted");
  // The index starts at 1, so the second, fourth and later even rows are striped and the row right
  // under the header band stays plain.
  if (index % 2 == 0) {
    auto stripe = engine::Rect::create(options.parent, 0, y, w - frameInset, layout::ROW_H);
    stripe->fill = engine::Paint::solid(ui::design::theme::color(theme, "surfaceRaised"));
    stripe->alpha = stripeAlpha;
  }

  const bool firstLevel = row.level == 1;
  const double columnLeft = firstLevel ? columns.left : columns.left + columns.level1W;
  // A level-1 row leaves the level-2 column empty, so its title may run on into it: a long word
  // ("Харчаванне") would not fit the level-1 column alone.
  const double columnWidth = firstLevel ? columns.level1W + columns.level2W : columns.level2W;
  const double indent = firstLevel ? 4 : 7;
  double textX = columnLeft + indent;
  bool withIcon = false;
  // Without a visual, or when the image cannot be created, the title starts at the plain indent
  // and keeps the icon's space.
  if (auto visual = options.routeVisual ? options.routeVisual(row.groupId, row.routeId) : std::nullopt) {
    if (auto icon = engine::Image::create(options.parent, visual->image, engine::Dir::resource, iconSide, iconSide)) {
      icon->anchorX = 0;
      icon->x = textX;
      icon->y = y;
      ui::design::raster_tint::applyAsset(icon.get(), visual->image, muted, visual->imageThemeAdaptive);
      textX += iconSide + iconGap;
      withIcon = true;
    }
  }
  const auto* item = descriptor(schema, row);
  // A level-2 title in a column 173 wide keeps 173 - 7 - 4 = 162, or 146 beside an icon, which
  // takes 12 plus a gap of 4.
  const double available = std::max(1.0, columnWidth - indent - labelTrail - (withIcon ? iconSide + iconGap : 0));
  // A route the schema does not describe is still listed, under its raw id.
  const std::string text = item ? titleText(options, item->title) : row.routeId;
  const double size = w < 340 ? 8 : 9;
  addLabel(options, text, textX, y, available, size, firstLevel, "text");
  if (row.strike) {
    // Measured with the label's own font and size, so the strike ends where the text does. If the
    // text is wider than its space, the line stops at the label's width.
    const double textWidth =
        engine::runtime().graphics().measureText(text, firstLevel ? engine::Font::bold() : engine::Font::system(), size, 0).width;
    const double length = std::min(textWidth, available);
    if (length > 2) {
      auto line = engine::Line::create(options.parent, {{textX, y}, {textX + length, y}});
      line->strokeColor = muted;
      line->strokeWidth = 1;
    }
  }

  const auto* group = effective.group(row.groupId);
  // The handler copies the row and the callback: the list that build() draws from is gone by the
  // time the switch is used.
  auto visibility = options.add(ui::controls::switch_control::standard(
                  {.theme = options.theme,
                   .value = group && group->isVisible(row.routeId),
                   .enabled = switchEnabled(schema, effective, row),
                   .onChange = [onVisibility = options.onVisibility, row](bool visible, auto&) {
                     if (onVisibility) onVisibility(row.groupId, row.routeId, visible);
                   }}),
              options.parent, columns.visibilityX, y);
  visibility->view->xScale = visibility->view->yScale = switchScale;

  const auto [first, second] = orderButtons(schema, effective, row);
  // Half the distance between the arrows: an order column of 62 gives 13 and one of 54 gives 12.
  // It never falls under 12, so two hit areas 24 wide can touch but not overlap.
  const double d = std::min(13.0, std::max(12.0, columns.orderW * 0.22));
  for (const auto& [button, x] : {std::pair{first, columns.orderX - d}, std::pair{second, columns.orderX + d}}) {
    ui::controls::icon_button::Options arrow;
    arrow.theme = options.theme;
    arrow.size = orderButtonSize;
    arrow.background = false;
    arrow.image = button.image;
    arrow.imageSize = orderImageSize;
    arrow.hitWidth = arrow.hitHeight = orderButtonSize;
    arrow.hitShape = "rect";
    arrow.enabled = button.enabled;
    arrow.onPress = [onMove = options.onMove, row, delta = button.delta](auto&) {
      if (onMove) onMove(row.groupId, row.routeId, delta);
    };
    options.add(ui::controls::icon_button::create(arrow), options.parent, x, y);
  }
}

}  // namespace

// Order follows the effective navigation, while the link from a child group to its parent comes
// from the schema. For a parent P with children X and Y, where X is the collapsed child, the
// result is P struck through, X at level 1 and Y at level 2.
std::vector<Row> rows(const Schema& schema, const Effective& effective) {
  std::vector<Row> list;
  if (!layout::isTrainerSchema(schema)) {
    if (schema.groupOrder.empty()) return list;
    for (const auto& routeId : effectiveOrder(effective, schema.groupOrder.front())) {
      list.push_back({schema.groupOrder.front(), routeId});
    }
    return list;
  }
  for (const auto& parent : effectiveOrder(effective, "top")) {
    list.push_back({"top", parent});
    // The parent is remembered by index, not by reference, because adding child rows can
    // reallocate the list.
    const std::size_t parentRow = list.size() - 1;
    for (const auto& groupId : schema.groupOrder) {
      const auto* group = schema.group(groupId);
      if (!group || group->parentRoute != parent) continue;
      const auto collapsed = customization::collapsedChild(schema, effective, groupId);
      if (collapsed) list[parentRow].strike = true;
      // Hidden parents keep their children in the table; the flag just makes switchEnabled() turn
      // those switches off.
      const bool parentHidden = !customization::parentVisible(schema, effective, groupId);
      for (const auto& routeId : effectiveOrder(effective, groupId)) {
        list.push_back({groupId, routeId, collapsed == routeId ? 1 : 2, false, parentHidden});
      }
    }
  }
  return list;
}

// The arrows wrap round at the ends. In the order A, B, C, moving A up sends "end" and moving C
// down sends "begin"; other moves send -1 or 1. The editor then decides whether each move is
// enabled.
std::pair<OrderButton, OrderButton> orderButtons(const Schema& schema, const Effective& effective, const Row& row) {
  const auto order = effectiveOrder(effective, row.groupId);
  const auto found = std::find(order.begin(), order.end(), row.routeId);
  const std::size_t n = order.size();
  // With a single route, or one missing from the order, there is nowhere to move, so both arrows
  // are disabled. This also means that below, a route cannot be first and last at once.
  if (n <= 1 || found == order.end()) return {{Json(-1), upImage, false}, {Json(1), downImage, false}};
  const std::size_t p = static_cast<std::size_t>(found - order.begin()) + 1;
  OrderButton up = p == 1 ? OrderButton{"end", toEndImage} : OrderButton{-1, upImage};
  OrderButton down = p == n ? OrderButton{"begin", toBeginImage} : OrderButton{1, downImage};
  // Loops over pointers so that the flags land in the two buttons returned, not in copies.
  for (OrderButton* button : {&up, &down}) {
    button->enabled = editor::canMove(schema, effective, row.groupId, row.routeId, button->delta).allowed;
  }
  return {up, down};
}

// A hidden route can be switched on without asking the editor; hiding a visible one needs its
// consent. Mandatory routes, routes unknown to the schema and those under a hidden parent stay
// locked either way.
bool switchEnabled(const Schema& schema, const Effective& effective, const Row& row) {
  const auto* item = descriptor(schema, row);
  if (row.parentHidden || !item || item->mandatory) return false;
  const auto* group = effective.group(row.groupId);
  const bool visible = group && group->isVisible(row.routeId);
  return !visible || editor::canSetVisibility(schema, effective, row.groupId, row.routeId, false).allowed;
}

// Needs no effective navigation, so the space can be reserved before drawing. It matches what
// build() returns as long as rows() lists as many routes as the schema counts.
double height(const Schema* schema) { return layout::sectionHeight(schema); }

double build(const Options& options, const Schema* schema, const Effective* effective, double top) {
  // Checked before the schema, so incomplete options raise even when there is nothing to draw. For
  // width this tests that a value was given, not that it is above zero.
  if (!options.parent || !options.add || !options.width) throw Error("navigation section requires parent, add and width");
  if (!schema || !effective) return 0;
  const double w = *options.width;
  // y is the running top edge of the next block; each block moves it down by its own height.
  double y = top;
  if (schema->configurableHome) y += drawHome(options, *schema, *effective, y, w);
  addLabel(options, mobileT("prototype.navigation.menu_structure"), -w / 2 + titleInset, y + 10, w - frameInset,
           sectionTitleSize, true, "text");
  y += layout::TITLE_H;

  const auto list = rows(*schema, *effective);
  const bool twoColumns = layout::isTrainerSchema(*schema);
  const auto columns = layout::columns(w, twoColumns);
  // Sized from the rows really listed, so the panel fits them even if the schema's count differs.
  const double h = layout::HEADER_H + static_cast<double>(list.size()) * layout::ROW_H + 2 * layout::TABLE_PAD;
  options.add(ui::primitives::surface::create(
                  {.theme = options.theme, .width = w, .height = h, .color = "surface", .strokeColor = "border"}),
              options.parent, 0, y + h / 2);
  drawHeader(options, columns, twoColumns, y, w);
  for (std::size_t i = 0; i < list.size(); ++i) {
    // Row centres, hence the added half: with the table at 0 the first row lies at 6 + 28 + 12 =
    // 46 and the second at 70.
    const double rowY = y + layout::TABLE_PAD + layout::HEADER_H + (static_cast<double>(i) + 0.5) * layout::ROW_H;
    drawRow(options, *schema, *effective, columns, list[i], static_cast<int>(i) + 1, rowY, w);
  }
  return y + h - top;
}

}  // namespace zem::features::preferences::navigation_section
