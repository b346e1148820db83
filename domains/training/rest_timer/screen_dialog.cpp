// The rest-timer dialog: the minute grid, or the running timer inside its rings of ticks with
// pause or resume, finish and a minute less or more.
#include <algorithm>
#include <cmath>

#include "domains/training/rest_timer/screen.hpp"
#include "domains/training/rest_timer/screen_controls.hpp"
#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/design/theme.hpp"

namespace zem::domains::training::rest_timer::screen {
namespace {

using engine::Color;
using features::shell::domain::OverlayContext;
using screen_controls::IconButton;
using screen_controls::Key;
using ui::design::theme::Theme;

// A colour name the theme lacks gives an opaque mid grey, so a partial theme still draws.
Color colorOf(const Theme& theme, const char* name) {
  auto it = theme.colors.find(name);
  return it != theme.colors.end() ? it->second : Color{0.5, 0.5, 0.5, 1};
}

// Share 0 gives a and share 1 gives b; the result is opaque whatever alpha the inputs had.
Color mixed(Color a, Color b, double share) {
  return {a.r + (b.r - a.r) * share, a.g + (b.g - a.g) * share, a.b + (b.b - a.b) * share, 1};
}

Color faded(Color color, double alpha) {
  color.a = alpha;
  return color;
}

// An empty text, the NO_TEXT marker and the key echoed back all count as a missing translation and
// give the fallback.
std::string timerText(const std::string& key, const char* fallback) {
  std::string text = zem::mobileT(key);
  return text.empty() || text == "NO_TEXT" || text == key ? fallback : text;
}

engine::TimerHandle later(double ms, std::function<void()> fn) {
  return engine::runtime().performWithDelay(ms, std::move(fn));
}

double measure(const std::string& text, double size) {
  // The probe has no parent, so measuring adds nothing to the dialog's drawing.
  auto probe = engine::Text::create(nullptr, {.text = text, .font = engine::Font::file(digitalFont), .fontSize = size});
  return probe->width();
}

struct Panel {
  // Holds the whole dialog group, backdrop included, so hiding or removing it takes everything off
  // the screen.
  std::weak_ptr<engine::Group> group;
  double width = 0, height = 0;
  bool compact = false, landscape = false;
  double buttonSize = 54;
  Color middle;  // the face's colour at its centre, for the colon mask
};

// The drawing of one active dialog; it lives as long as the controller keeps its callback bound.
struct Dialog : std::enable_shared_from_this<Dialog> {
  controller::Controller* timer = nullptr;
  ui::design::theme::ThemePtr theme;
  Panel panel;
  std::uint64_t token = 0;
  // closing is set once the timer is seen inactive and is not taken back; removed marks the
  // drawing as gone. adjusting is true while a minute change is being counted up or down, when
  // snapshots and blinking must leave the face alone.
  bool closing = false, removed = false, blink = true, adjusting = false;
  // Each minute change takes the next number, and a count step carries on only while its number is
  // still the newest.
  std::uint64_t serial = 0;
  model::Snapshot shot;
  std::shared_ptr<engine::Group> ringHost;
  double outerRadius = 0;
  // The ring count the ticks were last built for; 0 makes the first non-empty state build them.
  std::int64_t ringCount = 0;
  std::vector<std::vector<std::shared_ptr<engine::RoundedRect>>> ticks;
  std::shared_ptr<engine::Text> time, colon;
  std::shared_ptr<IconButton> pause;
  std::shared_ptr<Key> minus, plus;
  engine::TimerHandle blinkTimer = 0, countTimer = 0;

  // A redraw can drop the bound callback, and this object with it, without remove having run, so
  // the timers are cancelled here too.
  ~Dialog() {
    engine::runtime().cancelTimer(blinkTimer);
    engine::runtime().cancelTimer(countTimer);
  }

  bool live() const {
    auto group = panel.group.lock();
    return group && !group->isRemoved() && !removed;
  }

  void buildTicks(const model::RingState& rings) {
    // The ticks depend on the ring count alone, so ordinary repaints just change fills and objects
    // are made again only when the count changes.
    if (rings.count == ringCount) return;
    ringCount = rings.count;
    while (ringHost->numChildren() > 0) ringHost->child(0)->removeSelf();
    ticks.assign(static_cast<std::size_t>(ringCount), {});
    for (std::int64_t ring = 1; ring <= ringCount; ++ring) {
      double radius = ringMiddleRadius(outerRadius, ringCount, ring);
      auto size = tickSize(outerRadius, ringCount, ring);
      for (int t = 0; t < model::RING_TICKS; ++t) {
        double angle = 360.0 * t / model::RING_TICKS;
        double radians = angle * std::numbers::pi / 180;
        // Angle 0 is the top and angles run clockwise, as y grows downward: at 90 degrees the tick
        // sits at (radius, 0). Turning it by the same angle keeps its length pointing along the
        // radius.
        auto tick = engine::RoundedRect::create(ringHost.get(), radius * std::sin(radians), -radius * std::cos(radians),
                                                size.width, size.length, size.cornerRadius);
        tick->rotation = angle;
        ticks[static_cast<std::size_t>(ring - 1)].push_back(tick);
      }
    }
  }

  void paintRings(const model::RingState& rings, bool blinkOff) {
    // Has to come first, as the loops below index ticks by the ring count of this very state.
    buildTicks(rings);
    Color lit = faded(colorOf(*theme, "primary"), 0.92), off = faded(colorOf(*theme, "textMuted"), 0.17);
    for (std::int64_t ring = 1; ring <= ringCount; ++ring)
      for (int t = 0; t < model::RING_TICKS; ++t)
        ticks[static_cast<std::size_t>(ring - 1)][static_cast<std::size_t>(t)]->fill =
            engine::Paint::solid(tickLit(rings, ring, t, blinkOff) ? lit : off);
  }

  void paint() {
    if (shot.running) {
      time->alpha = 1;
      // The colon object is a mask in the panel's colour lying over the colon of the time text.
      // Showing it hides the colon, so a running timer blinks its colon while the digits stay
      // steady.
      colon->isVisible = !blink;
      paintRings(shot.rings, false);
    } else {
      colon->isVisible = false;
      // A paused timer blinks as a whole: in the off phase the digits drop to 0.1 and the lit
      // ticks of the last ring go dark with them.
      time->alpha = blink ? 1 : 0.1;
      paintRings(shot.rings, !blink);
    }
  }

  void showControls() {
    pause->setIcon(shot.running ? pauseIcon : playIcon);
    minus->setEnabled(shot.canMinus);
    plus->setEnabled(shot.canPlus);
  }

  // Takes each snapshot the controller hands to the bound callback. An inactive one is handled
  // before the adjusting check, so a timer that ends during a count still closes the dialog.
  void adopt(const model::Snapshot& next) {
    if (closing || !live()) return;
    if (!next.active) {
      // Finished, stopped or reset: the dialog goes without asking for a redraw.
      closing = true;
      if (auto group = panel.group.lock()) group->isVisible = false;
      // remove unbinds the callback that is running at this moment, so it waits a tick. The strong
      // pointer keeps this object alive until then.
      later(1, [self = shared_from_this()] { self->remove(); });
      return;
    }
    // Applying the snapshot now would jump to the final time in the middle of the count; countStep
    // reads a fresh one at its end.
    if (adjusting) return;
    shot = next;
    time->setText(shot.text);
    showControls();
    paint();
  }

  void flipBlink() {
    // While counting, the face is held fully lit with the mask off, and a flip would undo that.
    if (closing || adjusting || !live()) return;
    blink = !blink;
    paint();
  }

  // Changes the timer at once and then lets the display catch up in countSteps small steps. A
  // press is ignored while another count runs or when the snapshot forbids that direction.
  void step(int minutes) {
    if (closing || adjusting || !shot.active || (minutes < 0 ? !shot.canMinus : !shot.canPlus)) return;
    // Set before the controller is told, so that a snapshot arriving from adjust itself does not
    // replace the time the count starts from.
    adjusting = true;
    auto mine = ++serial;
    minus->setEnabled(false);
    plus->setEnabled(false);
    double from = static_cast<double>(shot.remaining);
    timer->adjust(minutes);
    // Read back from the controller rather than computed, so the count ends on the value adjust
    // really left.
    double to = static_cast<double>(timer->snapshot().remaining);
    countStep(mine, 1, from, to);
  }

  void countStep(std::uint64_t mine, int index, double from, double to) {
    // Each step schedules the next one and holds the dialog weakly, so a dialog dropped in the
    // middle ends the chain.
    countTimer = later(countStepMs, [weak = weak_from_this(), mine, index, from, to] {
      auto self = weak.lock();
      if (!self || self->closing || !self->live() || self->serial != mine) return;
      // From 120 to 180, step 1 shows about 125.5 and step 11 exactly 180; with about 27 ms a step
      // the whole count takes some 300 ms.
      double value = from + (to - from) * index / countSteps;
      self->time->setText(model::format(value));
      self->time->alpha = 1;
      self->colon->isVisible = false;
      self->paintRings(model::ringState(value), false);
      if (index < countSteps) return self->countStep(mine, index + 1, from, to);
      self->adjusting = false;
      // Catches up on snapshots skipped during the count and gives the minus and plus keys their
      // proper state back. If the timer has ended meanwhile, the old snapshot stays, as closing is
      // up to adopt.
      auto fresh = self->timer->snapshot();
      if (!fresh.active) return;
      self->shot = fresh;
      self->showControls();
    });
  }

  void remove() {
    if (removed) return;
    removed = true;
    engine::runtime().cancelTimer(blinkTimer);
    engine::runtime().cancelTimer(countTimer);
    if (auto group = panel.group.lock()) group->removeSelf();
    ringHost.reset();
    ticks.clear();
    // Comes last, because letting go of the callback also drops its hold on this object.
    timer->unbindModal(token);
  }
};

// Consumes touches and taps so that they do not reach what lies beneath; without an action the tap
// is simply absorbed.
void swallow(engine::DisplayObject& object, std::function<void()> onTap = nullptr) {
  object.isHitTestable = true;
  object.addEventListener("touch", [](const engine::Event&) { return true; });
  object.addEventListener("tap", [onTap](const engine::Event&) {
    if (onTap) onTap();
    return true;
  });
}

Panel drawPanel(engine::Group* dialog, const OverlayContext& context, const Theme& theme) {
  const auto& metrics = context.metrics;
  bool dark = theme.name == "dark";
  Panel panel;
  // A screen of 800 by 400 gives a panel of 620 by 380, which is both compact and landscape; one
  // of 400 by 800 gives 380 by 780, which is neither.
  panel.width = std::min(620.0, metrics.width - 20);
  panel.height = std::min(780.0, metrics.height - 20);
  panel.compact = panel.height < 500;
  panel.landscape = panel.height < panel.width;
  panel.buttonSize = panel.compact ? 48 : 54;
  Color surface = colorOf(theme, "surface"), primary = colorOf(theme, "primary");
  Color top = mixed(surface, primary, dark ? 0.075 : 0.03);
  Color bottom = mixed(surface, colorOf(theme, "background"), dark ? 0.42 : 0.16);
  double overlay = dark ? 0.05 : 0.04;
  // The sheen runs from overlay at the left edge to 0 at the right, so half of it lies over the
  // centre. The colon mask must match this blend or it would show as a patch.
  panel.middle = mixed(mixed(top, bottom, 0.5), primary, overlay / 2);
  auto face = engine::RoundedRect::create(dialog, 0, 0, panel.width, panel.height, theme.tokens.radius.lg);
  face->fill = engine::Paint::linear({top, bottom, engine::Gradient::Direction::down});
  face->stroke = engine::Paint::solid(colorOf(theme, "border"));
  face->strokeWidth = theme.tokens.stroke.thin;
  // Without this a tap on the panel would reach the backdrop and close the dialog.
  swallow(*face);
  auto sheen = engine::RoundedRect::create(dialog, 0, 0, panel.width, panel.height, theme.tokens.radius.lg);
  sheen->fill = engine::Paint::linear({faded(primary, overlay), faded(primary, 0), engine::Gradient::Direction::right});
  // Keeps the grid lines clear of the rounded corners.
  double inset = std::max(18.0, theme.tokens.radius.lg);
  double left = -panel.width / 2 + inset, right = panel.width / 2 - inset;
  double upper = -panel.height / 2 + inset, lower = panel.height / 2 - inset;
  auto grid = [&](std::vector<engine::Point> points) {
    auto line = engine::Line::create(dialog, std::move(points));
    line->strokeColor = faded(primary, overlay);
    line->strokeWidth = 1;
  };
  for (double x = left; x <= right; x += 30) grid({{x, upper}, {x, lower}});
  for (double y = upper; y <= lower; y += 30) grid({{left, y}, {right, y}});
  return panel;
}

}  // namespace

bool modal(OverlayContext& context, controller::Controller& timer) {
  // Drops the previous drawing's callback before anything else, so that it is released even when
  // this redraw shows no dialog.
  timer.bindModal(nullptr);
  if (context.route != "week" || !timer.isOpen() || !context.root || !context.theme) return false;
  const Theme& theme = *context.theme;
  Color tint = theme.name == "dark" ? Color{1, 1, 1, 1} : Color{0, 0, 0, 1};
  double disabled = theme.tokens.opacity.disabled.value_or(0.35);
  const auto& metrics = context.metrics;

  auto dialog = engine::Group::create(context.root);
  dialog->name = "rest_timer.dialog";
  std::weak_ptr<engine::Group> weakDialog = dialog;
  controller::Controller* owner = &timer;
  // Shared by the copies of closeThen, so of several quick taps on keys, close button and backdrop
  // only the first counts.
  auto closing = std::make_shared<bool>(false);
  // Closing waits one tick, then hands the controller the close and what follows it.
  auto closeThen = [weakDialog, owner, closing](std::function<void()> next) {
    if (*closing) return;
    *closing = true;
    // The delay lets the touch listener that asked for the close finish before its own drawing is
    // removed.
    later(1, [weakDialog, owner, next] {
      if (auto group = weakDialog.lock()) {
        group->isVisible = false;
        group->removeSelf();
      }
      owner->close(false);
      // Runs after the close, so a minute key starts the timer only once the dialog has been
      // closed.
      if (next) next();
    });
  };
  auto backdrop = engine::Rect::create(dialog.get(), metrics.centerX, metrics.centerY, metrics.width, metrics.height);
  backdrop->fill = engine::Paint::solid(0, 0, 0, 0.58);
  swallow(*backdrop, [closeThen] { closeThen(nullptr); });

  auto panelGroup = engine::Group::create(dialog.get());
  panelGroup->x = metrics.centerX;
  panelGroup->y = metrics.centerY;
  Panel panel = drawPanel(panelGroup.get(), context, theme);
  panel.group = dialog;
  double corner = 0.72 * panel.buttonSize;
  double cornerX = panel.width / 2 - corner, cornerY = -panel.height / 2 + corner;

  if (timer.openState == std::string("start")) {
    auto close = screen_controls::iconButton(panelGroup.get(), closeIcon, panel.buttonSize, tint, disabled,
                                             [closeThen] { closeThen(nullptr); });
    close->view->x = cornerX;
    close->view->y = cornerY;
    double gap = panel.compact ? 10 : 14;
    // Three keys and two gaps must fit the width less 52: a panel of 300 with gaps of 14 gives
    // keys of about 73, while one of 380 would allow 100 and is held to 92.
    double size = std::min(panel.compact ? 76.0 : 92.0, (panel.width - 52 - 2 * gap) / 3);
    for (int n = 1; n <= 9; ++n) {
      auto key = screen_controls::key(panelGroup.get(),
                                      {.label = std::to_string(n), .size = size, .fontScale = 0.68, .maxTextWidth = 0.74,
                                       .minFontSize = 20},
                                      tint, disabled, [closeThen, owner, n] { closeThen([owner, n] { owner->start(n); }); });
      // Columns and rows run from -1 to 1 around the centre: key 6 has column 5 % 3 - 1 = 1 and
      // row 5 / 3 - 1 = 0, the right end of the middle row.
      key->view->x = ((n - 1) % 3 - 1) * (size + gap);
      key->view->y = ((n - 1) / 3 - 1) * (size + gap);
    }
    return true;
  }

  auto state = std::make_shared<Dialog>();
  state->timer = &timer;
  state->theme = context.theme;
  state->panel = panel;
  state->shot = timer.snapshot();
  std::weak_ptr<Dialog> weak = state;

  auto placement = ringPlacement(panel.width, panel.height);
  state->outerRadius = placement.outerRadius;
  // Starts empty; the first paintRings call builds the ticks.
  state->ringHost = engine::Group::create(panelGroup.get());
  state->ringHost->y = placement.centerY;
  state->ringHost->name = "rest_timer.rings";
  double inner = innerRadius(placement.outerRadius);
  // With an inner radius of 100 the wish is 68, which lies between the floor of 42 and either cap;
  // the fit below may still shrink it to keep within a width of 172.
  double ghostSize = std::max(42.0, std::min(panel.compact && !panel.landscape ? 66.0 : 86.0, 0.68 * inner));
  // The faint unlit segments behind the digits. Its fitted size is also used for the time and the
  // colon, so the three line up and the digits keep one size as the time changes.
  auto ghost = engine::Text::create(panelGroup.get(), {.text = "8:88", .font = engine::Font::file(digitalFont),
                                                       .align = engine::TextAlign::center});
  ghost->y = placement.centerY;
  ghost->color = faded(colorOf(theme, "textMuted"), 0.07);
  screen_controls::fitText(*ghost, ghostSize, 1.72 * inner, 28);
  double size = ghost->fontSize();
  state->time = engine::Text::create(panelGroup.get(), {.text = state->shot.text, .font = engine::Font::file(digitalFont),
                                                        .fontSize = size, .align = engine::TextAlign::center});
  state->time->y = placement.centerY;
  state->time->name = "rest_timer.time";
  state->time->color = colorOf(theme, "text");
  state->colon = engine::Text::create(panelGroup.get(), {.text = ":", .font = engine::Font::file(digitalFont),
                                                         .fontSize = size, .align = engine::TextAlign::center});
  // Goes from the ghost's left edge past one digit to the middle of the colon: with a ghost 100
  // wide, a digit of 30 and a colon of 10 this is -50 + 30 + 5 = -15.
  state->colon->x = -ghost->width() / 2 + measure("8", size) + measure(":", size) / 2;
  state->colon->y = placement.centerY;
  state->colon->name = "rest_timer.colon";
  state->colon->color = panel.middle;
  state->colon->isVisible = false;

  state->pause = screen_controls::iconButton(panelGroup.get(), pauseIcon, panel.buttonSize, tint, disabled, [owner] {
    owner->togglePause();
  });
  state->pause->view->x = -cornerX;
  state->pause->view->y = cornerY;
  auto stop = screen_controls::iconButton(panelGroup.get(), stopIcon, panel.buttonSize, tint, disabled, [owner] {
    engine::runtime().native().showAlert(timerText("timer.title", "Rest timer"),
                                         timerText("timer.stop_confirm", "Finish the timer?"),
                                         {timerText("timer.cancel", "Cancel"), timerText("timer.stop", "Finish")},
                                         [owner](int button) {
                                           // Any answer other than button 1 leaves the timer as it
                                           // is.
                                           if (button == 1) owner->stop();
                                         });
  });
  stop->view->x = cornerX;
  stop->view->y = cornerY;
  double keySize = panel.compact ? 58 : 70;
  // In landscape the keys move out to the side edges, at least 54 in from them; otherwise they sit
  // near the middle, 76 to either side in a panel 380 wide.
  double keyX = panel.landscape ? panel.width / 2 - std::max(0.82 * keySize, 54.0) : std::min(0.2 * panel.width, 112.0);
  double keyY = panel.height / 2 - 0.68 * keySize;
  // The dialog state owns this key, so a strong pointer in the key's action would keep both alive
  // for good.
  state->minus = screen_controls::key(panelGroup.get(), {.label = "-1", .size = keySize}, tint, disabled, [weak] {
    if (auto self = weak.lock()) self->step(-1);
  });
  state->plus = screen_controls::key(panelGroup.get(), {.label = "+1", .size = keySize}, tint, disabled, [weak] {
    if (auto self = weak.lock()) self->step(1);
  });
  state->minus->view->name = "rest_timer.minus";
  state->plus->view->name = "rest_timer.plus";
  state->minus->view->x = -keyX;
  state->plus->view->x = keyX;
  state->minus->view->y = state->plus->view->y = keyY;

  // The last argument, 0, makes the timer repeat until it is cancelled.
  state->blinkTimer = engine::runtime().performWithDelay(
      blinkMs, [weak] { if (auto self = weak.lock()) self->flipBlink(); }, 0);
  // The callback holds the state strongly and is what keeps it alive after this function returns.
  state->token = timer.bindModal([state](const model::Snapshot& shot) { state->adopt(shot); });
  return true;
}

}  // namespace zem::domains::training::rest_timer::screen
