/*
 * Works out the geometry of the timer's ring dial and builds its floating button. The outer radius
 * from ringPlacement() is the base from which ring bands and tick sizes are scaled. floating()
 * creates the button's shapes once and binds a callback to the controller; each snapshot then
 * moves, resizes and relabels those shapes. The callback reaches them through weak pointers, so it
 * neither keeps a removed button alive nor draws on it.
 */
#include "domains/training/rest_timer/screen.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "domains/training/rest_timer/screen_controls.hpp"
#include "engine/runtime.hpp"
#include "src/ui/design/theme.hpp"

namespace zem::domains::training::rest_timer::screen {
namespace {

using engine::Color;
using features::shell::domain::FloatingContext;
using features::shell::domain::OverlayContext;
using ui::design::theme::Theme;

constexpr double dragTolerance = 12;

Color themeColor(const Theme& theme, const char* name, const char* fallback = nullptr) {
  auto it = theme.colors.find(name);
  if (it != theme.colors.end()) return it->second;
  // The fallback is looked up without a fallback of its own, so the search ends after two names in
  // a mid grey.
  return fallback ? themeColor(theme, fallback) : Color{0.5, 0.5, 0.5, 1};
}

engine::TimerHandle later(double ms, std::function<void()> fn) {
  return engine::runtime().performWithDelay(ms, std::move(fn));
}

}  // namespace

// Geometry --------------------------------------------------------------------------------------

RingPlacement ringPlacement(double panelWidth, double panelHeight) {
  bool compact = panelHeight < 500;
  // A panel wider than high centres the dial: 600 by 300 gives min(180, 129) = 129.
  if (panelHeight < panelWidth)
    return {std::max(58.0, std::min(0.3 * panelWidth, 0.43 * panelHeight)), 0};
  double top = (compact ? 48 : 54) + 24;
  double bottom = compact ? 94 : 112;
  double between = panelHeight - top - bottom;
  double radius = std::max(58.0, std::min(0.43 * panelWidth, 0.48 * between));
  // The offset is measured from the panel's centre, negative upwards. For 400 by 800 the free
  // height is 800 - 78 - 112 = 610, the radius 172 and the offset -400 + 78 + 298.9 = -23.1.
  return {radius, -panelHeight / 2 + top + 0.49 * between};
}

double innerRadius(double outerRadius) { return outerRadius * 158 / 276; }

double ringMiddleRadius(double outerRadius, std::int64_t count, std::int64_t ring) {
  // The band between inner and outer radius is shared equally, with ring 1 innermost. An outer
  // radius of 276 with two rings gives bands of 59 and middles at 187.5 and 246.5.
  double width = (outerRadius - innerRadius(outerRadius)) / static_cast<double>(std::max<std::int64_t>(1, count));
  return innerRadius(outerRadius) + width * (static_cast<double>(ring) - 0.5);
}

TickSize tickSize(double outerRadius, std::int64_t count, std::int64_t ring) {
  double unit = outerRadius / 276;
  double ringWidth = (outerRadius - innerRadius(outerRadius)) / static_cast<double>(std::max<std::int64_t>(1, count));
  double longest = count == 1 ? 56 * unit : count == 2 ? 42 * unit : 30 * unit;
  double radius = ringMiddleRadius(outerRadius, count, ring);
  TickSize size;
  // A tick takes 68 percent of its share of the circle at the ring's middle, and the rest is the
  // gap; inner rings therefore get narrower ticks.
  size.width = std::max(4 * unit, 0.68 * 2 * std::numbers::pi * radius / model::RING_TICKS);
  // Two units of the band stay free between rings. At an outer radius of 276, one ring is held to
  // 56, while four rings have bands of 29.5 and get 27.5.
  size.length = std::max(4 * unit, std::min(longest, ringWidth - 2 * unit));
  size.cornerRadius = 0.45 * std::min(size.width, size.length);
  return size;
}

bool tickLit(const model::RingState& rings, std::int64_t ring, int tick, bool blinkOff) {
  // Rings below the last stand for full minutes and stay lit, even while blinking.
  if (ring < rings.count) return true;
  // Ticks go dark from the start of the ring: counted from 0, with 29 elapsed, ticks 29 to 58 are
  // lit.
  return tick >= rings.elapsedCurrentTicks && !blinkOff;
}

FloatingPlacement floatingPlacement(const FloatingContext& context, bool active) {
  // A footer on the screen selects the smaller set of sizes.
  bool compact = context.footerHeight > 0;
  FloatingPlacement place;
  place.width = active ? (compact ? 78 : 102) : (compact ? 40 : 54);
  place.height = active ? (compact ? 34 : 46) : place.width;
  place.iconSize = active ? (compact ? 25 : 32) : place.width;
  place.iconOffset = active ? (compact ? -23 : -31) : 0;
  place.textOffset = compact ? 14 : 18;
  place.textSize = compact ? 18 : 23;
  place.textFitWidth = compact ? 34 : 48;
  place.textLeastSize = compact ? 12 : 15;
  double gap = compact ? 7 : 9;
  const auto& metrics = context.metrics;
  place.centerY = compact ? metrics.bottom - context.footerHeight / 2 : metrics.bottom - 38;
  // Beside the social button the pill moves left to leave it room: without a footer, an active
  // pill 102 wide is centred 63 + 8 + 51 = 122 from the right edge.
  place.centerX = context.socialFabVisible
                      ? metrics.right - (compact ? 50 : 63) - (compact ? 6 : 8) - place.width / 2
                      : metrics.right - place.width / 2 - gap;
  return place;
}

// Floating button -------------------------------------------------------------------------------

void floating(FloatingContext& context, controller::Controller& timer) {
  // Done before the early return, so that leaving the week route also drops the callback of the
  // previous button.
  timer.bindFloating(nullptr);
  if (context.route != "week" || !context.root || !context.theme) return;
  const Theme& theme = *context.theme;
  auto group = engine::Group::create(context.root);
  group->name = "rest_timer.floating";
  auto pill = engine::RoundedRect::create(group.get(), 0, 0, 10, 10, 5);
  pill->fill = engine::Paint::solid(themeColor(theme, "surfaceRaised", "surface"));
  pill->stroke = engine::Paint::solid(themeColor(theme, "border"));
  pill->strokeWidth = theme.tokens.stroke.thin;
  pill->isHitTestable = true;
  auto icon = engine::Group::create(group.get());
  std::string iconPath = timerIcon;
  auto time = engine::Text::create(group.get(), {.font = engine::Font::file(digitalFont), .align = engine::TextAlign::center});
  time->color = themeColor(theme, "text");
  std::weak_ptr<engine::Group> weakGroup = group;
  std::weak_ptr<engine::Group> weakIcon = icon;
  std::weak_ptr<engine::RoundedRect> weakPill = pill;
  std::weak_ptr<engine::Text> weakTime = time;
  FloatingContext place = context;
  // Kept behind shared pointers because the lambda's own captures are const and its copies must
  // agree on what was last drawn. The -1 matches no icon size, so the first update draws the icon.
  auto drawnSize = std::make_shared<double>(-1);
  auto shownText = std::make_shared<std::string>();
  auto themePtr = context.theme;
  auto update = [=](const model::Snapshot& shot) {
    const Theme& theme = *themePtr;
    auto group = weakGroup.lock();
    auto icon = weakIcon.lock();
    auto pill = weakPill.lock();
    auto time = weakTime.lock();
    if (!group || group->isRemoved() || !icon || !pill || !time) return;
    auto layout = floatingPlacement(place, shot.active);
    group->x = layout.centerX;
    group->y = layout.centerY;
    pill->width = layout.width;
    pill->height = layout.height;
    pill->cornerRadius = layout.height / 2;
    // The idle timer shows its icon alone, without pill or time.
    pill->isVisible = shot.active;
    // The icon is rebuilt only when its size changes, as between idle and active, and not at every
    // tick.
    if (*drawnSize != layout.iconSize) {
      *drawnSize = layout.iconSize;
      while (icon->numChildren() > 0) icon->child(0)->removeSelf();
      // Without a silhouette an icon button stands in, with its hit area switched off so that it
      // takes no presses of its own.
      if (!screen_controls::silhouette(icon.get(), iconPath, layout.iconSize, themeColor(theme, "text"))) {
        auto art = screen_controls::iconButton(icon.get(), iconPath, layout.iconSize * 0.8, themeColor(theme, "primary"), 1, nullptr);
        art->hit.lock()->hitTestEnabled = false;
      }
    }
    icon->x = layout.iconOffset;
    time->isVisible = shot.active;
    time->x = layout.textOffset;
    // Only a new second changes the text.
    if (shot.active && *shownText != shot.text) {
      *shownText = shot.text;
      time->setText(shot.text);
      screen_controls::fitText(*time, layout.textSize, layout.textFitWidth, layout.textLeastSize);
    }
  };
  // The idle icon's square answers presses as the pill does.
  auto hit = engine::Rect::create(group.get(), 0, 0, 10, 10);
  // Paints nothing but still takes touches.
  hit->fill = engine::Paint::none();
  hit->isHitTestable = true;
  std::weak_ptr<engine::Rect> weakHit = hit;
  // The test given to the tracker holds while the finger is within 12 units of its start on both
  // axes, so a longer drag does not pass as a tap.
  auto press = std::make_shared<ui::controls::press_tracker::PressTracker>(0.72, [](const engine::Event& event) {
    return std::abs(event.x - event.xStart) <= dragTolerance && std::abs(event.y - event.yStart) <= dragTolerance;
  });
  controller::Controller* owner = &timer;
  hit->addEventListener("touch", [press, weakGroup, weakHit, owner](const engine::Event& event) {
    auto group = weakGroup.lock();
    auto area = weakHit.lock();
    // The opening is put off to a timer callback, so that the invalidate() in open() does not run
    // inside this button's own touch event.
    if (group && area && press->track(event, *group, area)) later(1, [owner] { owner->open(); });
    return true;
  });
  // Comes last because binding notifies at once, and that first call gives the shapes, created 10
  // by 10, their real place and size.
  timer.bindFloating([update, weakHit, place](const model::Snapshot& shot) {
    update(shot);
    if (auto area = weakHit.lock()) {
      auto layout = floatingPlacement(place, shot.active);
      // The touch area follows the layout: without a footer it is a 54 square when idle and 102 by
      // 46 when active.
      area->width = layout.width;
      area->height = layout.height;
    }
  });
}

}  // namespace zem::domains::training::rest_timer::screen
