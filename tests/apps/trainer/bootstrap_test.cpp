/*
 * Checks the options that the trainer edition hands to the shared shell, both the plain values and
 * the callbacks. The fixture builds one navigation runtime and the options over it, so a change
 * made through `navigation` shows in what the callbacks answer. The last test goes further: it
 * starts the shell with these options and reads the drawn texts back from the display tree.
 */
#include "apps/trainer/bootstrap.hpp"

#include <gtest/gtest.h>

#include "apps/trainer/composition.hpp"
#include "tests/features/shell/shell_fixture.hpp"

namespace zem::apps::trainer::bootstrap {
namespace {

using features::shell::testing::ShellFixture;

struct TrainerShell : ShellFixture {
  std::shared_ptr<NavigationRuntime> navigation;
  features::shell::authenticated_app::Options trainer;
  void SetUp() override {
    // The order matters: the runtime is built from the base fixture's context, and the options
    // from the runtime.
    ShellFixture::SetUp();
    navigation = navigationRuntime(*context);
    trainer = shellOptions(navigation);
  }
};

TEST_F(TrainerShell, OptionsNameTheEditionsPicturesTitleAndProfileEndpoint) {
  EXPECT_EQ(trainer.navigation, navigation->config());  // the one table the runtime refills
  EXPECT_EQ(trainer.commonAsset("pic_save"), "assets/common/images/ui/pic_save.png");
  EXPECT_EQ(trainer.launchImage, "assets/apps/trainer/images/trainer-launch.png");
  EXPECT_EQ(trainer.launchTitle, "Zembrik Trainer");
  EXPECT_TRUE(trainer.launchHueAdaptive);
  EXPECT_EQ(trainer.profileService.profileEndpoint, "/user_profile_api.php");
  // The edition gives a factory, used in the next test, and no ready domain.
  EXPECT_FALSE(trainer.domain);
  EXPECT_FALSE(trainer.flagPath);
  EXPECT_FALSE(trainer.preferencesTitle);
  EXPECT_FALSE(trainer.drawerInitials);
}

// The composition steers the one runtime whose config the shell's router stands on.
TEST_F(TrainerShell, TheDomainFactoryMakesTheCompositionOverTheSharedRuntime) {
  // The cast gives null for a domain of another type, so the assertion below checks the type as
  // well.
  auto domain = std::dynamic_pointer_cast<composition::Composition>(trainer.domainFactory(context));
  ASSERT_TRUE(domain);
  EXPECT_EQ(domain->primaryTabs("training.week", {}), navigation->topRoutes());
  EXPECT_EQ(domain->resolveRoute("nutrition.history"), "nutrition.today");
}

// Reminders of a kind make sense while its route is reachable in the current navigation.
TEST_F(TrainerShell, RemindersFollowTheReachabilityOfTheirRoutes) {
  EXPECT_TRUE(trainer.reminderAvailable("nutrition"));
  EXPECT_TRUE(trainer.reminderAvailable("training"));
  EXPECT_TRUE(trainer.reminderAvailable("weight"));
  // Only the nutrition route is named, so the other two kinds also show that a route left out of
  // the policy stays reachable.
  navigation->setAccess({{"top", {{"nutrition.today", false}}}}, std::nullopt);
  EXPECT_FALSE(trainer.reminderAvailable("nutrition"));
  EXPECT_TRUE(trainer.reminderAvailable("training"));
  EXPECT_TRUE(trainer.reminderAvailable("weight"));
}

TEST_F(TrainerShell, AppliedPreferencesAnswerTheRouteToShowInstead) {
  // Hides the very route that is on screen, which forces the callback to name another.
  const Json hideWeek = {{"groups", {{"top", {{"visibility", {{"training.week", false}}}}}}}};
  auto replacement = trainer.onNavigationPreferencesApplied(hideWeek, "training.week");
  ASSERT_TRUE(replacement);
  EXPECT_NE(*replacement, "training.week");
  // The empty preferences come second on purpose: if the hiding from the first call were still in
  // force, a replacement would be named again.
  EXPECT_FALSE(trainer.onNavigationPreferencesApplied(Json::object(), "training.week"));
}

// Collects texts depth first, in the order of the children. A hidden or fully transparent object
// ends the walk for its whole subtree, since nothing below it is seen.
std::vector<std::string> shownTexts(const engine::DisplayObject& object) {
  std::vector<std::string> texts;
  if (!object.isVisible || object.alpha <= 0) return texts;
  // The kind is tested first because static_cast checks nothing at run time.
  if (object.kind() == engine::DisplayObject::Kind::text) texts.push_back(static_cast<const engine::Text&>(object).text());
  if (auto group = dynamic_cast<const engine::Group*>(&object)) {
    for (const auto& child : group->children()) {
      auto inner = shownTexts(*child);
      texts.insert(texts.end(), inner.begin(), inner.end());
    }
  }
  return texts;
}

TEST_F(TrainerShell, TheMainScreenShowsCatalogTextsInEveryLanguage) {
  startInMain(trainer);
  for (const char* language : {"en", "de", "be"}) {
    // One shell changes its language in place, and the redraw follows so that the tree read next
    // holds the new texts.
    shell->applyLanguage(language, false);
    shell->redraw();
    const auto texts = shownTexts(rt.stage().root());
    // Without a lower bound an empty screen would pass, as the loop below would have nothing to
    // compare.
    EXPECT_GE(texts.size(), 5u) << language;
    for (const auto& text : texts) EXPECT_NE(text, "NO_TEXT") << language;
  }
}

}  // namespace
}  // namespace zem::apps::trainer::bootstrap
