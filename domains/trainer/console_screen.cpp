/*
 * Draws the coach console from the controller's state: a header with the search and two filters, a
 * list of athlete cards, and the settings dialog as a separate overlay. height tells how tall the
 * content is and build places it, so both walk the same filtered list with the same geometry and
 * cardHeight; a change to one layout sum must reach the other. build makes only the cards near the
 * visible range. Drawing changes nothing in the controller: presses call a shared copy of the
 * actions.
 */
#include "domains/trainer/console_screen.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "domains/trainer/console_settings.hpp"
#include "src/ui/controls/action_button.hpp"
#include "src/ui/controls/button.hpp"
#include "src/ui/primitives/blocker.hpp"
#include "src/ui/controls/avatar.hpp"
#include "src/ui/controls/icon_button.hpp"
#include "src/ui/controls/tap_area.hpp"
#include "src/ui/controls/text_field.hpp"
#include "src/ui/primitives/label.hpp"
#include "src/ui/primitives/surface.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/text_form.hpp"
#include "src/util/truthiness.hpp"

namespace zem::domains::trainer::console_screen {

namespace {

namespace shell = features::shell::domain;
using console_controller::ConsoleController;
using console_controller::signalsOf;
// Presses outlive the drawing that made them; they share one copy of its actions.
using Shared = std::shared_ptr<const console_actions::Actions>;
// One copy of a card's athlete for all its presses.
using Held = std::shared_ptr<const Json>;

// The measures in which the two layouts differ. `cardBase` is the height of a folded card,
// `signalLine` what one unfolded signal adds, and `titleWidth` the room of the progress heading,
// which both drawProgress and chip take off the row.
struct Geometry {
  double header, cardBase, signalLine, avatar, nameHeight, titleWidth;
};
constexpr Geometry compactGeometry{104, 108, 15, 44, 29, 88};
constexpr Geometry wideGeometry{68, 70, 14, 36, 28, 104};
constexpr double cardGap = 7, listEnd = 8, emptyHeight = 180;
constexpr double cardInset = 4, cardPadding = 8;
// Buttons stand 31 apart from centre to centre, so a touch area of 32 leaves no dead strip between
// neighbours.
constexpr double buttonSize = 28, buttonGap = 3, buttonHit = 32, buttonImage = 18;
constexpr double filterWidth = 132, filterGap = 6, settingsSize = 25, settingsHit = 30;
constexpr double chipHeight = 15, chipGap = 4;
constexpr const char* snowflake = "assets/domains/training/images/ui/snowflake_on.png";

const Geometry& geometryFor(bool wide) { return wide ? wideGeometry : compactGeometry; }

std::string text(const std::string& key, const Json& params = Json::object()) {
  return webT("trainer_console." + key, params);
}

std::string field(const Json& record, const char* name) {
  return record.is_object() && record.contains(name) ? util::text_form::of(record[name]) : "";
}

// None is kept apart from 0: drawProgress tells a plan reported as 0 from one not reported, and
// chip shows a dash for a missing percentage but "0%" for zero.
std::optional<double> number(const Json& record, const char* name) {
  if (!record.is_object() || !record.contains(name)) return std::nullopt;
  return util::lenient_number::readDouble(record[name]);
}

// The last test turns away a JSON true, which isTrueOrOne would let through, so a flag given as
// true does not count here while 1 does.
bool isOne(const Json& record, const char* name) {
  return record.is_object() && record.contains(name) && util::truthiness::isTrueOrOne(record[name]) &&
         !record[name].is_boolean();
}

// The empty list is static so that a reference can be returned in both cases. A found list lives
// inside the athlete and must not be used beyond it.
const Json& sessionsOf(const Json& athlete) {
  static const Json none = Json::array();
  auto found = athlete.find("training_sessions");
  return found != athlete.end() && found->is_array() ? *found : none;
}

const Json& recordOf(const Json& athlete, const char* name) {
  static const Json none = Json::object();
  auto found = athlete.find(name);
  return found != athlete.end() && found->is_object() ? *found : none;
}

// Both tests are needed. An id stays in `expanded` when a reload brings the athlete back without
// signals; the card is then drawn folded, and unfolds again once signals return.
bool unfolded(const ConsoleController& controller, const Json& athlete) {
  return !signalsOf(athlete).empty() && controller.expanded.value(console_controller::idText(athlete), false);
}

// Measures in the bold font, so the result holds only for labels drawn in bold.
double measureWidth(const std::string& line, double size) {
  return engine::runtime().graphics().measureText(line, engine::Font::bold(), size, 0).width;
}

// The largest size, down to 7, at which a bold one-line text fits the width; long words in
// some languages would otherwise run into what stands beside them.
double fittedSize(const std::string& line, double size, double width) {
  while (size > 7 && measureWidth(line, size) > width) size -= 0.5;
  // At size 7 the text may still be wider than asked, so callers must limit its width themselves.
  return size;
}

// Forty cards redrawn whole: their texts are plain display texts, not components.
std::shared_ptr<engine::Text> addLabel(const shell::DrawingContext& context, engine::Group* parent, double x, double y,
                                       ui::primitives::label::Options options) {
  options.theme = context.theme;
  return ui::primitives::label::place(*parent, x, y, options);
}

engine::Color blended(const ui::design::theme::Theme& theme, const std::string& towards) {
  const engine::Color base = ui::design::theme::color(theme, "surfaceRaised");
  const engine::Color target = ui::design::theme::color(theme, towards);
  const double share = theme.name == "dark" ? 0.2 : 0.12;
  return {base.r + (target.r - base.r) * share, base.g + (target.g - base.g) * share,
          base.b + (target.b - base.b) * share, 1};
}

// Where a card's parts go: its top, inner edges and the columns that differ between layouts.
struct CardFrame {
  double top = 0, left = 0, right = 0;
  bool wide = false;
};

// The first text of each pair is what a press acts on; for targets other than "profile" and "chat"
// it is also the route handed to `open`. An athlete has four buttons, or five with nutrition
// access, so widths must be worked out from this list and not from a fixed count.
std::vector<std::pair<std::string, std::string>> buttonsOf(const Json& athlete) {
  std::vector<std::pair<std::string, std::string>> buttons{
      {"profile", "assets/common/images/ui/tab_profile.png"},
      {"training.week", "assets/domains/training/images/ui/tab_week.png"},
      {"graphs.training.group", "assets/domains/training/images/ui/tab_graphs.png"}};
  if (isOne(athlete, "allow_trainer_nutrition_access"))
    buttons.emplace_back("nutrition.today", "assets/domains/nutrition/images/ui/tab_nutrition_diary.png");
  buttons.emplace_back("chat", "assets/common/images/ui/tab_communication.png");
  return buttons;
}

// Needs a count of at least one, as the unsigned `count - 1` would wrap at zero; buttonsOf gives
// no fewer than four. Four buttons take 121 and five take 152.
double buttonsWidth(std::size_t count) { return count * buttonSize + (count - 1) * buttonGap; }

// Draws the buttons right-aligned at that centre line; answers where the first one starts.
double drawButtons(const shell::BuildContext& context, const Held& held, const Shared& actions, double right,
                   double y) {
  const Json& athlete = *held;
  const auto buttons = buttonsOf(athlete);
  const double start = right - buttonsWidth(buttons.size());
  const double unread = number(athlete, "unread_messages").value_or(0);
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const auto& [target, image] = buttons[i];
    const bool chat = target == "chat";
    // The centre of the button, not its left edge: the second one lies at start + 45, which is one
    // step of 31 and half a button.
    const double x = start + i * (buttonSize + buttonGap) + buttonSize / 2;
    // The press keeps its own copy of the target because the list of buttons ends with this call,
    // and it holds the card's athlete because a reload may replace the controller's list before
    // the press comes.
    auto press = [actions, held, target](auto&) {
      if (target == "profile") {
        if (actions->profile) actions->profile(*held);
      } else if (target == "chat") {
        if (actions->chat) actions->chat(*held);
      } else if (actions->open) {
        actions->open(*held, target);
      }
    };
    if (!chat) {
      // A plain shape: forty cards of buttons would otherwise mean two hundred components.
      auto square = engine::RoundedRect::create(context.parent, x, y, buttonSize, buttonSize, 7);
      ui::design::theme::applyFill(*square, ui::design::theme::color(*context.theme, "actionBlue"));
    }
    // For the plain buttons this adds the image and the touch area over the square drawn above.
    // The chat button keeps its own background, since its colour turns to "success" while messages
    // are unread.
    context.add(ui::controls::icon_button::create({.theme = context.theme,
                                                   .size = buttonSize,
                                                   .background = chat,
                                                   .color = chat && unread > 0 ? "success" : "actionBlue",
                                                   .image = image,
                                                   .imageSize = buttonImage,
                                                   .imageTintColor = ui::design::theme::color(*context.theme, "actionBlueText"),
                                                   .hitSize = buttonHit,
                                                   .onPress = press}),
                context.parent, x, y);
    if (chat) {
      const std::string count = badge(athlete.contains("unread_messages") ? athlete["unread_messages"] : Json());
      if (!count.empty()) {
        // Puts the count at the button's upper right corner, 12 to the right of its centre and 12
        // above.
        const double bx = x + buttonSize / 2 - 2, by = y - buttonSize / 2 + 2;
        auto dot = engine::Circle::create(context.parent, bx, by, 7);
        ui::design::theme::applyFill(*dot, ui::design::theme::color(*context.theme, "danger"));
        addLabel(context, context.parent, bx, by,
                 {.text = count, .font = engine::Font::bold(), .fontSize = 7, .anchorX = 0.5, .color = "primaryText"});
      }
    }
  }
  return start;
}

// Tries "name(login)" on one line at size 12 and otherwise splits it in two. Both lines then share
// one size, set by the wider of them and no smaller than 9; at 12 their centres lie 7.2 above and
// below the middle. Without a name the login stands alone, without brackets, and stays on one line
// whatever its width.
void drawName(const shell::BuildContext& context, const Json& athlete, double left, double top, double width,
              double boxHeight) {
  const std::string name = field(athlete, "display_name"), login = field(athlete, "login");
  const std::string oneLine = name.empty() ? login : name + "(" + login + ")";
  const double middle = top + boxHeight / 2;
  if (name.empty() || measureWidth(oneLine, 12) <= width) {
    addLabel(context, context.parent, left, middle, {.text = oneLine, .font = engine::Font::bold(), .fontSize = 12});
    return;
  }
  const std::string second = "(" + login + ")";
  double size = 12;
  while (size > 9 && std::max(measureWidth(name, size), measureWidth(second, size)) > width) size -= 1;
  addLabel(context, context.parent, left, middle - size * 0.6, {.text = name, .font = engine::Font::bold(), .fontSize = size});
  addLabel(context, context.parent, left, middle + size * 0.6, {.text = second, .font = engine::Font::bold(), .fontSize = size});
}

void drawProgress(const shell::BuildContext& context, const Json& athlete, double left, double y, double width,
                  bool wide) {
  const Json& sessions = sessionsOf(athlete);
  const Json& state = recordOf(athlete, "training_state");
  if (sessions.empty()) {
    // The more basic lack is named first: no plan, then no week. Only a reported 0 counts as a
    // lack, so a state without these fields ends at "week_not_started".
    const char* key = number(state, "has_plan") == 0.0   ? "athletes.no_plan"
                      : number(state, "has_week") == 0.0 ? "athletes.no_week"
                                                         : "athletes.week_not_started";
    addLabel(context, context.parent, left, y,
             {.text = text(key), .fontSize = wide ? 10.0 : 9.0, .width = width, .color = "textMuted"});
    return;
  }
  const double title = geometryFor(wide).titleWidth;
  const std::string heading = text("athletes.progress_title");
  addLabel(context, context.parent, left, y,
           {.text = heading, .font = engine::Font::bold(), .fontSize = fittedSize(heading, wide ? 10.0 : 9.0, title),
            .width = title, .color = "textMuted"});
  double x = left + title + chipGap;
  for (const Json& session : sessions) {
    // The number of sessions goes in so that all chips of a row come out equally wide.
    const Chip look = chip(session, sessions.size(), width, wide);
    const engine::Color tone = ui::design::theme::color(*context.theme, look.color);
    auto box = engine::RoundedRect::create(context.parent, x + look.width / 2, y, look.width, chipHeight, 4);
    ui::design::theme::applyFill(*box, blended(*context.theme, look.color));
    ui::design::theme::applyStroke(*box, tone);
    box->strokeWidth = isOne(session, "is_active") ? 2 : 1;
    double labelX = x + look.width / 2;
    if (isOne(session, "is_frozen")) {
      // The image may fail to load, and the chip is then drawn without it. When present it is 9
      // wide and centred 6.5 from the chip's left edge, so it covers 2 to 11, and the label moves
      // 4 to the right to make room.
      if (auto flake = engine::Image::create(context.parent, snowflake, engine::Dir::resource, 9, 9)) {
        flake->x = x + 6.5;
        flake->y = y;
      }
      labelX += 4;
    }
    addLabel(context, context.parent, labelX, y,
             {.text = look.label, .font = engine::Font::bold(), .fontSize = 8, .anchorX = 0.5, .color = look.color});
    if (isOne(session, "is_active")) {
      // Besides the thicker border, the active session gets a dot on the upper right corner of its
      // chip, 6.5 above the row's centre line.
      auto dot = engine::Circle::create(context.parent, x + look.width - 1, y - chipHeight / 2 + 1, 2.5);
      ui::design::theme::applyFill(*dot, ui::design::theme::color(*context.theme, "success"));
    }
    x += look.width + chipGap;
  }
}

std::string nutritionLine(const Json& athlete) {
  const Json& summary = recordOf(athlete, "nutrition_summary");
  // Counts that are missing or unreadable show as 0, whereas a missing weight gets a text of its
  // own in weightLine.
  return text("athletes.nutrition_days",
              {{"days7", util::text_form::ofNumber(number(summary, "logged_days_7").value_or(0))},
               {"days30", util::text_form::ofNumber(number(summary, "logged_days_30").value_or(0))}});
}

std::string oneDecimal(double value) {
  char buffer[32];
  // Bounded by the buffer: an extremely large value would be cut to 31 characters rather than
  // written past the end.
  std::snprintf(buffer, sizeof buffer, "%.1f", value);
  return buffer;
}

// The weight and its change are judged separately, so a change is shown even beside the text for
// no weight. A weight of 81.46 with a change of -0.8 passes "81.5" and "-0.8" to the two texts.
std::string weightLine(const Json& athlete) {
  const Json& summary = recordOf(athlete, "weight_summary");
  const auto weight = number(summary, "weight_kg");
  std::string line = weight ? text("athletes.weight_value", {{"weight", oneDecimal(*weight)}}) : text("athletes.no_weight");
  if (const auto delta = number(summary, "delta_30_kg"))
    line += " · " + text("athletes.weight_delta", {{"delta", signedChange(*delta)}});
  return line;
}

void drawNotifications(const shell::BuildContext& context, const Held& held, const Shared& actions, double left,
                       double y, double width) {
  const Json& athlete = *held;
  const Json& signals = signalsOf(athlete);
  // The same minimum is used in compactNotificationsWidth; the two must agree on when the heading
  // is drawn.
  if (signals.empty() || width < minimumNotificationsWidth) return;
  const std::string heading = text("athletes.notifications");
  auto label = addLabel(context, context.parent, left, y,
                        {.text = heading, .font = engine::Font::bold(), .fontSize = fittedSize(heading, 9, width - 22)});
  // At the smallest size the heading can still be wider than its room, so the width that places
  // the dots is capped.
  const double labelWidth = std::min(label->width(), width - 22);
  // Four dots at most, so four signals and nine look alike here; the full list shows once the card
  // is unfolded. The first dot is centred 6 after the heading and the fourth 27 after it.
  const std::size_t dots = std::min<std::size_t>(signals.size(), 4);
  for (std::size_t i = 0; i < dots; ++i) {
    auto dot = engine::Circle::create(context.parent, left + labelWidth + 6 + i * 7, y, 2.5);
    ui::design::theme::applyFill(*dot, ui::design::theme::color(*context.theme, "gold"));
  }
  // The touch area spans the whole width given, so the dots and the free space after them unfold
  // the card too, not just the heading.
  context.add(ui::controls::tap_area::create({.width = width,
                                              .height = 22,
                                              .onTap = [actions, held] {
                                                if (actions->toggleSignals) actions->toggleSignals(*held);
                                              }}),
              context.parent, left + width / 2, y);
}

void drawSignals(const shell::BuildContext& context, const Json& athlete, double left, double top, double width,
                 double panelHeight, bool wide) {
  if (width < 90) return;
  context.add(ui::primitives::surface::create(
                  {.theme = context.theme, .width = width, .height = panelHeight, .color = "surfaceRaised"}),
              context.parent, left + width / 2, top + panelHeight / 2);
  const double line = geometryFor(wide).signalLine;
  // With two signals in the compact layout cardHeight adds 40 and the caller passes 37 as the
  // panel's height. The lines are centred 12.5 and 27.5 below its top and end at 35, which leaves
  // 2 beneath them.
  double y = top + 5 + line / 2;
  for (const Json& signal : signalsOf(athlete)) {
    const std::string date = field(signal, "date");
    // A missing value and an explicit null both show as 0.
    const Json value = signal.contains("value") && !signal["value"].is_null() ? signal["value"] : Json(0);
    // The signal's code picks the text, and each text is offered both the date and the value,
    // whether or not it uses them.
    const std::string body = text("signals." + field(signal, "code"),
                                  {{"date", date.empty() ? text("signals.no_data") : date},
                                   {"value", util::text_form::of(value)}});
    addLabel(context, context.parent, left + 6, y, {.text = "• " + body, .fontSize = wide ? 9.0 : 8.0});
    y += line;
  }
}

void drawCard(const shell::BuildContext& context, const ConsoleController& controller, const Json& athlete,
              const Shared& actions, double top, bool wide) {
  const Geometry& g = geometryFor(wide);
  const double width = context.width - 2 * cardInset;
  // Taken from cardHeight, which build also uses to step to the next card, so that cards neither
  // overlap nor drift from the total height.
  const double cardTall = cardHeight(controller, athlete, wide);
  context.add(ui::primitives::surface::create(
                  {.theme = context.theme, .width = width, .height = cardTall, .color = "surface", .strokeColor = "border"}),
              context.parent, 0, top + cardTall / 2);
  const double left = -width / 2 + cardPadding, right = width / 2 - cardPadding;
  // The wide layout centres the avatar on the base height and not on the drawn height, so it stays
  // in place when the card unfolds. In the compact layout its centre lies 30 below the top.
  const double avatarY = wide ? top + g.cardBase / 2 : top + 8 + g.avatar / 2;
  context.add(ui::controls::avatar::create({.theme = context.theme,
                                            .size = g.avatar,
                                            .url = field(athlete, "avatar_src"),
                                            .baseUrl = context.baseUrl}),
              context.parent, left + g.avatar / 2, avatarY);
  // Zero for a folded card, which keeps the signal panel from being drawn.
  const double unfoldedHeight = cardTall - g.cardBase;
  const Held held = std::make_shared<const Json>(athlete);
  if (!wide) {
    // The avatar's 44 and a gap of 7. compactNotificationsWidth repeats this 51, so the two must
    // change together.
    const double column = left + 51;
    drawName(context, athlete, column, top + 5, right - column, g.nameHeight);
    drawProgress(context, athlete, column, top + 39, right - column, false);
    // The weight line runs over the whole column, so its descenders keep clear of the buttons below.
    addLabel(context, context.parent, column, top + 58, {.text = nutritionLine(athlete), .fontSize = 9, .color = "textMuted"});
    addLabel(context, context.parent, column, top + 72, {.text = weightLine(athlete), .fontSize = 9, .color = "textMuted"});
    // Drawn before the notifications because the start of the first button limits their width, and
    // that depends on how many buttons the athlete has.
    const double first = drawButtons(context, held, actions, right, top + 92);
    drawNotifications(context, held, actions, column, top + 92, first - 7 - column);
    if (unfoldedHeight > 0)
      drawSignals(context, athlete, column, top + g.cardBase, right - column, unfoldedHeight - 3, false);
    return;
  }
  const double nameLeft = left + 42;
  const double first = drawButtons(context, held, actions, right, top + g.cardBase / 2);
  const double space = first - 10 - nameLeft;
  // The name takes 42% of the space between avatar and buttons, held between 205 and 285, and the
  // progress gets the rest less a gap of 8. A space of 600 gives 252 and 340; a space of 400 gives
  // 205 and 187. The progress width has a floor of 120, even when the space left is smaller.
  const double nameWidth = std::min(285.0, std::max(205.0, 0.42 * std::max(240.0, space)));
  const double progressLeft = nameLeft + nameWidth + 8;
  const double progressWidth = std::max(120.0, space - nameWidth - 8);
  drawName(context, athlete, nameLeft, top + 6, nameWidth, g.nameHeight);
  drawProgress(context, athlete, progressLeft, top + 18 + chipHeight / 2, progressWidth, true);
  const double lineY = top + 46 + 8;
  // Nutrition and weight share the name's column: of a width of 252 nutrition gets 151.2, and
  // weight 96.8 after a gap of 4.
  const double nutritionWidth = std::min(190.0, 0.6 * nameWidth);
  addLabel(context, context.parent, nameLeft, lineY,
           {.text = nutritionLine(athlete), .fontSize = 9, .width = nutritionWidth, .color = "textMuted"});
  addLabel(context, context.parent, nameLeft + nutritionWidth + 4, lineY,
           {.text = weightLine(athlete), .fontSize = 9, .width = nameWidth - nutritionWidth - 4, .color = "textMuted"});
  // Here the notifications stand under the progress chips and use that column's width, which has
  // already been kept clear of the buttons' start by 10 unless its floor applies.
  drawNotifications(context, held, actions, progressLeft, lineY, progressWidth);
  if (unfoldedHeight > 0)
    drawSignals(context, athlete, progressLeft, top + g.cardBase, progressWidth, unfoldedHeight - 3, true);
}

// The values are those setFilter keeps; any other value would turn into "any" there.
std::vector<Json> filterOptions() {
  return {{{"value", "yes"}, {"text", text("filters.yes")}},
          {{"value", "no"}, {"text", text("filters.no")}},
          {{"value", "any"}, {"text", text("filters.any")}}};
}

// Takes 46 of height from its top: the caption is centred at 6, and the field, 32 tall, is centred
// at 30. drawHeader places it at 48 in the compact header of 104 and at 4 in the wide one of 68,
// so it fits both.
void drawFilter(const shell::BuildContext& context, const ConsoleController& controller,
                const Shared& actions, const std::string& name, double left, double top,
                double width) {
  addLabel(context, context.parent, left, top + 6,
           {.text = text("filters." + name), .fontSize = 9, .width = width, .color = "textMuted"});
  ui::controls::text_field::Options options;
  options.theme = context.theme;
  options.width = width;
  options.height = 32;
  options.fontSize = 13;
  options.value = name == "complete" ? controller.filters.complete : controller.filters.alerts;
  options.options = filterOptions();
  options.overlayParent = context.root;
  options.arrow = true;
  // The value comes from the option list and not from typing, which keeps it to the three known
  // ones.
  options.readOnly = true;
  options.onChange = [actions, name](const Json& chosen, auto&) {
    if (actions->filter) actions->filter(name, util::text_form::of(chosen));
  };
  context.add(ui::controls::text_field::create(std::move(options)), context.parent, left + width / 2, top + 30);
}

void drawHeader(const shell::BuildContext& context, const ConsoleController& controller,
                const Shared& actions, double top, bool wide) {
  const double left = -context.width / 2 + cardInset, right = context.width / 2 - cardInset;
  // In the wide layout the 52 covers the insets, the gaps and the settings button. The second
  // filter then ends 36 before the content's right edge, 2 short of the button's touch area. In
  // the compact layout the filters have a row of their own, and the search ends 10 before that
  // area.
  const double searchWidth = wide ? context.width - 2 * filterWidth - 52 : context.width - 48;
  const double rowY = wide ? top + 36 : top + 24;
  ui::controls::text_field::Options search;
  search.theme = context.theme;
  // Keeps the field's width positive when the content is narrower than the parts beside it.
  const double shownWidth = std::max(1.0, searchWidth);
  search.width = shownWidth;
  search.height = 36;
  search.fontSize = 14;
  search.value = controller.query;
  search.placeholder = text("filters.search");
  search.overlayParent = context.root;
  search.identity = {nullptr, "coach_console.search"};
  search.onChange = [actions](const Json& value, auto&) {
    if (actions->query) actions->query(util::text_form::of(value));
  };
  context.add(ui::controls::text_field::create(std::move(search)), context.parent, left + shownWidth / 2, rowY);
  context.add(ui::controls::icon_button::create({.theme = context.theme,
                                                 .size = settingsSize,
                                                 .background = false,
                                                 .image = "assets/common/images/ui/pic_settings.png",
                                                 .imageSize = 18,
                                                 .hitSize = settingsHit,
                                                 .onPress = [actions](auto&) {
                                                   if (actions->settings) actions->settings();
                                                 }}),
              context.parent, right - settingsHit / 2, top + (wide ? 36 : 24));
  if (wide) {
    const double first = left + searchWidth + filterGap;
    drawFilter(context, controller, actions, "complete", first, top + 4, filterWidth);
    drawFilter(context, controller, actions, "alerts", first + filterWidth + filterGap, top + 4, filterWidth);
    return;
  }
  const double half = (context.width - 12) / 2;
  drawFilter(context, controller, actions, "complete", left, top + 48, half);
  drawFilter(context, controller, actions, "alerts", left + half + filterGap, top + 48, half);
}

}  // namespace

// The one source of a card's height for height, build and drawCard. A compact card with two
// unfolded signals takes 108 + 10 + 30 = 148; a wide one with three takes 70 + 10 + 42 = 122.
double cardHeight(const ConsoleController& controller, const Json& athlete, bool wide) {
  const Geometry& g = geometryFor(wide);
  if (!unfolded(controller, athlete)) return g.cardBase;
  return g.cardBase + 10 + signalsOf(athlete).size() * g.signalLine;
}

// Must add up what build lays out. Two folded cards in the compact layout give 104 + 2 * (108 + 7)
// + 8 = 342. The height for an empty list includes the header: the message lies at 156 in the
// compact layout, within the 180.
double height(const ConsoleController& controller, double width) {
  const auto passing = controller.filtered();
  if (passing.empty()) return emptyHeight;
  const bool wide = width >= wideFrom;
  double total = geometryFor(wide).header;
  for (const Json& athlete : passing) total += cardHeight(controller, athlete, wide) + cardGap;
  return total + listEnd;
}

Chip chip(const Json& session, std::size_t sessions, double rowWidth, bool wide) {
  const double title = geometryFor(wide).titleWidth;
  // Counts as at least one session, so that the division below never meets zero.
  const double n = std::max<std::size_t>(1, sessions);
  const double available = std::max(42.0, rowWidth - title - 4);
  Chip look;
  // Shares the row after the heading among the chips, within 24 to 36. A compact row of 250 leaves
  // 158: five sessions get 28.4 each, while three would get 50 and are held at 36. Once the floor
  // of 24 is reached, more sessions make the row longer and not the chips thinner.
  look.width = std::min(36.0, std::max(24.0, (available - chipGap * (n - 1)) / n));
  const auto percent = number(session, "progress_percent");
  // Being frozen decides the colour before any percentage does, though the label still shows the
  // percentage. Otherwise the limits belong to the higher band: 40 is already "gold", 60
  // "actionBlue" and 80 "success".
  if (isOne(session, "is_frozen"))
    look.color = "textMuted";
  else if (!percent)
    look.color = "border";
  else
    look.color = *percent < 40 ? "danger" : *percent < 60 ? "gold" : *percent < 80 ? "actionBlue" : "success";
  // Rounded down, so 99.7 reads "99%" and "100%" appears only once it is reached. The colour comes
  // from the unrounded value.
  look.label = percent ? util::text_form::ofNumber(std::floor(*percent)) + "%" : "—";
  return look;
}

// An empty text means that no dot is drawn: for zero, for a negative count and for one that does
// not read as a number. 9 still shows as "9" and 10 as "9+".
std::string badge(const Json& unread) {
  const double count = util::lenient_number::readDouble(unread).value_or(0);
  if (count <= 0) return "";
  return count > 9 ? "9+" : util::text_form::ofNumber(std::floor(count));
}

// A negative number brings its own minus, so only the plus is added; zero counts as a gain and
// reads "+0.0".
std::string signedChange(double kilograms) { return (kilograms >= 0 ? "+" : "") + oneDecimal(kilograms); }

int buttonCount(const Json& athlete) { return static_cast<int>(buttonsOf(athlete).size()); }

// Repeats the sums of the compact branch of drawCard without drawing, and must follow any change
// there. At a width of 360 the area is 157 with four buttons and 126 with five; below the minimum
// the answer is 0, as the heading is then not drawn.
double compactNotificationsWidth(const Json& athlete, double width) {
  const double column = -(width - 2 * cardInset) / 2 + cardPadding + 51;
  const double right = (width - 2 * cardInset) / 2 - cardPadding;
  const double area = right - buttonsWidth(buttonsOf(athlete).size()) - 7 - column;
  return area >= minimumNotificationsWidth ? area : 0;
}

void build(const shell::BuildContext& context, const ConsoleController& controller,
           const console_actions::Actions& given, const std::optional<ui::core::scroll_window::Range>& near) {
  // The actions are copied because the caller's record may be gone when a press comes.
  const Shared actions = std::make_shared<const console_actions::Actions>(given);
  const bool wide = context.width >= wideFrom;
  // The origin lies in the middle of the content, so its top is at minus half the height. With a
  // content height of 900 the compact header starts at -450 and the first card at -346.
  const double top = -context.contentHeight / 2;
  const auto passing = controller.filtered();
  if (passing.empty()) {
    // Without cards the header stays so the search and filters can be changed back.
    drawHeader(context, controller, actions, top, wide);
    // Tells a coach without athletes from one whose search or filters hide them all.
    const std::string key = controller.athletes.empty() ? "athletes.empty" : "filters.all";
    addLabel(context, context.parent, 0, top + geometryFor(wide).header + 52,
             {.text = text(key), .fontSize = 14, .align = engine::TextAlign::center, .width = context.width - 30,
              .anchorX = 0.5, .color = "textMuted"});
    return;
  }
  drawHeader(context, controller, actions, top, wide);
  double y = top + geometryFor(wide).header;
  for (const Json& athlete : passing) {
    // The range is measured from the content's top, hence `y - top`. Stopping here relies on cards
    // being laid out strictly downwards.
    if (ui::core::scroll_window::endsAbove(near, y - top)) break;  // nothing below is built
    const double tall = cardHeight(controller, athlete, wide);
    if (ui::core::scroll_window::builds(near, y - top, y - top + tall)) {
      // Each card in its own group: its parts lie on it, apart from the page's touch area.
      shell::BuildContext card = context;
      card.parent = engine::Group::create(context.parent).get();
      drawCard(card, controller, athlete, actions, y, wide);
    }
    // Advances for skipped cards too, so that those further down keep the place they would have if
    // all were drawn.
    y += tall + cardGap;
  }
}

void overlay(const shell::OverlayContext& context, const ConsoleController& controller,
             const console_actions::Actions& given) {
  if (!controller.settingsOpen || !context.root) return;
  const Shared actions = std::make_shared<const console_actions::Actions>(given);
  // Both the marker and the root are optional in the context, so they are tested before use.
  if (context.markModal) context.markModal();
  const auto& m = context.metrics;
  ui::primitives::blocker::add(*context.root, "console.settings.dimmer", m.centerX, m.centerY, m.width, m.height,
                               {0, 0, 0, 0.68});
  // Leaves a margin of at least 12 on both sides: a screen 400 wide gets a panel of 376.
  const double width = std::min(430.0, m.width - 24), panelHeight = 330;
  auto panel = engine::Group::create(context.root);
  panel->x = m.centerX;
  panel->y = m.centerY;
  ui::primitives::blocker::add(*panel, "console.settings.panel", 0, 0, width, panelHeight, {0, 0, 0, 0})->isVisible =
      false;
  context.add(ui::primitives::surface::create(
                  {.theme = context.theme, .width = width, .height = panelHeight, .color = "surface", .strokeColor = "border"}),
              panel.get(), 0, 0);
  const double left = -width / 2 + 18, right = width / 2 - 18, top = -panelHeight / 2;
  addLabel(context, panel.get(), left, top + 26,
           {.text = text("settings.title"), .font = engine::Font::bold(), .fontSize = 18, .width = right - left});
  addLabel(context, panel.get(), left, top + 54,
           {.text = text("settings.intro"), .fontSize = 11, .width = right - left, .color = "textMuted"});
  // openSettings makes the draft along with the dialog, so the steps show at once while the
  // settings in force stay untouched until a save succeeds.
  const Json& values = controller.settingsDraft ? *controller.settingsDraft : controller.settings;
  // Rows lie 58 apart, at 96, 154 and 212 below the panel's top. The error line is at 268 and the
  // buttons at 296, so a fourth range, at 270, would need a taller panel.
  double rowY = top + 96;
  for (const auto& range : console_settings::ranges()) {
    const std::string key = range.key;
    // The 130 kept free holds both step buttons and the value: the left button reaches to 129
    // before the right edge.
    addLabel(context, panel.get(), left, rowY,
             {.text = text("settings." + key), .fontSize = 11, .width = right - left - 130});
    // Captures by reference because it is called only within this pass of the loop. The press
    // inside outlives the pass and therefore copies the key and the step. The buttons are off
    // during a save, as changeSetting does not test for it and the step would miss the draft
    // already sent.
    const auto stepper = [&](const char* sign, double delta, double x) {
      context.add(ui::controls::button::create({.theme = context.theme,
                                                .text = sign,
                                                .width = 34,
                                                .height = 30,
                                                .variant = "secondary",
                                                .enabled = !controller.saving,
                                                .onPress = [actions, key, delta](auto&) {
                                                  if (actions->changeSetting) actions->changeSetting(key, delta);
                                                }}),
                  panel.get(), x, rowY);
    };
    stepper("−", -1, right - 112);
    addLabel(context, panel.get(), right - 62, rowY,
             {.text = field(values, range.key), .font = engine::Font::bold(), .fontSize = 14, .anchorX = 0.5});
    stepper("+", 1, right - 17);
    rowY += 58;
  }
  if (controller.error)
    addLabel(context, panel.get(), 0, panelHeight / 2 - 62,
             {.text = text("settings.save_error"), .fontSize = 10, .align = engine::TextAlign::center,
              .width = right - left, .anchorX = 0.5, .color = "danger"});
  ui::controls::button::Options cancel{.theme = context.theme,
                                       .text = webT("main.week.apply_plan_cancel"),
                                       .variant = "secondary",
                                       .enabled = !controller.saving,
                                       .onPress = [actions](auto&) {
                                         if (actions->closeSettings) actions->closeSettings();
                                       }};
  ui::controls::button::Options save{.theme = context.theme,
                                     .text = text("settings.save"),
                                     .variant = "success",
                                     .enabled = !controller.saving,
                                     .onPress = [actions](auto&) {
                                       if (actions->saveSettings) actions->saveSettings();
                                     }};
  // The save button keeps one width while its text turns to "saving".
  const double saveWidth = ui::controls::action_button::measure(save);
  // The same options are measured with one text after the other and must end up holding the one to
  // be drawn, which is why the text is set back unless a save is running.
  save.text = text("settings.saving");
  const double widest = std::max(saveWidth, ui::controls::action_button::measure(save));
  if (!controller.saving) save.text = text("settings.save");
  const double cancelWidth = ui::controls::action_button::measure(cancel);
  const double buttonsY = panelHeight / 2 - 34, gap = 10, room = width - 24;
  if (cancelWidth + gap + widest <= room) {
    // Centres the pair in the panel. Widths of 100 and 140 with the gap of 10 start at -125, which
    // puts the centres of the buttons at -75 and 55.
    const double start = -(cancelWidth + gap + widest) / 2;
    context.add(ui::controls::action_button::create(cancel), panel.get(), start + cancelWidth / 2, buttonsY);
    save.width = widest;
    context.add(ui::controls::action_button::create(save), panel.get(), start + cancelWidth + gap + widest / 2,
                buttonsY);
    return;
  }
  // Long texts in a narrow panel: two equal halves whose texts shrink to fit.
  const double half = (room - gap) / 2;
  // Both buttons get the same width, so their centres lie evenly about the middle: a panel of 376
  // has room for 352, which gives halves of 171 centred at -90.5 and 90.5.
  for (auto* options : {&cancel, &save}) {
    options->width = half;
    options->fitText = true;
  }
  context.add(ui::controls::action_button::legacy(cancel, "console.settings.cancel"), panel.get(), -(half + gap) / 2,
              buttonsY);
  context.add(ui::controls::action_button::legacy(save, "console.settings.save"), panel.get(), (half + gap) / 2,
              buttonsY);
}

}  // namespace zem::domains::trainer::console_screen
