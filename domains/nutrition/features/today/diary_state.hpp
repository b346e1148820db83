#pragma once
// The diary of one day as the screens draw it: the day with its items held by identity, so that
// a pending delete, an open merge and a polled update keep pointing at the same item record.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "domains/nutrition/load_status.hpp"
#include "domains/nutrition/service.hpp"
#include "engine/display.hpp"
#include "engine/json.hpp"

namespace zem::domains::nutrition::features::today::diary_state {

// A diary item: the wire fields and the controllers' own underscored ones.
using ItemPtr = std::shared_ptr<Json>;

struct DiaryDay {
  Json fields = Json::object();  // every field of the day but its items
  std::vector<ItemPtr> items;

  static std::shared_ptr<DiaryDay> fromJson(const Json& day);
  // The day as the client holds it, local fields included.
  Json toJson() const;
  std::string logDate() const;
  double revision() const;         // 0 when absent
  std::string statusCode() const;  // "draft" when absent
  bool isClosed() const { return statusCode() == "closed"; }
  // The position (from 1) of this very record; none when it left the day.
  std::optional<int> positionOf(const ItemPtr& item) const;
};

using DayPtr = std::shared_ptr<DiaryDay>;

// A diary payload: the day, `day_clock`, `body_weight_kg` and whatever else the service sent.
struct DiaryPayload {
  Json fields = Json::object();
  DayPtr day;

  // Data that is not a record counts as an empty one.
  static DiaryPayload fromJson(const std::optional<Json>& data);
};

// The open barcode merge dialog: a hand-entered item and the personal food to take its barcode.
struct BarcodeMerge {
  ItemPtr item;
  Json candidate;
  bool known = false;  // the shared catalog already knows the barcode
  service::MergeSources sources;
  bool saving = false;
  std::string error;
};

struct DiaryState {
  LoadStatus status = LoadStatus::idle;
  DiaryPayload payload;  // kept through loads that fail
  std::string code;      // of the last failed load
  int statusCode = 0;
  std::string errorMessage;
  bool saving = false;  // a save, close or reopen of the day is in flight
  std::optional<std::string> actionError;
  // The service's own words on the failure of `actionError`, one line, which the error line shows
  // in place of its general text; empty when the service gave none.
  std::string actionMessage;
  Json foods = Json::array();  // food search results
  std::string foodQuery;
  bool displayOpen = false;
  bool showSavedMacros = false, showMacroMass = false, showEthanol = false;
  ItemPtr deleteConfirm;
  std::shared_ptr<BarcodeMerge> barcodeMerge;
  std::optional<int> revealIndex;  // from 1: the item to scroll to at the next layout
  bool readOnly = false;
  bool showWelcome = false;
  double viewportHeight = 0;
  bool isLandscape = false;

  // A past day opened from the history.
  bool historyMode = false;
  Json historySummary;
  bool editing = false;
  double editRemaining = 0;
  // `_timerLabels`: the countdown texts the screen drew for an open edit session, which the
  // history's one-second tick rewrites in place; emptied at every drawing.
  std::vector<std::shared_ptr<engine::Text>> timerLabels;

  const DayPtr& day() const { return payload.day; }
  // The error line: set for a failed action, with the service's words when it gave some, and
  // cleared.
  void failAction(std::string code, std::string message = {});
  void clearAction();
};

// A hand-entered item with no name, mass or macros yet, as the add buttons append it.
Json newManualItem(const std::string& clientId);
// A manual item the user added and has not named yet (or named only with white space).
bool isBlankManual(const Json& item);
bool isManual(const Json& item);
// The item's name, else its `name_snapshot`, holds a character other than white space.
bool hasName(const Json& item);
// A numeric field of an item (a number or a text that reads as one), else 0.
double numberField(const Json& item, const char* key);
// The item carries a barcode: a non-empty text or a number.
bool hasBarcode(const Json& item);
// The name the cards show: `name`, else `name_snapshot`, else "".
std::string shownName(const Json& item);
// What the item is of, as the user tells a day's items apart: its kind and the food or recipe
// it came from; for a hand-entered one its name and barcode.
std::string foodOf(const Json& item);

}  // namespace zem::domains::nutrition::features::today::diary_state
