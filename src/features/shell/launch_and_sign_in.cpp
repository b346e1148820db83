// The shell's launch, sign-in and logout: the session check and the minimum launch time, the
// domain's prepare, the one automatic browser sign-in per entry into the sign-in mode, a session
// lost under the domain, and the sign-out that returns the shell to a forced fresh login.
#include <memory>
#include <utility>

#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/auth/auth_service.hpp"
#include "src/core/session_lifecycle.hpp"
#include "src/features/auth/screen.hpp"
#include "src/features/launch/screen.hpp"
#include "src/features/reminders/controller.hpp"
#include "src/features/shell/authenticated_app.hpp"
#include "src/features/social/hub.hpp"
#include "src/features/app_update/controller.hpp"

namespace zem::features::shell::authenticated_app {

namespace {

constexpr double nextTick = 1;
constexpr int unauthorizedStatus = 401;

bool signedOutAnswer(const domain::LoadResult& result) { return !result.ok && result.status == unauthorizedStatus; }

}  // namespace

void AuthenticatedApp::drawLaunch() {
  updates_->startStartupCheck();
  const auto& manifestAccent = ui::design::theme::manifestAccent(context_->manifest);
  launch::screen::build({.parent = root_.get(),
                         .theme = context_->theme,
                         .metrics = ui::core::responsive::metrics(),
                         .add = hostAdd(),
                         .image = options_.launchImage,
                         .title = options_.launchTitle,
                         .hueAdaptive = options_.launchHueAdaptive,
                         .sourceHue = static_cast<double>(ui::design::theme::hue(manifestAccent))});
  if (launch_.sessionCheckStarted) return;
  launch_.sessionCheckStarted = true;
  auth_->hasSession(whileLive([](AuthenticatedApp& self, const net::RequestResult& checked) { self.sessionChecked(checked); }));
  later(launchMinimumMs, [this] {
    launch_.minimumTimePassed = true;
    completeLaunch();
  });
}

void AuthenticatedApp::sessionChecked(const net::RequestResult& checked) {
  if (!checked.ok) {
    launch_.checkDone = true;
    launch_.sessionValid = false;
    // A plain "nobody is signed in" shows no error; anything else offers the sign-in page again.
    if (checked.status != unauthorizedStatus) signIn_.errorCode = checked.code;
    return completeLaunch();
  }
  confirmPerson(zem::auth::auth_service::confirmedUserId(checked));
  runPrepare([this](const domain::LoadResult& prepared) {
    launch_.checkDone = true;
    launch_.sessionValid = prepared.status != unauthorizedStatus;
    if (prepared.status == unauthorizedStatus) signIn_.errorCode = prepared.code;
    completeLaunch();
  });
}

void AuthenticatedApp::completeLaunch() {
  if (mode_ != Mode::launch || !launch_.minimumTimePassed || !launch_.checkDone) return;
  if (launch_.sessionValid) return enterMain();
  mode_ = Mode::auth;
  redraw();
}

void AuthenticatedApp::runPrepare(std::function<void(const domain::LoadResult&)> answered) {
  const std::uint64_t generation = ++prepareGeneration_;
  if (!domain_->prepare) return answered(domain::cachedOk());
  const engine::TimerHandle watchdog = later(prepareWatchdogMs, [this, generation, answered] {
    if (generation != prepareGeneration_) return;
    ++prepareGeneration_;  // its late answer is dropped
    engine::runtime().log("[shell] prepare timed out");
    domain::LoadResult overdue;
    overdue.code = "timeout";
    answered(overdue);
  });
  domain_->prepare(whileLive([generation, watchdog, answered](AuthenticatedApp& self, const domain::LoadResult& prepared) {
    if (generation != self.prepareGeneration_) return;
    ++self.prepareGeneration_;
    self.cancelLater(watchdog);
    if (prepared.ok && prepared.homeRoute && self.router_->route(*prepared.homeRoute)) {
      self.router_->replace(*prepared.homeRoute, "prepare_home");
      self.currentRoute_ = self.router_->current();
    }
    answered(prepared);
  }));
}

void AuthenticatedApp::enterMain(bool afterSignIn) {
  if (destroyed_) return;
  mode_ = Mode::main;
  redraw();
  if (firstMainEntryDone_) return;
  firstMainEntryDone_ = true;
  if (afterSignIn) return reminders_->start();
  later(nextTick, [this] {
    reminders_->start();
    checkRestTimerLaunch();
  });
}

void AuthenticatedApp::drawSignIn() {
  // The automatic start is decided before drawing, so the screen already says that the browser
  // is open. The start itself waits a tick and belongs to the shell: a redraw does not cancel it.
  if (!signIn_.checking && !signIn_.automaticStartDone) {
    signIn_.automaticStartDone = signIn_.checking = signIn_.waiting = true;
    const std::uint64_t generation = ++signInGeneration_;
    later(nextTick, [this, generation] {
      if (generation != signInGeneration_) return;
      auth_->login(whileLive([generation](AuthenticatedApp& self, const net::RequestResult& result) {
                     if (generation == self.signInGeneration_) self.signInAnswered(result);
                   }),
                   {.forceLogin = signIn_.forceLogin});
    });
  }
  auth::screen::build({.parent = root_.get(),
                       .theme = context_->theme,
                       .metrics = ui::core::responsive::metrics(),
                       .add = hostAdd(),
                       .texts = {.title = mobileT("prototype.auth_title"),
                                 .waiting = mobileT("prototype.auth_waiting_browser"),
                                 .checking = mobileT("prototype.auth_checking"),
                                 .error = mobileT("prototype.auth_error"),
                                 .required = mobileT("prototype.auth_required"),
                                 .open = mobileT("prototype.auth_open")},
                       .onRetry = whileLive([](AuthenticatedApp& self) { self.retrySignIn(); })},
                      {.waiting = signIn_.waiting, .checking = signIn_.checking, .error = signIn_.errorCode});
  drawUpdateDialog(*root_, ui::core::responsive::metrics(), hostAdd());
}

void AuthenticatedApp::retrySignIn() {
  if (signIn_.checking) return;
  signIn_.automaticStartDone = false;
  signIn_.errorCode.reset();
  redraw();
}

void AuthenticatedApp::signInAnswered(const net::RequestResult& result) {
  signIn_.checking = signIn_.waiting = false;
  if (!result.ok) {
    signIn_.errorCode = result.code;
    return redraw();
  }
  signIn_.forceLogin = false;
  confirmPerson(zem::auth::auth_service::confirmedUserId(result));
  // Back to the launch screen with the check counted as done: only prepare is awaited.
  mode_ = Mode::launch;
  launch_ = {.sessionCheckStarted = true, .minimumTimePassed = true, .checkDone = false, .sessionValid = true};
  redraw();
  runPrepare([this](const domain::LoadResult& prepared) {
    launch_.checkDone = true;
    if (!signedOutAnswer(prepared)) return enterMain(true);
    mode_ = Mode::auth;
    signIn_.errorCode = prepared.code;
    redraw();
  });
}

void AuthenticatedApp::confirmPerson(std::optional<std::int64_t> userId) {
  if (signedInUser_ && userId != signedInUser_) dropPersonState();
  signedInUser_ = userId;
  context_->session->confirmUser(userId);
}

void AuthenticatedApp::dropPersonState() {
  context_->session->invalidate();
  context_->socialHub->reset();
  forgetAccountStates();
  if (domain_->reset) domain_->reset();
  router_->reset();
  currentRoute_ = router_->current();
}

void AuthenticatedApp::cancelSignIn() {
  ++signInGeneration_;
  auth_->cancelLogin();
}

void AuthenticatedApp::onUnauthorized(const std::optional<std::string>& code) {
  if (destroyed_) return;
  cancelSignIn();
  // Nobody's edits go out until the service confirms who signs in next; they wait for their owner.
  context_->session->confirmUser(std::nullopt);
  mode_ = Mode::auth;
  signIn_.checking = signIn_.waiting = false;
  signIn_.errorCode = code.value_or("unauthorized");
  signIn_.automaticStartDone = false;
  signIn_.forceLogin = false;
  redraw();
}

void AuthenticatedApp::logout() {
  if (destroyed_) return;
  askToLeave({.kind = "logout"}, whileLive([](AuthenticatedApp& self) { self.sendPendingEdits(); }));
}

// Edits the domain sends later would meet a signed-out session: they go first, and the
// confirmation says when some could not.
void AuthenticatedApp::sendPendingEdits() {
  if (profile_.loggingOut) return;
  if (!domain_->flushPendingEdits) return confirmLogout(true);
  auto answered = std::make_shared<bool>(false);
  domain_->flushPendingEdits(whileLive([answered](AuthenticatedApp& self, bool allSent) {
    *answered = true;
    bool waited = std::exchange(self.profile_.loggingOut, false);
    if (waited) self.redraw();
    if (self.mode_ == Mode::main) self.confirmLogout(allSent);
  }));
  // While the edits are on their way the logout button waits with them.
  if (!*answered && !destroyed_) {
    profile_.loggingOut = true;
    redraw();
  }
}

void AuthenticatedApp::confirmLogout(bool allSent) {
  engine::runtime().native().showAlert(
      mobileT("prototype.logout_confirm_title"),
      mobileT(allSent ? "prototype.logout_confirm" : "prototype.logout_unsent_confirm"),
      {mobileT("prototype.no"), mobileT("prototype.yes")}, [weak = weak_from_this()](int button) {
        auto self = weak.lock();
        if (self && !self->destroyed_ && button == 1) self->signOut();
      });
}

void AuthenticatedApp::signOut() {
  if (profile_.loggingOut) return;
  profile_.loggingOut = true;
  redraw();
  auth_->logout(whileLive([](AuthenticatedApp& self, const net::RequestResult& result) { self.signedOut(result); }));
}

void AuthenticatedApp::signedOut(const net::RequestResult& result) {
  if (!result.ok) {
    profile_.loggingOut = false;
    profile_.logoutError = result.code;
    return redraw();
  }
  cancelSignIn();
  dropPersonState();
  signedInUser_.reset();
  mode_ = Mode::auth;
  // The next sign-in asks the page for a fresh login, not the browser's remembered one.
  signIn_ = SignInState{.forceLogin = true};
  redraw();
}

}  // namespace zem::features::shell::authenticated_app
