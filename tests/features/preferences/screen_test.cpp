/*
 * Builds the preferences form on a headless runtime and checks where its controls stand, what they
 * show and what they report. One layout is placed around a given centre and ends in a Save button;
 * the other is placed from the top of a given content height and can include the navigation table.
 * Controls are found by type among the host's components, so a test that draws more than once
 * clears the host in between.
 */
#include "src/features/preferences/screen.hpp"

#include <gtest/gtest.h>

#include "apps/trainer/navigation_schema.hpp"
#include "engine/error.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/navigation/customization.hpp"
#include "src/ui/controls/action_button.hpp"
#include "src/ui/controls/hue_slider.hpp"
#include "src/ui/controls/radio_group.hpp"
#include "src/ui/controls/switch.hpp"
#include "src/ui/controls/text_field.hpp"
#include "src/ui/core/screen_host.hpp"
#include "tests/core/startup/startup_fixture.hpp"
#include "tests/ui/ui_test_fixture.hpp"
#include "tools/build_paths/build_paths.hpp"

namespace zem::features::preferences::screen {
namespace {

// With the built catalogs: the screen's texts are looked up.
struct PreferencesScreen : ::testing::Test {
  // Has to stay the first member: the stage and the host below are initialised from it, and being
  // first it is destroyed last.
  engine::headless::HeadlessRuntime headless{zem::build_paths::resourceDir()};
  engine::Group& stage = headless.runtime().stage().root();
  ui::design::theme::ThemePtr theme = ui::design::theme::get("dark", nullptr, -1);
  std::shared_ptr<ui::core::screen_host::ScreenHost> host = ui::core::screen_host::create(engine::Group::create(&stage));
  i18n::runtime::MessageLookup& lookup = i18n::runtime::instance();
  std::vector<std::string> reported;

  PreferencesScreen() {
    // The message lookup is shared by the whole process, so state is reset before it is configured
    // and again in the destructor, which keeps one test's setup out of the next.
    ui::testing::resetProcessState();
    lookup.configure({.appId = "trainer", .owners = std::vector<std::string>{"trainer", "nutrition", "training", "common"},
                      .locale = "en"});
  }
  ~PreferencesScreen() override { ui::testing::resetProcessState(); }

  Options options() {
    Options o;
    o.parent = host->root().get();
    o.add = shell::domain::Add([this](const ui::core::component::ComponentPtr& component, engine::Group* parent,
                                      double x, double y) { host->add(component, parent, x, y); });
    o.theme = theme;
    o.width = 320;
    o.onTheme = [this](const std::string& palette) { reported.push_back("theme " + palette); };
    o.onComplete = [this] { reported.push_back("complete"); };
    return o;
  }
  // Expects exactly one component of the type. With none it returns null after recording the
  // failure, so a caller that goes on to use the result should assert it first; with several it
  // returns the first.
  template <typename C>
  std::shared_ptr<C> only() const {
    std::vector<std::shared_ptr<C>> found;
    for (const auto& component : host->owned()) {
      if (auto typed = std::dynamic_pointer_cast<C>(component)) found.push_back(typed);
    }
    EXPECT_EQ(found.size(), 1u);
    return found.empty() ? nullptr : found.front();
  }
  std::vector<std::string> texts() const { return zem::test::textsOf(*host->root()); }
  bool shows(const std::string& text) const {
    const auto all = texts();
    return std::find(all.begin(), all.end(), text) != all.end();
  }
};

TEST_F(PreferencesScreen, TheFirstRunFormStandsAroundItsCentreAndEndsInSave) {
  Options o = options();
  o.showComplete = true;
  o.x = 180;
  o.y = 370;
  o.width = 400;  // the controls stay 340 wide
  EXPECT_EQ(height(o), 280);
  // The hue is cut, not rounded: 359.7 shows as 359°, where rounding would give 360.
  build(o, {.locale = "de", .theme = "light", .accentHue = 359.7});
  auto language = only<ui::controls::text_field::TextField>();
  ASSERT_TRUE(language);
  // Offsets are taken from the centre at 370, which puts the language at 288, the theme at 352,
  // the hue at 434 and Save at 478.
  EXPECT_EQ(language->view->y, 370 - 82);
  EXPECT_EQ(language->width, 340);
  EXPECT_EQ(language->choices.size(), 13u);
  EXPECT_EQ(language->choices[2].text, "Deutsch");
  EXPECT_EQ(only<ui::controls::radio_group::RadioGroup>()->view->y, 370 - 18);
  EXPECT_EQ(only<ui::controls::hue_slider::HueSlider>()->view->y, 370 + 64);
  EXPECT_TRUE(shows("Interface hue: 359°"));
  auto save = only<ui::controls::action_button::ActionButton>();
  ASSERT_TRUE(save);
  EXPECT_EQ(save->view->y, 370 + 108);
  const auto at = save->view->localToContent({0, 0});
  headless.tap(at.x, at.y);
  EXPECT_EQ(reported, std::vector<std::string>{"complete"});
}

TEST_F(PreferencesScreen, APaletteOtherThanLightSelectsTheDarkItem) {
  // Items count from 1. Only "light" selects the first; an unknown palette such as "sepia" falls
  // to the second, like "dark".
  for (const auto& [palette, selected] : std::vector<std::pair<std::string, int>>{{"light", 1}, {"dark", 2}, {"sepia", 2}}) {
    host->clear();
    build(options(), {.locale = "en", .theme = palette, .accentHue = 0});
    EXPECT_EQ(only<ui::controls::radio_group::RadioGroup>()->selected, selected) << palette;
  }
  EXPECT_TRUE(shows("Interface hue: 0°"));
}

TEST_F(PreferencesScreen, TheRouteFormPlacesItsControlsFromTheTopAndDrawsTheTable) {
  const auto schema = navigation::schema::parse(apps::trainer::navigation_schema::schema());
  const auto effective = navigation::customization::resolve(schema, Json::object()).effective;
  Options o = options();
  o.navigationSchema = &schema;
  o.navigationEffective = &effective;
  // Taken after the schema and the state are set, because the table is part of the height; without
  // them it would be 320.
  o.contentHeight = height(o);
  EXPECT_EQ(*o.contentHeight, 657);
  o.localeWidth = 100;  // never narrower than 120
  o.localeX = 30;
  build(o, {.locale = "en", .theme = "dark", .accentHue = 10});
  std::vector<std::shared_ptr<ui::controls::text_field::TextField>> fields;
  for (const auto& component : host->owned()) {
    if (auto field = std::dynamic_pointer_cast<ui::controls::text_field::TextField>(component)) fields.push_back(field);
  }
  // With the table there are two text fields, so only() would fail here and the fields are picked
  // by their order.
  ASSERT_EQ(fields.size(), 2u);  // the language and the home page
  EXPECT_EQ(fields[0]->width, 120);
  EXPECT_EQ(fields[0]->view->x, 30);
  // The form is centred on 0, so its top is at -328.5 and the language field stands 20 below that,
  // at -308.5.
  EXPECT_EQ(fields[0]->view->y, -657.0 / 2 + 20);
  EXPECT_EQ(only<ui::controls::radio_group::RadioGroup>()->view->y, -657.0 / 2 + 76);
  EXPECT_TRUE(shows("Menu structure"));
  EXPECT_TRUE(shows("Home page"));

  host->clear();
  Options plain = options();
  EXPECT_EQ(height(plain), 320);
  plain.contentHeight = 320;
  build(plain, {.locale = "en", .theme = "dark", .accentHue = 10});
  EXPECT_FALSE(shows("Menu structure"));
  // showComplete is left unset, and then no button is drawn to finish the form.
  for (const auto& component : host->owned()) {
    EXPECT_FALSE(std::dynamic_pointer_cast<ui::controls::action_button::ActionButton>(component)) << "no Save";
  }
}

TEST_F(PreferencesScreen, RequiredOptionsAreChecked) {
  Options o = options();
  // The other options stay filled in, so the absent width is what makes build throw.
  o.width.reset();
  EXPECT_THROW(build(o, {}), zem::Error);
}

}  // namespace
}  // namespace zem::features::preferences::screen
