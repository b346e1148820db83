/*
 * Checks two ways of recolouring a picture: turning its hue, and replacing its colour with a flat
 * tint. Both work by placing a colour matrix on the shape's image fill and leave shapes with a
 * solid fill alone. Whether a picture may be tinted is decided from its file name, reduced to a
 * key and looked up in a list of coloured assets, unless the caller passes a flag. The last test
 * runs the matrices on pixels to check the colours that result.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/headless/headless_runtime.hpp"
#include "src/ui/design/hue_shift.hpp"
#include "src/ui/design/image_effect.hpp"
#include "src/ui/design/raster_tint.hpp"

namespace {

namespace hue_shift = zem::ui::design::hue_shift;
namespace raster_tint = zem::ui::design::raster_tint;
using engine::Color;

std::shared_ptr<engine::Circle> imageFilled() {
  auto shape = engine::Circle::create(nullptr, 0, 0, 10);
  shape->fill = engine::Paint::image("assets/pic.png");
  return shape;
}

TEST(HueShift, DeltaIsTheShortestSignedTurn) {
  struct Case {
    double from, to, delta;
  };
  // The result lies from -180 up to but not including 180, so half a turn comes out as -180 in
  // either direction. From 350 to 10 is -340, and one full turn added gives 20. NaN counts as 0.
  for (auto c : {Case{350, 10, 20}, Case{10, 350, -20}, Case{0, 180, -180}, Case{180, 0, -180}, Case{720, 30, 30},
                 Case{-30, 30, 60}, Case{NAN, 90, 90}, Case{90, NAN, -90}}) {
    EXPECT_DOUBLE_EQ(hue_shift::delta(c.from, c.to), c.delta) << c.from << " -> " << c.to;
  }
}

TEST(HueShift, MatrixRotatesHueAndKeepsGreysAndAlpha) {
  auto identity = hue_shift::matrix(0);
  auto half = hue_shift::matrix(180);
  for (std::size_t row = 0; row < 4; ++row) {
    for (std::size_t column = 0; column < 4; ++column) {
      EXPECT_NEAR(identity[row][column], row == column ? 1 : 0, 1e-3);
    }
  }
  EXPECT_NEAR(half[0][0], -0.574, 1e-9);
  EXPECT_NEAR(half[0][1], 1.43, 1e-9);
  EXPECT_NEAR(half[0][2], 0.144, 1e-9);
  for (double degrees : {37.0, 120.0, 251.0}) {
    auto m = hue_shift::matrix(degrees);
    // A grey has three equal channels, so it stays the same when each row sums to 1. For half a
    // turn the first row gives -0.574 + 1.43 + 0.144 = 1.
    for (std::size_t row = 0; row < 3; ++row) EXPECT_NEAR(m[row][0] + m[row][1] + m[row][2], 1, 1e-9);
    EXPECT_EQ(m[3], (std::array<double, 4>{0, 0, 0, 1}));
  }
}

TEST(HueShift, ApplyPutsTheMatrixOnAnImageFill) {
  auto shape = imageFilled();
  auto result = hue_shift::apply(shape.get(), 0, 120);
  EXPECT_TRUE(result.changed);
  EXPECT_DOUBLE_EQ(result.delta, 120);
  ASSERT_TRUE(shape->fillEffect);
  // The hue matrix is 4 by 4, while an effect has a fifth column for constants, which is filled
  // with zeros here.
  EXPECT_EQ(*shape->fillEffect, zem::ui::design::image_effect::withZeroBias(hue_shift::matrix(120)));
}

TEST(HueShift, ApplyLeavesAloneWithoutAnImageFillOrATurn) {
  auto same = imageFilled();
  // 560 - 200 is one full turn, so the delta is 0 and no effect is set.
  auto unchanged = hue_shift::apply(same.get(), 200, 560);
  EXPECT_FALSE(unchanged.changed);
  EXPECT_EQ(unchanged.delta, 0);
  EXPECT_FALSE(same->fillEffect);

  auto solid = engine::Rect::create(nullptr, 0, 0, 4, 4);
  EXPECT_FALSE(hue_shift::apply(solid.get(), 0, 90).changed);
  EXPECT_FALSE(solid->fillEffect);
  EXPECT_FALSE(hue_shift::apply(nullptr, 0, 90).changed);
}

TEST(RasterTint, AssetKeyIsTheLowerCaseFileStem) {
  struct Case {
    std::optional<std::string> path;
    std::string key;
  };
  // The steps depend on their order. The part from the first "?" or "#" goes before the extension
  // is looked for, so "pic#frag.png" gives "pic". Both kinds of slash end a folder, a dot in a
  // folder name is no extension, and just the last extension is dropped.
  for (const auto& c : {Case{std::nullopt, ""}, Case{"assets\\common\\images\\ui\\BTN_Chat.png?v=2", "btn_chat"},
                        Case{"a/b.c/Icon", "icon"}, Case{"x.tar.gz", "x.tar"}, Case{"pic#frag.png", "pic"},
                        Case{"dir/name.png#x?y", "name"}, Case{"", ""}}) {
    EXPECT_EQ(raster_tint::assetKey(c.path), c.key) << c.path.value_or("<none>");
  }
}

TEST(RasterTint, ShouldTintFollowsTheAdaptiveFlagThenTheColourList) {
  struct Case {
    std::string path;
    std::optional<bool> adaptive;
    bool tint;
  };
  // A flag that is set wins in both directions. Without one, a listed colour asset keeps its
  // colours and any other picture is tinted; the list is matched without regard to letter case.
  for (const auto& c : {Case{"assets/ui/btn_timer.png", std::nullopt, false}, Case{"assets/ui/btn_timer.png", true, true},
                        Case{"assets/ui/PIC_UPBACK.PNG", std::nullopt, false}, Case{"assets/ui/menu.png", std::nullopt, true},
                        Case{"assets/ui/menu.png", false, false}}) {
    EXPECT_EQ(raster_tint::shouldTint(c.path, c.adaptive), c.tint) << c.path;
  }
  EXPECT_TRUE(raster_tint::isColorAsset("star_on.png"));
  EXPECT_FALSE(raster_tint::isColorAsset(std::nullopt));
}

// The answers are kept per path: asking again, or about a path that differs only where the key
// does not, must give each path its own answer.
TEST(RasterTint, ColourAnswersStayPerPathWhenAskedAgain) {
  struct Case {
    std::string path;
    bool color;
  };
  const Case cases[] = {{"assets/ui/star_on.png", true},   {"assets/ui/star_on2.png", false},
                        {"assets/other/STAR_ON.PNG", true}, {"assets/ui/star_off.png", true},
                        {"assets/ui/star.png", false},      {"star_on.png?x=1", true}};
  // The first round works the answers out and the second asks for them again. star_on2 and star
  // differ from a listed name by a few letters and must not pick up its answer.
  for (int round = 0; round < 2; ++round) {
    for (const auto& c : cases) EXPECT_EQ(raster_tint::isColorAsset(c.path), c.color) << c.path << " round " << round;
  }
  // Many paths from outside empty the kept answers; the listed ones are still answered right.
  for (int i = 0; i < 600; ++i) EXPECT_FALSE(raster_tint::isColorAsset("avatar_" + std::to_string(i) + ".png"));
  for (const auto& c : cases) EXPECT_EQ(raster_tint::isColorAsset(c.path), c.color) << c.path;
}

TEST(RasterTint, ApplyMakesAnAlphaOnlySilhouette) {
  auto shape = imageFilled();
  shape->fillTint = {0.5, 0.5, 0.5, 1};
  ASSERT_TRUE(raster_tint::apply(shape.get(), Color{0.2, 0.4, 0.6, 0.8}));
  // The fill tint is multiplied into the picture, so the grey left from before has to go back to
  // white or it would darken the new colour.
  EXPECT_EQ(shape->fillTint, (Color{1, 1, 1, 1}));
  ASSERT_TRUE(shape->fillEffect);
  // Each row of five holds the factors for red, green, blue and alpha and then a constant. Just
  // the alpha column is filled, so the picture's own colours drop out and its alpha is multiplied
  // by each channel of the tint.
  EXPECT_EQ(*shape->fillEffect, (engine::ColorMatrix{0, 0, 0, 0.2, 0, 0, 0, 0, 0.4, 0, 0, 0, 0, 0.6, 0, 0, 0, 0, 0.8, 0}));

  EXPECT_FALSE(raster_tint::apply(shape.get(), std::nullopt));
  auto solid = engine::Rect::create(nullptr, 0, 0, 4, 4);
  EXPECT_FALSE(raster_tint::apply(solid.get(), Color{1, 0, 0}));
  EXPECT_FALSE(solid->fillEffect);
  // The temporary shape lives until the end of the whole expression, so the raw pointer stays
  // valid for the call. btn_chat is a coloured asset and is tinted just when the flag says so.
  EXPECT_FALSE(raster_tint::applyAsset(imageFilled().get(), "btn_chat.png", Color{1, 0, 0}));
  EXPECT_TRUE(raster_tint::applyAsset(imageFilled().get(), "btn_chat.png", Color{1, 0, 0}, true));
}

// The engine runs the matrix on premultiplied colour: a silhouette keeps a soft edge's alpha
// and takes the tint's colour, and a hue turn leaves alpha alone.
TEST(ColorMatrixPixels, SilhouetteAndHueTurnOnStraightPixels) {
  auto shape = imageFilled();
  raster_tint::apply(shape.get(), Color{0.9, 0.3, 0.1, 1});
  struct Case {
    Color in, out;
  };
  // For alpha 0.5 the matrix yields red 0.9 * 0.5 = 0.45 premultiplied, and dividing by the alpha
  // gives 0.9 again. At alpha 0 there is nothing to divide by, and the result is all zeros.
  for (auto c : {Case{{0.1, 0.7, 0.2, 1}, {0.9, 0.3, 0.1, 1}}, Case{{0, 0, 0, 0.5}, {0.9, 0.3, 0.1, 0.5}},
                 Case{{1, 1, 1, 0}, {0, 0, 0, 0}}}) {
    Color out = engine::applyMatrix(*shape->fillEffect, c.in);
    EXPECT_NEAR(out.r, c.out.r, 1e-9);
    EXPECT_NEAR(out.g, c.out.g, 1e-9);
    EXPECT_NEAR(out.b, c.out.b, 1e-9);
    EXPECT_NEAR(out.a, c.out.a, 1e-9);
  }

  auto turned = imageFilled();
  hue_shift::apply(turned.get(), 0, 120);
  for (double alpha : {1.0, 0.4}) {
    Color out = engine::applyMatrix(*turned->fillEffect, {0.8, 0.2, 0.2, alpha});
    EXPECT_NEAR(out.a, alpha, 1e-9);
    // A third of a turn takes red to green, so green has to be the strongest channel at either
    // alpha.
    EXPECT_GT(out.g, out.r);
    EXPECT_GT(out.g, out.b);
  }
}

}  // namespace
