// The preview of the planned week (one card per exercise: the previous result, the target, how it
// stands against the window and what the planning decided) and one exercise's planning settings.
#include <algorithm>

#include "domains/training/week/screen_planning_blocks.hpp"
#include "domains/training/week/variant_model.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/core/scroll_container.hpp"
#include "src/util/record_fields.hpp"

namespace zem::domains::training::week::screen {
namespace {

using planning_blocks::addButton;
using planning_blocks::PressGuard;
using planning_blocks::textWidth;
using util::record_fields::field;
using util::record_fields::list;
using util::record_fields::number;

// A warning card is 26 higher to make room for the line of red text under its boxes.
constexpr double trainingRow = 38, cardHeight = 80, warningCardHeight = 106, previewCardGap = 8;

// The tag for red isn't listed: it and any unknown tag fall through to "danger".
std::string tagColor(const std::string& tag) {
  if (tag == variant_model::tag::green) return "success";
  if (tag == variant_model::tag::violet) return "tabLevel3";
  if (tag == variant_model::tag::frozen) return "tabLevel2";
  return "danger";
}

// The exercise's own reserve wins over the week's, and 0 is used if neither is a number. The test
// is on the type, so an exercise with its own 0 keeps it even when the week has 2.
std::int64_t reserveOf(const Json& week, const Json& exercise) {
  const Json& own = field(exercise, "rir");
  const Json& reserve = own.is_number() ? own : field(week, "rir_shift");
  return reserve.is_number() ? reserve.get<std::int64_t>() : 0;
}

// The planned week's body weight, else the config's.
double bodyWeight(const Json& week, const Json& config) {
  const Json& planned = field(week, "body_weight");
  // Only the type is tested, so a planned weight of 0 also takes precedence over the config.
  if (planned.is_number()) return planned.get<double>();
  return number(config, "body_weight");
}

// The catalog texts every card shows, looked up once per drawing. The 1RM label is the page's.
struct CardTexts {
  std::string oneRm = weekText("exercise.one_rm", "1ПМ");
  // The wordings for a box without repetitions: noHistory for the previous result, determine for
  // the target.
  std::string noHistory = webT("preview.no_history"), determine = webT("preview.determine_during_workout");
  std::string weightExhausted = webT("preview.weight_range_exhausted");
  std::string bothExhausted = webT("preview.weight_and_rep_range_exhausted");
};

// The move glyph is white for tinting; it takes the card's muted text colour.
void decisionIcon(engine::Group& group, const std::string& decision, double x, double y, engine::Color glyph) {
  // These two decisions have image files of their own. The branch returns even if the image
  // couldn't be created, so no status image is drawn in its place.
  if (decision == "frozen" || decision == "move") {
    const std::string image = std::string(uiFolder) + (decision == "frozen" ? "snowflake_on.png" : "cb_move.png");
    if (auto icon = engine::Image::create(&group, image, engine::Dir::resource, 18, 18)) {
      icon->x = x;
      icon->y = y;
      if (decision == "move") icon->tint = glyph;
    }
    return;
  }
  // Any decision other than "new" and "progress" ends at image 4. The preview's legend shows
  // images 4 and 6 as well, so a change here has to be made there too.
  drawStatusImage(group, decision == "new" ? 7 : decision == "progress" ? 6 : 4, x, y, 18);
}

// A tinted icon under a tap area 10 larger: plain display objects, not components, since a full
// week draws two per card.
void iconTap(engine::Group& group, const std::string& image, double x, double y, double size, engine::Color tint,
             std::function<void()> onTap, const std::string& name) {
  // The tap area is made whether or not the image could be created, so the action stays within
  // reach without its icon.
  if (auto icon = engine::Image::create(&group, image, engine::Dir::resource, size, size)) {
    icon->x = x;
    icon->y = y;
    icon->tint = tint;
  }
  blocks::tapArea(group, x, y, size + 10, size + 10, std::move(onTap), 12)->name = name;
}

// `none` replaces the whole text when there are no repetitions. Otherwise 8 repetitions with 60
// and an estimate of 75 read as "8@60 (1ПМ 75)", given that label and numbers printed without
// decimals.
std::string resultBox(double rep, double weight, double rm, const std::string& none, const CardTexts& texts) {
  if (rep <= 0) return none;
  return formatAmount(rep) + "@" + formatAmount(weight, 1) + " (" + texts.oneRm + " " + formatWhole(rm) + ")";
}

// Decides both the height of a card and whether its warning is drawn, so the two can't disagree.
bool warns(const Json& exercise) { return util::record_fields::flag(exercise, "weight_range_exhausted"); }

// Used for the content height and again for placing the cards. A second way of working out the
// height would make the two drift apart.
double cardHeightOf(const Json& exercise) { return warns(exercise) ? warningCardHeight : cardHeight; }

// One exercise's card; what every card shares is taken once per drawing.
struct CardDrawing {
  CardDrawing(const ui::design::theme::Theme& theme, const Json& week, const Json& config, const Json& planning,
              const PreviewCallbacks& callbacks, double width)
      : theme(theme), week(week), config(config), planning(planning), callbacks(callbacks), width(width),
        weightOfBody(bodyWeight(week, config)) {}

  // These are references, so the object must not outlive what it was built from.
  // planningPreviewModal keeps it as a local for one drawing.
  const ui::design::theme::Theme& theme;
  const Json &week, &config, &planning;
  const PreviewCallbacks& callbacks;
  // Members are initialised in the order of declaration: width has to stay before left and right,
  // and theme before the colours below.
  const double width, left = -width / 2, right = width / 2;
  const double weightOfBody;
  const CardTexts texts;
  const engine::Color text = colorOf(theme, "text"), muted = colorOf(theme, "textMuted");

  // `ti` and `ei` from 1; `top` is the card's top in the content.
  void draw(engine::Group& content, const Json& exercise, std::size_t ti, std::size_t ei, double top,
            const std::string& tag) const {
    // Everything in the card is placed from `top`, `left` and `right`; nothing is drawn relative
    // to the card object, since its pieces go straight into the content group.
    const double h = cardHeightOf(exercise), cw = width;
    auto card = engine::RoundedRect::create(&content, 0, top + h / 2, cw, h, 9);
    card->fill = engine::Paint::solid(colorOf(theme, "surfaceRaised"));

    // The type is checked first because reading a missing key from a const JSON object with [] is
    // not allowed.
    const std::string name = field(exercise, "name").is_string() ? exercise["name"].get<std::string>() : "";
    // The planning records are looked up by exercise name; the one found feeds both estimates
    // below.
    const Json& meta = field(planning, name);
    const std::int64_t reserve = reserveOf(week, exercise);
    const std::string tagColour = tagColor(tag);
    addText(content, ellipsize(exerciseTitle(exercise), cw - 64, 11, true, 27), left + 10, top + 8, 11, true, text,
            cw - 64)->anchorY = 0;
    addText(content, "RIR " + std::to_string(reserve), right - 10, top + 12, 9, true, muted, 0,
            engine::TextAlign::right)->anchorX = 1;

    const double prevRep = number(exercise, "prev_rep"), prevWeight = number(exercise, "prev_weight");
    const double targetRep = number(exercise, "target_rep"), targetWeight = number(exercise, "target_weight");
    // The previous result is estimated from its repetitions as they are, with no reserve added.
    const std::string current =
        resultBox(prevRep, prevWeight, variant_model::estimateOneRm(prevRep, prevWeight, meta, weightOfBody), texts.noHistory, texts);
    // The reserve is added for the estimate only: a target of 8 with a reserve of 2 is rated as 10
    // repetitions, yet the box still shows 8.
    const std::string planned = resultBox(
        targetRep, targetWeight,
        variant_model::estimateOneRm(targetRep + static_cast<double>(reserve), targetWeight, meta, weightOfBody),
        texts.determine, texts);
    // Two margins of 10, a gap of 22 for the arrow and 64 for the icons come off the width, and
    // the boxes halve the rest. A card 526 wide has boxes of 210, centred at -148 and 84.
    const double boxWidth = (cw - 20 - 22 - 64) / 2, boxY = top + 50;
    const double currentX = left + 10 + boxWidth / 2, targetX = currentX + boxWidth + 22;
    // Both boxes are drawn alike except for the frame: neutral for the previous result, the tag's
    // colour for the target.
    for (const auto& [x, label, frame] :
         {std::tuple{currentX, current, std::string("border")}, std::tuple{targetX, planned, tagColour}}) {
      auto box = engine::RoundedRect::create(&content, x, boxY, boxWidth, 28, 6);
      box->fill = engine::Paint::solid(colorOf(theme, "surface"));
      box->stroke = engine::Paint::solid(colorOf(theme, frame));
      box->strokeWidth = 1;
      addText(content, ellipsize(label, boxWidth - 8, 10, false, 14), x, boxY, 10, false, text, boxWidth - 8,
              engine::TextAlign::center);
    }
    addText(content, "→", currentX + boxWidth / 2 + 11, boxY, 12, true, muted, 0, engine::TextAlign::center);
    decisionIcon(content, previewDecision(config, week, exercise, planning), right - 54, boxY, muted);
    // The handlers copy the callback and the two positions, so a later tap doesn't depend on this
    // drawing object, which is gone by then.
    iconTap(content, std::string(statusFolder) + "pic_settings.png", right - 32, boxY, 18, text,
            [settings = callbacks.settings, ti, ei] {
              if (settings) settings(ti, ei);
            },
            "week.planning.preview.settings." + std::to_string(ti) + "." + std::to_string(ei));
    iconTap(content, editIcon, right - 12, boxY, 19, colorOf(theme, tagColour),
            [target = callbacks.target, ti, ei] {
              if (target) target(ti, ei);
            },
            "week.planning.preview.target." + std::to_string(ti) + "." + std::to_string(ei));
    // The text about both ranges appears only along with the weight flag; rep_ceiling_reached
    // alone neither warns nor makes the card higher.
    if (warns(exercise))
      addText(content, util::record_fields::flag(exercise, "rep_ceiling_reached") ? texts.bothExhausted : texts.weightExhausted,
              left + 10, boxY + 20, 8, false, colorOf(theme, "danger"), cw - 20)->anchorY = 0;
  }
};

}  // namespace

// Builds the exercise's variants and takes the tag of the current one. No list, or a current key
// that matches no item, gives red; a frozen list is reported before its items are looked at.
std::string previewTag(const Json& config, const Json& week, const Json& exercise, const Json& planning) {
  auto built = variant_model::build(config, week, exercise, planning);
  if (!built.list) return variant_model::tag::red;
  if (built.list->frozen) return variant_model::tag::frozen;
  for (const auto& item : built.list->items)
    if (item.key == built.list->currentKey) return item.tag;
  return variant_model::tag::red;
}

// The order matters: an exercise without target repetitions is "new" even if it is marked as
// moved, and a moved one is "move" whatever the variant model would say.
std::string previewDecision(const Json& config, const Json& week, const Json& exercise, const Json& planning) {
  if (number(exercise, "target_rep") <= 0) return "new";
  // Any value except null and false counts as a mark, so the field may hold a record instead of a
  // plain true.
  for (const char* moved : {"skipped_target", "carried_target", "transferred_target"})
    if (!field(exercise, moved).is_null() && field(exercise, moved) != Json(false)) return "move";
  return variant_model::previewDecision(config, week, exercise, planning);
}

// Draws the preview from shared options that also carry what must last between drawings: the
// scroll offset, the window of built cards and the tags. Only pieces near the viewport are
// created, and scrolling can ask for a redraw through the callback.
void planningPreviewModal(const OverlayContext& context, const PlanningOptionsPtr& options,
                          const PreviewCallbacks& callbacks) {
  const auto& theme = *context.theme;
  const auto& m = context.metrics;
  const double pw = std::min(560.0, m.width - 16), ph = std::min(620.0, m.height - 16);
  auto panel = blocks::dialogPanel(context, 0.72, pw, ph, true);
  auto& g = *panel;
  const double top = -ph / 2, bottom = ph / 2, left = -pw / 2;
  const Json& week = options->week;
  const Json& config = options->config;
  const Json& planning = options->planningExercises;

  addText(g, webT("preview.page_title"), 0, top + 22, 16, true, colorOf(theme, "text"), pw - 32, engine::TextAlign::center);
  addText(g, webT(options->merge ? "preview.mode.update_current" : "preview.mode.new_plan"), 0, top + 44, 11, true,
          colorOf(theme, "primary"), pw - 32, engine::TextAlign::center);
  // The positions without a hint. With one, the legend and the list move down by its measured
  // height: a hint 24 high ends at top + 80, which puts the legend at top + 90 and the list at top
  // + 100.
  double legendY = top + 62;
  double listTop = top + 74;
  if (options->firstWeek) {
    const std::string hint = webT("preview.first_week_hint");
    addText(g, hint, 0, top + 56, 9, false, colorOf(theme, "textMuted"), pw - 40, engine::TextAlign::center)->anchorY = 0;
    const double hintBottom = top + 56 + measure(hint, 9, false, pw - 40).height;
    legendY = hintBottom + 10;
    listTop = hintBottom + 20;
  }
  const double legendRight = pw / 2 - 16;
  drawStatusImage(g, 4, legendRight - 7, legendY, 14);
  addText(g, "/", legendRight - 20, legendY, 10, true, colorOf(theme, "textMuted"), 0, engine::TextAlign::center);
  drawStatusImage(g, 6, legendRight - 33, legendY, 14);

  // Heights first, from the records alone: the scroller must know its content, and the cards to
  // build are the ones near its viewport.
  const Json& trainings = list(week, "trainings");
  // Has to add up the same steps as the drawing loop below. One training with two plain cards and
  // one warning card comes to 38 + 88 + 88 + 114 = 328.
  double contentHeight = 0;
  for (const Json& training : trainings) {
    contentHeight += trainingRow;
    for (const Json& exercise : list(training, "exercises")) contentHeight += cardHeightOf(exercise) + previewCardGap;
  }
  ui::core::scroll_container::Options scroll;
  scroll.width = pw - 20;
  scroll.height = std::max(0.0, bottom - 58 - listTop);
  scroll.contentHeight = std::max(contentHeight, scroll.height);
  scroll.alignTop = true;
  auto& near = options->nearCards.window;
  // The stored offset is settled against the current heights first, and both the built range and
  // the scroller's starting offset are read after that, so they belong to the same position.
  options->previewScroll = near.place(options->previewScroll, scroll.height, *scroll.contentHeight);
  const auto built = near.built();
  scroll.initialOffset = options->previewScroll;
  // The weak pointer keeps the scroller from holding the options alive; once they are gone the
  // handler does nothing. The offset is stored before the window is told, so a redraw set off by
  // it starts from the new place.
  scroll.onScroll = [weak = std::weak_ptr<PlanningOptions>(options), redraw = callbacks.redraw](double offset, auto&) {
    auto record = weak.lock();
    if (!record) return;
    record->previewScroll = offset;
    if (redraw) record->nearCards.window.scrolled(offset, redraw);
  };
  auto scroller = ui::core::scroll_container::create(scroll);
  context.add(scroller, &g, 0, listTop + scroll.height / 2);
  auto& content = *scroller->content;

  // Tagging builds the variants of each exercise, so the tags are kept until weekRevision changes.
  // Whatever alters the week must change the revision too: the loop below indexes this list
  // without a bounds check and expects one tag per exercise in the same order.
  if (options->tags.revision != options->weekRevision) {
    options->tags.list.clear();
    for (const Json& training : trainings)
      for (const Json& exercise : list(training, "exercises"))
        options->tags.list.push_back(previewTag(config, week, exercise, planning));
    options->tags.revision = options->weekRevision;
  }
  const CardDrawing cards{theme, week, config, planning, callbacks, pw - 34};
  const double contentTop = -*scroll.contentHeight / 2;
  // Turns a position in the content, whose origin is its centre, into a distance from the
  // content's top. With contentTop at -400, a card of 80 at -362 covers 38 to 118.
  const auto isNear = [&](double pieceTop, double height) {
    return ui::core::scroll_window::builds(built, pieceTop - contentTop, pieceTop - contentTop + height);
  };
  std::size_t tagIndex = 0;
  double at = contentTop;
  for (std::size_t t = 0; t < trainings.size(); ++t) {
    const Json& training = trainings[t];
    if (isNear(at, trainingRow)) {
      // The name is used only if the caption isn't a string. A caption that is an empty string
      // goes straight to the numbered title, counted from 1.
      const Json& caption = field(training, "caption").is_string() ? field(training, "caption") : field(training, "name");
      const std::string title =
          caption.is_string() && !caption.get<std::string>().empty()
              ? caption.get<std::string>()
              : webT("preview.training", {{"count", t + 1}});
      addText(content, title, cards.left, at + trainingRow / 2, 13, true, colorOf(theme, "primary"))->anchorY = 0.5;
    }
    at += trainingRow;
    const Json& exercises = list(training, "exercises");
    for (std::size_t e = 0; e < exercises.size(); ++e) {
      const double h = cardHeightOf(exercises[e]);
      // The tags form one flat list over all trainings, so the index moves on for cards that
      // aren't drawn as well. Moving it inside the isNear test would give later cards the wrong
      // tags.
      const std::string& tag = options->tags.list[tagIndex++];
      if (isNear(at, h)) cards.draw(content, exercises[e], t + 1, e + 1, at, tag);
      // Advances for skipped cards too, which leaves their space empty and keeps the drawn ones in
      // place.
      at += h + previewCardGap;
    }
  }

  auto guard = std::make_shared<PressGuard>();
  const std::string back = webT("preview.back"), accept = webT("preview.accept");
  addButton(context, g, back, "secondary", left + 12 + textWidth(back) / 2, bottom - 29, textWidth(back), 38,
            guard->wrap(callbacks.back));
  // Disabled while a save is running; back stays available.
  addButton(context, g, accept, "success", pw / 2 - 12 - textWidth(accept) / 2, bottom - 29, textWidth(accept), 38,
            guard->wrap(callbacks.accept), !options->saving);
  if (!options->error.empty()) {
    // The 48 covers a margin of 12 beside the panel's edges and 12 between each button and the
    // text. With pw = 560 and buttons of 100 and 120, 292 is left for the error.
    const double between = pw - 48 - textWidth(back) - textWidth(accept);
    addText(g, ellipsize(options->error, between, 9, false, 24), 0, bottom - 29, 9, false, colorOf(theme, "danger"),
            between, engine::TextAlign::center)->anchorY = 0.5;
  }
}

void planningExerciseSettingsModal(const OverlayContext& context, const PlanningExerciseSettings& settings,
                                   const ExerciseSettingsCallbacks& callbacks) {
  const auto& theme = *context.theme;
  const auto& m = context.metrics;
  const bool mid = settings.mode == "mid";
  // "mid" drops two rows of fields, so the panel needs less height.
  const double pw = std::min(470.0, m.width - 20), ph = std::min(mid ? 320.0 : 430.0, m.height - 20);
  auto panel = blocks::dialogPanel(context, 0.72, pw, ph, true);
  auto& g = *panel;
  const double top = -ph / 2, bottom = ph / 2;
  const std::string title = weekText("load.advanced.toggle", "Расширенные настройки") + " — " + settings.name;
  addText(g, ellipsize(title, pw - 32, 16, true, 42), 0, top + 26, 16, true, colorOf(theme, "text"), pw - 32,
          engine::TextAlign::center);
  double y = top + 92;
  // Each call draws at `y` and then moves it down 58, so the order of the calls is the order on
  // screen.
  auto fieldRow = [&](const char* name, const Json& value) {
    planning_blocks::choiceField(context, g, name, value, 0, y, pw - 40, callbacks.change);
    y += 58;
  };
  fieldRow("rir", settings.rir);
  fieldRow("mode", settings.mode);
  if (!mid) {
    fieldRow("delta", settings.delta);
    fieldRow("size", settings.size);
  }
  // Side margins of 20 and a gap of 8 make up the 48. With pw = 470 each button is 211 wide and
  // centred 109.5 from the middle.
  const double bw = (pw - 48) / 2;
  addButton(context, g, weekText("variant_editor.cancel", "Отмена"), "secondary", -(bw + 8) / 2, bottom - 32, bw, 40,
            callbacks.cancel);
  addButton(context, g, weekText("variant_editor.accept", "Принять"), "success", (bw + 8) / 2, bottom - 32, bw, 40,
            callbacks.accept);
}

}  // namespace zem::domains::training::week::screen
