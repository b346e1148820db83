/*
 * Draws the settings page as one column of cards from the controller's state and sends edits and
 * presses back through the callbacks of the build context. Control enters at `build`, which stacks
 * the weight, mode, energy and targets cards from top to bottom, or draws a single retry card
 * after a failed load. `height` and `build` both take their sizes from `cardHeights`, so the page
 * height reported to the caller and the drawn layout agree only while that function matches what
 * the cards place. Coordinates have their origin at the page centre with y growing downwards,
 * which is why the layout starts at negative values. Nothing is stored between calls, so a change
 * in the draft shows up at the next build.
 */
#include "domains/nutrition/features/settings/screen.hpp"

#include <array>

#include "domains/nutrition/features/settings/screen_parts.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/controls/action_button.hpp"
#include "src/ui/controls/switch.hpp"
#include "src/ui/controls/text_field.hpp"
#include "src/util/json_member.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::nutrition::features::settings::screen {

namespace {

using engine::TextAlign;
using parts::Field;
using parts::Page;
using parts::fieldPitch;
using parts::titleHeight;

// `errorRoom` is what a card gains when it has to show a save error: the message is centred 34
// above the middle of the buttons and would otherwise run into the fields. `saveRowRise` is the
// distance from a card's bottom edge up to the middle of its button row.
constexpr double pageTop = 8, cardGap = 6, errorRoom = 36, saveRowRise = 24;
constexpr double errorCardHeight = 220;

// The limit itself counts as wide: 620 gives the wide layout, 619.9 the narrow one.
bool isWide(double width) { return width >= wideWidth; }

using util::json_member::member;

// A value that cannot be read as a number counts as 0, so a macro without a value falls below its
// range in `statusIcon`.
double numberOr0(const Json& value) { return util::lenient_number::readDouble(value).value_or(0); }

// The type check comes first because `get<std::string>` throws on a JSON value that is not a
// string; null and numbers give an empty text here.
std::string textOf(const Json& value) { return value.is_string() ? value.get<std::string>() : std::string(); }

std::string modeOf(const Json& draft) { return textOf(member(draft, "calc_mode_code")); }

struct Heights {
  double weight, mode, energy, targets;
};

// Card heights are fixed numbers, not measured from the contents, so a row added to a card needs a
// matching change here. A narrow page with training days chosen and a failed energy save gives the
// energy card 400 + 200 + 36 = 636.
Heights cardHeights(const State& state, double width) {
  const bool wide = isWide(width);
  const Json& draft = state.draft;
  double strength = 0;
  // These two conditions must stay the same as the ones in `energyCard` that draw the strength
  // rows: 140 covers the two number fields and the radio group, 200 also the weekday fields.
  // Comparing with true accepts only the JSON boolean, so null counts as off.
  if (member(draft, "strength_enabled") == true) {
    strength = member(draft, "strength_distribution_mode") == "training_days" ? 200 : 140;
  }
  Heights heights{wide ? 120.0 : 170.0, 240, (wide ? 360.0 : 400.0) + strength, wide ? 540.0 : 700.0};
  if (state.saveErrorBlock == "weight") heights.weight += errorRoom;
  if (state.saveErrorBlock == "energy") heights.energy += errorRoom;
  if (state.saveErrorBlock == "targets") heights.targets += errorRoom;
  return heights;
}

// Pairs the code kept in the draft with its translated label: {"cut", "energy.goal_cut"} keeps the
// value "cut" and looks up "nutrition.energy.goal_cut" for the text.
std::vector<Choice> choices(std::initializer_list<std::pair<const char*, const char*>> entries) {
  std::vector<Choice> list;
  for (auto [value, key] : entries) list.push_back({value, webT(std::string("nutrition.") + key)});
  return list;
}

void weightCard(const Page& page, double top, double height) {
  parts::card(page, "weight.legend", top, height);
  const bool trainer = page.state.trainerMode;
  // The date stays while a save chain runs, so that no step sends one date's values for another.
  const Field date{.key = "date", .label = "weight.date", .readOnly = page.state.saving, .rules = false,
                   .inputType = "default"};
  // In trainer mode the weight can be read but not edited, and the note below takes the place of
  // the save row.
  const Field weight{.key = "weight_kg", .label = "weight.value", .decimals = 3, .readOnly = trainer};
  const double left = page.left + parts::cardInset, first = top + titleHeight;
  if (isWide(page.width)) {
    parts::row(page, {date, weight}, left, first, page.inner, 10);
  } else {
    parts::field(page, date, left, first, page.inner);
    parts::field(page, weight, left, first + fieldPitch, page.inner);
  }
  // The trainer note and the save row share this height, so the card is equally tall in both
  // modes.
  const double bottom = top + height - saveRowRise;
  if (trainer) {
    auto note = page.text({.text = page.label("trainer.weight_readonly"), .x = 0, .y = bottom, .size = 11,
                           .align = TextAlign::center, .color = page.color("textMuted")});
    today::text_block::shrinkToFit(*note, page.inner, 8);
  } else {
    parts::saveRow(page, "weight", "weight.save", bottom);
  }
}

void modeCard(const Page& page, double top, double height) {
  parts::card(page, "targets.mode_legend", top, height);
  const double left = page.left + parts::cardInset;
  const std::string mode = modeOf(page.state.draft);
  // The group reports the height it took, and the explanation below is placed from it.
  const double groupHeight = parts::radio(page,
                                          choices({{"auto_energy", "targets.mode_auto_energy"},
                                                   {"calorie_budget", "targets.mode_calorie"},
                                                   {"macros", "targets.mode_macros"}}),
                                          Json(mode), "calc_mode_code", left, top + titleHeight, page.inner);
  // Without a mode the radio group marks its first entry, auto_energy, so the explanation falls
  // back to the same mode. The text key is built from the mode: "macros" gives
  // "targets.info_mode_macros_text".
  const std::string explained = mode.empty() ? "auto_energy" : mode;
  page.text({.text = page.label("targets.info_mode_" + explained + "_text"), .x = left,
             .y = top + titleHeight + groupHeight + 8, .width = page.inner, .size = 11, .topAnchored = true,
             .color = page.color("textMuted")});
  (void)height;
}

void energyCard(const Page& page, double top, double height) {
  parts::card(page, "energy.legend", top, height);
  const Json& draft = page.state.draft;
  const Field sex{.key = "sex_code", .label = "energy.sex",
                  .options = choices({{"male", "energy.sex_male"}, {"female", "energy.sex_female"}})};
  const Field age{.key = "age_years", .label = "energy.age", .decimals = 0, .inputType = "number"};
  const Field heightCm{.key = "height_cm", .label = "energy.height", .decimals = 1};
  const Field fat{.key = "body_fat_percent", .label = "targets.body_fat", .decimals = 1};
  const Field steps{.key = "daily_steps", .label = "energy.steps", .decimals = 0, .inputType = "number"};
  const Field goal{.key = "goal_code", .label = "energy.goal",
                   .options = choices({{"maintain", "energy.goal_maintain"}, {"cut", "energy.goal_cut"},
                                       {"gain", "energy.goal_gain"}, {"recomposition", "energy.goal_recomposition"}})};
  // The list depends on the goal in the draft, so another goal brings other percents at the next
  // build.
  const Field percent{.key = "goal_percent", .label = "energy.goal_percent", .options = goalPercents(draft)};
  const Field activity{.key = "activity_model_code", .label = "energy.activity_model",
                       .options = choices({{"desk", "energy.activity_desk"}, {"mixed", "energy.activity_mixed"},
                                           {"on_feet", "energy.activity_on_feet"},
                                           {"physical", "energy.activity_physical"},
                                           {"heavy_physical", "energy.activity_heavy_physical"}})};
  const double left = page.left + parts::cardInset, inner = page.inner;
  double y = top + titleHeight;
  // Draws one row at the running position `y` and moves it down; `y` is captured by reference, so
  // the order of the calls below is the order on the page.
  auto line = [&](const std::vector<Field>& fields, double width) {
    parts::row(page, fields, left, y, width);
    y += fieldPitch;
  };
  if (isWide(page.width)) {
    line({sex, age, heightCm}, inner);
    // Two fields get the width of two columns of the three-column row above, counting gaps of 8.
    // With an inner width of 616 a column is (616 - 16) / 3 = 200, and this width is 408, which is
    // two columns and one gap.
    line({fat, steps}, (inner - 16) * 2 / 3 + 8);
    line({goal, percent}, inner);
    line({activity}, inner);
  } else {
    line({sex, age}, inner);
    line({heightCm, fat}, inner);
    line({steps}, inner);
    line({goal, percent}, inner);
    line({activity}, inner);
  }

  const auto& context = page.context;
  ui::controls::switch_control::Options toggle;
  toggle.theme = context.theme;
  // A size from the theme has to be set before the placing below, which uses the switch's width
  // for its own centre and for the start of the caption.
  if (const auto& sized = context.theme->tokens.switchControl) {
    toggle.width = sized->width;
    toggle.height = sized->height;
  }
  toggle.value = member(draft, "strength_enabled") == true;
  // The callback is copied into the lambda because it can run long after `build` has returned,
  // when the local `page` no longer exists.
  toggle.onChange = [onChange = context.onChange](bool on, auto&) {
    if (onChange) onChange("strength_enabled", on);
  };
  context.add(ui::controls::switch_control::create(toggle), context.parent, left + toggle.width / 2, y + 18);
  page.text({.text = page.label("energy.strength_enabled"), .x = left + toggle.width + 10, .y = y + 18, .size = 12,
             .bold = true, .color = page.color("text")});
  y += 42;

  if (toggle.value) {
    line({{.key = "strength_sessions_per_week", .label = "energy.strength_sessions", .decimals = 0, .inputType = "number"},
          {.key = "strength_duration_min", .label = "energy.strength_duration", .decimals = 0, .inputType = "number"}},
         inner);
    // Anything other than training_days is shown as uniform, including a draft that has no mode
    // yet. The height of the group plus 10 moves `y` to the weekday fields.
    y += parts::radio(page,
                      choices({{"uniform", "energy.strength_uniform"},
                               {"training_days", "energy.strength_training_days"}}),
                      member(draft, "strength_distribution_mode") == "training_days" ? Json("training_days")
                                                                                     : Json("uniform"),
                      "strength_distribution_mode", left, y, inner) +
         10;
    if (member(draft, "strength_distribution_mode") == "training_days") {
      static constexpr std::array<const char*, 7> days{"mon", "tue", "wed", "thu", "fri", "sat", "sun"};
      // Seven equal columns with 6 units between the fields, but a field never gets narrower than
      // 38. An inner width of 350 gives columns of 50 and fields of 44; at 308 the columns are 44
      // and the fields reach the limit of 38.
      const double column = inner / 7, fieldWidth = std::max(38.0, column - 6);
      const Json& week = member(draft, "training_week");
      for (int day = 1; day <= 7; ++day) {
        // Half a column is taken off because the position is a centre: day 1 lies half a column
        // from the left, day 7 six and a half.
        const double middle = left + column * (day - 0.5);
        auto label = page.text({.text = page.label(std::string("energy.weekday_") + days[day - 1]), .x = middle,
                                .y = y + 6, .size = 10, .bold = true, .align = TextAlign::center,
                                .color = page.color(day == 7 ? "danger" : "textMuted")});
        today::text_block::shrinkToFit(*label, column, 7);
        ui::controls::text_field::Options entry;
        entry.theme = context.theme;
        entry.width = fieldWidth;
        entry.height = parts::fieldHeight;
        entry.fontSize = 13;
        entry.align = "center";
        entry.inputType = "number";
        // The week counts only as an array of at least seven entries; otherwise each day shows 0,
        // and no index goes past the end. The array starts at 0, while `onWeek` and the identity
        // use days 1 to 7.
        entry.value = shownText(week.is_array() && week.size() >= 7 ? week[day - 1] : Json(0), 0);
        entry.identity = {nullptr, "nutrition_settings.week." + std::to_string(day)};
        // `day` is captured by value, so each field reports its own day and not the loop's last
        // state. The text goes on as entered, without being parsed here.
        entry.onChange = [onWeek = context.onWeek, day](const Json& text, auto&) {
          if (onWeek) onWeek(day, text);
        };
        context.add(ui::controls::text_field::create(std::move(entry)), context.parent, middle, y + 14 + parts::fieldHeight / 2);
      }
    }
  }
  // The buttons hang from the card's bottom edge, not from `y`. Rows that outgrow the height given
  // by `cardHeights` would run into them.
  parts::saveRow(page, "energy", "energy.save", top + height - saveRowRise);
}

// The macro's name is the stem of its draft keys and labels: "fat" leads to "fat_g",
// "fat_g_per_kg", "fat_basis_code" and the title "targets.fat".
void macroBox(const Page& page, const char* macro, double top, double boxHeight) {
  const std::string name = macro;
  const Json& draft = page.state.draft;
  const double left = page.left + parts::cardInset, inner = page.inner;
  parts::box(page, "targets." + name, left, top, inner, boxHeight);
  // The icon is optional: without a picture lookup, or when the image cannot be created, the box
  // is drawn without it.
  if (page.context.uiImage) {
    if (auto icon = engine::Image::create(page.context.parent, page.context.uiImage(statusIcon(name, draft)),
                                          engine::Dir::resource, 22, 22)) {
      icon->x = left + inner - 20;
      icon->y = top;
      // The patch hides the frame line behind the icon. It is created after the icon and would
      // cover it, hence the `toFront` that follows.
      parts::ground(page, icon->x, icon->y, 26, 22);
      icon->toFront();
    }
  }
  const Field grams{.key = name + "_g", .label = "targets.grams", .decimals = 1,
                    .readOnly = targetReadOnly(name + "_g", draft)};
  const Field perKg{.key = name + "_g_per_kg", .label = "targets.per_kg", .decimals = 2,
                    .readOnly = targetReadOnly(name + "_g_per_kg", draft)};
  const Field basis{.key = name + "_basis_code", .label = "targets.basis",
                    .options = choices({{"body", "targets.basis_body"}, {"lean", "targets.basis_lean"}})};
  const double fieldsLeft = left + 10, fieldsWidth = inner - 20, first = top + 16;
  if (isWide(page.width)) {
    parts::row(page, {grams, perKg, basis}, fieldsLeft, first, fieldsWidth);
  } else {
    parts::row(page, {grams, perKg}, fieldsLeft, first, fieldsWidth);
    parts::field(page, basis, fieldsLeft, first + fieldPitch + 8, fieldsWidth);
  }
}

void targetsCard(const Page& page, double top, double height) {
  parts::card(page, "targets.legend", top, height);
  const bool wide = isWide(page.width);
  // With their gaps the three macro boxes take 3 * (94 + 24) = 354 units when wide and 3 * (150 +
  // 22) = 516 when narrow. The targets heights in `cardHeights`, 540 and 700, have to hold this,
  // the 96 of the calorie box, the title and the buttons.
  const double boxHeight = wide ? 94 : 150, gap = wide ? 24 : 22;
  double y = top + titleHeight + 10;
  for (const char* macro : {"protein", "fat", "carb"}) {
    macroBox(page, macro, y, boxHeight);
    y += boxHeight + gap;
  }
  const double left = page.left + parts::cardInset;
  parts::box(page, "targets.target_kcal", left, y, page.inner, 96);
  parts::field(page,
               {.key = "target_kcal", .label = "targets.target_kcal", .decimals = 0,
                .readOnly = targetReadOnly("target_kcal", page.state.draft), .inputType = "number"},
               left + 10, y + 14, page.inner - 20);
  const Json& source = member(page.state.draft, "weight_source_date");
  // The note names the day the weight comes from; when the draft has no such date, its own date is
  // used.
  const std::string date = util::text_form::of(source.is_null() ? member(page.state.draft, "date") : source);
  auto note = page.text({.text = webT("nutrition.targets.weight_source", {{"date", date}}), .x = 0, .y = y + 78,
                         .size = 10, .align = TextAlign::center, .color = page.color("textMuted")});
  today::text_block::shrinkToFit(*note, page.inner - 20, 7);
  parts::saveRow(page, "targets", "targets.save", top + height - saveRowRise);
}

// Fills the place of the four cards after a failed load. The page is then 480 high, so the card
// runs from -232 to -12 and the button sits at -122.
void errorCard(const Page& page, double top) {
  parts::card(page, "energy.load_error", top, errorCardHeight);
  ui::controls::button::Options retry;
  retry.theme = page.context.theme;
  retry.text = mobileT("prototype.retry");
  retry.onPress = [onRetry = page.context.onRetry](ui::controls::button::Button&) {
    if (onRetry) onRetry();
  };
  page.context.add(ui::controls::action_button::create(retry), page.context.parent, 0, top + errorCardHeight / 2);
}

}  // namespace

std::string shownText(const Json& value, int decimals) {
  if (value.is_null() || value == "") return {};
  if (util::lenient_number::readDouble(value)) {
    // Adding 0.0 turns a negative zero into a plain zero, so a tiny negative number that rounds
    // away is not printed with a minus sign.
    return util::text_form::ofNumber(controller::rounding(value, decimals) + 0.0);
  }
  return util::text_form::of(value);
}

// Carbs are judged by total grams and have no upper limit: 99 gives "st_1", 100 and more "st_2".
// Protein and fat are judged per kilogram with both limits inside the range: fat at 1.3 is still
// "st_2", at 1.31 it is "st_3".
std::string statusIcon(const std::string& macro, const Json& draft) {
  if (macro == "carb") return numberOr0(member(draft, "carb_g")) < 100 ? "st_1" : "st_2";
  const double perKg = numberOr0(member(draft, (macro + "_g_per_kg").c_str()));
  const double low = macro == "protein" ? 1.5 : 0.7, high = macro == "protein" ? 3.5 : 1.3;
  return perKg < low ? "st_1" : perKg > high ? "st_3" : "st_2";
}

// For cut, gain and recomposition the value stays positive and the sign exists only in the text:
// cut offers 25 shown as "-25%". A maintain goal, or one not listed here, has signed values, where
// -5 brings its own minus and 5 gets a plus.
std::vector<Choice> goalPercents(const Json& draft) {
  const std::string goal = textOf(member(draft, "goal_code"));
  std::vector<int> values{-5, 0, 5};
  std::string sign;
  if (goal == "cut") values = {25, 20, 15, 10, 5}, sign = "-";
  if (goal == "gain") values = {5, 10, 15, 20}, sign = "+";
  if (goal == "recomposition") values = {5, 10, 15}, sign = "-";
  const bool maintain = sign.empty();
  std::vector<Choice> list;
  for (int value : values) {
    const std::string mark = maintain ? (value > 0 ? "+" : "") : sign;
    list.push_back({value, mark + std::to_string(value) + "%"});
  }
  return list;
}

// In auto_energy only the per-kilogram values of protein and fat and the basis choices can be
// edited. In calorie_budget the calories and the protein and fat values open up, while both carb
// values stay locked. In macros everything but the calories is open.
bool targetReadOnly(const std::string& key, const Json& draft) {
  const std::string mode = modeOf(draft);
  if (key == "target_kcal") return mode != "calorie_budget";
  const bool carb = key.rfind("carb_", 0) == 0;
  // The length is tested first because the subtraction is unsigned: for "fat_g" it would wrap to a
  // huge position and `compare` would throw.
  if (key.size() > 11 && key.compare(key.size() - 11, 11, "_basis_code") == 0) return false;
  if (key.size() > 7 && key.compare(key.size() - 7, 7, "_per_kg") == 0) {
    return carb && (mode == "auto_energy" || mode == "calorie_budget");
  }
  // The keys left at this point are the gram fields.
  if (mode == "auto_energy") return true;
  return carb && mode == "calorie_budget";
}

double height(const State& state, double width) {
  if (state.status != LoadStatus::ready) return notReadyHeight;
  const Heights heights = cardHeights(state, width);
  // The 48 is the 8 above the first card, three gaps of 6 between the cards and 22 below the last.
  // A wide page without strength rows or errors comes to 120 + 240 + 360 + 540 + 48 = 1308.
  return heights.weight + heights.mode + heights.energy + heights.targets + 48;
}

void build(const BuildContext& context, const State& state) {
  if (!context.parent || !context.theme || !context.add) return;
  // Nothing is drawn before the reply is there, although `height` already reserves the not-ready
  // height.
  if (state.status == LoadStatus::idle || state.status == LoadStatus::loading) return;
  const double total = height(state, context.width);
  const Page page{context, state, context.width, -context.width / 2, context.width - 2 * parts::cardInset};
  // For a height of 1308 the first card starts at -654 + 8 = -646.
  double top = -total / 2 + pageTop;
  if (state.status == LoadStatus::error) {
    errorCard(page, top);
    return;
  }
  const Heights heights = cardHeights(state, context.width);
  weightCard(page, top, heights.weight);
  top += heights.weight + cardGap;
  modeCard(page, top, heights.mode);
  top += heights.mode + cardGap;
  energyCard(page, top, heights.energy);
  top += heights.energy + cardGap;
  targetsCard(page, top, heights.targets);
}

}  // namespace zem::domains::nutrition::features::settings::screen
