/*
 * Builds light and dark themes from an optional accent colour and an optional hue and checks the
 * colours that come out. The accent is a JSON array of channels from 0 to 255, while theme colours
 * run from 0 to 1. A hue of -1 or one that cannot be read means none was chosen; the accent's own
 * hue is used then, or 160 without a usable accent. The primary colour follows from these inputs,
 * and the navigation colours are spread from it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/error.hpp"
#include "src/ui/design/theme.hpp"

namespace {

namespace theme = zem::ui::design::theme;
using engine::Color;
using zem::Json;

void expectColor(const Color& actual, const Color& expected, double tolerance = 1e-9) {
  EXPECT_NEAR(actual.r, expected.r, tolerance);
  EXPECT_NEAR(actual.g, expected.g, tolerance);
  EXPECT_NEAR(actual.b, expected.b, tolerance);
  EXPECT_NEAR(actual.a, expected.a, tolerance);
}

struct Hsv {
  double s, v;
};

// Black has a maximum of 0, so its saturation is set to 0 here instead of dividing by zero.
Hsv saturationAndValue(const Color& c) {
  double max = std::max({c.r, c.g, c.b}), min = std::min({c.r, c.g, c.b});
  return {max == 0 ? 0 : (max - min) / max, max};
}

TEST(Theme, LightAccentBecomesPrimaryUnchanged) {
  Json accent = Json::array({20, 133, 94});
  auto t = theme::get("light", accent, -1);
  EXPECT_EQ(t->name, "light");
  expectColor(t->colors.at("primary"), {20.0 / 255, 133.0 / 255, 94.0 / 255});
  EXPECT_EQ(t->accentHue, theme::hue(accent));
  // Green is the largest channel, so the hue is 60 * (2 + (94 - 20) / (133 - 20)) = 159.3, rounded
  // to 159.
  EXPECT_EQ(t->accentHue, 159);
}

TEST(Theme, ChosenHueKeepsTheAccentsSaturationAndValue) {
  Json accent = Json::array({20, 133, 94});
  auto t = theme::get("light", accent, 200);
  Color primary = t->colors.at("primary");
  // Channels are rounded to whole 0..255 steps, so the hue lands within a degree.
  EXPECT_NEAR(theme::hueOfColor(primary), 200, 1);
  auto expected = saturationAndValue({20.0 / 255, 133.0 / 255, 94.0 / 255});
  auto actual = saturationAndValue(primary);
  EXPECT_NEAR(actual.s, expected.s, 0.01);
  EXPECT_NEAR(actual.v, expected.v, 0.005);
  EXPECT_EQ(t->accentHue, 200);
}

TEST(Theme, DarkWithoutAccentKeepsItsPrimaryAndTheDefaultHue) {
  auto t = theme::get("dark", nullptr, -1);
  EXPECT_EQ(t->name, "dark");
  expectColor(t->colors.at("primary"), {0.24, 0.71, 0.55});
  EXPECT_EQ(t->accentHue, 160);
  // A theme name that is not known falls back to dark.
  EXPECT_EQ(theme::get("sepia", nullptr, -1)->name, "dark");
}

TEST(Theme, DarkWithHueReHuesTheDefaultAccentThenLiftsIt) {
  auto t = theme::get("dark", nullptr, 30);
  auto accent = theme::accentWithHue(nullptr, 30);
  Color primary = t->colors.at("primary");
  // The dark theme scales each channel by 0.82 and adds 0.18, so 255 stays 1 and 0 becomes 0.18.
  // Treating the three channels alike leaves the hue as it was, which the next check relies on.
  expectColor(primary, {accent[0] / 255 * 0.82 + 0.18, accent[1] / 255 * 0.82 + 0.18, accent[2] / 255 * 0.82 + 0.18});
  EXPECT_NEAR(theme::hueOfColor(primary), 30, 1);
  EXPECT_EQ(t->accentHue, 30);
}

TEST(Theme, HueMayBeATextAndIsRoundedModulo360) {
  struct Case {
    Json hue;
    int accentHue;
  };
  // Rounding comes before the wrap: 359.6 becomes 360 and then 0. The sign is checked before
  // rounding, as -0.5 counts as no hue instead of becoming 0. Text is read as a number, with
  // spaces around it allowed.
  for (const auto& c : {Case{"45", 45}, Case{359.6, 0}, Case{12.5, 13}, Case{" 90 ", 90}, Case{"abc", 160},
                        Case{-0.5, 160}, Case{nullptr, 160}, Case{720, 0}}) {
    EXPECT_EQ(theme::get("dark", nullptr, c.hue)->accentHue, c.accentHue) << c.hue.dump();
  }
}

TEST(Theme, InvalidAccentsGiveTheDefaultHueAndKeepThePalettePrimary) {
  // One unusable entry among the first three, too few entries or a value that is no array rejects
  // the accent as a whole, and the palette's own primary stays.
  for (const Json& accent : {Json(nullptr), Json::array({1, 2}), Json::array({"a", 1, 2}), Json("20,133,94"),
                             Json::object({{"r", 1}})}) {
    EXPECT_EQ(theme::hue(accent), 160) << accent.dump();
    expectColor(theme::get("light", accent, -1)->colors.at("primary"), {0.08, 0.52, 0.37});
  }
  // Entries are clamped to 0..255 before use; extra entries are ignored.
  EXPECT_EQ(theme::hue(Json::array({300, -5, 0, "x"})), 0);
  expectColor(theme::get("light", Json::array({300, -5, 0}), -1)->colors.at("primary"), {1, 0, 0});
}

TEST(Theme, AccentWithHueRoundsEachChannelHalfUp) {
  auto red = theme::accentWithHue(Json::array({255, 0, 0}), 120);
  EXPECT_EQ(red, (theme::Accent{0, 255, 0}));
  // A grey has no saturation, so turning its hue changes nothing.
  auto grey = theme::accentWithHue(Json::array({100, 100, 100}), 250);
  EXPECT_EQ(grey, (theme::Accent{100, 100, 100}));
  // The hue stays 0 and so do the channels, which leaves just the rounding to see: 127.5 goes up
  // to 128.
  auto half = theme::accentWithHue(Json::array({255, 127.5, 127.5}), 0);
  EXPECT_EQ(half, (theme::Accent{255, 128, 128}));
}

TEST(Theme, NavigationColorsSpreadFromThePrimaryBy72Degrees) {
  auto t = theme::get("light", Json::array({255, 0, 0}), -1);
  ASSERT_EQ(t->navigationColors.size(), 5u);
  expectColor(t->navigationColors[0], {1, 0, 0});
  for (int i = 0; i < 5; ++i) {
    // Five colours share the full circle, 360 / 5 = 72 degrees apart, starting with the primary
    // itself at 0.
    EXPECT_NEAR(theme::hueOfColor(t->navigationColors[static_cast<std::size_t>(i)]), i * 72, 1e-9);
  }
}

TEST(Theme, NavigationColorLevelIsFlooredAndClamped) {
  auto t = theme::get("dark", nullptr, -1);
  struct Case {
    double level;
    std::size_t index;
  };
  // Levels count from 1 and indexes from 0: 2.7 is cut to level 2, index 1. Levels above 5 use the
  // last colour; 0, negative numbers and NaN use the first.
  for (auto c : {Case{1, 0}, Case{2.7, 1}, Case{5, 4}, Case{9, 4}, Case{0, 0}, Case{-3, 0}, Case{NAN, 0}}) {
    expectColor(theme::navigationColor(*t, c.level), t->navigationColors[c.index]);
  }
  // Shortened on a copy, so the theme itself keeps its five colours. Level 4.2 is cut to 4, whose
  // index 3 lies past the three left, and the message names the level after cutting.
  theme::Theme partial = *t;
  partial.navigationColors.resize(3);
  try {
    theme::navigationColor(partial, 4.2);
    FAIL();
  } catch (const zem::Error& e) {
    EXPECT_STREQ(e.what(), "Missing navigation color level 4");
  }
}

TEST(Theme, ColorsAreCopiesAndUnknownNamesRaise) {
  auto first = theme::get("dark", nullptr, -1);
  EXPECT_EQ(first->colors.size(), 17u);
  // Writing to one theme must not reach the palette behind it, so a theme fetched afterwards still
  // has the original text colour.
  first->colors["text"] = {1, 0, 0};
  expectColor(theme::color(*theme::get("dark", nullptr, -1), "text"), {0.94, 0.96, 0.97});
  expectColor(theme::color(*first, "transparent"), {0, 0, 0, 0});
  try {
    theme::color(*first, "nope");
    // Reached just when the call above did not throw, so a missing error fails the test instead of
    // passing unnoticed.
    FAIL();
  } catch (const zem::Error& e) {
    EXPECT_STREQ(e.what(), "Unknown theme color: nope");
  }
}

TEST(Theme, CarriesTheTokenTable) {
  auto t = theme::get("light", nullptr, -1);
  ASSERT_TRUE(t->tokens.actionButton);
  ASSERT_TRUE(t->tokens.switchControl);
  EXPECT_TRUE(t->tokens.opacity.disabled);
  EXPECT_GT(t->tokens.controlHeight.md, 0);
}

}  // namespace
