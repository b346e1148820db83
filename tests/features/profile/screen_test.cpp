/*
 * Tests the profile page from its parts up to the drawn result: heights computed from a state,
 * small text and colour parsers, the page itself and the badge dialog. A test fills a State, takes
 * Options tied to a Drawing, calls the builder and then searches the tree for texts, images and
 * shapes. Expected sizes are written as sums of section heights and gaps. The message lookup is
 * shared by the process, so the fixture configures it again for each test.
 */
#include "src/features/profile/screen.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "apps/trainer/profile_permissions.hpp"
#include "engine/headless/headless_runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/controls/icon_button.hpp"
#include "src/ui/controls/switch.hpp"
#include "src/ui/data/remote_image.hpp"
#include "tests/features/profile/page_fixture.hpp"
#include "tools/build_paths/build_paths.hpp"

namespace zem::features::profile::screen {
namespace {

namespace schema = permission_schema;

// The runtime is declared before the drawing, so it exists when the drawing's group is created and
// outlives the objects in it.
struct ScreenTest : ::testing::Test {
  engine::headless::HeadlessRuntime headless{zem::build_paths::resourceDir()};
  testing::Drawing drawing;

  ScreenTest() {
    // Sets English explicitly, because the catalog test below switches the shared lookup to other
    // languages.
    i18n::runtime::instance().configure(
        {.appId = "trainer", .owners = std::vector<std::string>{"trainer", "nutrition", "training", "common"}, .locale = "en"});
  }

  // The smallest loaded state: no results, badges or permissions, so the page is just the hero
  // card. Tests add the section they are about.
  static State ready() {
    State state;
    state.status = Status::ready;
    state.profile = {{"login", "athlete"}, {"name", "Ann"}};
    state.publicProfile = {{"user_name", "Ann Athlete"}, {"login", "athlete"}, {"body_weight", 61.5},
                           {"sex_label", "Female"}, {"role_label", "Athlete"}, {"role_code", "athlete"}};
    return state;
  }
  // Goes through a vector so that n = 0 gives an empty array and not null.
  static Json list(int n, const Json& item) { return Json(std::vector<Json>(static_cast<std::size_t>(n), item)); }

  Options options(double width = 360) {
    Options o;
    o.theme = ui::design::theme::get("light", Json::array({20, 133, 94}), -1);
    o.width = width;
    o.parent = drawing.root.get();
    o.add = drawing.add();
    o.onAvatar = o.onEditName = o.onEditWeight = o.onLogout = o.onBack = [] {};
    return o;
  }
};

// Only the layout is filled in, which is enough for height(); a test that draws the extension has
// to set build too.
std::shared_ptr<const Extension> fakeExtension(double height, int sections) {
  auto extension = std::make_shared<Extension>();
  extension->layout = [=](const State&, double, const Options&) { return ExtensionLayout{height, sections}; };
  return extension;
}

// Each section adds its own height and a gap of 8 to the 224 of the hero card. Five results in two
// columns need three rows: 224 + 8 + 52 + 3 * 96 = 572; from a width of 680 there are three
// columns, so two rows and 476. An extension gets one gap for each section it reports.
TEST_F(ScreenTest, PageHeights) {
  Config trainer;
  trainer.permissionGroups = apps::trainer::profile_permissions::groups();
  Config rowsOnly;
  rowsOnly.permissionRows = schema::commonRows();
  Config extended;
  extended.extension = fakeExtension(160, 2);
  State withResults = ready();
  withResults.significantResults = list(5, {{"title", "Squat"}});
  State withBadges = ready();
  withBadges.strengthAchievements = list(10, {{"disc_key", "squat"}});
  State stranger = ready();
  // Permissions are shown on the own page only, so this state keeps the height at 224 although the
  // config has permission groups.
  stranger.isSelf = false;
  struct Case {
    const char* what;
    State state;
    double width;
    Config config;
    double expected;
  };
  for (const auto& c : std::vector<Case>{
           {"nothing but the hero card", ready(), 360, {}, 224},
           {"five results in two columns: three rows", withResults, 360, {}, 224 + 8 + 52 + 3 * 96},
           {"five results in three columns from 680: two rows", withResults, 680, {}, 224 + 8 + 52 + 2 * 96},
           {"ten badges in one row", withBadges, 340, {}, 224 + 8 + 132},
           {"an extension of two sections", ready(), 360, extended, 224 + 160 + 2 * 8},
           {"another account's page has no permission section", stranger, 360, trainer, 224},
       }) {
    EXPECT_EQ(height(c.state, c.width, c.config), c.expected) << c.what;
  }
  // The permission card follows the layout: taller than the rows alone, and the own page grows by it + 8.
  const double withPermissions = height(ready(), 360, trainer);
  // Lower bounds only: eleven rows of 38 below the hero card make 650, and whatever else the card
  // holds comes on top. Three rows make 346 in the same way.
  EXPECT_GT(withPermissions, 224 + 8 + 11 * 38);
  EXPECT_GT(height(ready(), 360, rowsOnly), 224 + 8 + 3 * 38);
  EXPECT_LT(height(ready(), 360, rowsOnly), withPermissions);
}

// Rounds to one decimal first and then drops a zero: 82.04 becomes 82.0 and shows as 82, while
// 82.05 goes up to 82.1.
TEST(WeightText, OneDecimalWithoutATrailingZero) {
  for (const auto& [weight, text] : std::vector<std::pair<double, std::string>>{
           {82.0, "82"}, {82.5, "82.5"}, {82.04, "82"}, {82.05, "82.1"}, {61.49, "61.5"}}) {
    EXPECT_EQ(weightText(weight), text) << weight;
  }
}

// An rgb form with whole numbers wins; its channels are divided by 255, so 51 gives 0.2, and 300
// is limited to 1. The alpha is ignored and the result is opaque. With fractions the rgb form does
// not match and the search goes on to a hex colour, which needs six digits. Values that are not
// strings give none.
TEST(ColorText, ReadsRgbOrTheFirstHexColour) {
  struct Case {
    Json text;
    std::optional<engine::Color> expected;
  };
  for (const auto& c : std::vector<Case>{
           {"rgb(255, 0, 51)", engine::Color{1, 0, 0.2, 1}},
           {"rgba(0,255,0,0.3)", engine::Color{0, 1, 0, 1}},
           {"linear-gradient(#ff0000, #00ff00)", engine::Color{1, 0, 0, 1}},
           {"#00FF00", engine::Color{0, 1, 0, 1}},
           {"rgb(300, 0, 0)", engine::Color{1, 0, 0, 1}},
           {"rgb(1.5, 2, 3) #000000", engine::Color{0, 0, 0, 1}},
           {"#fff", std::nullopt},
           {"red", std::nullopt},
           {12, std::nullopt},
       }) {
    EXPECT_EQ(parseColor(c.text), c.expected) << c.text.dump();
  }
}

// The part after the last slash or backslash counts. It has to end in lower-case .png, and a
// space, a percent sign, a further dot or an empty name in front of that gives none. The result
// becomes part of an asset path, as the check_2.png count further down shows.
TEST(CheckMark, OnlyAPlainPngNameNamesABadgeAsset) {
  for (const auto& [path, expected] : std::vector<std::pair<Json, std::optional<std::string>>>{
           {"/images/achievements/check_1.png", "check_1"},
           {"check-2.png", "check-2"},
           {"a\\b\\check_3.png", "check_3"},
           {"/images/../../secret.png.jpg", std::nullopt},
           {"/images/check 1.png", std::nullopt},
           {"/images/.png", std::nullopt},
           {"/images/check_1.PNG", std::nullopt},
           {"/images/%2e%2e.png", std::nullopt},
           {"", std::nullopt},
           {nullptr, std::nullopt},
       }) {
    EXPECT_EQ(checkMarkName(path), expected) << path.dump();
  }
}

TEST_F(ScreenTest, TheOwnPageHasItsControlsAnotherAccountsHasNone) {
  Options o = options();
  o.permissionGroups = apps::trainer::profile_permissions::groups();
  State own = ready();
  // The same kind of flag arrives once as a number and once as a string. Both must switch on, and
  // the other nine of the eleven switches stay off.
  own.permissions = {{"public_profile_enabled", 1}, {"allow_dm_from_friends", "1"}};
  build(o, own);
  const auto images = drawing.imagePaths();
  EXPECT_EQ(std::count(images.begin(), images.end(), "assets/common/images/ui/btn_edit.png"), 3);
  EXPECT_EQ(std::count(images.begin(), images.end(), "assets/common/images/ui/btn_logoff.png"), 1);
  EXPECT_TRUE(drawing.hasText("Permissions"));
  EXPECT_TRUE(drawing.hasText("Public profile"));
  EXPECT_TRUE(drawing.hasText("61.5 kg"));
  EXPECT_TRUE(drawing.hasText("@athlete"));
  std::size_t switches = 0, on = 0;
  for (const auto& c : drawing.components) {
    if (auto s = std::dynamic_pointer_cast<ui::controls::switch_control::Switch>(c)) {
      ++switches;
      on += s->value;
    }
  }
  EXPECT_EQ(switches, 11u);
  EXPECT_EQ(on, 2u) << "1 and \"1\" are on";

  // A second drawing keeps the own page's images out of the search; both parent and add have to
  // point to it.
  testing::Drawing other;
  Options o2 = options();
  o2.parent = other.root.get();
  o2.add = other.add();
  o2.permissionGroups = apps::trainer::profile_permissions::groups();
  State stranger = ready();
  stranger.isSelf = false;
  build(o2, stranger);
  // The button icons share the btn_ prefix, so this covers edit and logout alike.
  for (const auto& path : other.imagePaths()) EXPECT_EQ(path.find("btn_"), std::string::npos) << path;
  EXPECT_FALSE(other.hasText("Permissions"));
}

// The name is taken from the public user_name, then the profile's name, then the public login, and
// last the page title: with login "boss" and name "B" the page shows "B". The roles trainer and
// admin add a fourth fact, the athletes, which reads 0 when there is no count. A weight of 0 shows
// as a dash.
TEST_F(ScreenTest, FactsAndNameFallbacks) {
  struct Case {
    const char* what;
    Json publicProfile, profile;
    std::string name;
    std::vector<std::string> facts;  // the value texts that must show
    std::size_t columns;
  };
  for (const auto& c : std::vector<Case>{
           {"a coach has four facts", {{"user_name", "Coach"}, {"role_code", "trainer"}, {"athletes_count", 4}, {"body_weight", 82.04}},
            Json::object(), "Coach", {"82 kg", "4"}, 4},
           {"an administrator without a count shows 0", {{"role_code", "admin"}, {"login", "boss"}}, {{"name", "B"}}, "B",
            {"0"}, 4},
           {"no weight shows a dash; name from the public login", {{"login", "pat"}, {"body_weight", 0}}, Json::object(),
            "pat", {"—"}, 3},
           {"nothing at all: the profile title", Json::object(), Json::object(), "Profile", {"—"}, 3},
       }) {
    SCOPED_TRACE(c.what);
    testing::Drawing d;
    Options o = options();
    o.parent = d.root.get();
    o.add = d.add();
    State state;
    state.status = Status::ready;
    state.publicProfile = c.publicProfile;
    state.profile = c.profile;
    build(o, state);
    EXPECT_TRUE(d.hasText(c.name));
    for (const auto& fact : c.facts) EXPECT_TRUE(d.hasText(fact)) << fact;
    // The fourth column is recognised by its label, which must be absent when there are three.
    EXPECT_EQ(d.hasText("Athletes"), c.columns == 4);
  }
}

TEST_F(ScreenTest, ResultsAndBadgesLayOutInRows) {
  State state = ready();
  state.significantResults = list(5, {{"title", "Squat"}, {"result", "120 kg"}, {"grade_color", "#ff0000"}});
  Json badge = {{"disc_key", "squat"}, {"grade_color", "rgb(0, 0, 255)"}, {"check_img", "/images/achievements/check_2.png"}};
  state.strengthAchievements = list(10, badge);
  Options o = options(340);
  build(o, state);
  std::vector<double> badgeSizes, resultWidths;
  for (const auto& c : drawing.components) {
    if (auto image = std::dynamic_pointer_cast<ui::data::remote_image::RemoteImage>(c)) {
      // Tiles 52 wide are other pictures on the page; the remaining ones are the badges.
      if (image->tile->width != 52) badgeSizes.push_back(image->tile->width);
    }
  }
  ASSERT_EQ(badgeSizes.size(), 10u);
  EXPECT_EQ(badgeSizes.front(), 25 - 2) << "ten badges on 340 are 25 each";
  for (const auto* rect : drawing.all<engine::RoundedRect>()) {
    // A height of 88 picks out the result cards. Their rows have 340 - 28 = 312 to fill: two cards
    // with a gap of 8 get 152 each, and a card alone in the last row gets the full 312.
    if (rect->height == 88) resultWidths.push_back(rect->width);
  }
  ASSERT_EQ(resultWidths.size(), 5u);
  EXPECT_EQ(resultWidths[0], (340 - 28 - 8) / 2.0);
  EXPECT_EQ(resultWidths[4], 340 - 28.0) << "the short last row is stretched";
  const auto images = drawing.imagePaths();
  // The server path in check_img is reduced to its name and then looked up among the app's own
  // images, once for each badge.
  EXPECT_EQ(std::count(images.begin(), images.end(), "assets/common/images/achievements/check_2.png"), 10);
}

TEST_F(ScreenTest, ErrorAndLoadingStates) {
  State state;
  state.status = Status::loading;
  build(options(), state);
  // Loading draws nothing at all, which is why the error state can be built into the same drawing
  // afterwards.
  EXPECT_TRUE(drawing.root->children().empty());
  state.status = Status::error;
  build(options(), state);
  EXPECT_TRUE(drawing.hasText("The profile could not be loaded."));
  EXPECT_TRUE(drawing.hasText("Retry"));
  // "Profile" is the hero card's last fallback for a name, so its absence shows that no card was
  // drawn from the empty state.
  EXPECT_FALSE(drawing.hasText("Profile"));
}

TEST_F(ScreenTest, TheExtensionDrawsBelowTheOwnSections) {
  auto extension = std::make_shared<Extension>();
  // Stays 0 if build is not called, which differs from the expected 102, so a skipped extension
  // fails the test.
  double drawnAt = 0;
  extension->layout = [](const State&, double, const Options&) { return ExtensionLayout{160, 2}; };
  // Receives the layout worked out earlier, so measuring and drawing use the same numbers.
  extension->build = [&](const Options&, const State&, double top, const ExtensionLayout& layout) {
    drawnAt = top;
    EXPECT_EQ(layout.height, 160);
  };
  Options o = options();
  o.extension = extension;
  State state = ready();
  state.strengthAchievements = list(1, {{"disc_key", "squat"}});
  build(o, state);
  const double total = height(state, 360, o);
  EXPECT_EQ(total, 224 + 132 + 160 + 3 * 8);
  // The page is centred on 0 and 540 high, so it starts at -270. The hero card and its gap take
  // 232, the badges and theirs 140, and the extension begins at 102. Its 160 then end at 262, 8
  // above the bottom.
  EXPECT_EQ(drawnAt, -total / 2 + 4 + 228 + 140);
}

// The badge dialog: its panel bounds and its two layouts.
struct ModalTest : ScreenTest {
  // Builds an achievement with as many table rows as asked. The standards have three value columns
  // but two values a row, so the last cell has to show a dash. There is no explanation either,
  // which brings up the hint text.
  static Json badge(int normRows, int detailRows, int detailColumns = 3) {
    Json data = {{"kind", "discipline"}, {"norm_headers", {"Rank", "A", "B", "C"}}, {"detail_title", "Lifts"}};
    data["norm_rows"] = Json::array();
    for (int i = 0; i < normRows; ++i) {
      data["norm_rows"].push_back({{"rank", "R" + std::to_string(i)}, {"rank_key", i == 0 ? "rms" : "unknown"},
                                   {"values", {"100", "110"}}, {"hits", {true, false, true}}});
    }
    data["detail_headers"] = Json::array();
    for (int i = 0; i < detailColumns; ++i) data["detail_headers"].push_back("H" + std::to_string(i));
    data["detail_rows"] = list(detailRows, {{"values", {"Squat", "120"}}, {"total", false}});
    return {{"capt", "Squat"}, {"modal_data", data}};
  }
  ModalOptions modal(double width, double height) {
    ModalOptions o;
    o.root = drawing.root.get();
    o.theme = ui::design::theme::get("dark", Json::array({20, 133, 94}), -1);
    o.metrics.width = width;
    o.metrics.height = height;
    // The centre is half the size, so the root's origin is the screen's top left corner and the
    // panel is expected at x = width / 2.
    o.metrics.centerX = width / 2;
    o.metrics.centerY = height / 2;
    o.add = drawing.add();
    o.onClose = [] {};
    return o;
  }
  const engine::RoundedRect* panel() const {
    for (const auto* rect : drawing.all<engine::RoundedRect>()) {
      // Recognises the panel by its corner radius and returns the first match in tree order, or
      // null when no dialog was drawn.
      if (rect->cornerRadius == 14) return rect;
    }
    return nullptr;
  }
};

// The tall layout stacks both tables, each with a header row: 74 + 135 + 17 + 21 + 136 + 150 = 533
// for four and three rows. Twenty and ten rows would need 1203 and are held to 780 - 12 = 768. The
// wide layout sets the tables side by side, so only the taller one counts.
TEST_F(ModalTest, PanelBounds) {
  struct Case {
    const char* what;
    Json achievement;
    double width, height;
    double panelWidth, panelHeight;
  };
  for (const auto& c : std::vector<Case>{
           {"tall: a small badge is at least 330 high", badge(0, 0), 360, 780, 348, 330},
           {"tall: natural height", badge(4, 3), 360, 780, 348, 74 + 27 * 5 + 17 + 21 + 34 * 4 + 150},
           {"tall: never higher than the screen less 12", badge(20, 10), 360, 780, 348, 768},
           {"wide: natural height", badge(4, 3), 1200, 700, 900, 112 + std::max(27.0 * 5, 34.0 * 4) + 82},
           {"wide: never wider than 900", badge(1, 1), 2000, 900, 900, 330},
           {"no lists: only the hint", Json{{"capt", "Squat"}}, 360, 780, 348, 330},
       }) {
    SCOPED_TRACE(c.what);
    // Starts afresh for each case, because panel() would otherwise return the first dialog again.
    // It has to come before modal(), which reads the drawing's root.
    drawing = testing::Drawing();
    drawStrengthModal(modal(c.width, c.height), c.achievement);
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->width, c.panelWidth);
    EXPECT_EQ(panel()->height, c.panelHeight);
    EXPECT_EQ(panel()->x, c.width / 2);
  }
  drawing = testing::Drawing();
  drawStrengthModal(modal(360, 780), Json());
  EXPECT_TRUE(drawing.root->children().empty()) << "nothing without an achievement";
}

TEST_F(ModalTest, LayoutsAndCells) {
  drawStrengthModal(modal(360, 780), badge(2, 1));
  EXPECT_TRUE(drawing.hasText("Squat"));
  EXPECT_TRUE(drawing.hasText("Standards for the weight class"));
  EXPECT_TRUE(drawing.hasText("Lifts"));
  EXPECT_TRUE(drawing.hasText("—")) << "a missing standards value";
  EXPECT_TRUE(drawing.hasText("Select a badge to view details.")) << "the explanation falls back to the hint";
  EXPECT_TRUE(drawing.hasText("Close"));
  std::size_t hits = 0;
  for (const auto* rect : drawing.all<engine::Rect>()) {
    // A hit is recognised by its outline, one unit wide in exactly this colour.
    if (rect->strokeWidth == 1 && rect->stroke.color == engine::Color{0.2, 0.43, 0.85, 1}) ++hits;
  }
  EXPECT_EQ(hits, 2u) << "the first value column is outlined in its hit colour on both rows";
  // Tall layout: the standards table spans the panel less 24, its rank column at least 86.
  std::vector<const engine::Rect*> headerCells;
  for (const auto* rect : drawing.all<engine::Rect>()) {
    // The kind check keeps subclasses out, as the search by type would include them.
    if (rect->height == 27 && rect->kind() == engine::DisplayObject::Kind::rect) headerCells.push_back(rect);
  }
  ASSERT_GE(headerCells.size(), 4u);
  // The panel is 348 wide, less 24 makes 324; 0.31 of that is 100.44, more than the least width of
  // 86.
  EXPECT_EQ(headerCells[0]->width, std::max(86.0, 0.31 * 324));

  drawing = testing::Drawing();
  drawStrengthModal(modal(1000, 500), badge(2, 1, 6));
  // The width of one of the two tables in a panel of 900: (900 - 36 - 14) / 2 = 425.
  const double C = (900 - 36 - 14) / 2.0;
  std::vector<double> widths;
  for (const auto* rect : drawing.all<engine::Rect>()) {
    if (rect->kind() == engine::DisplayObject::Kind::rect && rect->height == 27) widths.push_back(rect->width);
  }
  // The standards table comes first with four cells in each of its three rows, header included, so
  // indices 0 to 11 belong to it and index 12 is the first detail header cell.
  ASSERT_GE(widths.size(), 13u);
  EXPECT_NEAR(widths[0], 0.34 * C, 1e-9) << "wide: the rank column";
  // After the standards header and its two rows: the detail header.
  EXPECT_NEAR(widths[12], 0.36 * C, 1e-9) << "six detail columns make the first narrower";
}

TEST_F(ModalTest, EveryTextHasACatalogEntryInEnglishGermanAndBelarusian) {
  for (const char* locale : {"en", "de", "be"}) {
    SCOPED_TRACE(locale);
    // Comes before anything is built, because the texts are looked up for the current language.
    i18n::runtime::instance().setLocale(locale);
    drawing = testing::Drawing();
    Options o = options();
    o.permissionGroups = apps::trainer::profile_permissions::groups();
    o.permissionsTitle = schema::mobileText("prototype.permissions_group");
    State state = ready();
    state.returnRoute = "members";
    // Both error texts are normally absent; setting them, like the return route, brings more
    // catalog entries onto the page.
    state.logoutError = state.permissionError = "save_failed";
    state.significantResults = list(1, {{"title", "Squat"}});
    state.strengthAchievements = list(1, {{"disc_key", "squat"}});
    build(o, state);
    state.status = Status::error;
    // Drawn into the same group as the page before, so one search at the end covers the page, the
    // error state and both dialogs.
    build(o, state);
    drawStrengthModal(modal(360, 780), badge(1, 1));
    drawStrengthModal(modal(900, 400), Json{{"capt", "Squat"}});
    // A lookup that finds no entry leaves NO_TEXT in the string.
    for (const auto& text : drawing.texts()) EXPECT_EQ(text.find("NO_TEXT"), std::string::npos);
    // Guards the loop above: with few or no texts drawn it would prove nothing.
    EXPECT_GT(drawing.texts().size(), 40u);
  }
}

}  // namespace
}  // namespace zem::features::profile::screen
