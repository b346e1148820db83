/*
 * Keeps the reminder status and settings of the signed-in user and turns them into notifications
 * and a dialog. A start or a resume leads to a load; its answer is stored, gets its missing dates
 * filled, is scheduled and may then choose a dialog. Changed settings are saved and scheduled
 * again from the stored status, without a new load. Answers arrive later, so the load number, the
 * life marker and the session token decide whether one still counts.
 */
#include "src/features/reminders/controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/core/local_settings.hpp"
#include "src/core/session_lifecycle.hpp"
#include "src/platform/android_reminders.hpp"
#include "src/util/lenient_number.hpp"

namespace zem::features::reminders::controller {

namespace {

namespace bridge = platform::android_reminders;

constexpr const char* settingsKey = "reminders";
constexpr const char* permissionAskedKey = "reminderPermissionAsked";
// Position from 1 to 3 in KINDS of the kind whose dialog was chosen last; 0 before the first one.
constexpr const char* cursorKey = "reminderModalCursor";
constexpr const char* anchorsKey = "reminderEmptyAnchors";

}  // namespace

Controller::Controller(core::app_context::AppContextPtr context, Options options)
    : context_(std::move(context)),
      options_(std::move(options)),
      service_(context_),
      settings_(model::normalize(context_->settings->get(settingsKey))) {}

// Without a callback each kind applies.
bool Controller::available(const std::string& kind) const {
  return !options_.isAvailable || options_.isAvailable(kind);
}

double Controller::now() const { return static_cast<double>(engine::runtime().wallMs()) / 1000; }

void Controller::redraw() {
  if (!destroyed && options_.redraw) options_.redraw();
}

void Controller::refresh(bool showDialog) {
  if (destroyed) return;
  // Raising the number makes the answers of loads still under way stale.
  const int generation = ++generation_;
  status = "loading";
  // The status is the signed-in user's: an answer after a logout belongs to the account before.
  const auto& session = context_->session;
  service_.load([this, generation, showDialog, alive = std::weak_ptr<bool>(alive_),
                 sessionState = std::weak_ptr<core::session_lifecycle::SessionLifecycle>(session),
                 epoch = session ? session->token() : 0](net::RequestResult result) {
    // The life marker must be tested first: it is held apart from the controller, while the other
    // two tests read members through `this`.
    if (alive.expired() || destroyed || generation != generation_) return;
    if (auto current = sessionState.lock(); current && !current->isCurrent(epoch)) return;
    // After a failure the earlier `data` and the notifications already scheduled stay as they are.
    if (!result.ok) {
      status = "error";
      return redraw();
    }
    status = "ready";
    data = *result.data;
    // Filling comes before scheduling: a field left empty would read as no last activity, which
    // counts as due at once.
    fillAnchors();
    reschedule();
    if (showDialog) chooseDialog();
    redraw();
  });
}

void Controller::fillAnchors() {
  Json anchors = context_->settings->get(anchorsKey, Json::object());
  if (model::fillAnchors(*data, anchors, now())) context_->settings->set(anchorsKey, anchors);
}

void Controller::reschedule() {
  // Settings may change before the first good load; the schedule then waits for that load.
  if (!data) return;
  for (const char* kind : model::KINDS) {
    auto plan = model::schedule(kind, *data, settings_, available(kind), now());
    // No plan means switched off or unavailable, so what was scheduled earlier has to go.
    if (!plan) {
      bridge::cancel(kind);
      continue;
    }
    const std::string prefix = std::string("reminders.") + kind;
    bridge::schedule(kind, plan->times, mobileT(prefix + "_title"), mobileT(prefix + "_message"),
                     mobileT("reminders.open"));
  }
}

void Controller::chooseDialog() {
  if (shownThisRun_ || modal || !data) return;
  const auto stored = util::lenient_number::readDouble(context_->settings->get(cursorKey, 0)).value_or(0);
  const int cursor = std::clamp(static_cast<int>(std::trunc(stored)), 0, 3);
  const int count = static_cast<int>(model::KINDS.size());
  for (int step = 1; step <= count; ++step) {
    // The search starts behind the kind shown last and wraps round, so the kinds take turns. With
    // cursor 2 the positions tried are 3, 1, 2; with cursor 0 they are 1, 2, 3.
    const int position = (cursor + step - 1) % count + 1;
    const std::string kind = model::KINDS[position - 1];
    if (!model::overdue(kind, *data, settings_, available(kind), now())) continue;
    context_->settings->set(cursorKey, position);
    modal = kind;
    shownThisRun_ = true;
    return;
  }
}

void Controller::start() {
  if (destroyed) return;
  started_ = true;
  if (bridge::isAvailable() && !bridge::canNotify() && context_->settings->get(permissionAskedKey, false) != true) {
    bridge::requestPermission();
    // Stored whatever the user answers, so the request is made once across runs.
    context_->settings->set(permissionAskedKey, true);
  }
  auto launchKind = bridge::consumeLaunch();
  if (launchKind && available(*launchKind) && options_.open) options_.open(*launchKind, "notification");
  // A start from a notification already leads somewhere, so this load may not open the dialog.
  refresh(!launchKind);
}

void Controller::onSystem(const engine::Event& event) {
  if (destroyed || event.type != "applicationResume") return;
  auto launchKind = bridge::consumeLaunch();
  // A notification of an unavailable kind is used up here but opens nothing, and the load below
  // runs as usual.
  if (launchKind && available(*launchKind)) {
    modal.reset();
    if (options_.open) options_.open(*launchKind, "notification");
    return;
  }
  refresh(false);
}

void Controller::closeModal() {
  modal.reset();
  redraw();
}

void Controller::solve() {
  if (!modal) return;
  // Copied because the reset below destroys the text that `modal` holds.
  const std::string kind = *modal;
  modal.reset();
  if (options_.open) options_.open(kind, "modal");
  redraw();
}

void Controller::saveSettings() {
  // A refused save is ignored: the values still hold for this run.
  context_->settings->set(settingsKey, model::toJson(settings_));
}

void Controller::setEnabled(const std::string& kind, bool on) {
  // Needed before the index below, which would add an entry for an unknown kind.
  if (!model::isKind(kind)) return;
  settings_[kind].enabled = on;
  saveSettings();
  reschedule();
  if (!on && modal == kind) modal.reset();
  redraw();
}

void Controller::setPeriod(const std::string& kind, const Json& days) {
  if (!model::isKind(kind)) return;
  settings_[kind].periodDays = model::snapPeriod(days);
  saveSettings();
  reschedule();
  redraw();
}

void Controller::destroy() {
  destroyed = true;
  ++generation_;
  alive_.reset();
}

}  // namespace zem::features::reminders::controller
