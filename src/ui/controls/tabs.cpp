/*
 * Measures each item, has tab_layout break the widths into rows, then scales each row to the bar's
 * width and draws one cell per item around the view's centre. That path runs once, in the
 * constructor; a tap afterwards only changes `selected` and goes through restyle, which recolours
 * and fades what is already drawn. `tabs` and `items_` share an index from 0, while `selected` and
 * onChange count from 1.
 */
#include "src/ui/controls/tabs.hpp"

#include <algorithm>
#include <cmath>

#include "engine/error.hpp"
#include "engine/runtime.hpp"
#include "src/ui/controls/tab_layout.hpp"
#include "src/ui/design/raster_tint.hpp"

namespace zem::ui::controls::tabs {

namespace {

constexpr double minimumTabWidth = 50;
constexpr double textTabPadding = 32;  // glyph 15, gap 5, margin 12
constexpr double fadeMs = 130;

// Called while the base class is being initialised, so a null theme throws before anything
// dereferences it.
const Options& checked(const Options& options) {
  if (!options.theme) throw Error("");
  return options;
}

// Not a number counts as level 1, then 1..5.
double levelOf(std::optional<double> level) {
  double value = level.value_or(1);
  return std::isnan(value) ? 1 : std::clamp(value, 1.0, 5.0);
}

double textWidth(const std::string& text, double fontSize) {
  return engine::runtime().graphics().measureText(text, engine::Font::bold(), fontSize, 0).width;
}

}  // namespace

// Members initialise in declaration order, so level_ has to stay declared above rowHeight_ and
// fontSize_, whose defaults read it. Level 0 is clamped to 1 and gets 27 and 10; level 1.5 gets 24
// and 9.
TabBar::TabBar(const Options& options)
    : Component({checked(options).enabled}),
      selected(options.selected),
      theme_(options.theme),
      items_(options.items),
      level_(levelOf(options.level)),
      rowHeight_(options.rowHeight.value_or(level_ == 1 ? 27 : 24)),
      fontSize_(options.fontSize.value_or(level_ == 1 ? 10 : 9)),
      onChange_(options.onChange) {
  double barWidth = options.width;
  std::vector<double> widths;
  for (const Item& item : items_) {
    if (item.iconOnly) {
      widths.push_back(std::max(item.minWidth.value_or(40), item.width.value_or(0)));
    } else {
      double natural = std::ceil(textWidth(item.text, fontSize_)) + textTabPadding;
      // The cap comes last, so a bar narrower than 50 wins over the minimum. A label measuring
      // 61.2 gives 62 + 32 = 94; one measuring 10 gives 42, raised to 50.
      widths.push_back(std::min(std::max(natural, minimumTabWidth), barWidth));
    }
  }
  auto layout = tab_layout::rows(barWidth, widths);
  height = static_cast<double>(layout.rows.size()) * rowHeight_;

  background = engine::RoundedRect::create(view.get(), 0, 0, barWidth, height, theme_->tokens.radius.md);
  design::theme::applyFill(*background, design::theme::color(*theme_, "surfaceRaised"));
  auto bottomLine = engine::Line::create(view.get(), {{-barWidth / 2, height / 2}, {barWidth / 2, height / 2}});
  bottomLine->strokeColor = design::theme::color(*theme_, "border");
  bottomLine->strokeWidth = 1;

  // Sized before any cell is built: buildTab holds a reference into the vector, and the touch
  // listeners find their tab by index later.
  tabs.resize(items_.size());
  for (std::size_t r = 0; r < layout.rows.size(); ++r) {
    if (layout.rows[r].empty()) continue;
    // Widths 100 and 50 in a bar of 300 stretch by 2 to 200 and 100, with centres at -50 and 100.
    // An empty row is skipped above, so its zero sum never divides.
    double stretch = barWidth / layout.widths[r];
    double y = -height / 2 + (static_cast<double>(r) + 0.5) * rowHeight_;
    double left = -barWidth / 2;
    for (std::size_t index : layout.rows[r]) {
      double cellWidth = widths[index] * stretch;
      buildTab(index, left + cellWidth / 2, y, cellWidth);
      left += cellWidth;
    }
  }
  restyle();
}

void TabBar::buildTab(std::size_t index, double x, double y, double width) {
  const Item& item = items_[index];
  Tab& tab = tabs[index];
  tab.x = x;
  tab.y = y;
  tab.width = width;
  engine::Group* g = view.get();
  tab.hit = engine::Rect::create(g, x, y, width, rowHeight_);
  tab.hit->fill = engine::Paint::solid(0, 0, 0, 1);
  tab.hit->alpha = 0.01;
  tab.highlight = engine::RoundedRect::create(g, x, y, width - 4, rowHeight_ - 4, theme_->tokens.radius.sm);
  design::theme::applyFill(*tab.highlight, design::theme::color(*theme_, "surface"));
  tab.marker = engine::RoundedRect::create(g, x, y + rowHeight_ / 2 - 2, width - 10, 3, 1.5);

  auto drawPicture = [&](double glyphX, double glyphSize, double imageSide) {
    if (item.image) {
      tab.image = engine::Image::create(g, *item.image, engine::Dir::resource, imageSide, imageSide);
      if (tab.image) {
        tab.image->x = glyphX;
        tab.image->y = y;
      }
      return;
    }
    tab.glyph = primitives::icon::create({.theme = theme_, .kind = item.icon, .size = glyphSize, .color = "textMuted"});
    g->insert(tab.glyph->view);
    tab.glyph->view->x = glyphX;
    tab.glyph->view->y = y;
  };
  if (item.iconOnly) {
    drawPicture(x, 17, item.iconSize.value_or(std::min(18.0, rowHeight_ - 5)));
  } else {
    double labelWidth = textWidth(item.text, fontSize_);
    // Picture and label are centred as one group, 20 being the glyph's 15 plus the gap of 5. With
    // x 0 and a label 40 wide, the group starts at -30, the picture's centre is at -22.5 and the
    // text runs from -10 to 30.
    double groupLeft = x - (20 + labelWidth) / 2;
    drawPicture(groupLeft + 7.5, 13, item.iconSize.value_or(std::min(14.0, rowHeight_ - 7)));
    tab.text = engine::Text::create(g, {.text = item.text, .x = groupLeft + 20, .y = y, .font = engine::Font::bold(),
                                        .fontSize = fontSize_});
    tab.text->anchorX = 0;
  }
  // The hit lies on top of what the tab draws.
  tab.hit->toFront();
  listen(tab.hit.get(), "touch", [this, index](const engine::Event& event) { return handleTouch(index, event); });
}

void TabBar::restyle() {
  auto& runtime = engine::runtime();
  engine::Color markerColor = design::theme::navigationColor(*theme_, level_);
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    Tab& tab = tabs[i];
    if (!tab.hit) continue;
    // A `selected` of 0 or beyond the last tab matches nothing, which leaves the bar without a
    // highlight.
    bool isSelected = static_cast<int>(i) + 1 == selected;
    design::theme::applyFill(*tab.marker, isSelected ? markerColor : design::theme::color(*theme_, "transparent"));
    // Quick taps can restyle during a fade; the old one is dropped so that two do not drive the
    // same alpha.
    runtime.cancelTransitions(tab.highlight.get());
    engine::TransitionParams fade;
    fade.alpha = isSelected ? 1 : 0;
    fade.time = fadeMs;
    runtime.transitionTo(tab.highlight, std::move(fade));
    engine::Color textColor = design::theme::color(*theme_, isSelected ? "text" : "textMuted");
    if (tab.text) tab.text->color = textColor;
    if (tab.image) {
      design::raster_tint::applyAsset(tab.image.get(), items_[i].image, textColor, items_[i].imageThemeAdaptive);
    }
  }
}

bool TabBar::handleTouch(std::size_t index, const engine::Event& event) {
  // onChange may redraw the screen, which destroys this bar.
  auto keepAlive = shared_from_this();
  if (destroyed) return true;
  // track runs before `enabled` is tested, so a disabled bar still gives the touch's focus back at
  // the end.
  if (tabs[index].tap.track(event, tabs[index].hit) && enabled) {
    selected = static_cast<int>(index) + 1;
    restyle();
    // Comes last, once the new choice is drawn. Tapping the tab already selected reports again.
    if (onChange_) onChange_(selected, items_[index], *this);
  }
  return true;
}

void TabBar::destroy() {
  if (destroyed) return;
  for (Tab& tab : tabs) {
    if (tab.highlight) engine::runtime().cancelTransitions(tab.highlight.get());
    if (tab.glyph) tab.glyph->destroy();
    if (tab.image) tab.image->removeSelf();
  }
  Component::destroy();
}

// handleTouch calls shared_from_this, which throws unless a shared_ptr owns the bar.
std::shared_ptr<TabBar> create(const Options& options) { return std::make_shared<TabBar>(options); }

}  // namespace zem::ui::controls::tabs
