/*
 * Draws a framed group of radio rows once, in the constructor, and afterwards changes only the
 * dots. A touch on a row's hit area goes first to the scroll container and then to that row's tap
 * tracker; a completed tap stores the selection, restyles the dots and calls onChange, in that
 * order. Positions are measured from the centre of the control, so the top edge is -height / 2.
 */
#include "src/ui/controls/radio_group.hpp"

#include <algorithm>

#include "engine/error.hpp"
#include "engine/runtime.hpp"
#include "src/ui/core/scroll_container.hpp"
#include "src/util/text_form.hpp"

namespace zem::ui::controls::radio_group {

namespace {

constexpr double titleSize = 14;
constexpr double ringRadius = 8;
constexpr double dotRadius = 5;
constexpr double unselectedDotScale = 0.35;

// Called from the base class initialiser, the first to run, so a missing theme raises before the
// constructor body reads theme_.
const Options& checked(const Options& options) {
  if (!options.theme) throw Error("");
  return options;
}

// A record without a text is shown as the text form of an empty Json.
std::string shownText(const Json& item) {
  if (item.is_object()) return util::text_form::of(item.contains("text") ? item["text"] : Json());
  return util::text_form::of(item);
}

}  // namespace

RadioGroup::RadioGroup(const Options& options)
    : Component({checked(options).enabled}),
      selected(options.selected),
      theme_(options.theme),
      items_(options.items),
      onChange_(options.onChange) {
  const auto& theme = *theme_;
  double width = options.width;
  double rowHeight = options.rowHeight;
  double count = static_cast<double>(items_.size());
  bool horizontal = options.layout == "horizontal";
  bool withTitle = !options.hideTitle;
  if (horizontal) {
    height = withTitle ? std::max(64.0, rowHeight + 32) : std::max(40.0, rowHeight + 8);
  } else {
    // Three stacked rows of 38 give 148 with a title and 130 without; a single titled row would
    // give 72 and is raised to 76.
    height = withTitle ? std::max(76.0, count * rowHeight + 34) : std::max(54.0, count * rowHeight + 16);
  }
  double top = -height / 2;

  // With a title the frame leaves the top 16 free, so its upper border lies at 16 - height / 2; an
  // aligned chip is centred on that border, any other 8 higher.
  frame = withTitle ? engine::RoundedRect::create(view.get(), 0, 8, width, height - 16, theme.tokens.radius.md)
                    : engine::RoundedRect::create(view.get(), 0, 0, width, height, theme.tokens.radius.md);
  frame->fill = engine::Paint::none();
  design::theme::applyStroke(*frame, design::theme::color(theme, "border"));
  frame->strokeWidth = 1;

  if (withTitle) {
    double chipY = options.titleBorderAligned ? 16 - height / 2 : top + 8;
    double titleWidth = engine::runtime().graphics().measureText(options.title, engine::Font::system(), titleSize, 0).width;
    double chipWidth = std::min(width - 24, titleWidth + 28);
    titleChip = engine::RoundedRect::create(view.get(), -width / 2 + 12 + chipWidth / 2, chipY, chipWidth, 28, 14);
    design::theme::applyFill(*titleChip, design::theme::color(theme, "surfaceRaised"));
    design::theme::applyStroke(*titleChip, design::theme::color(theme, "border"));
    titleChip->strokeWidth = 1;
    titleText = engine::Text::create(view.get(), {.text = options.title, .x = -width / 2 + 26, .y = chipY,
                                                  .fontSize = titleSize});
    titleText->anchorX = 0;
    titleText->color = design::theme::color(theme, "textMuted");
  }

  // An empty horizontal group would divide by zero, so it falls back to the full width. Four items
  // in a width of 300 get 71 each.
  double cellWidth = horizontal && count > 0 ? (width - 16) / count : width - 16;
  rows.resize(items_.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    double position = static_cast<double>(i) + 0.5;
    double centreX = 0, centreY = 0, ringX = 0, textX = 0;
    if (horizontal) {
      centreX = -width / 2 + 8 + position * cellWidth;
      centreY = withTitle ? 8 : 0;
      ringX = centreX - cellWidth / 2 + 18;
      textX = ringX + 18;
    } else {
      // Untitled, three rows of 38 in a height of 130 have their centres at -38, 0 and 38.
      centreY = withTitle ? top + 38 + position * rowHeight : top + position * rowHeight + 8;
      ringX = -width / 2 + 24;
      textX = -width / 2 + 40;
    }
    Row& row = rows[i];
    row.hit = engine::Rect::create(view.get(), centreX, centreY, cellWidth, rowHeight);
    row.hit->fill = engine::Paint::solid(0, 0, 0, 1);
    row.hit->alpha = 0.01;
    row.ring = engine::Circle::create(view.get(), ringX, centreY, ringRadius);
    row.ring->fill = engine::Paint::none();
    design::theme::applyStroke(*row.ring, design::theme::color(theme, "textMuted"));
    row.ring->strokeWidth = 1;
    row.dot = engine::Circle::create(view.get(), ringX, centreY, dotRadius);
    row.text = engine::Text::create(view.get(), {.text = shownText(items_[i]), .x = textX, .y = centreY,
                                                 .fontSize = options.fontSize});
    row.text->anchorX = 0;
    row.text->color = design::theme::color(theme, "text");
    listen(row.hit.get(), "touch", [this, i](const engine::Event& event) { return handleTouch(i, event); });
  }
  restyle();
}

void RadioGroup::restyle() {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // The selection counts from 1, so 0 or a number past the last row leaves every dot unfilled
    // and small.
    bool isSelected = static_cast<int>(i) + 1 == selected;
    design::theme::applyFill(*rows[i].dot, design::theme::color(*theme_, isSelected ? "primary" : "transparent"));
    double scale = isSelected ? 1 : unselectedDotScale;
    rows[i].dot->xScale = rows[i].dot->yScale = scale;
  }
}

bool RadioGroup::handleTouch(std::size_t row, const engine::Event& event) {
  // onChange may redraw the screen, which destroys this group.
  auto keepAlive = shared_from_this();
  if (destroyed) return true;
  core::scroll_container::forwardTouch(*this, event);
  // The tracker runs before the enabled test, so it sees every phase even while disabled. Tapping
  // the row already selected reports it again.
  if (rows[row].tap.track(event, rows[row].hit) && enabled) {
    selected = static_cast<int>(row) + 1;
    restyle();
    if (onChange_) onChange_(selected, items_[row], *this);
  }
  return true;
}

std::shared_ptr<RadioGroup> create(const Options& options) { return std::make_shared<RadioGroup>(options); }

}  // namespace zem::ui::controls::radio_group
