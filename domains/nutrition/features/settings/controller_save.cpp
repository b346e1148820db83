// The settings controller's save chain and its cancels.
#include <utility>

#include "domains/nutrition/features/settings/controller.hpp"
#include "domains/nutrition/features/settings/draft.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/util/json_member.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::nutrition::features::settings::controller {

namespace {

using util::json_member::member;

// Either the status or one of the codes is enough, so a conflict reported under another status is
// still repeated.
bool isRevisionConflict(const RequestResult& result) {
  return !result.ok && (result.status == 409 || result.code == "nutrition_revision_conflict" ||
                        result.code == "body_weight_revision_conflict");
}

// Takes the first of the values that reads as a number; else the revision stays.
void adopt(Json& draft, const char* key, std::initializer_list<const Json*> values) {
  for (const Json* value : values) {
    if (auto number = util::lenient_number::read(*value)) {
      draft[key] = *number;
      return;
    }
  }
}

// Only the reply's own `error` is a message: a body that is not JSON (an error page) is none.
std::string messageOf(const RequestResult& result) {
  const Json& error = member(result.data, "error");
  return error.is_null() ? std::string() : util::text_form::of(error);
}

}  // namespace

// While `saving` is set, further saves and changes of date are refused. `saveFailed` and
// `endChain` release it, so each path through the chain has to end in one of them.
void Controller::startChain() {
  state.saving = true;
  state.saveError.clear();
  state.saveErrorBlock.clear();
  options_.invalidate();
}

void Controller::saveWeight() {
  if (trainer() || state.saving) return;
  startChain();
  const std::string date = state.draft.value("date", "");
  // An unreadable weight is sent as null, not as a default.
  const Json weight = util::lenient_number::read(state.draft.value("weight_kg", Json())).value_or(Json());
  options_.service->saveNutritionWeight(
      date, weight, state.draft.value("weight_revision", Json(0)), current([](Controller& self, RequestResult result) {
        if (!result.ok) {
          self.saveFailed("weight", result);
          return;
        }
        adopt(self.state.draft, "weight_revision",
              {&member(result.data, "revision"), &member(member(result.data, "weight"), "write_revision")});
        // Only the date and weight of the baseline move. The other blocks keep their old baseline,
        // so their unsaved edits still show.
        self.state.baseline["date"] = self.state.draft["date"];
        self.state.baseline["weight_kg"] = self.state.draft.value("weight_kg", Json());
        // The weight is stored now, but energy and targets still rest on the old one. The flags
        // keep both blocks dirty if a later step fails, so the user can save them again.
        self.state.energyDependencyDirty = true;
        self.state.targetDependencyDirty = true;
        self.recomputeDirty();
        if (self.options_.onWeight) self.options_.onWeight();
        self.runStep(Step::energy, false);
      }));
}

void Controller::saveEnergy() {
  if (state.saving) return;
  startChain();
  runStep(Step::energy, false);
}

void Controller::saveTargets() {
  if (state.saving) return;
  startChain();
  runStep(Step::targets, false);
}

// Sends one step and handles its answer. A first conflict leads to a re-read and the same step
// with `repeated` set; a second conflict then goes to `saveFailed`, which stops an endless
// exchange with the server.
void Controller::runStep(Step step, bool repeated) {
  const std::string date = state.draft.value("date", "");
  auto answered = current([step, repeated, date](Controller& self, RequestResult result) {
    if (result.ok) {
      self.stepSucceeded(step, result);
      return;
    }
    const char* block = step == Step::energy ? "energy" : "targets";
    if (repeated || !isRevisionConflict(result)) {
      self.saveFailed(block, result);
      return;
    }
    self.options_.service->loadNutritionSettings(
        date, self.current([step, block, date](Controller& self, RequestResult reread) {
          if (!reread.ok) {
            self.saveFailed(block, reread);
            return;
          }
          // Takes only the revisions from the re-read, not its values. The repeat therefore sends
          // the user's draft again, built anew, on top of the newer stored state.
          self.state.draft.update(draft::revisions(reread.data.value_or(Json::object()), date));
          self.runStep(step, true);
        }));
  });
  if (step == Step::energy) {
    options_.service->saveNutritionEnergy(date, draft::energyPayload(state.draft),
                                          state.draft.value("energy_revision", Json(0)), std::move(answered));
    return;
  }
  // The weight or the energy target may have changed since the last calculation, and the payload
  // must carry the values derived from the present ones.
  recalculate();
  options_.service->saveNutritionTargets(date, draft::profilePayload(state.draft),
                                         state.draft.value("profile_revision", Json(0)),
                                         state.draft.value("target_revision", Json(0)), std::move(answered));
}

void Controller::stepSucceeded(Step step, const RequestResult& result) {
  if (step == Step::energy) {
    adopt(state.draft, "energy_revision", {&member(member(result.data, "settings"), "revision")});
    // A reply without a target for this day leaves the current one in place.
    if (auto target = draft::energyTargetOf(result.data.value_or(Json::object()), state.draft.value("date", ""))) {
      state.energyTarget = target;
    }
    recalculate();
    // Only the energy inputs become the new baseline. The targets just recalculated stay compared
    // with the old one, so they remain unsaved until the targets step succeeds.
    draft::copyKeys(state.baseline, state.draft, draft::energyKeys);
    state.baseline["training_week"] = state.draft.value("training_week", Json::array());
    state.baselineEnergyTarget = state.energyTarget;
    state.baselineEnergyFingerprint = draft::energyFingerprint(state.draft);
    state.energyDependencyDirty = false;
    recomputeDirty();
    runStep(Step::targets, false);
    return;
  }
  const Json& saved = member(result.data, "result");
  adopt(state.draft, "profile_revision", {&member(saved, "profile_revision")});
  adopt(state.draft, "target_revision", {&member(saved, "target_revision")});
  draft::copyKeys(state.baseline, state.draft, draft::targetKeys);
  state.baselineTargets = draft::targetSnapshot(state.draft);
  state.targetDependencyDirty = false;
  // Cleared before the reload, so a later cancel of the energy block restores the targets just
  // saved instead of recalculating them.
  state.targetManualDirty = false;
  recomputeDirty();
  endChain();
}

// Ends the chain at the failed step; steps saved before it keep their new baseline and revisions.
// The text shown is the reply's own message, else its code, else the translated message of the
// block.
void Controller::saveFailed(const std::string& block, const RequestResult& result) {
  state.saving = false;
  state.saveErrorBlock = block;
  state.saveError = messageOf(result);
  if (state.saveError.empty()) state.saveError = result.code;
  if (state.saveError.empty()) state.saveError = webT("nutrition." + block + ".save_error");
  recomputeDirty();
  options_.invalidate();
}

void Controller::endChain() {
  state.saving = false;
  state.saveError.clear();
  state.saveErrorBlock.clear();
  state.status = LoadStatus::idle;
  options_.invalidate();
  // Starts a new load even if one is running, because that one may have read the values from
  // before the save.
  startLoad();
}

// The targets are recalculated, since grams and grams per kilogram depend on the weight. Before
// the first load the baseline is null and there is nothing to go back to.
void Controller::cancelWeight() {
  if (!state.baseline.is_object()) return;
  draft::copyKeys(state.draft, state.baseline, draft::weightKeys);
  recalculate();
  recomputeDirty();
  options_.invalidate();
}

void Controller::cancelEnergy() {
  // Stands before the baseline check, so a waiting preview is stopped in either case and cannot
  // overwrite the restored target.
  cancelPreview();
  if (!state.baseline.is_object()) return;
  draft::copyKeys(state.draft, state.baseline, draft::energyKeys);
  state.draft["training_week"] = state.baseline.value("training_week", Json::array());
  state.energyTarget = state.baselineEnergyTarget;
  if (state.targetManualDirty) {
    recalculate();
  } else {
    restoreTargets();
  }
  recomputeDirty();
  options_.invalidate();
}

// The dependency flag is left alone: after a saved weight whose chain failed, the block stays
// dirty even with its old values back.
void Controller::cancelTargets() {
  if (!state.baseline.is_object()) return;
  state.targetManualDirty = false;
  restoreTargets();
  recomputeDirty();
  options_.invalidate();
}

}  // namespace zem::domains::nutrition::features::settings::controller
