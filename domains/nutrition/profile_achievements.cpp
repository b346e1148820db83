/*
 * Supplies the profile page with a card of five achievement tiles and the texts and ranks its
 * detail dialog uses. `extension` hands over the hooks: one picks the achievement list out of the
 * profile data, one reserves the height, `build` draws the card and `drawModal` the dialog.
 * `build` runs the list through `normalise` and passes the complete entry of a tapped tile to
 * `onAchievement`. Ranks from the data go through `rankOf`, which keeps them between 0 and 6, the
 * rows of the `ranks` table.
 */
#include "domains/nutrition/profile_achievements.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "i18n/runtime/message_lookup.hpp"
#include "src/features/profile/screen_drawing.hpp"
#include "src/ui/primitives/surface.hpp"
#include "src/util/decimal_rounding.hpp"
#include "src/util/json_member.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::nutrition::profile_achievements {

namespace {

namespace draw = ::zem::features::profile::screen_drawing;
using util::json_member::member;

constexpr double tileGap = 6, maxTile = 82, tileRadius = 12;
constexpr const char* textPrefix = "user.nutrition_achievements.";

struct Rank {
  engine::Color color;
  const char* level;
  const char* badge;
};

// The position of a row is the rank itself, so moving a row changes the colour, level name and
// badge of that rank together.
constexpr std::array<Rank, 7> ranks{{{{0.25, 0.25, 0.25}, "", ""},
                                     {{0.39, 0.39, 0.39}, "gray", "ch_3"},
                                     {{0.71, 0.71, 0.71}, "white", "ch_2"},
                                     {{0.31, 0.75, 0.43}, "green", "ch_1"},
                                     {{0.27, 0.51, 0.71}, "blue", "ch_kms"},
                                     {{0.59, 0.35, 0.82}, "purple", "ch_ms"},
                                     {{1, 0.55, 0}, "orange", "ch_msmk"}}};

// Tells a key stored as null from a missing one: a null still counts as present.
bool present(const Json& record, const char* key) { return record.is_object() && record.contains(key); }

// An explicit `code` wins. Otherwise the code comes from `disc_key` without its prefix of 12
// characters, so "achievement_nutrition_stability" becomes "nutrition_stability".
std::string codeOf(const Json& entry) {
  const Json& code = member(entry, "code");
  if (!code.is_null()) return util::text_form::of(code);
  std::string key = util::text_form::of(member(entry, "disc_key"));
  if (key.rfind("achievement_", 0) == 0) key.erase(0, 12);
  return key;
}

}  // namespace

void picture(engine::Group* parent, const std::string& path, double side, double x, double y) {
  // A picture that cannot be loaded is left out.
  if (auto image = engine::Image::create(parent, path, engine::Dir::resource, side, side)) {
    image->x = x;
    image->y = y;
  }
}

// Drops the fraction before limiting: 3.9 gives 3, -2 gives 0 and 9 gives 6. Infinities and NaN
// are sorted out first, because casting NaN to an integer is undefined.
int rankOf(const Json& value) {
  const auto number = util::lenient_number::readDouble(value);
  if (!number || !std::isfinite(*number)) return 0;
  return static_cast<int>(std::clamp(std::trunc(*number), 0.0, 6.0));
}

engine::Color rankColor(int rank) { return ranks[static_cast<std::size_t>(std::clamp(rank, 0, 6))].color; }
std::string levelName(int rank) { return ranks[static_cast<std::size_t>(std::clamp(rank, 0, 6))].level; }
std::string badgeName(int rank) { return ranks[static_cast<std::size_t>(std::clamp(rank, 0, 6))].badge; }

// Entries are collected by code first and then read out in the order of `codes`, so the order of
// the input does not affect the tiles. Anything but an array gives five placeholders at rank 0.
std::vector<Json> normalise(const Json& extensionData) {
  std::map<std::string, Json> byCode;
  if (extensionData.is_array()) {
    for (const Json& given : extensionData) {
      if (!given.is_object()) continue;
      const std::string code = codeOf(given);
      if (code.empty()) continue;
      // Copies the whole entry, so the dates and values that the dialog reads later stay with it.
      Json entry = given;
      entry["code"] = code;
      // The older spelling `rank` is used only when `current_rank` is absent; a `current_rank` of
      // null is kept as null. The best rank follows the same pattern with `confirmed_rank`.
      entry["current_rank"] = present(given, "current_rank") ? given["current_rank"] : member(given, "rank");
      entry["best_rank"] = present(given, "best_rank") ? given["best_rank"] : member(given, "confirmed_rank");
      byCode[code] = std::move(entry);
    }
  }
  std::vector<Json> shown;
  for (const char* code : codes) {
    auto found = byCode.find(code);
    shown.push_back(found != byCode.end() ? found->second
                                          : Json{{"code", code}, {"current_rank", 0}, {"best_rank", 0},
                                                 {"current_value", 0}, {"best_value", 0}});
  }
  return shown;
}

// Shares the width among five tiles and four gaps, in whole units: 360 leaves 308, which gives 61
// per tile. From 462 on, the cap of 82 holds.
double tileSide(double contentWidth) {
  return std::min(maxTile, std::floor((contentWidth - 28 - 4 * tileGap) / 5));
}

// Keeps a margin of 10 on both sides until the panel reaches 620.
double panelSide(double frameSide) { return std::min(620.0, frameSide - 20); }

// An unreadable value counts as 0. Codes without a branch of their own, such as the streak and the
// closed days, are shown as whole numbers, so 12.5 reads "13".
std::string valueText(const std::string& code, const Json& value) {
  const double number = util::lenient_number::readDouble(value).value_or(0);
  char text[64];
  if (code == "nutrition_stability") {
    std::snprintf(text, sizeof text, "%.1f%%", number);
  } else if (code == "nutrition_weight_moved") {
    std::snprintf(text, sizeof text, "%.1f kg", number);
  } else if (code == "nutrition_average_break") {
    std::snprintf(text, sizeof text, "%.1f", number);
  } else {
    return util::text_form::ofNumber(util::decimal_rounding::halfUp(number, 0));
  }
  return text;
}

// Stability level 3 reads "60% + 30" followed by the day unit. A code that matches no branch gets
// the break thresholds, where the first number falls as the level rises.
std::string threshold(const std::string& code, int level) {
  static const std::array<int, 6> stabilityShare{30, 50, 60, 70, 80, 90}, stabilityDays{7, 14, 30, 45, 60, 90},
      streak{3, 7, 14, 30, 60, 90}, closed{1, 7, 30, 90, 180, 365}, moved{5, 25, 50, 100, 250, 500},
      breakDays{7, 6, 5, 4, 3, 2}, breakSpan{30, 45, 60, 75, 90, 100};
  const auto i = static_cast<std::size_t>(std::clamp(level, 1, 6) - 1);
  const std::string days = webT(std::string(textPrefix) + "modal.days_short");
  const auto n = [](int value) { return std::to_string(value); };
  if (code == "nutrition_stability") return n(stabilityShare[i]) + "% + " + n(stabilityDays[i]) + " " + days;
  if (code == "nutrition_max_streak") return n(streak[i]) + " " + days;
  if (code == "nutrition_closed_days") return n(closed[i]) + " " + days;
  if (code == "nutrition_weight_moved") return n(moved[i]) + " kg";
  return "≤" + n(breakDays[i]) + " " + days + " + " + n(breakSpan[i]) + " " + days;
}

// Compares one level with three ranks: the current one, the one the measured result alone would
// earn, and the best. With current 2, result 4 and best 4, level 2 shows the current mark, and
// level 4 shows the result, insufficient time and best marks. A missing `metric_rank` or a null
// best rank falls back to the current rank.
std::string marks(const Json& achievement, int level) {
  const int current = rankOf(member(achievement, "current_rank"));
  const int metric = present(achievement, "metric_rank") ? rankOf(achievement["metric_rank"]) : current;
  const Json& bestGiven = member(achievement, "best_rank");
  const int best = bestGiven.is_null() ? current : rankOf(bestGiven);
  const auto text = [](const char* key) { return webT(std::string(textPrefix) + "modal." + key); };
  std::vector<std::string> shown;
  if (level == current) shown.push_back(text("current_short"));
  if (level == metric && level != current) shown.push_back(text("result_short"));
  if (level == metric && current < metric) shown.push_back(text("insufficient_time"));
  if (level == best) shown.push_back(text("best_short"));
  std::string joined;
  for (const auto& mark : shown) joined += (joined.empty() ? "" : " · ") + mark;
  return joined;
}

// The hook is created at the first call and shared by all later ones.
std::shared_ptr<const profile_screen::Extension> extension() {
  static const auto hook = std::make_shared<const profile_screen::Extension>(profile_screen::Extension{
      .selectData =
          [](const Json& data) {
            // The first key that holds something other than null wins; with neither there, the
            // result is an empty list.
            for (const char* key : {"achievements", "nutrition_achievements"}) {
              if (present(data, key) && !data[key].is_null()) return data[key];
            }
            return Json::array();
          },
      .layout =
          [](const profile_screen::State&, double, const profile_screen::Options&) {
            return profile_screen::ExtensionLayout{
                .height = 160, .sections = 2, .details = {{"card", cardHeight}, {"hint", hintHeight}}};
          },
      .build = build,
      .drawModal = drawModal});
  return hook;
}

void build(const profile_screen::Options& o, const profile_screen::State& state, double top,
           const profile_screen::ExtensionLayout& layout) {
  if (!o.theme || !o.parent || !o.add) return;
  const auto& theme = *o.theme;
  // Reads back the heights that the layout hook put into `details`, with the same constants as
  // fallback.
  const double card = util::lenient_number::readDouble(member(layout.details, "card")).value_or(cardHeight);
  const double hint = util::lenient_number::readDouble(member(layout.details, "hint")).value_or(hintHeight);
  const double w = o.width;
  auto surface = o.add(ui::primitives::surface::create(
                           {.theme = o.theme, .width = w - 4, .height = card, .color = "surface", .strokeColor = "border"}),
                       o.parent, 0, top + card / 2);
  // Children of the view are placed from the card's centre, hence the negative offsets for the
  // title's corner.
  engine::Group* view = surface->view.get();
  draw::text(theme, view, webT(std::string(textPrefix) + "title"), -w / 2 + 18, -card / 2 + 24,
             {.size = 17, .bold = true, .align = engine::TextAlign::left});

  const double side = tileSide(w);
  const double rowWidth = 5 * side + 4 * tileGap;
  const engine::Color border = ui::design::theme::color(theme, "border");
  const auto entries = normalise(state.extensionData);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Json& entry = entries[i];
    const std::string code = entry["code"].get<std::string>();
    // The row is centred in the card. A tile of 61 makes it 329 wide, so the first centre is at
    // -134 and each next one 67 further right.
    const double cx = -rowWidth / 2 + side / 2 + static_cast<double>(i) * (side + tileGap), cy = 8;
    draw::box(theme, view, cx, cy, side, side, tileRadius, rankColor(rankOf(entry["current_rank"])), 1, border);
    picture(view, achievementImage(o.achievementAsset, "achievement_" + code), side - 10, cx, cy);
    const Json& bestGiven = member(entry, "best_rank");
    const int best = rankOf(bestGiven.is_null() ? entry["current_rank"] : bestGiven);
    if (best > 0) {
      // On the tile's corner: the smallest disc would reach past the edge of a small tile, so it
      // moves in until it stays on it.
      const double radius = std::max(11.0, 0.16 * side);
      // For a tile of 61 the radius is 11 and the offset 19.5 instead of 20.74, so the disc just
      // touches the tile's edge. At 82 both terms give 27.88.
      const double offset = std::min(0.34 * side, side / 2 - radius);
      const double bx = cx + offset, by = cy + offset;
      auto disc = engine::Circle::create(view, bx, by, radius);
      disc->fill = engine::Paint::solid(rankColor(best));
      const double badge = std::max(18.0, 0.28 * side);
      picture(view, achievementImage(o.achievementAsset, badgeName(best)), badge, bx, by);
    }
    // Covers the whole tile after its picture and disc, so a tap on any part of them counts as a
    // tap on the tile.
    auto tap = engine::Rect::create(view, cx, cy, side, side);
    tap->fill = engine::Paint::solid(0, 0, 0, 0);
    tap->alpha = 0.01;
    // Callback and entry are captured by copy, because `entries` is gone by the time someone taps.
    draw::swallowTouches(*tap, [callback = o.onAchievement, entry] {
      if (callback) callback(entry);
    });
  }
  // The hint is a child of the page's parent, not of the card, so its y counts from `top`.
  draw::text(theme, o.parent, webT(std::string(textPrefix) + "hint"), 0, top + card + 8 + hint / 2,
             {.size = 11, .color = "textMuted", .width = w - 34});
}

// The asset function receives the bare name; the fallback adds folder and extension, so "ch_1"
// becomes "assets/common/images/achievements/ch_1.png".
std::string achievementImage(const std::function<std::string(const std::string&)>& asset, const std::string& name) {
  if (asset) return asset(name);
  return "assets/common/images/achievements/" + name + ".png";
}

}  // namespace zem::domains::nutrition::profile_achievements
