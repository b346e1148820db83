/*
 * Runs two barcode flows over a scanner and host callbacks: one adds a scanned food, the other
 * shows result cards while the scanner stays open. Both start in probe, which opens the scanner
 * only after a connection check succeeds. A live code then goes to the host's lookup, and the
 * answer becomes a status, a card, an alert or a call back to the host. Callbacks may arrive late,
 * so they hold a weak copy of token_ and test it before touching the object.
 */
#include "domains/nutrition/barcode_flows.hpp"

#include <cmath>
#include <cstdio>

#include "engine/runtime.hpp"
#include "engine/services.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/platform/barcode_scanner.hpp"
#include "src/util/json_member.hpp"

namespace zem::domains::nutrition::barcode_flows {

namespace {

namespace scanner = platform::barcode_scanner;
using platform::native_camera::ScannerCard;

// Keys are given without their prefix: "ok" looks up "prototype.ok".
std::string text(const std::string& key, const Json& params = Json::object()) {
  return zem::mobileT("prototype." + key, params);
}

using util::json_member::member;

// Strings are taken as they are because dump would put quotes round them; a number such as 123
// becomes "123", and null becomes empty text.
std::string asText(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_null()) return "";
  return value.dump();
}

// 12.34 gives "12.3". A value that isn't a number gives "0.0", so on a card it looks the same as a
// real zero.
std::string oneDecimal(const Json& value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", value.is_number() ? value.get<double>() : 0.0);
  return buffer;
}

// The answer's own barcode, else the scanned code.
Json settledCode(const Json& answer, const Json& scanned) {
  // A null or empty barcode in the answer counts as absent. The result is a copy, so it doesn't
  // depend on the answer's lifetime.
  const Json& code = member(answer, "barcode");
  return code.is_null() || code == "" ? scanned : code;
}

// The match type alone isn't enough: without a food object the answer is handled as missing.
bool hasFood(const Json& answer) {
  const Json& type = member(answer, "match_type");
  return (type == "personal" || type == "catalog") && member(answer, "food").is_object();
}

// Accepts a flag sent as true or as the number 1; null and text count as false.
bool isTrue(const Json& value) { return value.is_boolean() ? value.get<bool>() : value == 1; }

void alert(const std::string& title, const std::string& message, std::vector<std::string> buttons,
           std::function<void(int)> done = nullptr) {
  // A missing handler is replaced by one that does nothing, so the native side gets something it
  // can call.
  engine::runtime().native().showAlert(title, message, buttons, done ? std::move(done) : [](int) {});
}

}  // namespace

Scanner platformScanner() {
  return {[](scanner::Options options) { scanner::open(std::move(options)); }, [] { return scanner::isOpen(); },
          [] { scanner::close(); }};
}

// The title falls back to the barcode when the food has no name, and the archived mark is added
// after that choice.
ScannerCard productCard(const Json& food, const Json& code, bool archived) {
  ScannerCard card;
  card.key = asText(code);
  std::string title = asText(member(food, "name"));
  if (title.empty()) title = asText(code);
  if (archived) title += " · " + text("barcode_browse_archived");
  card.title = title;
  card.protein = oneDecimal(member(food, "protein_g_100"));
  card.fat = oneDecimal(member(food, "fat_g_100"));
  card.carb = oneDecimal(member(food, "carb_g_100"));
  card.kcal = oneDecimal(member(food, "effective_kcal_100"));
  const Json& portion = member(food, "default_portion_g");
  // Rounds halves up to a whole number: 62.5 + 0.5 floors to 63. A portion that is absent, zero or
  // negative shows a dash.
  card.mass = portion.is_number() && portion.get<double>() > 0
                  ? std::to_string(static_cast<long long>(std::floor(portion.get<double>() + 0.5)))
                  : "—";
  card.barcode = asText(code);
  card.labels = text("barcode_card_labels");
  card.style = archived ? "warning" : "found";
  return card;
}

ScannerCard missingCard(const Json& code) {
  ScannerCard card;
  card.key = asText(code);
  card.title = text("barcode_browse_missing");
  card.barcode = asText(code);
  card.style = "missing";
  return card;
}

// The flow's own message is the last resort. The time-out case serves addCode, since browseCode
// handles that code before calling here.
std::string lookupErrorText(const RequestResult& result, const std::string& flowKey) {
  if (result.code == "network_timeout") return text("barcode_connection_slow");
  if (result.code == "nutrition_invalid_barcode") return text("barcode_not_gtin");
  return text(flowKey);
}

BarcodeFlows::BarcodeFlows(Host host) : host_(std::move(host)) {}

// A host that gives no isAlive counts as alive.
bool BarcodeFlows::alive() const { return !host_.isAlive || host_.isAlive(); }

bool BarcodeFlows::scannerOpen() const { return host_.scanner.isOpen && host_.scanner.isOpen(); }

void BarcodeFlows::add() { probe([](BarcodeFlows& flows) { flows.openAdd(); }); }

// Browsing belongs to the "today" route; openBrowse tests it again after the connection check.
void BarcodeFlows::browse() {
  if (host_.route() != "today") return;
  probe([](BarcodeFlows& flows) { flows.openBrowse(); });
}

// probing_ drops repeated taps while a check is pending, so the host must answer the check or
// neither flow can start again.
void BarcodeFlows::probe(std::function<void(BarcodeFlows&)> open) {
  if (probing_ || !alive() || !host_.isVisible() || !host_.root() || scannerOpen()) return;
  probing_ = true;
  const std::string route = host_.route();
  std::weak_ptr<bool> token = token_;
  host_.checkConnection([this, token, route, open = std::move(open)](RequestResult result) {
    if (token.expired()) return;
    // Cleared before the checks below, so a refused or failed attempt doesn't block the next one.
    probing_ = false;
    // The user may have moved on during the wait; a changed route ends the attempt without a
    // message.
    if (!alive() || !host_.isVisible() || !host_.root() || host_.route() != route) return;
    if (!result.ok) return alert(text("barcode_error_title"), text("barcode_connection_unavailable"), {text("ok")});
    open(*this);
  });
}

void BarcodeFlows::cameraError(const std::string& reason) const {
  if (!alive()) return;
  // These three reasons share the camera message; any other reason is reported as a capture error.
  const bool camera =
      reason == "camera_unavailable" || reason == "camera_permission_denied" || reason == "native_camera_unavailable";
  alert(text("barcode_error_title"), text(camera ? "barcode_camera_unavailable" : "barcode_capture_error"),
        {text("ok")});
}

scanner::Options BarcodeFlows::scannerOptions(scanner::Mode mode, const std::string& description,
                                              void (BarcodeFlows::*handle)(const std::string&,
                                                                           const scanner::LiveCodeControl&)) {
  scanner::Options options;
  options.parent = host_.root();
  options.theme = host_.theme();
  options.mode = mode;
  options.descriptionText = description;
  std::weak_ptr<bool> token = token_;
  options.onLiveCode = [this, token, handle](const std::string& code, const scanner::LiveCodeControl& control,
                                             const scanner::ScanRecord&, const Json&) {
    // The control is still told it is done when the flows are gone; only the handler, which needs
    // this object, is skipped.
    if (token.expired()) return control.done();
    (this->*handle)(code, control);
  };
  options.onError = [this, token](const std::string& reason) {
    if (!token.expired()) cameraError(reason);
  };
  return options;
}

void BarcodeFlows::openAdd() {
  // Repeated here because probe doesn't look at the scanner again after its wait.
  if (!host_.root() || scannerOpen()) return;
  auto options = scannerOptions(scanner::Mode::add, text("barcode_capture_description"), &BarcodeFlows::addCode);
  options.alignText = text("barcode_align");
  options.scanningText = text("barcode_scanning");
  options.notFoundText = text("barcode_not_found");
  options.readErrorText = text("barcode_read_error");
  options.cancelText = text("cancel");
  options.retakeText = text("barcode_retake");
  host_.scanner.open(std::move(options));
}

void BarcodeFlows::addCode(const std::string& code, const scanner::LiveCodeControl& control) {
  control.loading(true);
  std::weak_ptr<bool> token = token_;
  host_.lookup(code, [this, token, code, control](RequestResult result) {
    // The control is a copy held by the callback, so loading can end before the token is tested.
    control.loading(false);
    if (token.expired() || !alive()) return control.done();
    if (!result.ok) {
      control.showStatus(lookupErrorText(result, "barcode_lookup_error"), "error");
      return control.done();
    }
    const Json answer = result.data.value_or(Json::object());
    const Json& food = member(answer, "food");
    // An archived personal food is refused with a warning and the scanner stays open for another
    // code.
    if (member(answer, "match_type") == "personal" && food.is_object() && isTrue(member(food, "archived"))) {
      control.showStatus(text("barcode_personal_archived", {{"name", asText(member(food, "name"))}}), "warning");
      return control.done();
    }
    control.clearStatus();
    // The scanner closes before found or missing raises an alert or calls the host.
    control.close();
    if (hasFood(answer)) return found(answer, code);
    missing(code, answer);
  });
}

void BarcodeFlows::found(const Json& answer, const Json& scanned) {
  const Json code = settledCode(answer, scanned);
  const Json& food = member(answer, "food");
  const bool today = host_.route() == "today";
  // Away from "today" a personal match is only announced by name, while a catalog match goes on to
  // openBarcodeFood.
  if (member(answer, "match_type") == "personal" && !today) {
    return alert(text("barcode_found_title"), text("barcode_personal_found", {{"name", asText(member(food, "name"))}}),
                 {text("ok")});
  }
  if (today) {
    if (host_.addBarcodeFood) host_.addBarcodeFood(food, code);
  } else if (host_.openBarcodeFood) {
    host_.openBarcodeFood(food, code);
  }
}

// The arguments are in the opposite order to found's. Both are Json, so swapping them would still
// compile.
void BarcodeFlows::missing(const Json& scanned, const Json& answer) {
  const std::string code = asText(settledCode(answer, scanned));
  std::weak_ptr<bool> token = token_;
  alert(text("barcode_missing_title"), text("barcode_missing_prompt", {{"code", code}}), {text("cancel"), text("yes")},
        [this, token, code](int button) {
          // Buttons count from zero, so 1 is "yes". The route is read on the press, not when the
          // alert appeared.
          if (button != 1 || token.expired() || !alive()) return;
          if (host_.route() == "today") {
            // The empty food tells the host that only the barcode is known.
            if (host_.addBarcodeFood) host_.addBarcodeFood(std::nullopt, code);
          } else if (host_.openBarcodeFood) {
            host_.openBarcodeFood(std::nullopt, code);
          }
        });
}

void BarcodeFlows::openBrowse() {
  if (host_.route() != "today" || !host_.root() || scannerOpen()) return;
  host_.scanner.open(
      scannerOptions(scanner::Mode::browse, text("barcode_browse_description"), &BarcodeFlows::browseCode));
}

void BarcodeFlows::browseCode(const std::string& code, const scanner::LiveCodeControl& control) {
  control.loading(true);
  std::weak_ptr<bool> token = token_;
  host_.lookup(code, [this, token, code, control](RequestResult result) {
    control.loading(false);
    if (token.expired() || !alive()) return control.done();
    if (!result.ok) {
      // A time-out shows a status line; other failures become a card, keyed by the error code
      // instead of the barcode.
      if (result.code == "network_timeout") {
        control.showStatus(text("barcode_connection_slow"), "error");
      } else {
        ScannerCard card;
        card.key = result.code;
        card.title = lookupErrorText(result, "barcode_browse_lookup_error");
        card.barcode = code;
        card.style = "error";
        control.showCard(card);
      }
      return control.done();
    }
    const Json answer = result.data.value_or(Json::object());
    const Json settled = settledCode(answer, code);
    if (hasFood(answer)) {
      const Json& food = member(answer, "food");
      // Only a personal match can be marked archived; the flag is ignored on a catalog food.
      const bool archived = member(answer, "match_type") == "personal" && isTrue(member(food, "archived"));
      control.showCard(productCard(food, settled, archived));
    } else {
      control.showCard(missingCard(settled));
    }
    control.done();
  });
}

}  // namespace zem::domains::nutrition::barcode_flows
