/*
 * Starts the default bootstrap under several environment and screen choices and recognises the
 * screen that comes up by the texts it contains. The helpers flatten the display tree into strings
 * and look for one of them. One runtime serves the whole table, so each round destroys its context
 * before the next one is created.
 */
#include "src/core/default_bootstrap.hpp"

#include <gtest/gtest.h>

#include "engine/headless/headless_runtime.hpp"
#include "src/core/local_settings.hpp"
#include "src/ui/core/responsive.hpp"

namespace {

namespace default_bootstrap = zem::core::default_bootstrap;
namespace app_context = zem::core::app_context;

// Walks the tree depth first, a parent before its children. The kind check is what makes the
// static cast to Text valid, and an object that is not a group ends its branch.
void collectTexts(const engine::DisplayObject& object, std::vector<std::string>& texts) {
  if (object.kind() == engine::DisplayObject::Kind::text) texts.push_back(static_cast<const engine::Text&>(object).text());
  if (auto group = dynamic_cast<const engine::Group*>(&object))
    for (const auto& child : group->children()) collectTexts(*child, texts);
}

// Matches a whole text, so ZT inside a longer label would not count.
bool shows(const engine::DisplayObject& screen, const std::string& text) {
  std::vector<std::string> texts;
  collectTexts(screen, texts);
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(DefaultBootstrap, StartsTheGalleryTheDevelopmentEnvironmentAsksForElseTheDiagnosticScreen) {
  engine::headless::HeadlessRuntime rt;
  // Both of these reach state that lives outside the test, so they run before the first screen is
  // built.
  zem::ui::core::responsive::reset();
  zem::core::local_settings::instance().configure({.appId = "trainer"});
  struct Case {
    std::string environment;
    std::optional<std::string> devScreen;
    const char* shown;
  };
  // The manifest's short name ZT marks the diagnostic screen. It appears when no screen is chosen,
  // for the unknown name gallery, and in production even when a valid gallery is named.
  for (const auto& c : {Case{"development", "components", "Component Gallery"},
                        Case{"development", "forms", "Nutrition UI workshop"},
                        Case{"development", std::nullopt, "ZT"}, Case{"development", "gallery", "ZT"},
                        Case{"production", "components", "ZT"}, Case{"production", "forms", "ZT"}}) {
    SCOPED_TRACE(c.environment + " " + c.devScreen.value_or("-"));
    auto context = app_context::create({.appId = "trainer", .environment = c.environment, .devScreen = c.devScreen,
                                        .manifest = {{"display_name", "Zembrik Trainer"}, {"short_name", "ZT"}}});
    auto screen = default_bootstrap::start(context);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->parent(), context->rootView.get());
    EXPECT_TRUE(shows(*screen, c.shown));
    context->destroy();
    rt.advance(10);
  }
}

}  // namespace
