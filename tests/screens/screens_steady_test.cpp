// Nothing a screen leaves behind grows. Redrawn again and again, each screen of the registry keeps
// the heap it held after its first redraws and allocates the same each time; visited once more after
// every other screen, each allocates as it did the first time, and the main screen after a further
// round holds no more than after the one before. Work is counted, not timed (bench/screens/steady.sh
// times it).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/screens/heap_count.hpp"
#include "tests/support/frames_stage.hpp"
#include "tools/screen_frames/registry.hpp"

namespace {

namespace frames = zem::screen_frames;
namespace heap_count = zem::testing::heap_count;

class ScreensSteadyTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { fixture = zem::testing::framesStage(); }
  static void TearDownTestSuite() { fixture.reset(); }
  static std::unique_ptr<frames::Fixture> fixture;

  // Each screen once, in English, light, in its first window size.
  static std::vector<frames::Frame> oneFramePerScreen() {
    std::vector<frames::Frame> chosen;
    for (const frames::Screen& screen : frames::screens()) {
      chosen.push_back({&screen, "en", screen.sizes.front(), "light"});
    }
    return chosen;
  }

  // The frame's look arranged on a fresh shell, without painting it: the painter's picture books
  // are bounded caches of their own, filled by what is painted.
  static void arranged(const frames::Frame& frame, const std::function<void()>& look) {
    frames::Scene scene{*fixture, fixture->start(*frame.screen->navigation, frame.palette, frame.size, frame.locale),
                        frame.palette, frame.locale, {}};
    frame.screen->arrange(scene);
    look();
    for (const auto& cleanup : scene.cleanups) cleanup();
  }

  // The blocks one more redraw of the shown screen allocates.
  static std::int64_t redrawAllocations() {
    const auto before = heap_count::now();
    fixture->shell().redraw();
    return heap_count::now().made - before.made;
  }
};

std::unique_ptr<frames::Fixture> ScreensSteadyTest::fixture;

TEST_F(ScreensSteadyTest, RedrawsKeepNothingAndDoTheSameWorkEachTime) {
  constexpr int warmRedraws = 2, countedRedraws = 4;
  std::string found;
  for (const frames::Frame& frame : oneFramePerScreen()) {
    frames::draw(*fixture, frame, [&](const frames::Drawn&) {
      for (int i = 0; i < warmRedraws; ++i) fixture->shell().redraw();
      std::vector<std::int64_t> made;
      made.reserve(countedRedraws);  // so that the counting itself allocates nothing
      const auto before = heap_count::now();
      for (int i = 0; i < countedRedraws; ++i) made.push_back(redrawAllocations());
      const std::int64_t kept = heap_count::now().live - before.live;
      if (kept != 0) found += "\n" + frame.screen->name + ": " + std::to_string(kept) + " blocks kept by 4 redraws";
      for (std::int64_t count : made) {
        if (count != made.front()) {
          found += "\n" + frame.screen->name + ": redraws allocate " + std::to_string(made.front()) + " then " +
                   std::to_string(count) + " blocks";
          break;
        }
      }
    });
  }
  EXPECT_TRUE(found.empty()) << found;
}

TEST_F(ScreensSteadyTest, AScreenShownAgainAfterAllOthersDoesTheSameWorkAndLeavesNoMore) {
  auto heldAtMain = [] {
    fixture->start(frames::navigations::trainer, "light", frames::portrait);
    fixture->shell().redraw();
    return heap_count::now().live;
  };
  const auto chosen = oneFramePerScreen();
  // The first round fills what is kept for good (catalogs, fonts, parsed assets); the two after it compare.
  constexpr int rounds = 3;
  std::vector<std::int64_t> made[rounds];
  std::int64_t held[rounds] = {};
  for (int round = 0; round < rounds; ++round) {
    for (const frames::Frame& frame : chosen) {
      arranged(frame, [&] {
        fixture->shell().redraw();
        made[round].push_back(redrawAllocations());
      });
    }
    held[round] = heldAtMain();
  }
  std::string found;
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    for (int round = 1; round < rounds; ++round) {
      if (made[round][i] == made[0][i]) continue;
      found += "\n" + chosen[i].screen->name + ": a redraw allocates " + std::to_string(made[0][i]) + " blocks, " +
               std::to_string(made[round][i]) + " after every other screen";
    }
  }
  EXPECT_TRUE(found.empty()) << found;
  // A visit that left even one block behind would leave one per screen; a container of the
  // process growing by a node now and then is no such thing.
  EXPECT_LT(held[2] - held[1], static_cast<std::int64_t>(chosen.size()))
      << "blocks the main screen holds more after another round of every screen";
}

}  // namespace
