/*
 * Checks the life of an app context on a headless runtime: creation hangs a root view on the stage
 * and refuses incomplete options, and destruction runs the registered cleanups and takes the view
 * down. Each test declares the runtime before any context, so it is also the last to be destroyed.
 * One set of valid options serves as the base for all of them.
 */
#include "src/core/app_context.hpp"

#include <gtest/gtest.h>

#include "engine/error.hpp"
#include "engine/headless/headless_runtime.hpp"
#include "src/core/local_settings.hpp"

namespace zem::core::app_context {
namespace {

Options validOptions() {
  return {.appId = "trainer", .environment = "development", .manifest = {{"id", "trainer"}}};
}

TEST(AppContext, NewMakesARootViewOnTheStageAndReachesTheProcessStore) {
  engine::headless::HeadlessRuntime rt;
  auto context = create(validOptions());
  ASSERT_TRUE(context->rootView);
  EXPECT_EQ(context->rootView->parent(), &rt.runtime().stage().root());
  EXPECT_EQ(context->settings, &local_settings::instance());
  EXPECT_EQ(context->mocks, Json::object());
  EXPECT_FALSE(context->launchUrl);
}

TEST(AppContext, NewChecksItsRequiredFields) {
  engine::headless::HeadlessRuntime rt;
  struct Case {
    Options options;
    std::string message;
  };
  // Spoils one field of otherwise valid options, so a row can only fail on the check it names.
  auto without = [](auto change) {
    Options options = validOptions();
    change(options);
    return options;
  };
  // The manifest must be more than present: plain text is refused with the same message as null.
  const std::vector<Case> cases = {
      {without([](Options& o) { o.appId.clear(); }), "appId is required"},
      {without([](Options& o) { o.environment.clear(); }), "environment is required"},
      {without([](Options& o) { o.manifest = nullptr; }), "manifest is required"},
      {without([](Options& o) { o.manifest = "trainer"; }), "manifest is required"},
  };
  for (const auto& c : cases) {
    try {
      create(c.options);
      ADD_FAILURE() << "expected " << c.message;
    } catch (const Error& error) {
      EXPECT_EQ(error.what(), c.message);
    }
  }
}

TEST(AppContext, DestroyRunsCleanupLastFirstGuardedThenRemovesTheRootView) {
  engine::headless::HeadlessRuntime rt;
  auto context = create(validOptions());
  std::vector<std::string> order;
  // Cleanups run from the last registered to the first: the one that registers late, then
  // observer, then the throwing one, then shell. The exception must not keep shell from running.
  context->onDestroy([&] { order.push_back("shell"); });
  context->onDestroy([&] { throw std::runtime_error("observer failed"); });
  context->onDestroy([&] { order.push_back("observer"); });
  // Registered while the context is being destroyed: it never runs.
  context->onDestroy([&] { context->onDestroy([&] { order.push_back("late"); }); });
  // Holds the view after the context lets go of its own pointer, so that its removal can still be
  // checked.
  auto root = context->rootView;

  context->destroy();
  EXPECT_EQ(order, (std::vector<std::string>{"observer", "shell"}));
  EXPECT_TRUE(context->cleanup.empty());
  EXPECT_FALSE(context->rootView);
  EXPECT_TRUE(root->isRemoved());
  EXPECT_EQ(rt.runtime().stage().root().numChildren(), 0u);

  // A second destroy must not run the cleanups again, so the order list stays at two entries.
  context->destroy();
  EXPECT_EQ(order.size(), 2u);
  EXPECT_THROW(context->onDestroy({}), Error);
}

}  // namespace
}  // namespace zem::core::app_context
