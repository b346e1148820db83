/*
 * Builds a panel that slides between a thin visible rail and fully open, with a dim behind it and
 * a header that shows only while it is closed. Swipes, header taps, dim taps and row taps all end
 * in setOpen, which records the state, restarts the animations and switches input on or off at
 * once. The header returns by timer after the closing slide, and a tapped row's callback also
 * waits for that slide. Handlers and timers take shared or weak pointers to the drawer, so it has
 * to be owned by a shared_ptr, as create arranges.
 */
#include "src/ui/navigation/drawer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/error.hpp"
#include "engine/runtime.hpp"
#include "src/ui/core/responsive.hpp"
#include "src/ui/design/raster_tint.hpp"

namespace zem::ui::navigation {

namespace {

// Carried by the dim's fill, so the object's own alpha can run from 0 to 1 like that of the faded
// row parts.
constexpr double dimAlpha = 0.28;
// Fading out is quicker than fading in: at the default 500 ms slide, the row contents are gone
// well before the panel comes to rest.
constexpr double itemFadeInMs = 360, itemFadeOutMs = 120;
constexpr double swipeDistance = 35;
constexpr double switchBlockWidth = 82;
constexpr double menuButtonX = 78;

// Called from the base class initializer, so a null theme raises before any member is set or any
// colour is looked up.
const drawer::Options& checked(const drawer::Options& options) {
  if (!options.theme) throw Error("");
  return options;
}

// NaN is caught first because std::clamp would pass it through: its comparisons with NaN are all
// false. A rail of 3 becomes 5, and 12 becomes 10.
double railOf(const std::optional<double>& rail) {
  if (!rail || std::isnan(*rail)) return 8;
  return std::clamp(*rail, 5.0, 10.0);
}

// An absent, zero, negative or NaN count shows no badge.
bool hasBadge(const drawer::Item& item) { return item.badge && *item.badge > 0; }

// Fractions are cut, so 12.7 reads "12", while 99.5 is already above 99 and reads "99+".
std::string badgeText(double count) {
  if (count > 99) return "99+";
  return std::to_string(static_cast<long long>(std::floor(count)));
}

// The widest text plus room for the icon and margins, or for the switch as soon as one row has
// one. With a widest text of 100.2 and a minimum of 150 this gives 101 + 74 = 175, or 219 with a
// switch. The cap of safeWidth - 16 is applied last, so it wins even over minWidth.
double panelWidth(const std::vector<drawer::Item>& items, double fontSize, double minWidth, double safeWidth) {
  double widest = 0;
  bool anySwitch = false;
  for (const auto& item : items) {
    widest = std::max(widest, engine::runtime().graphics().measureText(item.text, engine::Font::bold(), fontSize, 0).width);
    anySwitch = anySwitch || item.switchControl.has_value();
  }
  return std::min(safeWidth - 16, std::max(minWidth, std::ceil(widest) + (anySwitch ? 118 : 74)));
}

// Cancelling first keeps a fade still running the other way from competing for the same alpha.
// This drops every transition on the object, not just its fades.
void fade(const std::shared_ptr<engine::DisplayObject>& object, double alpha, double timeMs) {
  engine::runtime().cancelTransitions(object.get());
  engine::TransitionParams params;
  params.alpha = alpha;
  params.time = timeMs;
  engine::runtime().transitionTo(object, std::move(params));
}

}  // namespace

Drawer::Drawer(const drawer::Options& options)
    : Component({checked(options).enabled, options.disabledOpacity}),
      theme_(options.theme),
      items_(options.items),
      onSelect_(options.onSelect),
      alive_(options.alive),
      rail_(railOf(options.railWidth)),
      transitionTime_(options.transitionTime) {
  const auto safe = core::responsive::metrics();
  // Taken before the layout and all the display objects, which are placed relative to this height.
  height_ = options.height.value_or(safe.height);
  layout = drawer_layout::items(height_, static_cast<double>(items_.size()), options.orientation);
  width = panelWidth(items_, layout.fontSize, options.minWidth, safe.width);

  // The view starts at the safe area's left edge, so the stage's centre is moved into view
  // coordinates by subtracting safe.left.
  dim = engine::Rect::create(view.get(), engine::Stage::contentWidth / 2 - safe.left, 0, safe.width, height_);
  dim->fill = engine::Paint::solid(0, 0, 0, dimAlpha);
  dim->alpha = 0;
  dim->isHitTestable = true;
  // Off until the drawer opens; otherwise the invisible dim would take touches meant for the
  // screen behind it.
  dim->hitTestEnabled = false;
  listen(dim.get(), "touch", [](const engine::Event&) { return true; });
  listen(dim.get(), "tap", [this](const engine::Event&) {
    if (open) setOpen(false);
    return true;
  });

  panel = engine::Group::create(view.get());
  // Leaves only the rail in view: a width of 200 and a rail of 8 give x = -192, so the panel
  // covers -192 to 8.
  panel->x = -width + rail_;
  panelBackground = engine::Rect::create(panel.get(), width / 2, 0, width, height_);
  design::theme::applyFill(*panelBackground, design::theme::color(*theme_, "surface"));
  listen(panelBackground.get(), "touch", [this](const engine::Event& event) { return onSwipe(event); });

  for (std::size_t i = 0; i < items_.size(); ++i) buildRow(i, items_[i]);
  buildHeader(options);
  // Comes after the rows and header are built, as it changes both. Values are set directly rather
  // than through setOpen, which would animate them.
  if (options.open) {
    open = true;
    header->isVisible = false;
    panel->x = 0;
    dim->alpha = 1;
    for (auto& row : rows) {
      for (const auto& object : row.faded) object->alpha = 1;
    }
    enableInputWhileOpen();
  }
}

void Drawer::buildRow(std::size_t index, const drawer::Item& item) {
  const auto textColor = design::theme::color(*theme_, "text");
  Row row;
  row.y = layout.firstY + static_cast<double>(index) * layout.step;

  // The area stops where the switch block begins: a 200 wide panel gives the row 0 to 118 and the
  // block 118 to 200. The floor of 44 keeps a narrow row tappable.
  const double touchWidth = item.switchControl ? std::max(44.0, width - switchBlockWidth) : width;
  row.touchArea = engine::Rect::create(panel.get(), touchWidth / 2, row.y, touchWidth, layout.hitH);
  row.touchArea->alpha = 0;
  row.touchArea->isHitTestable = true;
  row.touchArea->hitTestEnabled = false;
  listen(row.touchArea.get(), "tap", [this, index](const engine::Event&) { return onItemTap(index); });

  double textX = 18;
  if (item.image) {
    if (auto image = engine::Image::create(panel.get(), *item.image, engine::Dir::resource, layout.iconSize, layout.iconSize)) {
      image->x = 24;
      image->y = row.y;
      design::raster_tint::applyAsset(image.get(), item.image, textColor, item.imageThemeAdaptive);
      row.faded.push_back(image);
    }
    // Set even when the image could not be created, so this text still lines up with the other
    // rows that have one.
    textX = 44;
  }

  auto text = engine::Text::create(panel.get(), {.text = item.text, .x = textX, .y = row.y, .font = engine::Font::bold(),
                                                 .fontSize = layout.fontSize});
  text->anchorX = 0;
  text->color = textColor;
  row.faded.push_back(text);

  if (hasBadge(item)) {
    row.badge = engine::Group::create(panel.get());
    row.badge->x = 34;
    row.badge->y = row.y - 11;
    auto pill = engine::RoundedRect::create(row.badge.get(), 0, 0, 24, 18, 9);
    design::theme::applyFill(*pill, design::theme::color(*theme_, "danger"));
    auto count = engine::Text::create(row.badge.get(), {.text = badgeText(*item.badge), .font = engine::Font::bold(),
                                                        .fontSize = 9, .align = engine::TextAlign::center});
    count->color = {1, 1, 1, 1};
    // The group is faded as a whole, so the pill and the count inside it need no entries of their
    // own.
    row.faded.push_back(row.badge);
  }

  if (item.switchControl) {
    // Closed, the block's right end lies on the rail, where it must not swallow the opening swipe.
    row.switchBlock = engine::Rect::create(panel.get(), width - switchBlockWidth / 2, row.y, switchBlockWidth, layout.hitH);
    row.switchBlock->alpha = 0;
    row.switchBlock->isHitTestable = true;
    row.switchBlock->hitTestEnabled = false;
    // Takes touches and taps that land beside the switch, so a near miss does nothing.
    listen(row.switchBlock.get(), "touch", [](const engine::Event&) { return true; });
    listen(row.switchBlock.get(), "tap", [](const engine::Event&) { return true; });
    // Copied out of the item so that the switch's callback depends on neither the item reference
    // nor the drawer.
    auto onChange = item.switchControl->onChange;
    row.switchControl = controls::switch_control::standard({.theme = theme_,
                                                            .value = item.switchControl->value,
                                                            .onChange = [onChange](bool value, auto&) {
                                                              if (onChange) onChange(value);
                                                            }});
    panel->insert(row.switchControl->view);
    row.switchControl->view->x = width - switchBlockWidth / 2;  // inside the panel, in its block
    row.switchControl->view->y = row.y;
    row.faded.push_back(row.switchControl->view);
  }

  // Rows start out hidden, matching the closed state; the constructor raises them to 1 when built
  // open.
  for (const auto& object : row.faded) object->alpha = 0;
  rows.push_back(std::move(row));
}

void Drawer::buildHeader(const drawer::Options& options) {
  header = engine::Group::create(view.get());
  const double side = drawer_layout::avatarSize(options.orientation, options.navigationHeight, 60);
  // Puts the avatar's top edge on the view's top: a height of 600 and a side of 60 give y = -270.
  // The menu button uses the same y even when the avatar is hidden.
  const double y = -height_ / 2 + side / 2;
  if (!options.hideAvatar) {
    avatar = controls::avatar::create({.theme = theme_,
                                       .size = side,
                                       .url = options.avatarUrl.value_or(""),
                                       .baseUrl = options.baseUrl,
                                       .onPress = options.onAvatarPress,
                                       .initials = options.initials});
    header->insert(avatar->view);
    avatar->view->x = 2 + side / 2;
    avatar->view->y = y;
  }

  menuButton = controls::icon_button::create(
      {.theme = theme_,
       .size = 48,
       .background = false,
       .image = std::string("assets/common/images/ui/btn_menu_") + (theme_->name == "light" ? "light" : "dark") + ".png",
       .imageSize = 34,
       .hitSize = 48});
  header->insert(menuButton->view);
  menuButton->view->x = menuButtonX;
  menuButton->view->y = y;

  // The button is given no press handler; this invisible circle of the same 48 diameter does the
  // toggling.
  toggleArea = engine::Circle::create(header.get(), menuButtonX, y, 24);
  toggleArea->alpha = 0;
  toggleArea->isHitTestable = true;
  listen(toggleArea.get(), "tap", [this](const engine::Event&) {
    // Holds the drawer until the handler returns, even if its other owners let go meanwhile.
    auto keepAlive = shared_from_this();
    setOpen(!open);
    return true;
  });
}

// May be called in the middle of a slide: the running animations are replaced by new ones towards
// the requested state. After destroy it does nothing.
void Drawer::setOpen(bool flag) {
  if (destroyed) return;
  open = flag;
  // A timer left from an earlier close must not bring the header back over a reopened drawer.
  stopHeaderTimer();
  if (open) {
    header->isVisible = false;
  } else {
    // A weak pointer, so that a pending timer does not keep a dropped drawer alive.
    auto weak = std::weak_ptr<Drawer>(std::static_pointer_cast<Drawer>(shared_from_this()));
    headerTimer_ = engine::runtime().performWithDelay(transitionTime_, [weak] {
      auto self = weak.lock();
      if (!self) return;
      self->headerTimer_ = 0;
      if (!self->open) self->header->isVisible = true;
    });
  }

  auto& rt = engine::runtime();
  rt.cancelTransitions(panel.get());
  rt.cancelTransitions(dim.get());
  engine::TransitionParams slide;
  slide.x = open ? 0 : -width + rail_;
  slide.time = transitionTime_;
  slide.easing = engine::Easing::inOutQuad;
  rt.transitionTo(panel, std::move(slide));
  fade(dim, open ? 1 : 0, transitionTime_);

  for (auto& row : rows) {
    for (const auto& object : row.faded) fade(object, open ? 1 : 0, open ? itemFadeInMs : itemFadeOutMs);
  }
  // Input follows the flag, not the animation: rows stop taking taps as soon as closing begins.
  enableInputWhileOpen();
}

void Drawer::enableInputWhileOpen() {
  for (auto& row : rows) {
    row.touchArea->hitTestEnabled = open;
    if (row.switchBlock) row.switchBlock->hitTestEnabled = open;
  }
  dim->hitTestEnabled = open;
}

// Closes the drawer first and runs the callback once the slide time has passed. A tap on a closed
// or destroyed drawer is consumed without effect.
bool Drawer::onItemTap(std::size_t index) {
  if (!open || destroyed) return true;
  auto self = std::static_pointer_cast<Drawer>(shared_from_this());
  setOpen(false);
  // The strong pointer keeps the item and the drawer passed to the callback valid through the
  // delay, even if the screen has replaced the drawer.
  engine::runtime().performWithDelay(transitionTime_, [self, index] {
    // When alive is supplied it decides alone, so the callback can still run for a drawer
    // destroyed by a redraw.
    const bool living = self->alive_ ? self->alive_() : !self->destroyed;
    if (!living) return;
    const auto& item = self->items_[index];
    // The item's own handler takes precedence; onSelect is the fallback, never an addition.
    if (item.onPress) {
      item.onPress(item, index, *self);
    } else if (self->onSelect_) {
      self->onSelect_(item, index, *self);
    }
  });
  return true;
}

bool Drawer::onSwipe(const engine::Event& event) {
  if (event.phase == "began") {
    // The rail is only a few units wide, so the finger leaves it at once; focus keeps the rest of
    // the gesture coming here.
    engine::runtime().stage().setFocus(panelBackground, event.id);
    swipeStartX_ = event.x;
  } else if ((event.phase == "ended" || event.phase == "cancelled") && swipeStartX_) {
    engine::runtime().stage().setFocus(nullptr, event.id);
    // Only the total distance counts, judged at the end. From x = 4 to 40 is 36, enough to open;
    // exactly 35 changes nothing in either direction.
    const double moved = event.x - *swipeStartX_;
    swipeStartX_.reset();
    auto keepAlive = shared_from_this();
    if (moved > swipeDistance) {
      setOpen(true);
    } else if (moved < -swipeDistance) {
      setOpen(false);
    }
  }
  return true;
}

// Zero in headerTimer_ means that no header return is pending.
void Drawer::stopHeaderTimer() {
  engine::runtime().cancelTimer(headerTimer_);
  headerTimer_ = 0;
}

// Repeated calls are harmless. Timers, transitions and child controls are stopped before the base
// class teardown, so none of them goes on working on the view's objects.
void Drawer::destroy() {
  if (destroyed) return;
  stopHeaderTimer();
  auto& rt = engine::runtime();
  rt.cancelTransitions(panel.get());
  rt.cancelTransitions(dim.get());
  for (auto& row : rows) {
    for (const auto& object : row.faded) rt.cancelTransitions(object.get());
    if (row.switchControl) row.switchControl->destroy();
  }
  if (avatar) avatar->destroy();
  if (menuButton) menuButton->destroy();
  Component::destroy();
}

namespace drawer {

std::shared_ptr<Drawer> create(const Options& options) { return std::make_shared<Drawer>(options); }

}  // namespace drawer

}  // namespace zem::ui::navigation
