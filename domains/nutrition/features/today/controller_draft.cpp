// The today controller's draft file: the day's edits the service has not confirmed, written
// whenever they change, taken up by the next load of that day for the same person, and removed
// once the service confirms the day.
#include <algorithm>
#include <utility>

#include "domains/nutrition/features/today/controller.hpp"
#include "domains/nutrition/wire_records.hpp"

namespace zem::domains::nutrition::features::today::controller {

std::int64_t Controller::draftOwner() const {
  return editSubject_.kind == "self" && owner_ && *owner_ > 0 ? *owner_ : 0;
}

std::int64_t Controller::signedInOwner() const {
  const auto confirmed = signedInUser();
  return options_.service->subject().kind == "self" && confirmed && *confirmed > 0 ? *confirmed : 0;
}

day_draft::Draft Controller::draftOfDay() const {
  day_draft::Draft draft;
  draft.owner = draftOwner();
  draft.day = state.day()->toJson();
  draft.emptyReplace = waitingSave_ && waitingSave_->deleteRule;
  draft.knownForms = knownForms_;
  if (signedOut_) {
    draft.waiting = day_draft::Waiting::signIn;
  } else if (lastFailure_ && lastFailure_->status == 0) {
    draft.waiting = day_draft::Waiting::offline;
  } else if (lastFailure_ && lastFailure_->status >= 400 && lastFailure_->status < 500 && lastFailure_->status != 401 &&
             lastFailure_->status != 409) {
    draft.waiting = day_draft::Waiting::refused;
    draft.code = lastFailure_->code;
    draft.message = lastFailure_->message;
  }
  return draft;
}

void Controller::keepDraft() {
  if (!hasDay() || draftOwner() <= 0 || state.day()->logDate().empty()) return;
  if (hasUnsentEdits() || saveOnTheWire()) day_draft::save(draftOfDay());
}

void Controller::dropDraft() {
  if (hasDay()) day_draft::remove(draftOwner(), state.day()->logDate());
}

void Controller::takeUpWaitingEdits() {
  const std::int64_t owner = signedInOwner();
  // Only the day's owner, signed in again, on their own diary; someone else neither sees nor
  // sends them.
  if (!hasDay() || owner <= 0 || !ownersSession() || owner_ != owner) return;
  std::vector<day_draft::Draft> waiting;
  // Held for a sign-in in this run: they are the newest form of their day's draft.
  if (signedOutEdits_ && signedOutEdits_->owner == owner) {
    waiting.push_back(*std::exchange(signedOutEdits_, std::nullopt));
  }
  for (auto& stored : day_draft::ofOwner(owner)) {
    bool held = std::any_of(waiting.begin(), waiting.end(),
                            [&](const day_draft::Draft& kept) { return kept.logDate() == stored.logDate(); });
    if (!held) waiting.push_back(std::move(stored));
  }
  const std::string shown = state.day()->logDate();
  for (const auto& kept : waiting) {
    if (kept.logDate() == shown && layOver(kept)) continue;
    // The day moved on, was closed or changed elsewhere meanwhile: the edits cannot go on top of
    // it, and the error line says they were not saved.
    day_draft::remove(owner, kept.logDate());
    state.failAction("save_failed");
  }
}

bool Controller::layOver(const day_draft::Draft& kept) {
  auto fresh = state.day();
  auto edited = diary_state::DiaryDay::fromJson(kept.day);
  const Json held = wire_records::daySaveForm(fresh->toJson());
  const bool untouched = fresh->revision() == edited->revision() ||
                         std::find(kept.knownForms.begin(), kept.knownForms.end(), held) != kept.knownForms.end();
  if (fresh->isClosed() || !untouched) return false;
  if (wire_records::daySaveForm(edited->toJson()) == held) {
    // The service holds these edits already; only their answer was lost.
    day_draft::remove(kept.owner, kept.logDate());
    return true;
  }
  edited->fields["revision"] = fresh->fields.contains("revision") ? fresh->fields["revision"] : Json(0);
  state.payload.day = edited;
  editSubject_ = options_.service->subject();
  // A refusal is shown again with the value it names until a save gets through.
  if (kept.waiting == day_draft::Waiting::refused) state.failAction(kept.code, kept.message);
  saveNow(kept.emptyReplace, nullptr);
  return true;
}

}  // namespace zem::domains::nutrition::features::today::controller
