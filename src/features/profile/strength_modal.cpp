// The detail dialog of a strength badge: the standards of its weight class, with the values the
// user reached outlined, the related exercises and an explanation.
#include <algorithm>
#include <map>

#include "i18n/runtime/message_lookup.hpp"
#include "src/features/profile/screen.hpp"
#include "src/features/profile/screen_drawing.hpp"
#include "src/ui/controls/action_button.hpp"
#include "src/util/text_form.hpp"

namespace zem::features::profile::screen {

namespace {

namespace draw = screen_drawing;
using draw::TextStyle;

// drawStrengthModal repeats this 27 as a plain number in its height sum, so both have to change
// together.
constexpr double headerRow = 27, normRow = 27;

// Keyed by a row's `rank_key`; a key not listed here leaves the row on the theme's raised surface
// with the theme's text colour.
const std::map<std::string, engine::Color>& rankColors() {
  static const std::map<std::string, engine::Color> colors = {
      {"r3", {0.76, 0.78, 0.81}},   {"r2", {0.84, 0.86, 0.89}},  {"r1", {0.78, 0.89, 0.82}},
      {"rkms", {0.78, 0.85, 0.94}}, {"rms", {0.88, 0.82, 0.93}}, {"rmsmk", {0.94, 0.86, 0.73}},
  };
  return colors;
}

// One outline colour for each value column, picked by column index.
const engine::Color hitColors[3] = {{0.2, 0.43, 0.85}, {0.14, 0.67, 0.39}, {0.9, 0.25, 0.3}};

// A missing list, an index past its end and a null all give an empty text, so callers may ask for
// columns the data lacks.
std::string textAt(const Json& list, std::size_t index) {
  if (!list.is_array() || index >= list.size() || list[index].is_null()) return {};
  return util::text_form::of(list[index]);
}

// Null and absent look the same to callers, who replace the empty text with a default.
std::string field(const Json& record, const char* key) {
  return record.is_object() && record.contains(key) && !record[key].is_null() ? util::text_form::of(record[key]) : "";
}

// The optional colours stay unset here because their defaults come from the theme, which the cell
// drawing looks up.
struct Cell {
  std::string text;
  std::optional<engine::Color> fill;  // default: surfaceRaised
  bool bold = false;
  bool muted = false;
  std::optional<engine::Color> hit;
  std::optional<engine::Color> textColor;  // default: text, or textMuted when muted
};

// Holds references only, so it must not outlive the call of drawStrengthModal that creates it.
// Callbacks that run later copy what they need instead.
struct Dialog {
  const ModalOptions& o;
  const ui::design::theme::Theme& theme;

  engine::Color themed(const char* name) const { return ui::design::theme::color(theme, name); }

  // A cell from its top-left corner.
  void cell(double left, double top, double width, double height, const Cell& c) const {
    // The rectangle is placed by its centre, hence the half sizes.
    auto shape = engine::Rect::create(o.root, left + width / 2, top + height / 2, width, height);
    shape->fill = engine::Paint::solid(c.fill.value_or(themed("surfaceRaised")));
    // A reached value trades the thin border for a coloured one of twice the width.
    shape->stroke = engine::Paint::solid(c.hit.value_or(themed("border")));
    shape->strokeWidth = c.hit ? 1 : 0.5;
    draw::text(theme, o.root, c.text, left + width / 2, top + height / 2,
               {.size = c.bold ? 10.0 : 9.0, .bold = c.bold, .color = c.muted ? "textMuted" : "text",
                .width = width - 8, .rgb = c.textColor});
  }

  // The standards table; answers its bottom.
  double standards(const Json& data, double left, double top, double rankWidth, double valueWidth,
                   const std::vector<std::string>& headerFills) const {
    // The data must be an object with an array in `norm_rows`; drawStrengthModal returns before
    // this call otherwise.
    const Json& headers = data.value("norm_headers", Json());
    std::string rankHeader = textAt(headers, 0);
    if (rankHeader.empty()) rankHeader = webT("public_user.badges.rank");
    cell(left, top, rankWidth, headerRow, {.text = rankHeader, .fill = themed(headerFills[0].c_str()), .bold = true, .muted = true});
    for (std::size_t v = 0; v < 3; ++v) {
      // The first header and fill belong to the rank column, so value column v uses entry v + 1.
      // The fills must therefore hold four entries.
      cell(left + rankWidth + valueWidth * static_cast<double>(v), top, valueWidth, headerRow,
           {.text = textAt(headers, v + 1), .fill = themed(headerFills[v + 1].c_str()), .bold = true, .muted = true});
    }
    double y = top + headerRow;
    for (const Json& row : data["norm_rows"]) {
      auto known = rankColors().find(field(row, "rank_key"));
      const engine::Color fill = known != rankColors().end() ? known->second : themed("surfaceRaised");
      // The rank colours are light in both palettes, so their text stays dark.
      const std::optional<engine::Color> ink =
          known != rankColors().end() ? std::optional(engine::Color{0.1, 0.12, 0.15, 1}) : std::nullopt;
      cell(left, y, rankWidth, normRow, {.text = field(row, "rank"), .fill = fill, .textColor = ink});
      const Json& values = row.value("values", Json());
      const Json& hits = row.value("hits", Json());
      for (std::size_t v = 0; v < 3; ++v) {
        std::string value = textAt(values, v);
        // The dash shows that a rank has no standard in this column; the row keeps its three
        // cells.
        if (value.empty()) value = "—";
        // Only a literal true counts, and a short `hits` list leaves the remaining columns without
        // an outline.
        const bool hit = hits.is_array() && v < hits.size() && hits[v] == true;
        cell(left + rankWidth + valueWidth * static_cast<double>(v), y, valueWidth, normRow,
             {.text = value, .fill = fill, .bold = true, .hit = hit ? std::optional(hitColors[v]) : std::nullopt,
              .textColor = ink});
      }
      y += normRow;
    }
    // With top at 100 and six rows this is 100 + 27 + 6 * 27 = 289, from which the caller places
    // what follows.
    return y;
  }

  // The related-exercises table; answers its bottom.
  double details(const Json& data, double left, double top, double width, double firstShare, double rowHeight) const {
    const Json& headers = data.value("detail_headers", Json());
    // The headers decide the column count. The minimum of two also keeps the divisor below from
    // being zero when headers are missing.
    const std::size_t m = std::max<std::size_t>(2, headers.is_array() ? headers.size() : 0);
    const double first = width * firstShare;
    // The other columns share the rest evenly: a width of 400 with a first share of 0.4 and five
    // headers gives 160 and four times 60.
    const double other = (width - first) / static_cast<double>(m - 1);
    auto columnLeft = [&](std::size_t i) { return i == 0 ? left : left + first + other * static_cast<double>(i - 1); };
    auto columnWidth = [&](std::size_t i) { return i == 0 ? first : other; };
    for (std::size_t i = 0; i < m; ++i) {
      cell(columnLeft(i), top, columnWidth(i), headerRow,
           {.text = textAt(headers, i), .fill = themed("background"), .bold = true, .muted = true});
    }
    double y = top + headerRow;
    for (const Json& row : data["detail_rows"]) {
      const bool total = row.is_object() && row.value("total", Json()) == true;
      const Json& values = row.value("values", Json());
      // Values beyond the header count are not drawn, and missing ones leave blank cells.
      for (std::size_t i = 0; i < m; ++i) {
        cell(columnLeft(i), y, columnWidth(i), rowHeight,
             {.text = textAt(values, i), .fill = themed(total ? "surfaceRaised" : "surface"), .bold = total});
      }
      y += rowHeight;
    }
    return y;
  }

  void explanation(const std::string& text, double left, double top, double width, double height, double size) const {
    // The text below starts 8 inside this box and wraps at the width less 16, which leaves equal
    // margins on both sides.
    draw::box(theme, o.root, left + width / 2, top + height / 2, width, height, 8, themed("surfaceRaised"), 1, themed("border"));
    draw::text(theme, o.root, text, left + 8, top + height / 2,
               {.size = size, .color = "textMuted", .align = engine::TextAlign::left, .width = width - 16});
  }

  void closeButton(double right, double centerY) const {
    // The handler copies onClose, because the dialog helper is gone by the time the button is
    // pressed.
    ui::controls::button::Options close{.theme = o.theme, .text = webT("public_user.close"),
                                        .onPress = [cb = o.onClose](auto&) {
                                          if (cb) cb();
                                        }};
    // Measured before it is created, since the button is placed by its centre but has to end at
    // the given right edge.
    const double width = ui::controls::action_button::measure(close);
    o.add(ui::controls::action_button::create(close), o.root, right - width / 2, centerY);
  }
};

}  // namespace

void drawStrengthModal(const ModalOptions& o, const Json& achievement) {
  if (!achievement.is_object() || !o.root || !o.theme) return;
  const auto& m = o.metrics;
  const Dialog dialog{o, *o.theme};
  // Drawn first so that it lies beneath the panel. It covers the whole screen, and a tap on it
  // closes the dialog.
  auto dim = engine::Rect::create(o.root, m.centerX, m.centerY, m.width, m.height);
  dim->fill = engine::Paint::solid(0, 0, 0, 0.62);
  draw::swallowTouches(*dim, o.onClose);

  const Json data = achievement.value("modal_data", Json::object());
  // A screen of 800 by 600 has a ratio of 1.33 and gets the tables side by side; at 750 by 600,
  // exactly 1.25, they are stacked.
  const bool wide = m.width > 1.25 * m.height;
  const Json& norms = data.is_object() ? data.value("norm_rows", Json()) : Json();
  const Json& rows = data.is_object() ? data.value("detail_rows", Json()) : Json();
  // A missing table counts as zero rows, so the panel still gets a height for the hint text.
  const double N = norms.is_array() ? static_cast<double>(norms.size()) : 0;
  const double D = rows.is_array() ? static_cast<double>(rows.size()) : 0;
  // Row height of the exercises table, used for the panel height here and for the drawing below.
  const double r = data.is_object() && data.value("kind", Json()) == "discipline" ? 34 : 38;
  // Side by side the taller table counts, stacked both do. With N = 6, D = 5 and r = 38 the wide
  // height is 112 + max(189, 228) + 82 = 422 and the stacked one 74 + 189 + 17 + 21 + 228 + 150 =
  // 679. The terms 74, 17 and 21 repeat offsets used in the stacked drawing below.
  const double natural = wide ? 112 + std::max(27 * (N + 1), r * (D + 1)) + 82
                              : 74 + 27 * (N + 1) + 17 + 21 + r * (D + 1) + 150;
  const double W = std::min(900.0, m.width - 12);
  // The screen limit is applied last and wins over the minimum: a screen 320 high gives 308, not
  // 330.
  const double H = std::min(std::max(330.0, natural), m.height - 12);
  const double L = m.centerX - W / 2, T = m.centerY - H / 2;
  auto panel = draw::box(*o.theme, o.root, m.centerX, m.centerY, W, H, 14, dialog.themed("surface"), 1,
                         dialog.themed("border"));
  // Without a handler, a tap inside the panel is absorbed instead of reaching the dimmed area and
  // closing the dialog.
  draw::swallowTouches(*panel);

  std::string title = field(achievement, "modal_title");
  if (title.empty()) title = field(achievement, "capt");
  draw::text(*o.theme, o.root, title, L + 16, T + 25,
             {.size = 17, .bold = true, .align = engine::TextAlign::left, .width = W - 76});
  ui::controls::button::Options cross{.theme = o.theme, .text = "×", .variant = "flat",
                                      .onPress = [cb = o.onClose](auto&) {
                                        if (cb) cb();
                                      }};
  const double crossWidth = ui::controls::action_button::measure(cross);
  o.add(ui::controls::action_button::create(cross), o.root, L + W - 12 - crossWidth / 2, T + 25);

  const std::string openHint = webT("public_user.badges.open_hint");
  // Both tables are needed. Otherwise the panel keeps its title and cross and shows just the hint,
  // and the table functions below can rely on having arrays.
  if (!norms.is_array() || !rows.is_array()) {
    draw::text(*o.theme, o.root, openHint, m.centerX, m.centerY, {.size = 13, .color = "textMuted", .width = W - 40});
    return;
  }
  std::string detailTitle = field(data, "detail_title");
  if (detailTitle.empty()) detailTitle = webT("public_user.badges.related_exercises");
  std::string explanation = field(data, "explanation");
  if (explanation.empty()) explanation = openHint;
  const Json& detailHeaders = data.value("detail_headers", Json());
  // From six columns on, the first one gives up some of its share to the others.
  const bool manyColumns = detailHeaders.is_array() && detailHeaders.size() >= 6;
  const auto left = engine::TextAlign::left;

  if (wide) {
    // Two equal columns with a gap of 14: at W = 900 each is 425 wide, the left from 12 to 437 and
    // the right from 451 to 876.
    const double C = (W - 36 - 14) / 2;
    const double rightColumn = L + 12 + C + 14;
    draw::text(*o.theme, o.root, webT("public_user.badges.weight_class_norms"), L + 12, T + 57,
               {.size = 11, .bold = true, .align = left, .width = C});
    draw::text(*o.theme, o.root, detailTitle, rightColumn, T + 57, {.size = 11, .bold = true, .align = left, .width = C});
    const double rank = 0.34 * C;
    const double normsBottom = dialog.standards(data, L + 12, T + 76, rank, (C - rank) / 3,
                                                {"surfaceRaised", "surfaceRaised", "surfaceRaised", "surfaceRaised"});
    const double detailsBottom = dialog.details(data, rightColumn, T + 76, C, manyColumns ? 0.36 : 0.4, r);
    // The explanation starts below whichever table reaches further down.
    const double boxTop = std::max(normsBottom, detailsBottom) + 12;
    // The box ends 114 before the panel's right edge, which leaves 102 for the close button beside
    // it. The button is centred at 27, half the box height.
    dialog.explanation(explanation, L + 12, boxTop, W - 126, 54, 8);
    dialog.closeButton(L + W - 12, boxTop + 27);
    return;
  }
  const double tableWidth = W - 24;
  draw::text(*o.theme, o.root, webT("public_user.badges.weight_class_norms"), L + 14, T + 54,
             {.size = 12, .bold = true, .align = left, .width = tableWidth});
  // The minimum applies to narrow panels: a table width of 240 would give 74.4, so the rank takes
  // 86 and each value column about 51.3.
  const double rank = std::max(86.0, 0.31 * tableWidth);
  const double normsBottom = dialog.standards(data, L + 12, T + 74, rank, (tableWidth - rank) / 3,
                                              {"surfaceRaised", "background", "surfaceRaised", "background"});
  // The second heading and table hang from the bottom of the first, so each further standards row
  // pushes them down by 27.
  const double headingY = normsBottom + 17;
  draw::text(*o.theme, o.root, detailTitle, L + 14, headingY, {.size = 12, .bold = true, .align = left, .width = tableWidth});
  const double detailsBottom = dialog.details(data, L + 12, headingY + 21, tableWidth, manyColumns ? 0.34 : 0.38, r);
  const double boxTop = detailsBottom + 12;
  // Half the table width left of the centre is the same edge as L + 12, so the box lines up with
  // the tables.
  dialog.explanation(explanation, m.centerX - tableWidth / 2, boxTop, tableWidth, 58, 9);
  // Here the button sits under the box instead of beside it: its centre is 24 below the box's
  // lower edge at 58.
  dialog.closeButton(L + W - 12, boxTop + 82);
}

}  // namespace zem::features::profile::screen
