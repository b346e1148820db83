/*
 * Turns presses in the smart section into changes of the plans controller, and keeps the touched
 * control in place while the section is redrawn. A press usually remembers its scroll anchor,
 * changes the controller or the open number request, and asks for a redraw; the next build then
 * offers each drawn control's key back through restoreAnchor. Generated weeks arrive later through
 * callbacks that hold the route weakly and compare the epoch, which reset advances. The anchor
 * must be remembered before a generation starts, so that its answer finds the right one to finish.
 */
#include "domains/training/plans/smart_route.hpp"

#include "src/util/record_fields.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::training::plans::smart_route {

namespace scroll = ui::core::scroll_container;
using util::record_fields::field;

// The constructor is private because weak_from_this yields a usable pointer only when a shared_ptr
// owns the route.
std::shared_ptr<SmartRoute> SmartRoute::create(controller::ControllerPtr plans, Options options) {
  return std::shared_ptr<SmartRoute>(new SmartRoute(std::move(plans), std::move(options)));
}

SmartRoute::SmartRoute(controller::ControllerPtr plans, Options options)
    : plans_(std::move(plans)), options_(std::move(options)) {}

void SmartRoute::redraw() const {
  if (options_.invalidate) options_.invalidate();
}

// An answer runs `then` only while this route lives and no reset came in between.
template <typename Then>
controller::Callback SmartRoute::unlessReset(Then then) {
  std::weak_ptr<SmartRoute> weak = weak_from_this();
  // The epoch is copied when the request starts: one begun in epoch 0 is ignored once reset has
  // moved the route to 1.
  return [weak, epoch = epoch_, then = std::move(then)](const net::RequestResult& result) {
    auto self = weak.lock();
    if (self && self->epoch_ == epoch) then(*self, result);
  };
}

// Unlike unlessReset, this runs done even after a reset or when the route is gone; only the
// redraws and the generation are skipped. done must be callable, as it is not tested for empty.
void SmartRoute::enter(controller::Callback done) {
  plans_->loadSmartMeta([weak = weak_from_this(), epoch = epoch_, done = std::move(done)](
                            const net::RequestResult& meta) {
    auto self = weak.lock();
    if (!self || self->epoch_ != epoch) return done(meta);
    // Redrawn before the result is examined, so a failed load shows up as well.
    self->redraw();
    const bool shown = !self->options_.shown || self->options_.shown();
    if (!meta.ok || !shown) return done(meta);
    // The week's own result is dropped: done gets the meta's success even when the generation
    // failed.
    self->plans_->ensureSmart([weak, epoch, done, meta](const net::RequestResult&) {
      auto self = weak.lock();
      if (self && self->epoch_ == epoch) self->redraw();
      done(meta);
    });
  });
  // Shows the state the load has just put the controller in, without waiting for the answer.
  redraw();
}

double SmartRoute::height(double width) const { return smart_screen::height(*plans_, width); }

void SmartRoute::build(const smart_screen::BuildContext& context) { smart_screen::build(context, *plans_, actions()); }

void SmartRoute::remember(const std::string& key, const smart_screen::Control& control, bool sticky) {
  // When nothing can be captured, the earlier anchor stays in force.
  auto captured = scroll::captureAnchor(control, anchorPrefix + key);
  if (captured) anchor = Anchor{*captured, sticky, false};
}

void SmartRoute::restore(const std::string& key, const smart_screen::Control& control) {
  if (!anchor || anchor->at.key != anchorPrefix + key) return;
  // A failed restore keeps the anchor for a later redraw.
  if (!scroll::restoreAnchor(control, anchor->at)) return;
  // For a changed setting, the redraws before the answer restore and keep the anchor; the answer
  // sets final, and the redraw after it restores once more and drops it.
  if (!anchor->sticky || anchor->final) anchor.reset();
}

void SmartRoute::generate(bool randomize) {
  plans_->generateSmart(randomize, unlessReset([](SmartRoute& self, const net::RequestResult&) {
                          if (self.anchor) self.anchor->final = true;
                          self.redraw();
                        }));
}

// Day and position are 1-based, as the section's presses send them. Both are checked against the
// current week, because it may have changed since the row was drawn.
void SmartRoute::replace(std::int64_t day, std::int64_t position, const smart_screen::Control& control) {
  remember("replace:" + std::to_string(day) + ":" + std::to_string(position), control, false);
  const Json& lessons = plans_->smart.lessons;
  if (day < 1 || day > static_cast<std::int64_t>(lessons.size())) return;
  const Json& rows = lessons[static_cast<std::size_t>(day - 1)];
  if (!rows.is_array() || position < 1 || position > static_cast<std::int64_t>(rows.size())) return;
  const Json& row = rows[static_cast<std::size_t>(position - 1)];
  if (options_.openReplace) {
    options_.openReplace({day, position, util::text_form::of(field(row, "key")),
                          util::text_form::of(field(row, "caption"))});
  }
  redraw();
}

smart_screen::Actions SmartRoute::actions() {
  std::weak_ptr<SmartRoute> weak = weak_from_this();
  // Each action holds the route weakly, so a control that outlives the route does nothing when
  // pressed and does not keep it alive.
  auto with = [weak](auto fn) {
    return [weak, fn](auto&&... args) {
      if (auto self = weak.lock()) fn(*self, args...);
    };
  };
  smart_screen::Actions actions;
  // enter calls its done without testing it, so it gets an empty lambda, not an empty
  // std::function, which would throw.
  actions.retryMeta = with([](SmartRoute& self) { self.enter([](const net::RequestResult&) {}); });
  actions.restoreAnchor = with([](SmartRoute& self, const std::string& key, const smart_screen::Control& control) {
    self.restore(key, control);
  });
  actions.setting = with([](SmartRoute& self, const std::string& key, const Json& value,
                            const smart_screen::Control& control) {
    // The value is stored before generate runs, so the new week is requested with it.
    self.plans_->setSmartSetting(key, value);
    self.remember("setting:" + key, control, true);
    self.generate(false);
    self.redraw();
  });
  actions.repeatPlan = with([](SmartRoute& self, const std::string& key, const smart_screen::Control& control) {
    self.remember(key, control, true);
    self.generate(true);
    self.redraw();
  });
  actions.pickNumber = with([](SmartRoute& self, const std::string& kind, std::int64_t index, const std::string& title,
                               std::int64_t value, const smart_screen::Control& control) {
    // This must be the key numberButton anchors under, for example "number:group:3", or the
    // restore will not match.
    const std::string key = kind == "group" ? "number:group:" + std::to_string(index) : "number:common";
    self.remember(key, control, true);
    self.number = smart_screen::NumberRequest{kind, index, title, value, key};
    self.redraw();
  });
  actions.save = with([](SmartRoute& self) {
    if (self.options_.openSave) self.options_.openSave(self.plans_->smartDefaultCaption());
    self.redraw();
  });
  actions.replace = with([](SmartRoute& self, std::int64_t day, std::int64_t position,
                            const smart_screen::Control& control) { self.replace(day, position, control); });
  return actions;
}

void SmartRoute::pickNumber(std::int64_t n) {
  if (!number) return;
  if (number->kind == "group") plans_->setSmartGroupTarget(number->index, n);
  else plans_->setSmartSetting("min_sets_week", n);
  // The request is read above and dropped here, so the redraw finds no dialog. The sticky anchor
  // stays and is finished by the generation's answer.
  number.reset();
  generate(false);
  redraw();
}

void SmartRoute::closeNumber() {
  if (!number) return;
  // No generation follows a cancelled dialog, so no answer would finish the anchor; marking it
  // here lets the next restore drop it.
  if (anchor) anchor->final = true;
  number.reset();
  redraw();
}

bool SmartRoute::overlay(const smart_screen::OverlayContext& context) {
  if (!number) return false;
  if (context.markModal) context.markModal();
  std::weak_ptr<SmartRoute> weak = weak_from_this();
  smart_screen::numberModal(
      context, *number,
      [weak](std::int64_t n) {
        if (auto self = weak.lock()) self->pickNumber(n);
      },
      [weak] {
        if (auto self = weak.lock()) self->closeNumber();
      });
  return true;
}

bool SmartRoute::back() {
  if (!number) return false;
  closeNumber();
  return true;
}

void SmartRoute::reset() {
  // Answers still on their way carry the old epoch and fail the comparison. Nothing is redrawn
  // here.
  ++epoch_;
  anchor.reset();
  number.reset();
}

}  // namespace zem::domains::training::plans::smart_route
