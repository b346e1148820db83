// The today controller's edits of the day's items: field and mass changes, adds, deletes,
// replacements by similar foods, barcode merges and saves into the personal food library.
#include <algorithm>

#include "domains/nutrition/features/today/controller.hpp"
#include "domains/nutrition/wire_records.hpp"
#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/controls/input_modal.hpp"
#include "src/util/json_member.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/text_form.hpp"
#include "src/util/truthiness.hpp"

namespace zem::domains::nutrition::features::today::controller {

namespace {

using diary_state::isManual;

const Json& field(const Json& record, const char* key) { return util::json_member::member(record, key); }

// A reply without data yields the static null, so the returned reference stays valid and callers
// can pass it on to field(). Otherwise the reference points into result.data and must not outlive
// the result.
const Json& replyField(const RequestResult& result, const char* key) {
  static const Json none;
  return result.data ? field(*result.data, key) : none;
}

// A value that cannot be read as a number counts as 0, so the macro sums and the mass check below
// need no case of their own for it.
double numberOf(const Json& record, const char* key) {
  return util::lenient_number::readDouble(field(record, key)).value_or(0);
}

// Empty text counts as blank too, because the search then finds no character at all.
bool isBlankText(const Json& value) {
  return util::text_form::of(value).find_first_not_of(" \t\n\r\f\v") == std::string::npos;
}

bool hasBarcode(const Json& record) { return !util::text_form::of(field(record, "barcode")).empty(); }

std::string textOf(const Json& record, const char* key) { return util::text_form::of(field(record, key)); }

// The id is the runtime clock cut to a whole number: a reading of 1234.7 gives "mobile-1234".
std::string localClientId() {
  return "mobile-" + std::to_string(static_cast<long long>(engine::runtime().now()));
}

}  // namespace

// Needs a loaded day. Positions count from 1, so the size after the push is the new item's
// position: appending to three items sets revealIndex to 4.
void Controller::appendItem(Json item) {
  state.day()->items.push_back(std::make_shared<Json>(std::move(item)));
  state.revealIndex = static_cast<int>(state.day()->items.size());
}

// The position counts from 1 and must be valid: position 3 writes items[2]. The slot gets a new
// object and the previous one is not edited, so a callback still holding the old pointer has to
// look its position up again before it touches the day.
void Controller::replaceAt(int position, const Json& food, const ItemPtr& previous, const Json& mass) {
  Json item = options_.service->itemFromFood(food);
  item["mass_g"] = mass;
  // A previous item without a section leaves whatever section itemFromFood gave.
  if (!field(*previous, "section_key").is_null()) item["section_key"] = (*previous)["section_key"];
  state.day()->items[position - 1] = std::make_shared<Json>(std::move(item));
}

bool Controller::stillHeld(const ItemPtr& item, const Json& typed) {
  if (state.day()->positionOf(item)) return true;
  state.failAction("item_changed_elsewhere",
                   mobileT("prototype.today_item_changed_elsewhere", {{"value", util::text_form::of(typed)}}));
  redraw();
  return false;
}

void Controller::changeItem(const ItemPtr& item, const std::string& key, const Json& value) {
  // The order matters: stillHeld reads the day and needs hasDay() first, and it must refuse the
  // value before anything is written to an item that has left the day.
  if (!hasDay() || !item || !stillHeld(item, value)) return;
  (*item)[key] = value;
  // Calories follow from the four macros after a change to any field but the name. Protein 10, fat
  // 5, carbs 20 and ethanol 0 give 40 + 45 + 80 + 0 = 165 kcal per 100 g.
  if (key != "name") {
    double kcal = 4 * numberOf(*item, "protein_g_100") + 9 * numberOf(*item, "fat_g_100") +
                  4 * numberOf(*item, "carb_g_100") + 7 * numberOf(*item, "ethanol_g_100");
    (*item)["effective_kcal_100"] = wire_records::number(kcal);
  }
  // A row added without a name carries this mark; the first typed value removes it, and markDirty
  // below then starts the autosave delay.
  item->erase("_local_blank");
  // Ethanol is left out: it changes the calories, but searchSimilar does not count it among the
  // macros it requires.
  if (key == "name" || key == "protein_g_100" || key == "fat_g_100" || key == "carb_g_100") searchSimilar(item);
  markDirty();
  redraw();
}

// Calories and similar foods depend on the values per 100 g, so a new mass touches neither.
void Controller::changeMass(const ItemPtr& item, const Json& mass) {
  if (!hasDay() || !item || !stillHeld(item, mass)) return;
  (*item)["mass_g"] = mass;
  item->erase("_local_blank");
  markDirty();
  redraw();
}

// Deleting takes two calls for the same item: the first only arms the confirmation, the second
// within deleteWindowMs removes the item. A call for another item moves the confirmation there.
void Controller::deleteItem(const ItemPtr& item) {
  if (!hasDay() || !item) return;
  if (state.deleteConfirm != item) {
    state.deleteConfirm = item;
    redraw();
    // Only the window of the latest first press closes the confirmation.
    auto press = ++deletePress_;
    engine::runtime().performWithDelay(deleteWindowMs, guarded([item, press](Controller& controller) {
      // Comparing the item alone is not enough. Press A at 0 ms, B at 1000 and A again at 1500:
      // the first timer fires at 2100 and finds A armed, but its press number is 1 and the current
      // one is 3, so A stays armed until 3600.
      if (controller.state.deleteConfirm != item || controller.deletePress_ != press) return;
      controller.state.deleteConfirm.reset();
      controller.redraw();
    }));
    return;
  }
  state.deleteConfirm.reset();
  auto& items = state.day()->items;
  if (auto it = std::find(items.begin(), items.end(), item); it != items.end()) items.erase(it);
  // Passing true lets this save confirm an empty day, which a delete can leave behind; the adds
  // and replacements here pass false.
  saveNow(true, nullptr);
  redraw();
}

void Controller::searchFoods(const std::string& query) {
  state.foodQuery = query;
  // Each keystroke restarts the delay, so typing three letters within 220 ms sends one request,
  // for the last text.
  engine::runtime().cancelTimer(searchTimer_);
  // Blank text empties the suggestions at once and sends no request.
  if (isBlankText(query)) {
    state.foods = Json::array();
    if (!ui::controls::input_modal::updateSuggestions(query, state.foods)) redraw();
    return;
  }
  searchTimer_ = engine::runtime().performWithDelay(searchDelayMs, guarded([query](Controller& controller) {
    controller.searchTimer_ = 0;
    controller.options_.service->searchFoods(query, controller.guarded([query](Controller& controller, RequestResult result) {
      auto& state = controller.state;
      // foodQuery doubles as the request's token: a reply for text that has since been changed or
      // cleared is dropped, so a slow answer cannot replace newer suggestions.
      if (state.foodQuery != query) return;
      const Json& foods = replyField(result, "foods");
      state.foods = result.ok && foods.is_array() ? foods : Json::array();
      if (result.ok) {
        state.clearAction();
      } else {
        state.failAction(result.code);
      }
      // The whole screen is redrawn only when updateSuggestions returns false.
      if (!ui::controls::input_modal::updateSuggestions(query, state.foods)) controller.redraw();
    }));
  }));
}

void Controller::addFood(const Json& food) {
  if (!hasDay()) return;
  appendItem(options_.service->itemFromFood(food));
  // Clearing the query also makes replies to earlier searches fail the comparison in searchFoods,
  // so they cannot bring the suggestions back.
  state.foodQuery.clear();
  state.foods = Json::array();
  saveNow(false, nullptr);
  redraw();
}

void Controller::addManual() {
  if (!hasDay()) return;
  engine::runtime().cancelTimer(searchTimer_);
  state.foodQuery.clear();
  state.foods = Json::array();
  Json item = diary_state::newManualItem(localClientId());
  item["_local_blank"] = true;
  appendItem(std::move(item));
  // Neither markDirty nor saveNow is called: the empty row only advances the edit counter, and the
  // first changeItem or changeMass on it starts the autosave.
  ++editCounter_;
  redraw();
}

void Controller::addBarcodeFood(const std::optional<Json>& food, const Json& barcode) {
  if (!hasDay()) return;
  if (food && textOf(*food, "item_type") == "food") return addFood(*food);
  // The conditional yields a temporary copy whose life the const reference extends, so row stays
  // valid for the whole method even when no food was passed.
  const Json& row = food ? *food : Json::object();
  // The scanned barcode wins over the one in the row, which is used only when the scanned text is
  // empty.
  Json item = {{"client_id", localClientId()},
               {"source_code", "manual"},
               {"barcode", util::text_form::of(barcode).empty() ? field(row, "barcode") : barcode},
               {"name", field(row, "name").is_null() ? Json("") : row["name"]}};
  auto portion = util::lenient_number::read(field(row, "default_portion_g"));
  item["mass_g"] = portion ? *portion : Json(0);
  for (const char* key : {"protein_g_100", "fat_g_100", "carb_g_100", "ethanol_g_100", "effective_kcal_100"}) {
    item[key] = wire_records::number(field(row, key));
  }
  // The key is set even when the answer is false, so a later replaceManual on this item finds it
  // and skips the catalog lookup.
  item["_barcodeKnown"] = textOf(row, "item_type") == "barcode_catalog";
  bool blank = isBlankText(item["name"]);
  if (blank) item["_local_blank"] = true;
  appendItem(std::move(item));
  ++editCounter_;
  if (!blank) {
    ItemPtr added = state.day()->items.back();
    // Only a named item is saved at once; a nameless one waits for its first edit. The search for
    // similar foods starts after the save succeeded and not at all if it failed.
    saveNow(false, guarded([added](Controller& controller, RequestResult result) {
      if (result.ok) controller.searchSimilar(added);
    }));
  }
  redraw();
}

// A manual item with a barcode that is to become a personal food takes a detour: lookup if needed,
// then the merge dialog, whose confirm does the replacement. Other replacements happen directly at
// the end.
void Controller::replaceManual(const ItemPtr& item, const Json& food) {
  if (!hasDay() || !item || !isManual(*item) || !food.is_object()) return;
  auto position = state.day()->positionOf(item);
  if (!position) return;
  if (hasBarcode(*item) && textOf(food, "item_type") == "food") {
    // The barcode would move to a personal food: ask first whether the catalog knows it.
    if (field(*item, "_barcodeChecking") == true) return;
    // The answer is kept on the item, so the lookup runs once. After a failed lookup the key is
    // still absent, and choosing a food again asks anew.
    if (!item->contains("_barcodeKnown")) {
      (*item)["_barcodeChecking"] = true;
      redraw();
      options_.service->lookupBarcode((*item)["barcode"], guarded([item, food](Controller& controller, RequestResult result) {
        item->erase("_barcodeChecking");
        if (!result.ok) {
          controller.state.failAction(result.code.empty() ? "barcode_lookup_failed" : result.code);
          controller.redraw();
          return;
        }
        (*item)["_barcodeKnown"] = replyField(result, "found") == true && replyField(result, "match_type") == "catalog";
        // Starting over repeats the checks and the position lookup, since the day may have changed
        // during the request; with _barcodeKnown now set, this call goes on to the dialog.
        controller.replaceManual(item, food);
      }));
      return;
    }
    auto merge = std::make_shared<diary_state::BarcodeMerge>();
    merge->item = item;
    merge->candidate = food;
    merge->known = field(*item, "_barcodeKnown") == true;
    state.barcodeMerge = merge;
    redraw();
    return;
  }
  replaceAt(*position, food, item, field(*item, "mass_g"));
  state.revealIndex = *position;
  saveNow(false, nullptr);
  redraw();
}

// The callbacks hold the controller weakly and the merge that was open when they were made. While
// merge->saving is set all three do nothing, so a second confirm sends no second request.
MergeCallbacks Controller::mergeCallbacks() {
  std::weak_ptr<Controller> self = weak_from_this();
  auto merge = state.barcodeMerge;
  MergeCallbacks callbacks;
  callbacks.option = [self, merge](const std::string& key, const std::string& value) {
    auto controller = self.lock();
    if (!controller || !merge || merge->saving) return;
    if (key == "name_source") merge->sources.nameSource = value;
    if (key == "macros_source") merge->sources.macrosSource = value;
    if (key == "catalog_name_source") merge->sources.catalogNameSource = value;
    controller->redraw();
  };
  callbacks.cancel = [self, merge] {
    auto controller = self.lock();
    if (!controller || !merge || merge->saving) return;
    // A callback from an older dialog must not close a merge opened since.
    if (controller->state.barcodeMerge == merge) controller->state.barcodeMerge.reset();
    controller->redraw();
  };
  callbacks.confirm = [self, merge] {
    auto controller = self.lock();
    if (!controller || !merge || merge->saving) return;
    merge->saving = true;
    merge->error.clear();
    controller->redraw();
    // The waiting autosave is stopped, because finishMerge sends the day itself once the merge
    // succeeded.
    engine::runtime().cancelTimer(controller->autosaveTimer_);
    controller->attemptMerge(merge);
  };
  return callbacks;
}

void Controller::attemptMerge(const std::shared_ptr<diary_state::BarcodeMerge>& merge) {
  if (state.barcodeMerge != merge || !alive()) return;
  // While state.saving is set the merge tries again every mergeWaitMs: with a save that ends after
  // 250 ms it checks at 0, 100, 200 and 300 and is sent at 300. A merge no longer in the state
  // ends the wait.
  if (state.saving) {
    engine::runtime().performWithDelay(mergeWaitMs, guarded([merge](Controller& controller) {
      controller.attemptMerge(merge);
    }));
    return;
  }
  options_.service->mergeBarcodeFood(*merge->item, merge->candidate, merge->sources,
                                     guarded([merge](Controller& controller, RequestResult result) {
                                       if (controller.state.barcodeMerge == merge) controller.finishMerge(merge, result);
                                     }));
}

void Controller::finishMerge(const std::shared_ptr<diary_state::BarcodeMerge>& merge, const RequestResult& result) {
  const Json& food = replyField(result, "food");
  if (result.ok && food.is_object()) {
    auto position = hasDay() ? state.day()->positionOf(merge->item) : std::nullopt;
    // The item can leave the day during the request. The dialog then stays open with the error,
    // and clearing saving makes its buttons work again.
    if (!position) {
      merge->saving = false;
      merge->error = "day_item_missing";
      redraw();
      return;
    }
    const Json& itemMass = field(*merge->item, "mass_g");
    auto portion = util::lenient_number::read(field(food, "default_portion_g"));
    // The item's own mass is kept if above 0, else the food's default portion, else 100 g. A mass
    // of 0 with a portion of 30 gives 30.
    Json mass = numberOf(*merge->item, "mass_g") > 0 ? itemMass : portion ? *portion : Json(100);
    replaceAt(*position, food, merge->item, mass);
    const Json& revision = field(replyField(result, "current_day_refreshed"), "revision");
    // The revision from the reply has to be on the day before saveNow below sends it.
    if (!revision.is_null()) state.day()->fields["revision"] = revision;
    state.barcodeMerge.reset();
    state.revealIndex = *position;
    saveNow(false, nullptr);
    return;
  }
  merge->saving = false;
  merge->error = result.code.empty() ? "merge_failed" : result.code;
  if (result.status == 401) {
    holdForSignIn(result);
  } else if (result.status == 409) {
    // The reload drops the hand-entered item's merge; the error line says so.
    state.barcodeMerge.reset();
    // The merge parameter refers to the copy held by the reply callback, so its error can still be
    // read after the state let go of the merge.
    state.failAction(merge->error);
    if (hasDay()) reloadAfterConflict(state.day()->revision());
  } else {
    redraw();
  }
}

void Controller::saveManual(const ItemPtr& item) {
  // The flag on the item blocks a second request while the first runs; the reply clears it on
  // success and failure alike, or the item could not be saved again.
  if (!hasDay() || !item || field(*item, "_library_save_in_progress") == true) return;
  if (isBlankText(field(*item, "name"))) {
    (*item)["_library_save_error"] = "name_required";
    redraw();
    return;
  }
  item->erase("_library_save_error");
  (*item)["_library_save_in_progress"] = true;
  state.clearAction();
  redraw();
  options_.service->saveManualFood(*item, guarded([item](Controller& controller, RequestResult result) {
    item->erase("_library_save_in_progress");
    const Json& food = replyField(result, "food");
    if (result.ok && food.is_object()) {
      // An item that left the day meanwhile is not put back: the food was saved, and the day stays
      // as it is.
      if (auto position = controller.hasDay() ? controller.state.day()->positionOf(item) : std::nullopt) {
        controller.replaceAt(*position, food, item, field(*item, "mass_g"));
        // The replaced item goes out after 500 ms instead of the usual five seconds.
        controller.markDirty(resaveDelayMs);
      }
    } else {
      // The service's code comes first, then the status as text, such as "503", and the fixed code
      // when the status is 0.
      std::string code = !result.code.empty() ? result.code
                         : result.status  ? std::to_string(result.status)
                                          : "manual_save_failed";
      (*item)["_library_save_error"] = code;
      controller.state.failAction(code);
    }
    controller.redraw();
  }));
}

std::string Controller::similarKey(const ItemPtr& item) const {
  std::string clientId = textOf(*item, "client_id");
  // Without a client id the object's address is the key. The pending timer's callback holds the
  // item, so that address cannot pass to another item while the entry exists.
  return clientId.empty() ? "item@" + std::to_string(reinterpret_cast<std::uintptr_t>(item.get())) : clientId;
}

void Controller::searchSimilar(const ItemPtr& item) {
  std::string key = similarKey(item);
  // Timers are kept per item, so editing one item restarts its own delay and leaves the search of
  // another running.
  if (auto timer = similarTimers_.find(key); timer != similarTimers_.end()) {
    engine::runtime().cancelTimer(timer->second);
    similarTimers_.erase(timer);
  }
  double macros = numberOf(*item, "protein_g_100") + numberOf(*item, "fat_g_100") + numberOf(*item, "carb_g_100");
  // An item that is not manual, has no name or has no protein, fat or carbs loses its earlier
  // offers at once and sends no request.
  if (!isManual(*item) || isBlankText(field(*item, "name")) || macros <= 0) {
    (*item)["_similarFoods"] = Json::array();
    return;
  }
  similarTimers_[key] = engine::runtime().performWithDelay(similarDelayMs, guarded([item, key](Controller& controller) {
    controller.similarTimers_.erase(key);
    // The item is read when the delay ends, so the request carries its latest values.
    controller.options_.service->searchSimilar(*item, controller.guarded([item](Controller& controller, RequestResult result) {
      // The item may have stopped being manual while the request ran; its offers are then left
      // alone.
      if (!isManual(*item)) return;
      const Json& foods = replyField(result, "foods");
      Json offers = Json::array();
      // A failed reply is treated as an empty list, which clears the offers shown before.
      for (const auto& food : result.ok && foods.is_array() ? foods : Json::array()) {
        if (util::truthiness::isTrueOrOne(field(food, "archived"))) continue;
        // A barcode may only move to a personal food that has none yet.
        if (hasBarcode(*item) && (textOf(food, "item_type") != "food" || hasBarcode(food))) continue;
        offers.push_back(food);
      }
      (*item)["_similarFoods"] = std::move(offers);
      controller.redraw();
    }));
  }));
}

void Controller::cancelSimilar() {
  // This stops searches still in their delay; requests already sent are not recalled and their
  // replies still arrive.
  for (const auto& [key, timer] : similarTimers_) engine::runtime().cancelTimer(timer);
  similarTimers_.clear();
}

}  // namespace zem::domains::nutrition::features::today::controller
