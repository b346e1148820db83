/*
 * Checks a placeholder section from three sides: the height and drawing of its card, the
 * operations its domain offers, and the navigation configuration built from its section fields.
 * The domain and configuration tests start from section(), a complete set of options, and the
 * failure cases then take one thing away. The configuration is read as JSON first and then handed
 * to the router, which has to accept it. The card is drawn on a headless stage and read back by
 * walking its display tree.
 */
#include <functional>

#include "src/features/shell/navigation_config.hpp"
#include "src/features/shell/placeholder_domain.hpp"
#include "src/features/shell/placeholder_screen.hpp"
#include "tests/features/shell/shell_fixture.hpp"

namespace zem::features::shell::testing {
namespace {

const placeholder_screen::Banner banner{"portrait.png", "landscape.png"};

TEST(PlaceholderScreen, HeightFollowsTheBannerAndTheWidth) {
  // The banner heights agree with a picture 4 narrower than the given width: (360 - 4) * 400 / 600
  // = 237.3 gives 237, and (720 - 4) * 270 / 1200 = 161.1 gives 161. At 719 the portrait picture
  // would be about 477 high, so the cap of 400 applies. 719 and 720 stand on the two sides of the
  // change of picture.
  const struct {
    double width;
    bool withBanner;
    double height;
    const char* why;
  } cases[] = {
      {360, false, 116, "without banner, any width"},
      {1000, false, 116, "without banner, any width"},
      {360, true, 237, "portrait picture, 600 x 400"},
      {719, true, 400, "portrait picture capped at 400"},
      {720, true, 161, "landscape picture from 720, 1200 x 270"},
      {1000, true, 224, "landscape picture"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(placeholder_screen::height(c.width, 300, c.withBanner ? std::optional(banner) : std::nullopt), c.height)
        << c.width << ": " << c.why;
  }
}

// Returned by value, so a test may clear fields of its own copy without touching another case.
placeholder_domain::Options section() {
  placeholder_domain::Options options;
  options.id = "training";
  options.route = "training.week";
  options.tabTitle = "common.nav.zem";
  options.tabIcon = "tab_zem.png";
  options.sectionTitle = "common.nav.zem";
  options.sectionIcon = "section.png";
  return options;
}

TEST(PlaceholderDomain, RequiresItsSectionFields) {
  // Pairs the exact error text with the one change that must cause it.
  const std::pair<const char*, std::function<void(placeholder_domain::Options&)>> missing[] = {
      {"id is required", [](auto& o) { o.id.clear(); }},
      {"route is required", [](auto& o) { o.route.clear(); }},
      {"tabTitle is required", [](auto& o) { o.tabTitle.clear(); }},
      {"tabIcon is required", [](auto& o) { o.tabIcon.clear(); }},
      {"sectionTitle is required", [](auto& o) { o.sectionTitle.clear(); }},
      {"sectionIcon is required", [](auto& o) { o.sectionIcon.clear(); }},
  };
  for (const auto& [message, clear] : missing) {
    // A fresh copy for each round: a field cleared in an earlier round would otherwise raise its
    // own error first.
    auto options = section();
    clear(options);
    try {
      placeholder_domain::create(options);
      // Reached only when create accepts the incomplete options. The failure is not fatal, so the
      // remaining fields are still tried.
      ADD_FAILURE() << message;
    } catch (const Error& error) {
      EXPECT_STREQ(error.what(), message);
    }
  }
}

TEST(PlaceholderDomain, PreparesAtOnceAndLeavesEveryOtherOperationToTheShell) {
  auto domain = placeholder_domain::create(section());
  bool answered = false;
  // No clock is advanced before the flag is read, so the callback has to run inside prepare
  // itself.
  domain->prepare([&](const domain::LoadResult& result) { answered = result.ok; });
  EXPECT_TRUE(answered);
  EXPECT_TRUE(domain->height && domain->build && domain->reset && domain->destroy);
  // These hooks must stay empty, since an empty function is how the domain shows that it has no
  // answer of its own.
  EXPECT_FALSE(domain->prepareRoute || domain->primaryTabs || domain->requestLeave || domain->overlay ||
               domain->setVisible || domain->onRouteChange);
  // section() names no title kind, so both values are filled in without the caller's help.
  EXPECT_EQ(domain->section.titleKind, "web");
  EXPECT_EQ(domain->section.sectionTitleKind, "web");
}

TEST(NavigationConfig, OneSectionRouteAsHomeWithTheShellRoutesAndTheDrawer) {
  auto domain = placeholder_domain::create(section());
  const Json config =
      navigation_config::create(&domain->section, [](const std::string& name) { return "common/" + name + ".png"; });
  EXPECT_EQ(config["home"], "training.week");
  const Json& week = config["routes"]["training.week"];
  EXPECT_EQ(week["primaryGroup"], "training");
  EXPECT_EQ(week["primary"], true);
  // The parentheses around the Json value are needed: the macro would otherwise split its
  // arguments at the commas inside the braces.
  EXPECT_EQ(week["title"], (Json{{"kind", "web"}, {"key", "common.nav.zem"}}));
  EXPECT_EQ(week["icon"], "tab_zem.png");
  EXPECT_EQ(config["routes"]["members"]["icon"], "common/tab_members.png");
  EXPECT_EQ(config["routes"]["profile"]["title"]["kind"], "mobile");
  EXPECT_EQ(config["routes"]["preferences"]["icon"], "common/pic_settings.png");
  EXPECT_EQ(config["routes"]["about_system"]["refreshable"], true);
  EXPECT_EQ(config["routes"]["about_system"]["imageThemeAdaptive"], false);
  EXPECT_EQ(config["groups"]["training"], (Json{{"home", "training.week"}, {"items", {"training.week"}}}));
  std::vector<std::string> drawer;
  for (const Json& entry : config["drawer"]) drawer.push_back(entry["id"]);
  // The order counts as well as the content; the checks by index below rely on it, with 0 as the
  // section and 2 as "social".
  EXPECT_EQ(drawer, (std::vector<std::string>{"training", "members", "social", "profile", "preferences", "about_system"}));
  EXPECT_EQ(config["drawer"][0]["target"], (Json{{"group", "training"}}));
  EXPECT_EQ(config["drawer"][0]["icon"], "section.png");
  EXPECT_EQ(config["drawer"][2]["action"], "social.open");
  EXPECT_EQ(config["drawer"][2]["icon"], "common/tab_communication.png");
  EXPECT_NO_THROW(navigation::router::Router(std::make_shared<Json>(config)));
}

TEST(NavigationConfig, RequiresTheSectionAndTheAssetResolver) {
  auto domain = placeholder_domain::create(section());
  try {
    // One argument is missing at a time, here and below, so the message can only come from that
    // argument.
    navigation_config::create(nullptr, [](const std::string&) { return ""; });
    ADD_FAILURE();
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), "domain navigation is required");
  }
  try {
    navigation_config::create(&domain->section, nullptr);
    ADD_FAILURE();
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), "common asset resolver is required");
  }
}

// The card's texts sit 22 in from the content's left edge; over a banner each has its shadow.
TEST_F(ShellFixture, TheCardShowsTheTitleWithOrWithoutABanner) {
  const auto theme = ui::design::theme::get("dark", nullptr, -1);
  for (bool withBanner : {false, true}) {
    ui::core::screen_host::ScreenHost host(engine::Group::create(&rt.stage().root()));
    placeholder_screen::Context card;
    card.theme = theme;
    // The card hands its components to this function, which makes the host their owner. It holds
    // the host by reference, so the card must not be used after the host is gone.
    card.add = domain::Add([&host](const ui::core::component::ComponentPtr& c, engine::Group* parent, double x,
                                   double y) { host.add(c, parent, x, y); });
    card.width = 360;
    card.parent = host.root().get();
    card.title = "Training";
    if (withBanner) card.banner = banner;
    placeholder_screen::build(card);
    std::vector<std::pair<std::string, double>> texts;
    // Held in a std::function because the walk calls itself for the children of each group;
    // parents come before children, so the list follows the drawing order.
    std::function<void(const engine::DisplayObject&)> walk = [&](const engine::DisplayObject& object) {
      if (object.kind() == engine::DisplayObject::Kind::text) {
        texts.emplace_back(static_cast<const engine::Text&>(object).text(), object.localToContent({0, 0}).x);
      }
      if (auto group = dynamic_cast<const engine::Group*>(&object)) {
        for (const auto& child : group->children()) walk(*child);
      }
    };
    walk(*host.root());
    ASSERT_EQ(texts.size(), withBanner ? 4u : 2u);
    EXPECT_EQ(texts.front().first, "Training");
    EXPECT_EQ(texts.back().first, "The section is ready for its domain screens.");
    // The content is 360 wide and centred on 0, so its left edge is -180 and the text starts at
    // -158.
    EXPECT_DOUBLE_EQ(texts.back().second, -180 + 22);
    if (withBanner) {
      // The shadow comes first in the list because it is drawn beneath its title, 2 further right
      // at -156.
      EXPECT_DOUBLE_EQ(texts.front().second, -180 + 22 + 2);  // the title's shadow
    }
    host.destroy();
  }
}

}  // namespace
}  // namespace zem::features::shell::testing
