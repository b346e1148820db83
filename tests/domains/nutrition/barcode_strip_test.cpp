/*
 * Checks the strip in two steps: the string of modules made from a code, where "1" is dark, and
 * the rectangles drawn from that string. Codes that form an EAN are read back through the
 * platform's decoder, so the two sides check each other. The drawing tests then recompute each
 * bar's place from the same string.
 */
#include "domains/nutrition/barcode_strip.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/headless/headless_runtime.hpp"
#include "src/platform/barcode/module_string.hpp"

namespace zem::domains::nutrition::barcode_strip {
namespace {

namespace module_string = platform::barcode::module_string;

TEST(BarcodeStrip, PatternsReadBackAsTheirCodes) {
  struct Case {
    const char* what;
    Json code;
    std::size_t modules;
    std::optional<std::string> readBack;
  };
  // An EAN-13 has 3 + 42 + 5 + 42 + 3 = 95 modules and an EAN-8 has 3 + 28 + 5 + 28 + 3 = 67. The
  // fallback takes 4 to open, 5 for each digit and 3 to close: 17 for two digits, 92 for
  // seventeen. A row without readBack checks the length only.
  for (const auto& [what, code, modules, readBack] : std::vector<Case>{
           {"EAN-13", "4006381333931", 95, "4006381333931"},
           {"EAN-13 with a wrong check digit is drawn as given", "4006381333932", 95, std::nullopt},
           {"a 12-digit code with a leading zero", "036000291452", 95, "036000291452"},
           {"EAN-8", "96385074", 67, "96385074"},
           {"letters and spaces are dropped", "EAN 9638-5074", 67, "96385074"},
           {"a number", 96385074, 67, "96385074"},
           {"two digits fall back to four bits", "12", 17, std::nullopt},
           {"17 digits", "12345678901234567", 92, std::nullopt},
       }) {
    std::string bars = pattern(code);
    EXPECT_EQ(bars.size(), modules) << what;
    if (readBack) {
      EXPECT_EQ(module_string::decode(bars), readBack) << what;
    }
  }
  // The wrong check digit still passes every pattern and parity test.
  EXPECT_TRUE(module_string::isWellFormed(pattern("4006381333932")));
  // Twelve digits are drawn as an EAN-13 with a zero in front.
  EXPECT_EQ(pattern("036000291452"), pattern("0036000291452"));
  // Each digit becomes its four bits and a light module: 1 gives 0001 and 0, 2 gives 0010 and 0.
  EXPECT_EQ(pattern("12"), "1010" "00010" "00100" "101");
  EXPECT_EQ(pattern("no digits"), "");
  EXPECT_EQ(pattern(nullptr), "");
}

TEST(BarcodeStrip, DrawsEachDarkModuleInsideTheQuietZones) {
  engine::headless::HeadlessRuntime headless;
  auto parent = engine::Group::create();
  struct Case {
    const char* what;
    std::string code;
    double width;
    double quietZone;
  };
  // The widths are chosen to make a module exactly 2 wide: 95 + 2 * 9 = 113, 67 + 2 * 7 = 81 and
  // 92 + 2 * 9 = 110 modules.
  for (const auto& [what, code, width, quietZone] : std::vector<Case>{
           {"EAN-13 gets 9 modules of quiet zone", "4006381333931", 113 * 2, 9},
           {"EAN-8 gets 7", "96385074", 81 * 2, 7},
           {"a long fallback pattern gets 9", "12345678901234567", 110 * 2, 9},
       }) {
    std::string bars = pattern(code);
    auto strip = draw(*parent, code, 10, 20, width, 5);
    ASSERT_TRUE(strip) << what;
    EXPECT_EQ(strip->x, 10);
    EXPECT_EQ(strip->y, 20);
    auto background = std::static_pointer_cast<engine::Rect>(strip->child(0));
    EXPECT_EQ(background->width, width) << what;
    EXPECT_EQ(background->fill.color, (engine::Color{1, 1, 1, 1})) << what;
    double module = width / (bars.size() + 2 * quietZone);
    EXPECT_DOUBLE_EQ(module, 2) << what;
    // Child 0 is the white background, so the bars start at 1.
    std::size_t bar = 1;
    for (std::size_t i = 0; i < bars.size(); ++i) {
      if (bars[i] != '1') continue;
      auto rect = std::static_pointer_cast<engine::Rect>(strip->child(bar++));
      // Positions are centres, measured from the middle of the strip. The first EAN-13 module lies
      // at -113 + 18 + 1 = -94.
      EXPECT_DOUBLE_EQ(rect->x, -width / 2 + quietZone * module + (i + 0.5) * module) << what << " module " << i;
      EXPECT_EQ(rect->width, module);
      EXPECT_EQ(rect->height, 5);
      EXPECT_EQ(rect->fill.color, (engine::Color{0, 0, 0, 1}));
    }
    EXPECT_EQ(strip->numChildren(), bar) << what << ": no bars merged";
  }
}

TEST(BarcodeStrip, NarrowModulesStayVisibleAndSizesDefault) {
  engine::headless::HeadlessRuntime headless;
  auto parent = engine::Group::create();
  // A module would be 50 / 113, about 0.44 wide, and is widened to 0.7. A height that is not a
  // number becomes 5.
  auto narrow = draw(*parent, "4006381333931", 0, 0, 50, std::nan(""));
  auto bar = std::static_pointer_cast<engine::Rect>(narrow->child(1));
  EXPECT_EQ(bar->width, 0.7);
  EXPECT_EQ(bar->height, 5);
  // The missing width and the height of 0.2 both end up as 1.
  auto tiny = draw(*parent, "96385074", 0, 0, std::nullopt, 0.2);
  EXPECT_EQ(std::static_pointer_cast<engine::Rect>(tiny->child(0))->width, 1);
  EXPECT_EQ(std::static_pointer_cast<engine::Rect>(tiny->child(0))->height, 1);
  EXPECT_EQ(draw(*parent, "", 0, 0, 100, 5), nullptr);
  EXPECT_EQ(draw(*parent, nullptr), nullptr);
  // Only the two strips above were added; a code without digits returns null and leaves the parent
  // as it was.
  EXPECT_EQ(parent->numChildren(), 2u);
}

}  // namespace
}  // namespace zem::domains::nutrition::barcode_strip
