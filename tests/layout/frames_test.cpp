// Every frame the screens registry draws, held to the layout check: one test per screen, so the
// runner spreads the screens over its jobs. A failure lists each finding with its frame.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "tests/support/frames_stage.hpp"
#include "tools/build_paths/build_paths.hpp"
#include "tools/layout_check/layout_check.hpp"
#include "tools/screen_frames/registry.hpp"

namespace {

namespace frames = zem::screen_frames;
namespace check = zem::tools::layout_check;

class LayoutFramesTest : public ::testing::TestWithParam<std::string> {
 protected:
  static void SetUpTestSuite() { fixture = zem::testing::framesStage(); }
  static void TearDownTestSuite() { fixture.reset(); }
  // One stage for every frame, as the bench draws them.
  static std::unique_ptr<frames::Fixture> fixture;
};

std::unique_ptr<frames::Fixture> LayoutFramesTest::fixture;

std::vector<std::string> screenNames() {
  std::vector<std::string> names;
  for (const auto& screen : frames::screens()) names.push_back(screen.name);
  return names;
}

TEST_P(LayoutFramesTest, EveryTextFitsAndNothingOverlaps) {
  std::map<std::string, check::Catalogs> catalogs;
  std::string listed;
  for (const frames::Frame& frame : frames::frames()) {
    if (frame.screen->name != GetParam()) continue;
    if (frame.locale != "en" && !catalogs.count(frame.locale)) {
      catalogs[frame.locale] =
          check::Catalogs::load(std::string(zem::build_paths::resourceDir()) + "/i18n", frame.locale);
    }
    frames::draw(*fixture, frame, [&](const frames::Drawn& drawn) {
      const check::Options options{.screen = engine::runtime().stage().screen(),
                                   .catalogs = frame.locale == "en" ? nullptr : &catalogs[frame.locale]};
      for (const auto& finding : check::check(drawn.root, options)) {
        listed += "\n" + frame.fileName() + ": " + check::describe(finding);
      }
    });
  }
  EXPECT_TRUE(listed.empty()) << listed;
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutFramesTest, ::testing::ValuesIn(screenNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name;
                           for (char c : info.param) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

}  // namespace
