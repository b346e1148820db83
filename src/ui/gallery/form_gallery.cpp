/*
 * Arranges a fixed header, a row of tabs and five blocks of sample controls in a scroller, with a
 * navigation drawer beside them. draw first assigns the blocks to columns and adds up their
 * heights, because the scroller needs its content height before anything can be placed in it, and
 * only then calls drawBlock for each. The frame calls draw again after a resize or a theme change,
 * so the page is built anew from the metrics and theme of that moment. The weight check is
 * separate from the drawing and serves as the validator of one field.
 */
#include "src/ui/gallery/form_gallery.hpp"

#include <algorithm>
#include <cstdlib>

#include "src/ui/controls/icon_button.hpp"
#include "src/ui/controls/icon_text_button.hpp"
#include "src/ui/controls/radio_group.hpp"
#include "src/ui/controls/tabs.hpp"
#include "src/ui/controls/text_field.hpp"
#include "src/ui/core/scroll_container.hpp"
#include "src/ui/data/donut_chart.hpp"
#include "src/ui/data/paged_card_list.hpp"
#include "src/ui/gallery/gallery_frame.hpp"
#include "src/ui/navigation/drawer.hpp"
#include "src/ui/primitives/label.hpp"
#include "src/ui/primitives/surface.hpp"

namespace zem::ui::gallery::form_gallery {

namespace {

constexpr double drawerWidth = 170;
// Distance from the page's top to the scroller; the title, switch row and tabs above it are placed
// at fixed offsets within this space.
constexpr double scrollTop = 136;
// Indexed by block number, in the order of the cases in drawBlock. Both loops in draw run over
// these five entries, so a new block needs a height here, a case there and a higher loop limit.
constexpr double blockHeights[] = {184, 204, 112, 152, 204};

Json option(const char* value, const char* text, const char* icon) {
  return Json{{"value", value}, {"text", text}, {"icon", icon}};
}

// The text doubles as the item's id, so two items with the same text would share one.
navigation::drawer::Item drawerItem(const char* text) {
  navigation::drawer::Item item;
  item.id = text;
  item.text = text;
  return item;
}

struct Block {
  // Relative to the centre of the scroll content, so x and y are negative in its left and upper
  // halves.
  double x, y, width;  // the block's top centre in the scroll content
};

// Draws one block into the scroll content. The overlay is a group outside that content, handed to
// the fields with options as the parent of what they open, so that it is not tied to the scrolled
// area.
void drawBlock(gallery_frame::GalleryFrame& frame, int index, const Block& b, engine::Group& content,
               engine::Group& overlay) {
  namespace text_field = controls::text_field;
  const auto theme = frame.theme();
  const double height = blockHeights[index];
  const double cy = b.y + height / 2;
  // Backs the whole block with a panel. The cases that use it call it before adding their
  // controls, so that the panel lies beneath them.
  auto surface = [&] {
    frame.add(primitives::surface::create({.theme = theme, .width = b.width, .height = height}), b.x, cy, &content);
  };
  switch (index) {
    case 0: {
      // Rows of 50 make the titled group exactly as high as its block; the chip on the frame's edge
      // stays inside the block, where the scroller's top edge would otherwise clip it.
      auto goal = controls::radio_group::create({.theme = theme, .width = b.width,
                                                 .items = {"Lose weight", "Maintain", "Gain"}, .rowHeight = 50,
                                                 .title = "Goal", .titleBorderAligned = true});
      frame.add(goal, b.x, cy, &content);
      break;
    }
    case 1: {
      surface();
      // Leaves 12 free on both sides. The three fields are centred 64 apart, which with a height
      // of 44 leaves gaps of 20 between them and 16 at the block's top and bottom.
      const double fieldWidth = b.width - 24;
      frame.add(text_field::standard({.theme = theme, .width = fieldWidth, .placeholder = "Weight, kg",
                                      .inputType = "decimal",
                                      .validator = [](const std::string& text) { return Json(isValidWeight(text)); }}),
                b.x, cy - 64, &content);
      frame.add(text_field::standard({.theme = theme, .width = fieldWidth, .value = "today",
                                      .options = {option("today", "Today", "chart"), option("yesterday", "Yesterday", "chevron"),
                                                  option("tomorrow", "Tomorrow", "plus")},
                                      .overlayParent = &overlay, .arrow = true, .readOnly = true}),
                b.x, cy, &content);
      frame.add(text_field::standard({.theme = theme, .width = fieldWidth, .values = std::vector<Json>{"en"},
                                      .options = {option("en", "English", "user"), option("ru", "Русский", "dot"),
                                                  option("de", "Deutsch", "menu")},
                                      .multiple = true, .confirmText = "Apply", .overlayParent = &overlay,
                                      .placeholder = "Languages", .arrow = true, .readOnly = true}),
                b.x, cy + 64, &content);
      break;
    }
    case 2: {
      surface();
      // The 76 is made of two margins of 12, a gap of 8 and 44 for the icon button. In a block 300
      // wide the text button is 224 wide and spans -138 to 86 from the centre, and the icon button
      // spans 94 to 138.
      const double buttonWidth = b.width - 76;
      frame.add(controls::icon_text_button::create(
                    {.button = {.theme = theme, .text = "Add meal", .width = buttonWidth}, .icon = "plus"}),
                b.x - b.width / 2 + 12 + buttonWidth / 2, cy, &content);
      frame.add(controls::icon_button::create({.theme = theme, .icon = "chart"}), b.x + b.width / 2 - 12 - 22, cy,
                &content);
      break;
    }
    case 3: {
      surface();
      // The 36 covers two margins and the gap between the charts, 12 each: a block 200 wide gives
      // charts of 82, and from 260 upwards they stay at 112.
      const double size = std::min(112.0, (b.width - 36) / 2);
      const std::vector<engine::Color> colors{{0.29, 0.53, 0.88}, {0.94, 0.66, 0.27}, {0.35, 0.72, 0.47}};
      frame.add(data::donut_chart::create(
                    {.theme = theme, .size = size, .values = {27, 24, 50}, .colors = colors, .centerIcon = "weight"}),
                b.x - size / 2 - 6, cy, &content);
      frame.add(data::donut_chart::create(
                    {.theme = theme, .size = size, .values = {20, 41, 38}, .colors = colors, .centerIcon = "meal",
                     .centerText = "KCAL"}),
                b.x + size / 2 + 6, cy, &content);
      break;
    }
    // Block 4, the card list, takes the block's full width and height and gets no panel from here.
    default:
      frame.add(data::paged_card_list::create({.theme = theme, .width = b.width, .height = height,
                                               .items = {{"Breakfast", "420 kcal"}, {"Lunch", "610 kcal"},
                                                         {"Dinner", "530 kcal"}, {"Snack", "180 kcal"},
                                                         {"Water", "1.8 l"}}}),
                b.x, cy, &content);
  }
}

void draw(gallery_frame::GalleryFrame& frame, const core::responsive::Metrics& m) {
  const auto theme = frame.theme();
  const double md = theme->tokens.spacing.md;
  // The drawer's avatar and menu button hold the top-left corner, so the page starts below them;
  // beside them it would collide with the menu button, and a side gutter as well would only waste width.
  const double left = m.left + md;
  const double width = m.width - 2 * md;
  const double top = m.top + navigation::drawer_layout::avatarSize(m.orientation, std::nullopt);

  frame.add(primitives::label::create({.theme = theme, .text = "Nutrition UI workshop", .font = engine::Font::bold(),
                                       .fontSize = theme->tokens.fontSize.title}),
            left, top + 25);
  frame.add(primitives::label::create({.theme = theme, .text = "Light theme", .font = engine::Font::bold(), .fontSize = 13}),
            left, top + 57);
  // Same fallback as in the other gallery for a theme without switch tokens. Adding half the width
  // puts the switch's left edge at left + 112, clear of its label, whatever its width.
  const double switchWidth = theme->tokens.switchControl ? theme->tokens.switchControl->width : 52;
  frame.themeSwitch(left + 112 + switchWidth / 2, top + 57);

  auto tabs = controls::tabs::create(
      {.theme = theme, .width = width, .items = {{"Summary", "chart"}, {"Diary", "user"}, {"Plans", "plus"}}});
  frame.add(tabs, left + width / 2, top + 102);

  const int columns = std::clamp(core::responsive::contentColumns(m, 1, 3), 1, 3);
  // The gaps come off first: a page 800 wide with a medium spacing of 12 gives two columns of 394.
  const double columnWidth = (width - (columns - 1) * md) / columns;
  std::vector<double> columnHeights(columns, 0);
  std::vector<std::pair<int, double>> placed;  // column and top of each block
  // Blocks go to the columns in turn, not to the shortest one. With a spacing of 12 and two
  // columns, blocks 0, 2 and 4 start at 0, 196 and 320 and blocks 1 and 3 at 0 and 216; the column
  // heights become 536 and 380, each with a spacing after its last block.
  for (int i = 0; i < 5; ++i) {
    const int column = i % columns;
    placed.emplace_back(column, columnHeights[column]);
    columnHeights[column] += blockHeights[i] + md;
  }
  // Kept at 1 or more, since on a very low screen the header alone can use up the height and the
  // difference would be zero or negative.
  const double viewport = std::max(1.0, m.bottom - (top + scrollTop));
  const double tallest = *std::max_element(columnHeights.begin(), columnHeights.end());
  // The content is at least as high as the viewport, so blocks that fit still start at its top
  // edge.
  const double contentHeight = std::max(viewport, tallest);
  auto scroller = frame.add(
      core::scroll_container::create({.width = width, .height = viewport, .contentHeight = contentHeight, .alignTop = true}),
      left + width / 2, top + scrollTop + viewport / 2);
  // Must follow the creation of the scroller, whose content group is the parent, and use the same
  // contentHeight, because block tops are converted here to offsets from the content's centre.
  // With a width of 800 and two columns the block centres are at x = -203 and 203.
  for (int i = 0; i < 5; ++i) {
    const auto [column, blockTop] = placed[i];
    const Block block{-width / 2 + column * (columnWidth + md) + columnWidth / 2, -contentHeight / 2 + blockTop,
                      columnWidth};
    drawBlock(frame, i, block, *scroller->content, *frame.drawing);
  }

  // Added after the page, so that the drawer lies above the scroller and the tabs when they
  // overlap. It is placed at the screen's left edge and spans the full height, not just the page's
  // area.
  frame.add(navigation::drawer::create({.theme = theme,
                                         .height = m.height,
                                         .items = {drawerItem("Summary"), drawerItem("Diary"), drawerItem("Measurements"),
                                                   drawerItem("Settings")},
                                         .minWidth = drawerWidth,
                                         .orientation = m.orientation,
                                         .initials = "ZB"}),
            m.left, m.centerY);
}

}  // namespace

bool isValidWeight(const std::string& text) {
  if (text.empty()) return false;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // The number must reach the end of the text, so "72.5" passes while "72kg" stops at the k and
  // fails. Both limits are exclusive, so "20" and "500" fail, and so does "nan", as comparisons
  // with NaN are false.
  return end && *end == '\0' && value > 20 && value < 500;
}

std::shared_ptr<engine::Group> create(zem::core::app_context::AppContext& context) {
  return gallery_frame::start(context, draw);
}

}  // namespace zem::ui::gallery::form_gallery
