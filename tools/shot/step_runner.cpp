/*
 * Walks the steps over the running app, a little at each tick. A step that has to wait returns
 * running and is entered again from its top on the next tick, so whatever it must remember lives
 * in members such as startedAt_ and phase_, not in locals. Input and pictures go out through the
 * StepHost callbacks, while alerts, opened URLs and requests in flight are read from the shared
 * DriverState. A failing step throws, and tick turns that into a failure text that stays.
 */
#include "tools/shot/step_runner.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/runtime.hpp"
#include "tools/shot/sign_in_follower.hpp"
#include "tools/shot/visible_texts.hpp"

namespace zem::tools::shot {

namespace {

// A type of its own lets tick catch the failures of steps alone; other runtime errors pass through
// it.
struct StepFailed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

double number(const std::string& text) { return std::stod(text); }

// Where TEXT is drawn: a text equal to it first, else the first drawn that contains it.
std::optional<VisibleText> findText(const std::string& wanted) {
  auto texts = zem::tools::shot::visibleTexts(engine::runtime().stage(), TextOrder::drawn);
  // The exact match goes first so that "Save" hits its own button even when "Save as" is drawn
  // before it.
  auto equal = std::find_if(texts.begin(), texts.end(), [&](const VisibleText& t) { return t.text == wanted; });
  if (equal != texts.end()) return *equal;
  auto containing = std::find_if(texts.begin(), texts.end(),
                                 [&](const VisibleText& t) { return t.text.find(wanted) != std::string::npos; });
  if (containing != texts.end()) return *containing;
  return std::nullopt;
}

}  // namespace

// look_ is built from host_, not from the moved-from parameter, which works because the class
// declares host_ before look_. first is an index into the whole list, so a walk that goes on after
// a restart passes the same steps with a later start.
StepRunner::StepRunner(std::vector<Step> steps, std::size_t first, std::filesystem::path stepDir,
                       std::shared_ptr<DriverState> state, StepHost host, std::vector<std::string> layoutFindings)
    : steps_(std::move(steps)),
      next_(first),
      stepDir_(std::move(stepDir)),
      state_(std::move(state)),
      host_(std::move(host)),
      look_(host_.language, std::move(layoutFindings)) {}

std::vector<std::string> StepRunner::visibleTexts() const {
  std::vector<std::string> out;
  for (const auto& text : zem::tools::shot::visibleTexts(engine::runtime().stage())) out.push_back(text.text);
  // Alerts are added from the state, so expect and absent can see them. Text taps search the stage
  // only; an alert's button needs the alert step.
  for (const auto& alert : state_->alerts) {
    out.push_back(alert.title);
    out.push_back(alert.message);
    out.insert(out.end(), alert.buttons.begin(), alert.buttons.end());
  }
  return out;
}

StepRunner::Outcome StepRunner::tick() {
  // A failure is final: later ticks repeat the answer and run nothing more.
  if (!failure_.empty()) return Outcome::failed;
  look_.watch();
  try {
    while (next_ < steps_.size()) {
      // Negative means the step has not begun, so its limits count from the first tick that tries
      // it, not from the start of the walk.
      if (startedAt_ < 0) startedAt_ = engine::runtime().now();
      std::size_t current = next_;
      if (run(steps_[current]) == Progress::running) return Outcome::running;
      if (next_ == current) ++next_;
      // The next step must find these fresh: a leftover phase_ of 1 would make a tap lift a finger
      // it never put down, and a text would start in its middle.
      startedAt_ = -1;
      phase_ = 0;
      sighted_.reset();
    }
  } catch (const StepFailed& error) {
    // next_ moves on only after a step is done, so here it still names the one that threw.
    failure_ = "line " + std::to_string(steps_[next_].line) + ": " + steps_[next_].source + "\n  " + error.what();
    return Outcome::failed;
  }
  // Findings are judged after the last step, so one walk collects the faults of all the screens it
  // checked.
  if (!layoutFindings().empty()) {
    failure_ = "the layout check found faults on the screens the walk showed";
    return Outcome::failed;
  }
  return Outcome::passed;
}

bool StepRunner::timedOut(double limitMs) const { return engine::runtime().now() - startedAt_ >= limitMs; }

void StepRunner::fail(const std::string& why) { throw StepFailed(why); }

void StepRunner::lookIfSettled(const Step& step) {
  if (look_.settled()) look(step);
}

void StepRunner::look(const Step& step) {
  const std::string where = "line " + std::to_string(step.line) + ": " + step.source;
  // The picture is an extra: its result is not looked at, so a failed write does not stop the
  // walk.
  if (look_.look(where)) host_.writeShot("layout-line-" + std::to_string(step.line) + ".png");
}

StepRunner::Progress StepRunner::run(const Step& step) {
  const auto& verb = step.verb;
  const auto& args = step.args;
  auto& rt = engine::runtime();
  auto shows = [&](const std::string& wanted) {
    auto texts = visibleTexts();
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(wanted) != std::string::npos; });
  };
  if (verb == "wait") {
    // Both must hold: the time is over and no request is open. The limit for answers is added to
    // the wait, so wait 2000 with a request still open fails at 12000 ms.
    if (!timedOut(number(args[0])) || !answered(number(args[0]))) return Progress::running;
    lookIfSettled(step);
    return Progress::done;
  }
  if (verb == "expect") {
    // The text is looked for before the clock, so one that appears on the very tick the limit ends
    // still passes.
    if (shows(args[0])) return Progress::done;
    if (timedOut(waitForTextMs)) fail("no visible text contains \"" + args[0] + "\" after 10 s");
    return Progress::running;
  }
  if (verb == "absent") {
    // The text is tested once, after half a second and the answers, so one that is just leaving
    // the screen does no harm.
    if (!timedOut(settleMs) || !answered(settleMs)) return Progress::running;
    if (shows(args[0])) fail("a visible text contains \"" + args[0] + "\"");
    lookIfSettled(step);
    return Progress::done;
  }
  if (verb == "tap") {
    if (!step.quoted) return touchAt(number(args[0]), number(args[1]));
    // The count matters: tap "image" has the same first argument but only one, and is a tap on
    // that text.
    return args[0] == "image" && args.size() == 2 ? tapImage(step) : tapText(step);
  }
  if (verb == "wheel") {
    if (!answered()) return Progress::running;
    host_.wheel(number(args[0]), number(args[1]), number(args[2]));
    return Progress::done;
  }
  if (verb == "alert") return pressAlert(step);
  if (verb == "drag") return drag(step);
  if (verb == "type") return typeText(args[0]);
  if (verb == "key") {
    // An open alert takes the escape itself, and the app does not get the key.
    if (args[0] == "escape" && !state_->alerts.empty()) return dismissAlert();
    host_.key(args[0]);
    return Progress::done;
  }
  if (verb == "open") {
    rt.systemEvent("applicationOpen", args[0]);
    return Progress::done;
  }
  if (verb == "sign-in" || verb == "sign-in-refused") return signIn(step, verb == "sign-in-refused");
  if (verb == "choose") {
    // Names are taken from stepDir_, not the working directory; an absolute one replaces stepDir_
    // by the rules of the path operator.
    std::filesystem::path file = stepDir_ / args[0];
    if (!std::filesystem::is_regular_file(file)) fail("no such file: " + file.string());
    state_->choose(std::filesystem::absolute(file).string());
    return Progress::done;
  }
  if (verb == "offline" || verb == "online") {
    state_->offline = verb == "offline";
    return Progress::done;
  }
  if (verb == "restart" || verb == "kill") {
    // The new process starts after this step; passing next_ itself would restart without end.
    host_.restart(next_ + 1, verb == "restart");
    return Progress::done;
  }
  if (verb == "shot") {
    // Unlike wait and absent, which skip the check on a moving screen, a shot goes on after
    // shotSettleMs and checks the screen as it is.
    if (!look_.settled() && !timedOut(shotSettleMs)) return Progress::running;
    look(step);
    if (!host_.writeShot(args[0])) fail("cannot write " + args[0]);
    return Progress::done;
  }
  if (verb == "texts") {
    for (const auto& text : zem::tools::shot::visibleTexts(rt.stage())) host_.print(formatLine(text));
    return Progress::done;
  }
  return Progress::done;  // date: applied before the app started
}

// A busy machine stretches the service's replies, and the screen an answer redraws takes the
// touches meant for the one before: waits and touches go on once the app has its answers.
bool StepRunner::answered(double sinceMs) {
  if (state_->requestsInFlight.empty()) return true;
  // sinceMs is the time the step meant to spend anyway, so an absent gives up at 10500 ms and a
  // tap at 10000.
  if (timedOut(sinceMs + waitForTextMs)) fail("requests still unanswered after 10 s");
  return false;
}

StepRunner::Progress StepRunner::touchAt(double x, double y) {
  // Began now, ended on a later tick, so pressed states show as with a finger.
  if (phase_ == 0) {
    // Asked only before the press. Once the finger is down it lifts on the next tick, even if the
    // press has started a request.
    if (!answered()) return Progress::running;
    host_.touch("began", x, y);
    phase_ = 1;
    return Progress::running;
  }
  host_.touch("ended", x, y);
  return Progress::done;
}

StepRunner::Progress StepRunner::tapText(const Step& step) {
  if (phase_ == 0) {
    if (!answered()) return Progress::running;
    auto found = findText(step.args[0]);
    if (!found) {
      if (timedOut(waitForTextMs)) fail("no visible text contains \"" + step.args[0] + "\" after 10 s");
      return Progress::running;
    }
    if (!standsStill(*found)) return Progress::running;
    // Kept for the release, which comes a tick later, when the text may have moved or gone. The
    // press itself goes out in this same tick, as phase_ is still 0 in touchAt.
    target_ = *found;
  }
  return touchAt(target_.x, target_.y);
}

bool StepRunner::standsStill(const VisibleText& found) {
  const bool still = sighted_ && sighted_->x == found.x && sighted_->y == found.y;
  // Stored whatever the answer, so each tick compares with the last sighting. The first sighting
  // has nothing to compare with and is never still, so a target must be seen at least twice.
  sighted_ = found;
  return still;
}

StepRunner::Progress StepRunner::tapImage(const Step& step) {
  if (phase_ == 0) {
    if (!answered()) return Progress::running;
    auto images = visibleImages(engine::runtime().stage());
    auto found = std::find_if(images.begin(), images.end(), [&](const VisibleText& image) {
      // For an image, text holds a path, and only its last part is searched: "plus" finds
      // icons/plus.png, "icons" does not.
      return std::filesystem::path(image.text).filename().string().find(step.args[1]) != std::string::npos;
    });
    if (found == images.end()) {
      if (timedOut(waitForTextMs)) fail("no visible image's file name contains \"" + step.args[1] + "\" after 10 s");
      return Progress::running;
    }
    if (!standsStill(*found)) return Progress::running;
    target_ = *found;
  }
  return touchAt(target_.x, target_.y);
}

StepRunner::Progress StepRunner::pressAlert(const Step& step) {
  // Newest first, so of two open alerts that both have an "OK" the later one gets the press.
  for (auto it = state_->alerts.rbegin(); it != state_->alerts.rend(); ++it) {
    auto button = std::find(it->buttons.begin(), it->buttons.end(), step.args[0]);
    if (button == it->buttons.end()) continue;
    int index = static_cast<int>(button - it->buttons.begin());
    // The callback is taken out and the alert erased before it runs, since it may open another
    // alert, which would change the list under the iterator. A reverse iterator's base lies one
    // past its element, hence the step on before base().
    auto done = std::move(it->done);
    state_->alerts.erase(std::next(it).base());
    if (done) done(index);
    return Progress::done;
  }
  if (timedOut(waitForTextMs)) fail("no open alert has a button \"" + step.args[0] + "\" after 10 s");
  return Progress::running;
}

// Escape over the window's alert box: a lone button is pressed, two or more answer as dismissed.
StepRunner::Progress StepRunner::dismissAlert() {
  // back() needs an alert to be there, which run has checked. As in pressAlert, the alert leaves
  // the list before its callback runs.
  auto open = std::move(state_->alerts.back());
  state_->alerts.pop_back();
  if (open.done) open.done(open.buttons.size() == 1 ? 0 : -1);
  return Progress::done;
}

// One character a tick, as a keyboard types: what the app does between two keys (an answer, a
// redraw) runs between them. phase_ counts the bytes sent.
StepRunner::Progress StepRunner::typeText(const std::string& text) {
  const auto at = static_cast<std::size_t>(phase_);
  if (at >= text.size()) return Progress::done;
  // A character is sent whole: "né" is the bytes 6E C3 A9, so the first tick sends 0 to 1 and the
  // second 1 to 3. Half a character would not decode. An empty text is done before this with
  // nothing sent.
  std::size_t end = at + 1;
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;  // continuation bytes
  host_.type(text.substr(at, end - at));
  phase_ = static_cast<int>(end);
  return end < text.size() ? Progress::running : Progress::done;
}

StepRunner::Progress StepRunner::drag(const Step& step) {
  auto& rt = engine::runtime();
  double x1 = number(step.args[0]), y1 = number(step.args[1]), x2 = number(step.args[2]), y2 = number(step.args[3]);
  if (phase_ == 0) {
    if (!answered()) return Progress::running;
    host_.touch("began", x1, y1);
    phase_ = 1;
    return Progress::running;
  }
  if (phase_ == 1) {
    // Halfway through the time t is 0.5, so a drag from 100 to 300 stands at 200. The min cuts
    // late ticks to exactly 1.0, so the test below is exact and the finger gets to the end point
    // even when ticks are rare.
    double t = std::min(1.0, (rt.now() - startedAt_) / dragMs);
    host_.touch("moved", x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
    if (t == 1) phase_ = 2;
    return Progress::running;
  }
  // The finger rests before it lifts, so no fling carries a list on. A fling's length follows
  // how many moves the machine found time for, which a busy machine cuts short; resting counts
  // moves, not time, and leaves the list exactly the drag's length further.
  if (phase_ < 2 + restMoves) {
    host_.touch("moved", x2, y2);
    ++phase_;
    return Progress::running;
  }
  host_.touch("ended", x2, y2);
  return Progress::done;
}

StepRunner::Progress StepRunner::signIn(const Step& step, bool refused) {
  // openedUrls holds what the app has opened and urlsFollowed counts those already used: with 3
  // opened and 2 followed, the page at index 2 is next.
  const bool fresh = state_->openedUrls.size() > state_->urlsFollowed;
  if (!fresh && !state_->refusedPage) {
    if (timedOut(waitForTextMs)) fail("the app asked the system to open no URL within 10 s");
    return Progress::running;
  }
  // A page the app opened since wins over the one a refusal left open.
  std::string url = fresh ? state_->openedUrls[state_->urlsFollowed++] : *state_->refusedPage;
  // Cleared only after url has its copy. Unless this login is refused again, a later sign-in needs
  // a page the app opens anew.
  state_->refusedPage.reset();
  SignInOutcome outcome = followSignIn(url, step.args[0], step.args[1]);
  using Kind = SignInOutcome::Kind;
  // Set before the checks below, so the page stays open for another try, as it would in a browser:
  // sign-in-refused followed by sign-in uses the same URL.
  if (outcome.kind == Kind::refused) state_->refusedPage = url;
  if (outcome.kind == Kind::failed) fail(outcome.detail);
  if (refused && outcome.kind == Kind::callback) fail("the page signed in instead of refusing: " + outcome.callbackUrl);
  if (!refused && outcome.kind == Kind::refused) fail("the page refused the login: " + outcome.detail);
  // The app gets the link the way the open step gives it one. For sign-in-refused nothing is sent,
  // since its only good outcome has no callback URL.
  if (!refused) engine::runtime().systemEvent("applicationOpen", outcome.callbackUrl);
  return Progress::done;
}

}  // namespace zem::tools::shot
