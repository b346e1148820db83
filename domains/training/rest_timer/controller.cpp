/*
 * Runs one rest timer by replacing its whole model state and then passing the result on:
 * operations such as start and adjust save it, mirror it to the native timer where there is one,
 * notify the bound views and restart the tick. A tick counts nothing down; it derives the time
 * left from the state and the clock, so late ticks do not lengthen a run. The new state must be in
 * place before push() and notify(), which both read it through snapshot(). On return to the
 * foreground the native report is adopted first and expiry judged afterwards.
 */
#include "domains/training/rest_timer/controller.hpp"

#include <cmath>

#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/core/app_context.hpp"
#include "src/core/local_settings.hpp"

namespace zem::domains::training::rest_timer::controller {
namespace {

// A failing view, cue or vibration must not stop the timer.
template <typename Fn>
void contained(Fn&& fn) {
  try {
    fn();
  } catch (...) {
  }
}

std::string labelOr(core::app_context::AppContext& context, const std::string& suffix, const char* fallback) {
  // The English text is used without i18n, for an empty text, and when the lookup answers its
  // NO_TEXT marker or the key itself.
  if (!context.i18n) return fallback;
  std::string text = context.i18n->mobileT("timer." + suffix);
  return text.empty() || text == "NO_TEXT" || text == "timer." + suffix ? fallback : text;
}

}  // namespace

bridge::NativeTimerLabels nativeTimerLabels(core::app_context::AppContext& context) {
  return {labelOr(context, "title", "Rest timer"), labelOr(context, "running", "Counting down"),
          labelOr(context, "paused", "Paused"),    labelOr(context, "pause", "Pause"),
          labelOr(context, "continue", "Continue"), labelOr(context, "stop", "Finish")};
}

Controller::Controller(core::app_context::AppContext& context, Options options)
    : context_(context), options_(std::move(options)), native_(options_.nativeTimer.value_or(NativeTimer{})) {
  // Asked once; the later native calls go by this flag.
  nativeAvailable_ = native_.isAvailable && native_.isAvailable();
  Json stored = context_.settings->get("restTimer", model::toJson(model::empty()));
  // copy() turns missing or mistyped fields into 0, and normalize() answers idle for a duration of
  // 0, so an unusable setting starts as no run at all.
  auto [state, expired] = model::normalize(model::copy(stored), now());
  state_ = state;
  // A run that ended while the app was closed is put away silently.
  if (expired) save();
}

Controller::~Controller() { destroy(); }

double Controller::now() const {
  if (options_.clock) return options_.clock();
  return std::floor(static_cast<double>(engine::runtime().wallMs()) / 1000);
}

void Controller::invalidate() const {
  if (!destroyed && invalidate_) invalidate_();
}

model::Snapshot Controller::snapshot() const { return model::snapshot(state_, now()); }

model::Snapshot Controller::notify() {
  auto shot = snapshot();
  // Each view is contained on its own, so a throwing floating button does not keep the dialog from
  // being updated.
  if (floating_) contained([&] { floating_(shot); });
  if (modal_) contained([&] { modal_(shot); });
  return shot;
}

std::uint64_t Controller::bindFloating(ViewCallback fn) {
  floating_ = std::move(fn);
  if (floating_) notify();
  // The counter is shared with the dialog's bindings, so a token from here never matches in
  // unbindModal().
  return nextToken_++;
}

std::uint64_t Controller::bindModal(ViewCallback fn) {
  modal_ = std::move(fn);
  modalToken_ = nextToken_++;
  if (modal_) notify();
  return modalToken_;
}

void Controller::unbindModal(std::uint64_t token) {
  // A dialog that goes away after a newer one was bound carries an outdated token and leaves the
  // newer callback alone.
  if (token == modalToken_) modal_ = nullptr;
}

void Controller::save() { context_.settings->set("restTimer", model::toJson(state_)); }

void Controller::push(bool startedNow) {
  if (!nativeAvailable_) return;
  auto shot = snapshot();
  bridge::TimerState pushed{static_cast<double>(state_.duration), static_cast<double>(state_.endAt),
                            static_cast<double>(shot.remaining), state_.running};
  contained([&] { native_.apply(pushed, startedNow, nativeTimerLabels(context_)); });
}

void Controller::open() {
  if (destroyed) return;
  openState = snapshot().active ? "active" : "start";
  invalidate();
}

void Controller::close(bool redraw) {
  if (!openState) return;
  openState.reset();
  modal_ = nullptr;
  if (redraw) invalidate();
}

// Ticking ---------------------------------------------------------------------------------------

void Controller::stopTicking() {
  // A callback of the cancelled timer that still arrives carries the old serial, and tick() drops
  // it.
  ++tickSerial_;
  if (options_.cancel)
    options_.cancel(tickTimer_);
  else
    engine::runtime().cancelTimer(tickTimer_);
  tickTimer_ = 0;
}

void Controller::scheduleTicking() {
  // Cancelling first keeps at most one timer alive however often this is called; a paused, idle or
  // background timer ends up with none.
  stopTicking();
  if (destroyed || !appActive || !state_.running) return;
  auto serial = tickSerial_;
  auto fire = [this, serial] { tick(serial); };
  tickTimer_ = options_.schedule ? options_.schedule(tickMs, fire) : engine::runtime().performWithDelay(tickMs, fire, 0);
}

void Controller::tick(std::uint64_t serial) {
  if (destroyed || serial != tickSerial_ || !appActive) return;
  auto shot = snapshot();
  // Tests the state's own flag, because shot.running is already false once nothing remains.
  if (state_.running && shot.remaining <= 0) return finish(true);
  cueCheck(shot);
  notify();
}

void Controller::cueCheck(const model::Snapshot& shot) {
  if (!shot.running) return;
  auto second = std::max<std::int64_t>(0, shot.remaining);
  // At 200 ms about five ticks fall in one second; only the first of them goes on to the cues.
  if (lastSecond_ == second) return;
  lastSecond_ = second;
  auto once = [&](const std::string& flag, const char* name) {
    // insert() tells whether the flag is new. When adjust() brings the run back over a second
    // already signalled, the cue stays silent; clearCues() allows it again for the next run.
    if (cueFlags_.insert(flag).second) cue(name);
  };
  // Half is rounded up to a whole second: a 75 s run gives 37.5 and so 38.
  auto half = static_cast<std::int64_t>(std::ceil(std::max<double>(1, static_cast<double>(shot.duration)) / 2));
  if (second == half) once("middle", "middle");
  if (second == 30) once("thirty", "middle");
  if (second >= 1 && second <= 5) once("countdown:" + std::to_string(second), "countdown");
}

void Controller::cue(const std::string& name) {
  if (options_.signal) return contained([&] { options_.signal(name); });
  const char* path = name == "start" ? startSound : name == "middle" ? middleSound
                     : name == "countdown"                          ? countdownSound
                                                                    : finishSound;
  contained([&] { engine::runtime().system().playSound(path); });
}

void Controller::clearCues() {
  lastSecond_.reset();
  cueFlags_.clear();
}

void Controller::finish(bool withCues) {
  if (destroyed) return;
  // The state is idle and saved before the views hear of it, and the cues come last. The native
  // timer is not told here; stop() and setAppActive() send it their command before they call this.
  stopTicking();
  state_ = model::empty();
  openState.reset();
  clearCues();
  save();
  notify();
  if (!withCues) return;
  cue("finish");
  contained([&] {
    if (options_.vibrate)
      options_.vibrate();
    else
      engine::runtime().system().vibrate();
  });
}

// Operations ------------------------------------------------------------------------------------

void Controller::start(const Json& minutes) {
  if (destroyed) return;
  state_ = model::start(minutes, now());
  openState = "active";
  clearCues();
  save();
  // With a native timer push(true) announces the new run and no cue is played here; the start cue
  // belongs to the other branch.
  if (nativeAvailable_) {
    push(true);
    contained([&] {
      // The permission is requested only when it can be queried and is refused. The run is already
      // saved and pushed by then, so it does not depend on the answer.
      if (native_.canDrawOverlays && !native_.canDrawOverlays() && native_.requestOverlayPermission)
        native_.requestOverlayPermission();
    });
  } else {
    cue("start");
  }
  notify();
  scheduleTicking();
  invalidate();
}

void Controller::togglePause() {
  if (!snapshot().active) return;
  state_ = state_.running ? model::pause(state_, now()) : model::resume(state_, now());
  // Lets the current second be looked at again after a resume, while cueFlags_ still holds back
  // the cues already given.
  lastSecond_.reset();
  save();
  push(false);
  notify();
  scheduleTicking();
}

void Controller::adjust(double minutes) {
  if (!snapshot().active) return;
  state_ = model::adjust(state_, minutes, now());
  save();
  push(false);
  notify();
  scheduleTicking();
}

void Controller::stop() {
  if (nativeAvailable_) contained([&] { native_.command("stop"); });
  finish(false);
}

// Answers true only when the native report has replaced and saved state_. A throw, no report or
// one that is not an object leaves the state as it was.
bool Controller::adoptNative() {
  if (!nativeAvailable_) return false;
  std::optional<Json> reported;
  contained([&] { reported = native_.snapshot(); });
  if (!reported || !reported->is_object()) return false;
  auto number = [&](const char* key) {
    const Json& value = reported->value(key, Json());
    return value.is_number() ? value.get<double>() : 0.0;
  };
  // A positive duration means a run, counting or paused, and is taken before `completed` is looked
  // at.
  if (number("duration") > 0) {
    state_ = model::copy({{"duration", number("duration")},
                          {"endAt", number("endAt")},
                          {"remaining", number("remaining")},
                          {"running", reported->value("running", Json()) == Json(true)}});
    save();
    return true;
  }
  if (reported->value("completed", Json()) == Json(true)) {
    state_ = model::empty();
    save();
    return true;
  }
  return false;
}

void Controller::setAppActive(bool flag) {
  // A repeated false does nothing. A repeated true adopts the native report and goes on only if
  // that run has expired, which is then put away without cues.
  if (flag == appActive) {
    if (!flag) return;
    adoptNative();
    auto [state, expired] = model::normalize(state_, now());
    if (!expired) return;
    state_ = state;
    if (nativeAvailable_) contained([&] { native_.command("finish"); });
    stopTicking();
    openState.reset();
    clearCues();
    save();
    notify();
    return;
  }
  appActive = flag;
  // Only the tick stops in the background; `endAt` stays, so the run goes on by the clock.
  if (!flag) return stopTicking();
  // When the native side has nothing to adopt but a run is active here, it is given that run.
  if (!adoptNative() && snapshot().active) push(false);
  // Judged after the adoption, so a run that ended in the background is closed by the native data
  // and not by an older state.
  auto [state, expired] = model::normalize(state_, now());
  if (expired) {
    if (nativeAvailable_) contained([&] { native_.command("finish"); });
    return finish(false);
  }
  state_ = state;
  notify();
  scheduleTicking();
}

void Controller::reset() {
  if (nativeAvailable_) contained([&] { native_.command("stop"); });
  state_ = model::empty();
  openState.reset();
  clearCues();
  stopTicking();
  save();
  notify();
}

void Controller::destroy() {
  // The destructor calls this too, so a second call must do nothing. Neither the setting nor the
  // native timer is changed, which leaves a run to be picked up by a later controller.
  if (destroyed) return;
  destroyed = true;
  stopTicking();
  floating_ = modal_ = nullptr;
  invalidate_ = nullptr;
}

}  // namespace zem::domains::training::rest_timer::controller
