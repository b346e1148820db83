/*
 * Drives the barcode scan flows by hand, from the tap on a scan button to what the user sees. A
 * tap starts a connection probe, a good probe opens the scanner, a scanned code starts a lookup,
 * and the answer ends in an added food, an opened editor, an alert, a card or a status line. The
 * fixture holds each probe and lookup callback until the test answers it, so a test can change the
 * route or end the domain in between. The order of steps is therefore fixed: open, scan, then
 * answer.
 */
#include <gtest/gtest.h>

#include "domains/nutrition/barcode_flows.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "tests/domains/nutrition/domain/domain_fixture.hpp"

namespace zem::domains::nutrition::barcode_flows {
namespace {

using domain::testing::FakeScanner;
using features::today::testing::failed;
using features::today::testing::ok;
using platform::native_camera::ScannerCard;

// Expected texts come from the same message lookup under the "prototype." prefix, so a reworded
// message does not break a test.
std::string text(const std::string& key, const Json& params = Json::object()) {
  return zem::mobileT("prototype." + key, params);
}

// What a live code's handling did to the scanner.
struct ControlLog {
  // Holds the order of the calls; the two lists below hold what the cards and status lines said.
  std::vector<std::string> steps;
  std::vector<ScannerCard> cards;
  std::vector<std::pair<std::string, std::string>> statuses;
  platform::barcode_scanner::LiveCodeControl control() {
    // The callbacks are matched to the control's fields by position, so their order here must
    // follow that struct. They capture this log by address: a test may empty it with log = {} but
    // must not replace the object.
    return {[this] { steps.push_back("done"); },
            [this] { steps.push_back("close"); },
            [this](const ScannerCard& card) {
              steps.push_back("card");
              cards.push_back(card);
            },
            [this](const std::string& text, const std::string& kind) {
              steps.push_back("status");
              statuses.emplace_back(text, kind);
            },
            [this] { steps.push_back("clear"); },
            [this](bool on) { steps.push_back(on ? "loading" : "loaded"); }};
  }
};

struct BarcodeFlowsTest : nutrition::testing::NutritionFixture {
  FakeScanner scanner;
  std::shared_ptr<engine::Group> root = engine::Group::create();
  // The host's callbacks read these on each call, so a test can change them after the flows were
  // built.
  bool alive = true, visible = true, hasRoot = true;
  std::string route = "today";
  std::vector<service::Callback> probes;
  std::vector<std::pair<Json, service::Callback>> lookups;
  std::vector<std::pair<std::optional<Json>, Json>> added, opened;
  std::unique_ptr<BarcodeFlows> flows;
  ControlLog log;

  // Built in the body, when the members that host() captures already exist.
  BarcodeFlowsTest() { flows = std::make_unique<BarcodeFlows>(host()); }

  Host host() {
    Host host;
    host.isAlive = [this] { return alive; };
    host.isVisible = [this] { return visible; };
    host.root = [this] { return hasRoot ? root.get() : nullptr; };
    host.route = [this] { return route; };
    host.theme = [] { return ui::design::theme::get("light", nullptr, -1); };
    host.checkConnection = [this](service::Callback callback) { probes.push_back(std::move(callback)); };
    host.lookup = [this](const Json& code, service::Callback callback) { lookups.emplace_back(code, std::move(callback)); };
    host.addBarcodeFood = [this](const std::optional<Json>& food, const Json& code) { added.emplace_back(food, code); };
    host.openBarcodeFood = [this](const std::optional<Json>& food, const Json& code) { opened.emplace_back(food, code); };
    host.scanner = scanner.scanner();
    return host;
  }

  // The probe answered ok: the scanner opens.
  void opened_(bool browse = false) {
    browse ? flows->browse() : flows->add();
    // The assertions need a clean start: one probe and one opened scanner. A test that opens more
    // than once has to reset the scanner first.
    ASSERT_EQ(probes.size(), 1u);
    // Taken out of the list before it runs, so the list is already empty if the callback starts
    // another probe.
    auto probe = std::move(probes.back());
    probes.clear();
    probe(ok());
    ASSERT_EQ(scanner.opened.size(), 1u);
  }
  void scan(const std::string& code) { scanner.opened.back().onLiveCode(code, log.control(), {}, nullptr); }
  void answer(const service::RequestResult& result) {
    // Answers the newest lookup, so a scan must have come before. The entry is removed first,
    // because the callback may start a lookup and so change the list.
    auto callback = std::move(lookups.back().second);
    lookups.pop_back();
    callback(result);
  }
  // Returns the headless platform's own list, so clearing it here clears what later checks read.
  auto& alerts() { return headless.native().alerts; }
};

Json food(const std::string& type, const Json& extra = Json::object()) {
  Json food = {{"item_type", type}, {"id", 5}, {"name", "Oat flakes"}, {"protein_g_100", 12.5}, {"fat_g_100", 7},
               {"carb_g_100", 60}, {"effective_kcal_100", 370}, {"default_portion_g", 40}};
  // Extra values replace the defaults of the same name; a null replaces too, which is how a test
  // gets a food without a portion.
  for (const auto& [key, value] : extra.items()) food[key] = value;
  return food;
}

Json match(const std::string& matchType, const Json& matchedFood, const Json& barcode = "96385074") {
  return {{"match_type", matchType}, {"food", matchedFood}, {"barcode", barcode}, {"found", true}};
}

TEST_F(BarcodeFlowsTest, AScanButtonDoesNothingWhileAProbeRunsHiddenRootlessOrWithAScannerOpen) {
  const struct {
    // Each row puts the fixture into one blocking state, then the loop taps once more. In the
    // first row the arrangement is itself a tap, so two taps must give one probe.
    std::function<void(BarcodeFlowsTest&)> arrange;
    std::size_t probes;
    const char* shows;
  } rows[] = {
      {[](BarcodeFlowsTest& t) { t.flows->add(); }, 1, "a second tap while the probe runs"},
      {[](BarcodeFlowsTest& t) { t.visible = false; }, 0, "an invisible domain"},
      {[](BarcodeFlowsTest& t) { t.hasRoot = false; }, 0, "no drawing root yet"},
      {[](BarcodeFlowsTest& t) { t.scanner.open = true; }, 0, "a scanner already open"},
  };
  for (const auto& row : rows) {
    BarcodeFlowsTest& t = *this;
    t.probes.clear();
    t.visible = true;
    t.hasRoot = true;
    t.scanner.open = false;
    // The first row leaves its probe unanswered, and flows kept from it would refuse the next tap
    // for that reason.
    t.flows = std::make_unique<BarcodeFlows>(t.host());
    row.arrange(t);
    t.flows->add();
    EXPECT_EQ(t.probes.size(), row.probes) << row.shows;
  }
}

// The probe succeeds, so the changed route alone keeps the scanner shut. The probing flag must
// still fall, or later taps would be ignored.
TEST_F(BarcodeFlowsTest, LeavingTheRouteDuringTheProbeOpensNothingAndSaysNothing) {
  flows->add();
  route = "foods";
  probes.back()(ok());
  EXPECT_TRUE(scanner.opened.empty());
  EXPECT_TRUE(alerts().empty());
  EXPECT_FALSE(flows->probing());
}

TEST_F(BarcodeFlowsTest, AProbeThatTimesOutShowsTheServerUnavailableAlert) {
  // The callback below holds this shared pointer, which keeps the real service alive as long as
  // the host is in use.
  auto real = std::make_shared<service::Service>(*context);
  Host host = this->host();
  host.checkConnection = [real](service::Callback callback) { real->checkBarcodeConnection(std::move(callback)); };
  flows = std::make_unique<BarcodeFlows>(host);
  // The reply takes 60 seconds of virtual time, far longer than the probe waits.
  http.reply("GET", "/mobile_auth.php", json({{"ok", true}}, 200, 60000));
  flows->add();
  // Brackets the limit: nothing at 4999 ms, the alert by 5001 ms.
  headless.advance(4999);
  EXPECT_TRUE(alerts().empty());
  headless.advance(2);
  ASSERT_EQ(alerts().size(), 1u);
  EXPECT_EQ(alerts().back().title, text("barcode_error_title"));
  EXPECT_EQ(alerts().back().message, text("barcode_connection_unavailable"));
  EXPECT_TRUE(scanner.opened.empty());
}

TEST_F(BarcodeFlowsTest, TheAddScannerOpensWithItsTexts) {
  opened_();
  const auto& options = scanner.opened.back();
  EXPECT_EQ(options.mode, platform::barcode_scanner::Mode::add);
  EXPECT_EQ(options.parent, root.get());
  EXPECT_EQ(options.descriptionText, text("barcode_capture_description"));
  EXPECT_EQ(*options.retakeText, text("barcode_retake"));
}

// The same answer leads to different results on "today" and "foods". Each row compares the whole
// list of steps, so the order counts too: loading ends before the outcome, the status is cleared
// before the scanner closes, and a warning comes before the scanner is told to read on.
TEST_F(BarcodeFlowsTest, AddLookupOutcomes) {
  const struct {
    const char* route;
    service::RequestResult answer;
    std::vector<std::string> steps;
    std::size_t added, opened, alerts;
    const char* shows;
  } rows[] = {
      {"today", ok(match("personal", food("food"))), {"loading", "loaded", "clear", "close"}, 1, 0, 0,
       "a personal food joins today's diary"},
      {"foods", ok(match("personal", food("food"))), {"loading", "loaded", "clear", "close"}, 0, 0, 1,
       "a personal food in the library: the found alert, nothing added"},
      {"today", ok(match("catalog", food("barcode_catalog"))), {"loading", "loaded", "clear", "close"}, 1, 0, 0,
       "a catalogue product on today"},
      {"foods", ok(match("catalog", food("barcode_catalog"))), {"loading", "loaded", "clear", "close"}, 0, 1, 0,
       "a catalogue product opens the food editor"},
      {"today", ok(match("personal", food("food", {{"archived", true}}))), {"loading", "loaded", "status", "done"}, 0,
       0, 0, "an archived food: a warning and the scanner reads on"},
      {"today", failed(0, "network_timeout"), {"loading", "loaded", "status", "done"}, 0, 0, 0,
       "a time-out: the weak-connection line"},
      {"today", ok({{"match_type", "none"}, {"found", false}}), {"loading", "loaded", "clear", "close"}, 0, 0, 1,
       "an unknown code: the prompt"},
  };
  for (const auto& row : rows) {
    // Also clears the open flag, without which the new flows would refuse to start beside an open
    // scanner.
    scanner = {};
    log = {};
    added.clear();
    opened.clear();
    alerts().clear();
    flows = std::make_unique<BarcodeFlows>(host());
    // The scanner is opened from "today" in each row; the row's own route is set afterwards,
    // before the scan.
    route = "today";
    opened_();
    route = row.route;
    scan("96385074");
    ASSERT_EQ(lookups.size(), 1u);
    EXPECT_EQ(lookups.back().first, "96385074");
    answer(row.answer);
    EXPECT_EQ(log.steps, row.steps) << row.shows;
    EXPECT_EQ(added.size(), row.added) << row.shows;
    EXPECT_EQ(opened.size(), row.opened) << row.shows;
    EXPECT_EQ(alerts().size(), row.alerts) << row.shows;
  }
}

TEST_F(BarcodeFlowsTest, AddStatusTexts) {
  const struct {
    service::RequestResult answer;
    std::string status;
    std::string kind;
  } rows[] = {
      {failed(0, "network_timeout"), text("barcode_connection_slow"), "error"},
      {failed(422, "nutrition_invalid_barcode"), text("barcode_not_gtin"), "error"},
      {failed(500, "server_error"), text("barcode_lookup_error"), "error"},
      {ok(match("personal", food("food", {{"archived", true}}))),
       text("barcode_personal_archived", {{"name", "Oat flakes"}}), "warning"},
  };
  // One scanner serves all the rows, since none of these outcomes closes it.
  opened_();
  for (const auto& row : rows) {
    log = {};
    scan("96385074");
    answer(row.answer);
    ASSERT_EQ(log.statuses.size(), 1u);
    EXPECT_EQ(log.statuses.back().first, row.status);
    EXPECT_EQ(log.statuses.back().second, row.kind);
  }
}

// The scan gives 13 digits and the answer 14. The longer one is passed on, as a string, so its
// leading zero survives.
TEST_F(BarcodeFlowsTest, TheFoundCodeIsTheAnswersBarcodeElseTheScannedOne) {
  opened_();
  scan("4006381333931");
  answer(ok(match("catalog", food("barcode_catalog"), "04006381333931")));
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added.back().second, "04006381333931");
  EXPECT_EQ((*added.back().first)["item_type"], "barcode_catalog");
}

TEST_F(BarcodeFlowsTest, TheMissingFoodPromptAddsABlankItemOnlyOnYes) {
  // The button's index doubles as the expected number of added items: 0 adds none, 1 adds one. The
  // checks after the loop read the item from the second pass, so 1 must stay last.
  for (int button : {0, 1}) {
    scanner = {};
    added.clear();
    alerts().clear();
    flows = std::make_unique<BarcodeFlows>(host());
    opened_();
    scan("12345670");
    answer(ok({{"match_type", "none"}, {"found", false}}));
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts().back().title, text("barcode_missing_title"));
    EXPECT_EQ(alerts().back().message, text("barcode_missing_prompt", {{"code", "12345670"}}));
    headless.native().answerAlert(button);
    EXPECT_EQ(added.size(), static_cast<std::size_t>(button)) << "button " << button;
  }
  // No food is passed, just the scanned code, which leaves the item blank.
  EXPECT_FALSE(added.back().first.has_value());
  EXPECT_EQ(added.back().second, "12345670");
}

TEST_F(BarcodeFlowsTest, ALookupAnsweredAfterTheDomainWentEndsWithDoneAndChangesNothing) {
  opened_();
  scan("96385074");
  // The domain goes away between the scan and the answer. The scanner must still hear that loading
  // ended and that the code is done, or it would be left waiting.
  alive = false;
  answer(ok(match("personal", food("food"))));
  EXPECT_EQ(log.steps, (std::vector<std::string>{"loading", "loaded", "done"}));
  EXPECT_TRUE(added.empty());
}

TEST_F(BarcodeFlowsTest, TheBrowseFlowStartsOnlyOnToday) {
  route = "foods";
  flows->browse();
  // The refusal comes before the probe, so no request is made either.
  EXPECT_TRUE(probes.empty());
  route = "today";
  opened_(true);
  EXPECT_EQ(scanner.opened.back().mode, platform::barcode_scanner::Mode::browse);
  EXPECT_EQ(scanner.opened.back().descriptionText, text("barcode_browse_description"));
}

TEST_F(BarcodeFlowsTest, BrowseCards) {
  const struct {
    service::RequestResult answer;
    // An empty optional means that the card leaves this field unset, which differs from the dash
    // or "0.0" shown for a food with missing values.
    std::optional<std::string> title, style, mass, protein;
    bool status;
    const char* shows;
  } rows[] = {
      {ok(match("personal", food("food"))), "Oat flakes", "found", "40", "12.5", false, "a personal food"},
      {ok(match("personal", food("food", {{"archived", true}}))), "Oat flakes · " + text("barcode_browse_archived"),
       "warning", "40", "12.5", false, "an archived one"},
      {ok(match("catalog", food("barcode_catalog", {{"default_portion_g", nullptr}, {"protein_g_100", "x"}}))),
       "Oat flakes", "found", "—", "0.0", false, "no portion: a dash; no number: 0"},
      {ok({{"match_type", "none"}}), text("barcode_browse_missing"), "missing", std::nullopt, std::nullopt, false,
       "not in the database"},
      {failed(422, "nutrition_invalid_barcode"), text("barcode_not_gtin"), "error", std::nullopt, std::nullopt, false,
       "a refused code"},
      {failed(500, "server_error"), text("barcode_browse_lookup_error"), "error", std::nullopt, std::nullopt, false,
       "another failure"},
      {failed(0, "network_timeout"), std::nullopt, std::nullopt, std::nullopt, std::nullopt, true,
       "a time-out: a status line, no card"},
  };
  opened_(true);
  for (const auto& row : rows) {
    log = {};
    scan("96385074");
    answer(row.answer);
    // Each outcome, failures included, ends with "done", which lets the scanner take the next
    // code.
    EXPECT_EQ(log.steps.back(), "done") << row.shows;
    EXPECT_EQ(log.statuses.size(), row.status ? 1u : 0u) << row.shows;
    if (row.status) {
      EXPECT_TRUE(log.cards.empty()) << row.shows;
      // A time-out gives no card, so the checks below would read from an empty list.
      continue;
    }
    ASSERT_EQ(log.cards.size(), 1u) << row.shows;
    const auto& card = log.cards.back();
    EXPECT_EQ(card.title, row.title) << row.shows;
    EXPECT_EQ(card.style, row.style) << row.shows;
    EXPECT_EQ(card.mass, row.mass) << row.shows;
    EXPECT_EQ(card.protein, row.protein) << row.shows;
    EXPECT_EQ(card.barcode, "96385074") << row.shows;
  }
  // Counted over all the rows, as the scanner was opened once before the loop.
  EXPECT_EQ(scanner.closes, 0) << "the browse scanner never closes by itself";
}

TEST_F(BarcodeFlowsTest, CameraErrorsShowTheirAlert) {
  // The two reasons that mean no usable camera share one message; a failed capture has its own.
  const struct {
    const char* reason;
    const char* key;
  } rows[] = {{"camera_permission_denied", "barcode_camera_unavailable"},
              {"native_camera_unavailable", "barcode_camera_unavailable"},
              {"capture_failed", "barcode_capture_error"}};
  opened_();
  for (const auto& row : rows) {
    alerts().clear();
    scanner.opened.back().onError(row.reason);
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts().back().message, text(row.key)) << row.reason;
  }
}

}  // namespace
}  // namespace zem::domains::nutrition::barcode_flows
