// The muscle map dialog: the exercise's caption, the two mode buttons, the front and back figure
// with their coloured layers, the legend and the value chips, over the whole screen.
#include <algorithm>
#include <cmath>

#include "domains/training/exercises/muscle_map.hpp"
#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/controls/button.hpp"
#include "src/ui/core/scroll_container.hpp"
#include "src/ui/design/hue_shift.hpp"
#include "src/ui/primitives/blocker.hpp"
#include "src/util/json_member.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::training::exercises::muscle_map {

namespace {

constexpr double modeButtonTop = 58, modeButtonHeight = 30, scrollTop = 79, scrollBottom = 49;
constexpr double figureGap = 8, figureTop = 3, legendGap = 31, blockGap = 12, swatch = 13;
constexpr double blinkMs = 500, dimBrightness = 0.55, chipMoveTolerance = 8;

engine::Color colorOf(const OverlayContext& context, const char* name) {
  return ui::design::theme::color(*context.theme, name);
}

// The created text is returned so that callers can still measure it or change its anchor, as the
// legend and the chips do.
std::shared_ptr<engine::Text> text(const OverlayContext& context, engine::Group& parent, const std::string& value,
                                   double x, double y, double size, bool bold, const char* colorName) {
  auto made = engine::Text::create(&parent, {.text = value, .x = x, .y = y,
                                             .font = bold ? engine::Font::bold() : engine::Font::system(),
                                             .fontSize = size});
  made->color = colorOf(context, colorName);
  return made;
}

void addButton(const OverlayContext& context, engine::Group& parent, const std::string& label, const char* variant,
               double x, double y, std::optional<double> width, std::function<void()> onPress) {
  ui::controls::button::Options options;
  options.theme = context.theme;
  options.text = label;
  options.variant = variant;
  options.width = width;
  // Without a width, neither the height nor the text fitting is set here, and both stay at the
  // button's own defaults; the close button is made this way.
  if (width) {
    options.height = modeButtonHeight;
    options.fitText = true;
  }
  options.onPress = [onPress = std::move(onPress)](ui::controls::button::Button&) {
    if (onPress) onPress();
  };
  context.add(ui::controls::button::create(options), &parent, x, y);
}

// Full brightness and 55 % by turns every 500 ms, dim first, for as long as the image is shown.
void blink(const std::shared_ptr<engine::Image>& image) {
  // The timer's handle is known only after performWithDelay returns, yet the callback needs it to
  // cancel itself, so both share it through a pointer.
  auto handle = std::make_shared<engine::TimerHandle>(0);
  auto dim = std::make_shared<bool>(false);
  // The timer must not keep the image alive. Once the image is released or taken off its parent,
  // the next tick cancels the timer, so nobody has to stop the blinking when the dialog is
  // redrawn.
  std::weak_ptr<engine::Image> weak = image;
  *handle = engine::runtime().performWithDelay(
      blinkMs,
      [weak, handle, dim] {
        auto shown = weak.lock();
        if (!shown || !shown->parent()) {
          engine::runtime().cancelTimer(*handle);
          return;
        }
        *dim = !*dim;
        const double level = *dim ? dimBrightness : 1;
        shown->tint = {level, level, level, 1};
      },
      0);
}

// Only the current mode's selection counts. In group mode every layer of the selected group
// matches; in muscle mode every layer that lists the selected muscle does, so several regions may
// blink together.
bool holdsSelection(const ShownLayer& layer, const State& state) {
  if (state.mode == MapMode::groups) return state.selectedGroup && layer.groupIndex == *state.selectedGroup;
  return state.selectedMuscle &&
         std::find(layer.muscles.begin(), layer.muscles.end(), *state.selectedMuscle) != layer.muscles.end();
}

void figure(engine::Group& parent, const std::string& base, const std::vector<ShownLayer>& shown, const State& state,
            double x, double y, double width, double height) {
  const auto place = [&](const std::string& path) {
    auto image = engine::Image::create(&parent, path, engine::Dir::resource, width, height);
    if (image) {
      image->x = x;
      image->y = y;
    }
    return image;
  };
  // The base goes in before the layers, and all images share one centre and size, so each region
  // falls on its place on the figure.
  place(std::string(folder) + base);
  for (const ShownLayer& layer : shown) {
    auto image = place(layer.path);
    // A layer whose image cannot be created is left out, and the remaining ones are still drawn.
    if (!image) continue;
    if (layer.level) ui::design::hue_shift::apply(image.get(), 0, layer.level->hue);
    if (holdsSelection(layer, state)) blink(image);
  }
}

void legend(const OverlayContext& context, engine::Group& parent, double y, double width) {
  const auto& levels = COLORS();
  const double each = width / static_cast<double>(levels.size());
  for (std::size_t i = 0; i < levels.size(); ++i) {
    // Each level gets an equal slot around x = 0: a width of 300 gives slots of 60 with centres at
    // -120, -60, 0, 60 and 120.
    const double centre = -width / 2 + each * (static_cast<double>(i) + 0.5);
    auto caption = text(context, parent, levels[i].legend, 0, y, 10, true, "text");
    // The caption has to exist before its width is known, so it is created at x = 0 and moved
    // afterwards. Swatch, a gap of 4 and the text are centred as one block: a text of 33 makes a
    // block of 50 that starts 25 left of the slot's centre.
    const double textWidth = caption->width();
    const double left = centre - (swatch + 4 + textWidth) / 2;
    auto box = engine::Rect::create(&parent, left + swatch / 2, y, swatch, swatch);
    box->fill = engine::Paint::solid(levels[i].color);
    // Anchored at its left edge, so that x below is where the text begins.
    caption->anchorX = 0;
    caption->x = left + swatch + 4;
  }
}

// A chip selects on a touch that ends without having strayed more than 8 up or down; the scroller
// sees the touch too, so a drag that starts on a chip scrolls.
void chipTouch(const std::shared_ptr<engine::RoundedRect>& chip, std::function<void()> onSelect) {
  // Shared state, because the flag has to survive from one touch event to the next.
  auto strayed = std::make_shared<bool>(false);
  // The chip holds this listener, so a strong pointer back to the chip would keep both alive
  // forever.
  std::weak_ptr<engine::RoundedRect> weak = chip;
  chip->addEventListener("touch", [weak, strayed, onSelect = std::move(onSelect)](const engine::Event& event) {
    auto shown = weak.lock();
    if (!shown) return true;
    if (event.phase == "began") *strayed = false;
    // Once set, the flag stays until the next touch begins, so dragging away and back does not
    // select. Sideways movement is not counted.
    if (std::abs(event.y - event.yStart) > chipMoveTolerance) *strayed = true;
    // The scroller gets the event before onSelect runs, so it also sees the end of the touch
    // before a selection can lead to a redraw.
    ui::core::scroll_container::forwardTouch(*shown, event);
    if (event.phase == "ended" && !*strayed && onSelect) onSelect();
    return true;
  });
}

void chips(const OverlayContext& context, engine::Group& parent, const ChipRows& rows, double top,
           std::optional<int> selected, const std::function<void(int)>& onSelect) {
  for (std::size_t r = 0; r < rows.rows.size(); ++r) {
    const auto& row = rows.rows[r];
    double rowWidth = 0;
    for (const Chip& chip : row) rowWidth += chip.width;
    // chipRows never leaves a row empty, so the subtraction cannot wrap below zero.
    rowWidth += chipGap * static_cast<double>(row.size() - 1);
    // Each row is centred by itself: chips of 76 and 90 with a gap of 6 span 172, start at -86 and
    // have their centres at -48 and 41.
    double x = -rowWidth / 2;
    const double y = top + chipRowPitch * static_cast<double>(r) + chipRowPitch / 2;
    for (const Chip& chip : row) {
      const bool chosen = selected && *selected == chip.entry.index;
      auto face = engine::RoundedRect::create(&parent, x + chip.width / 2, y, chip.width, chipHeight, chipHeight / 2);
      face->fill = engine::Paint::solid(colorOf(context, "surfaceRaised"));
      face->stroke = engine::Paint::solid(colorOf(context, chosen ? "primary" : "border"));
      face->strokeWidth = chosen ? 2 : 1;
      // The index is copied because the chip rows are gone by the time a touch arrives.
      chipTouch(face, [onSelect, index = chip.entry.index] { onSelect(index); });
      auto caption = text(context, parent, chip.caption, x + chip.width / 2, y, chipFontSize, chosen, "text");
      caption->anchorX = 0.5;
      x += chip.width + chipGap;
    }
  }
}

}  // namespace

// Builds the dialog from the state without changing it, so a press shows its effect only after the
// caller has updated the state and called this again. It needs an adopted muscle reference,
// because layers throws without one.
void modal(const OverlayContext& context, const State& state, std::function<void(MapMode mode)> onMode,
           std::function<void(MapMode mode, int index)> onSelect, std::function<void()> onClose) {
  const auto& m = context.metrics;
  const double w = m.width, h = m.height, top = m.top, bottom = m.top + m.height;
  auto face = ui::primitives::blocker::add(*context.root, "exercises.muscle_map", m.centerX, m.centerY, w, h,
                                           colorOf(context, "surface"));
  (void)face;
  auto panel = engine::Group::create(context.root);
  // Only x is set on the panel: children give x as an offset from the screen's middle, but y as a
  // screen position starting from top.
  panel->x = m.centerX;
  text(context, *panel, util::text_form::of(util::json_member::member(state.item, "caption")), 0, top + 23, 16, true,
       "text");
  // Two buttons with 6 between them leave 14 free at each side: a width of 320 gives 143 each, and
  // from 334 on they stay at 150.
  const double modeWidth = std::min(150.0, (w - 34) / 2);
  const bool groups = state.mode == MapMode::groups;
  addButton(context, *panel, webT("exercise_editor.individual_muscles"), groups ? "secondary" : "primary",
            -3 - modeWidth / 2, top + modeButtonTop, modeWidth, [onMode] { onMode(MapMode::muscles); });
  addButton(context, *panel, webT("exercise_editor.muscle_groups"), groups ? "primary" : "secondary",
            3 + modeWidth / 2, top + modeButtonTop, modeWidth, [onMode] { onMode(MapMode::groups); });

  const Canvas& canvas = CANVAS();
  // Limited by half the width and by 48 % of the height, keeping the canvas proportions. A 320 by
  // 480 screen with a 1 by 2 canvas gives min(146, 115.2) = 115.2, hence a height of 230.4.
  const double figureWidth = std::min((w - 28) / 2, h * 0.48 * canvas.width / canvas.height);
  const double figureHeight = figureWidth * canvas.height / canvas.width;
  const Layers shown = layers(state.item, state.mode);
  const auto active = groups ? activeGroups(state.item, &shown.groupValues) : activeMuscles(state.item);
  const auto measure = [](const std::string& caption) {
    return engine::runtime().graphics().measureText(caption, engine::Font::system(), chipFontSize, 0).width;
  };
  // Wrapped before the scroller is made, because the rows' height is part of the content height.
  const ChipRows rows = chipRows(active, w - 24, measure);

  ui::core::scroll_container::Options scroll;
  scroll.width = w;
  // The area between the mode buttons and the close button is the screen height less 128, so 600
  // leaves 472; very low screens still get 40.
  scroll.height = std::max(40.0, bottom - scrollBottom - (top + scrollTop));
  scroll.contentHeight = std::max(scroll.height, figureHeight + legendGap + rows.height + blockGap);
  scroll.alignTop = true;
  auto scroller = ui::core::scroll_container::create(scroll);
  context.add(scroller, panel.get(), 0, top + scrollTop + scroll.height / 2);
  auto& content = *scroller->content;
  // The content's y runs from its centre, so its upper edge lies half the content height above 0.
  const double contentTop = -*scroll.contentHeight / 2;
  const double figureY = contentTop + figureTop + figureHeight / 2;
  const Bases& bases = BASES();
  figure(content, bases.front, shown.front, state, -figureGap / 2 - figureWidth / 2, figureY, figureWidth, figureHeight);
  figure(content, bases.back, shown.back, state, figureGap / 2 + figureWidth / 2, figureY, figureWidth, figureHeight);
  // The legend's centre lies 14 below the figures, and the chips start another 14 below that,
  // since legendGap of 31 is figureTop plus twice 14.
  const double legendY = contentTop + figureTop + figureHeight + 14;
  legend(context, content, legendY, w - 24);
  const std::optional<int> selected = groups ? state.selectedGroup : state.selectedMuscle;
  // The mode is copied, so a later touch does not depend on the state reference still being valid.
  chips(context, content, rows, contentTop + figureHeight + legendGap, selected,
        [onSelect, mode = state.mode](int index) { onSelect(mode, index); });

  // Centred 24 above the bottom edge, within the strip of 49 that the scroller leaves free.
  addButton(context, *panel, webT("progress_editor.close"), "secondary", 0, bottom - 24, std::nullopt,
            [onClose] { onClose(); });
}

}  // namespace zem::domains::training::exercises::muscle_map
