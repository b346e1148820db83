// The smart section: the action row, the settings card, the preview header, the week grid and
// the preview. `height` walks the same layout as `build`.
#include "domains/training/plans/smart_screen.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "domains/training/muscle_charts/preview.hpp"
#include "domains/training/muscle_icons.hpp"
#include "domains/training/plans/screen_parts.hpp"
#include "domains/training/week/screen_blocks.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/controls/action_button.hpp"
#include "src/ui/controls/switch.hpp"
#include "src/ui/primitives/text_fit.hpp"
#include "src/util/record_fields.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::training::plans::smart_screen {

namespace {

using screen::parts::Canvas;
using controller::LoadStatus;
using util::record_fields::field;

// The placeholder height covers the top offset of 8, the card of 210 and 22 left below it.
constexpr double sectionTop = 8, actionRow = 40, gap = 8, previewHeader = 38, bottom = 18, placeholder = 240;
constexpr double placeholderCardHeight = 210;
// The settings card: its fixed part, what each split adds, and the per-group block.
constexpr double settingsBase = 437, fullDaysLine = 42, splitDaysLine = 58, groupRow = 42, groupHeading = 38;
// splitTop and the four blocks add up to settingsBase: 156 + 58 + 100 + 62 + 61 = 437. Changing
// one of them means changing settingsBase too, or the card ends above or below its content.
constexpr double splitTop = 156, setsBlock = 58, equipmentBlock = 100, volumeBlock = 62, weeklyBlock = 61;
// dayCardBase is the title band, the column header and 2 to spare: 32 + 24 + 2 = 58. A day of six
// exercises is 58 + 6 * 28 = 226 high.
constexpr double dayCardBase = 58, dayRow = 28, titleBand = 32, dayHeader = 24;
constexpr double lineField = 38, inset = 14, fieldGap = 8;
constexpr double readableRowFont = 10;

// A long exercise name shrinks only as far as it stays readable, then takes a second line of
// its row (smaller again only when two lines do not fit the row).
void fitRowName(engine::Text& text, double width) {
  while (text.width() > width && text.fontSize() > readableRowFont) text.setFontSize(text.fontSize() - 0.5);
  // A name that fits at the readable size or above stays on one line; wrapping starts only after
  // this.
  if (text.width() <= width) return;
  text.setWrapWidth(width);
  ui::primitives::text_fit::shrinkToHeight(text, dayRow, 7);
}

// Each split's day choices: the setting, its label and the highest count offered.
struct DayChoice {
  const char* key;
  const char* label;
  int most;
};

// "bro" has no day counts to choose, so it gets an empty list and splitBlock draws nothing under
// the split field.
std::vector<DayChoice> dayChoices(const std::string& split) {
  if (split == "full") return {{"full_days", "plans.smart.days_week", 5}};
  if (split == "upper_lower") return {{"upper_days", "plans.smart.upper_week", 3}, {"lower_days", "plans.smart.lower_week", 3}};
  if (split == "ppl")
    return {{"pull_days", "plans.smart.pull", 2}, {"push_days", "plans.smart.push", 2}, {"legs_days", "plans.smart.legs", 2}};
  return {};
}

// A missing or non-string split counts as "full". The height and the drawing both ask here, so
// they agree on it.
std::string splitOf(const Json& settings) {
  const Json& split = field(settings, "split");
  return split.is_string() ? split.get<std::string>() : "full";
}

// "full" puts its label beside the field and needs 42; the other splits with counts put labels
// above the fields, 16 + 38 = 54 within their 58.
double splitExtra(const std::string& split) {
  if (split == "full") return fullDaysLine;
  return split == "bro" ? 0 : splitDaysLine;
}

// Rounds to the nearest whole number, so 2.5 becomes 3; anything that is not a JSON number, a
// numeric string included, becomes 0.
std::int64_t numberIn(const Json& value) {
  return value.is_number() ? static_cast<std::int64_t>(std::llround(value.get<double>())) : 0;
}

// A day that is not an array counts as empty, which matches dayCard drawing just its title and
// header.
std::size_t rowsOf(const Json& day) { return day.is_array() ? day.size() : 0; }

// The height of each grid row: its highest card.
std::vector<double> gridRows(const Json& lessons, int columns) {
  std::vector<double> rows;
  for (std::size_t i = 0; i < lessons.size(); ++i) {
    // Days of 6, 5 and 8 exercises give cards of 226, 198 and 282; in two columns the rows are 226
    // and 282. The first card opens a row, so rows.back() exists by the time the second column
    // needs it.
    const double card = dayCardBase + dayRow * static_cast<double>(rowsOf(lessons[i]));
    if (i % static_cast<std::size_t>(columns) == 0) rows.push_back(card);
    else rows.back() = std::max(rows.back(), card);
  }
  return rows;
}

double gridHeight(const Json& lessons, int columns) {
  const auto rows = gridRows(lessons, columns);
  double total = 0;
  for (double row : rows) total += row;
  // Gaps stand between rows, not after the last: 226 + 282 + 8 = 516. The empty case is answered
  // first, because size() - 1 would wrap around on zero.
  return rows.empty() ? 0 : total + gap * static_cast<double>(rows.size() - 1);
}

// The preview's height asks only whether the week has chart rows; the models are built to draw.
double previewPart(const Json& lessons, double width) {
  chart_adapter::PlanChart counted;
  // One row stands for any number of them, which avoids building the chart models each time the
  // page is measured.
  counted.rowCount = chart_adapter::hasChartRows(lessons) ? 1 : 0;
  const double preview = muscle_charts::preview::height(&counted, width);
  return preview > 0 ? gap + preview : 0;
}

// position is 1-based; it numbers the fallback text when the caption is missing or empty.
std::string groupCaption(const Json& caption, std::int64_t position) {
  if (caption.is_string() && !caption.get_ref<const std::string&>().empty()) return caption.get<std::string>();
  return webT("plans.smart.group_number", {{"n", position}});
}

using Press = std::function<void(const Control& control)>;

std::shared_ptr<ui::controls::button::Button> button(const Canvas& canvas, const std::string& label,
                                                     const std::string& variant, const std::string& image, double x,
                                                     double y, bool enabled, Press onPress,
                                                     std::optional<double> width = std::nullopt) {
  ui::controls::button::Options options;
  options.theme = canvas.context.theme;
  options.text = label;
  options.variant = variant;
  if (!image.empty()) options.image = std::string(screen::uiFolder) + image;
  // An explicit width wins; otherwise a button with an image takes buttonWidth(label), the same
  // measure actionRowAt and previewHeaderAt use to place it, and one without keeps the control's
  // default.
  if (width) options.width = *width;
  else if (!image.empty()) options.width = screen::parts::buttonWidth(label);
  options.enabled = enabled;
  // The press hands over the button's own view, which the caller needs as the control to anchor
  // the scroll to.
  options.onPress = [onPress = std::move(onPress)](ui::controls::button::Button& pressed) {
    if (onPress) onPress(*pressed.view);
  };
  return canvas.context.add(ui::controls::action_button::create(options), canvas.context.parent, x, y);
}

// One build: where it draws, what its presses call and what it shows.
struct Drawing {
  // These references hold only while build runs. Press handlers outlive the drawing, so the
  // methods copy the action they need into the handler and never capture this.
  const Canvas& canvas;
  const Actions& actions;
  controller::Controller& plans;
  const Json& settings;

  // Block methods take y measured from the top of the section and convert it here; x is already in
  // the canvas's own coordinates.
  double top(double y) const { return canvas.top() + y; }
  // At a width of 390 the card is 374 wide and its content 346.
  double cardWidth() const { return canvas.context.width - 16; }
  double cardLeft() const { return canvas.left() + 8; }
  double innerWidth() const { return cardWidth() - 2 * inset; }
  double innerLeft() const { return cardLeft() + inset; }

  // Called once a control has been drawn and placed. The key has to equal the one its press is
  // remembered under, otherwise the page does not scroll back to it.
  void anchor(const std::string& key, const Control& control) const {
    if (actions.restoreAnchor) actions.restoreAnchor(key, control);
  }

  // A wrapped hint shrinks until it fits the room the card keeps for it.
  void hint(const std::string& text, double y, double room) const {
    auto shown = label(text, innerLeft(), top(y), innerWidth());
    // Anchored at its top edge, so wrapped lines grow downwards from y.
    shown->anchorY = 0;
    ui::primitives::text_fit::shrinkToHeight(*shown, room, 7);
  }

  std::shared_ptr<engine::Text> label(const std::string& text, double x, double y, double wrap = 0) const {
    return screen::parts::text(canvas, text, x, y, 11, false, "textMuted", 0, wrap);
  }

  // A read-only choice for one setting; the field hands itself as the touched control.
  // The field answers its choice's text form: a number choice goes on as the number.
  void choice(const std::string& key, const std::string& shown, std::vector<Json> choices, double x, double y,
              double width, bool numeric = false) const {
    // The change handler needs the field, which exists only after dropdown returns, so it reads it
    // from this holder, filled below. The pointer is weak because the field owns the handler, and
    // a strong one would keep both alive forever.
    auto made = std::make_shared<std::weak_ptr<ui::controls::text_field::TextField>>();
    auto setting = actions.setting;
    auto field = screen::parts::dropdown(canvas, x, y, width, shown, std::move(choices),
                                         [made, setting, key, numeric](const Json& value) {
                                           auto control = made->lock();
                                           if (!control || !setting) return;
                                           const std::string text = util::text_form::of(value);
                                           // Only plain digits are turned into a number: "3" is
                                           // sent on as 3, while an empty text or one with any
                                           // other character goes on as the value received.
                                           const bool number = numeric && !text.empty() &&
                                                               text.find_first_not_of("0123456789") == std::string::npos;
                                           setting(key, number ? Json(std::stoll(text)) : value, *control->view);
                                         },
                                         screen::parts::DropdownSize::cardLine);
    *made = field;
    // The same key the route remembers for a changed setting, for example "setting:full_days".
    anchor("setting:" + key, *field->view);
  }

  void numberChoice(const std::string& key, int low, int high, double x, double y, double width) const {
    std::vector<Json> choices;
    for (int n = low; n <= high; ++n) choices.push_back({{"value", n}, {"text", std::to_string(n)}});
    // The field shows the stored number even when it lies outside low to high.
    choice(key, std::to_string(numberIn(field(settings, key))), std::move(choices), x, y, width, true);
  }

  void actionRowAt(double y) const {
    const std::string save = webT("plans.common.save"), repeat = webT("plans.common.repeat");
    const double saveWidth = screen::parts::buttonWidth(save), repeatWidth = screen::parts::buttonWidth(repeat);
    // The pair is centred as one: widths of 100 and 120 with the gap of 6 start at -113, which
    // puts the button centres at -63 and 53.
    const double left = -(saveWidth + 6 + repeatWidth) / 2, lineY = top(y + actionRow / 2);
    auto onSave = actions.save;
    // There is nothing to save until a week has been generated, so the button is disabled without
    // lessons.
    auto saved = button(canvas, save, "primary", "pic_save.png", left + saveWidth / 2, lineY,
                        !plans.smart.lessons.empty(), [onSave](const Control&) {
                          if (onSave) onSave();
                        });
    anchor("save", *saved->view);
    repeatButton("repeat_top", left + saveWidth + 6 + repeatWidth / 2, lineY);
  }

  // The button is drawn twice, above the settings and above the preview. Separate keys make the
  // scroll return to the one that was pressed.
  void repeatButton(const std::string& key, double x, double y) const {
    auto repeat = actions.repeatPlan;
    // Disabled while a week is loading.
    auto made = button(canvas, webT("plans.common.repeat"), "secondary", "btn_exchange.png", x, y,
                       !plans.smart.loading, [repeat, key](const Control& control) {
                         if (repeat) repeat(key, control);
                       });
    anchor(key, *made->view);
  }

  // The number button of the weekly minimum or of one group, right-aligned on its line. Plain
  // objects, not a component: the groups draw ten of these.
  void numberButton(const std::string& kind, std::int64_t index, const std::string& title, std::int64_t value,
                    double right, double y) const {
    constexpr double width = 56, height = 30;
    // right is the button's right edge, while the shapes below are placed by their centre.
    const double x = right - width / 2;
    auto face = engine::RoundedRect::create(canvas.context.parent, x, y, width, height,
                                            canvas.context.theme->tokens.radius.md);
    face->fill = engine::Paint::solid(canvas.color("surfaceRaised"));
    face->stroke = engine::Paint::solid(canvas.color("border"));
    face->strokeWidth = 1;
    screen::parts::text(canvas, std::to_string(value), x, y, 13, true, "text", 0.5);
    auto pick = actions.pickNumber;
    // Filled after tapArea returns, as in choice: the handler needs the very area it is attached
    // to, and holds it weakly.
    auto area = std::make_shared<std::weak_ptr<engine::Rect>>();
    // The touch area is 6 higher than the drawn face.
    auto made = week::screen::blocks::tapArea(*canvas.context.parent, x, y, width, height + 6,
                                              [area, pick, kind, index, title, value] {
                                                auto control = area->lock();
                                                if (control && pick) pick(kind, index, title, value, *control);
                                              },
                                              12);
    *area = made;
    // For a group, index is its 1-based position, and the key matches the one SmartRoute builds in
    // its pickNumber action.
    anchor(kind == "group" ? "number:group:" + std::to_string(index) : "number:common", *made);
  }

  // y is the top of the card. Like the other blocks, it returns the y at which the next one
  // starts.
  double splitBlock(double y) const {
    const std::string split = splitOf(settings);
    label(webT("plans.smart.split_type"), innerLeft(), top(y + 104));
    std::vector<Json> splits;
    std::string shown;
    for (const auto& [value, key] : std::vector<std::pair<const char*, const char*>>{
             {"full", "plans.smart.full_body"}, {"upper_lower", "plans.smart.upper_lower"},
             {"ppl", "plans.smart.ppl"}, {"bro", "plans.smart.bro"}}) {
      // A split outside this list leaves the field's text empty.
      if (split == value) shown = webT(key);
      splits.push_back({{"value", value}, {"text", webT(key)}});
    }
    choice("split", shown, std::move(splits), innerLeft() + innerWidth() / 2, top(y + 130), innerWidth());
    double at = y + splitTop;
    const auto days = dayChoices(split);
    if (days.size() == 1) {
      constexpr double width = 120;
      // The label wraps before it reaches the field: it gets the inner width less 120 and the gap
      // of 8.
      label(webT(days[0].label), innerLeft(), top(at + fullDaysLine / 2), innerWidth() - width - fieldGap);
      numberChoice(days[0].key, 1, days[0].most, innerLeft() + innerWidth() - width / 2, top(at + fullDaysLine / 2),
                   width);
    } else if (!days.empty()) {
      const double count = static_cast<double>(days.size());
      // For "ppl" with 346 of inner width: (346 - 16) / 3 = 110 per field, starting at 0, 118 and
      // 236.
      const double width = (innerWidth() - fieldGap * (count - 1)) / count;
      for (std::size_t i = 0; i < days.size(); ++i) {
        const double left = innerLeft() + static_cast<double>(i) * (width + fieldGap);
        screen::parts::fitWidth(*label(webT(days[i].label), left, top(at + 8)), width);
        numberChoice(days[i].key, 1, days[i].most, left + width / 2, top(at + 16 + lineField / 2), width);
      }
    }
    return at + splitExtra(split);
  }

  double setsBlockAt(double y) const {
    const double width = (innerWidth() - fieldGap) / 2;
    const char* keys[] = {"min_sets_ex", "max_sets_ex"};
    for (int i = 0; i < 2; ++i) {
      const double left = innerLeft() + i * (width + fieldGap);
      // The setting's key doubles as the end of its message key, so renaming one breaks the other.
      screen::parts::fitWidth(*label(webT(std::string("plans.smart.") + keys[i]), left, top(y + 8)), width);
      numberChoice(keys[i], 1, 6, left + width / 2, top(y + 16 + lineField / 2), width);
    }
    return y + setsBlock;
  }

  double equipmentBlockAt(double y) const {
    label(webT("plans.smart.equipment"), innerLeft(), top(y + 8));
    ui::controls::text_field::Options options;
    options.theme = canvas.context.theme;
    options.width = innerWidth();
    options.height = lineField;
    options.fontSize = 13;
    options.multiple = true;
    options.readOnly = true;
    options.arrow = true;
    // The list opens under the root rather than the section's parent.
    options.overlayParent = canvas.context.root;
    options.confirmText = webT("plans.common.ok");
    for (const Json& range : field(plans.smart.meta, "weight_ranges"))
      options.options.push_back({{"value", field(range, "key")}, {"text", util::text_form::of(field(range, "caption"))}});
    std::vector<Json> chosen;
    // The stored keys select the matching entries by value, so they have to be in the same form as
    // the range keys above.
    for (const Json& key : field(settings, "allowed_steps")) chosen.push_back(key);
    options.values = std::move(chosen);
    options.multipleSummary = [](const Json& values, std::size_t count) -> Json {
      const std::size_t n = values.is_array() ? values.size() : 0;
      // Zero is tested before the comparison with count; with no ranges at all, 0 >= 0 would
      // otherwise read as all of them selected.
      if (n == 0) return webT("plans.smart.no_ranges_selected");
      if (n >= count) return webT("plans.smart.all_ranges");
      return webT("plans.smart.ranges_selected", {{"n", n}});
    };
    auto setting = actions.setting;
    options.onChange = [setting](const Json& values, ui::controls::text_field::TextField& field) {
      // The full set of chosen keys is sent on, not just the one that changed.
      if (setting) setting("allowed_steps", values, *field.view);
    };
    auto made = canvas.context.add(ui::controls::text_field::create(std::move(options)), canvas.context.parent,
                                   innerLeft() + innerWidth() / 2, top(y + 16 + lineField / 2));
    anchor("setting:allowed_steps", *made->view);
    // The hint has 30 of room from 62, so it ends at 92 within the block's 100.
    hint(webT("plans.smart.equipment_hint"), y + 62, 30);
    return y + equipmentBlock;
  }

  double volumeBlockAt(double y) const {
    screen::parts::text(canvas, webT("plans.smart.min_volume_groups"), innerLeft(), top(y + 12), 13, true, "text");
    screen::parts::text(canvas, webT("plans.smart.per_group"), innerLeft(), top(y + 42), 12, false, "text");
    ui::controls::switch_control::Options options;
    options.theme = canvas.context.theme;
    // The same comparison settingsHeight and settingsCardAt make. They must stay alike, or the
    // switch would disagree with the group block shown below it.
    options.value = field(settings, "per_group") == true;
    auto setting = actions.setting;
    options.onChange = [setting](bool on, ui::controls::switch_control::Switch& control) {
      if (setting) setting("per_group", on, *control.view);
    };
    auto made = canvas.context.add(ui::controls::switch_control::create(options), canvas.context.parent,
                                   innerLeft() + innerWidth() - 26, top(y + 42));
    anchor("setting:per_group", *made->view);
    // From here y is the top of the weekly line, the second part of this block.
    y += volumeBlock;
    const std::string weekly = webT("plans.smart.min_sets_group_week");
    // The text wraps 72 short of the right edge: 56 for the button and 16 between them.
    screen::parts::text(canvas, weekly, innerLeft(), top(y + 24), 12, false, "text", 0, innerWidth() - 72);
    numberButton("common", 0, weekly, numberIn(field(settings, "min_sets_week")), innerLeft() + innerWidth(),
                 top(y + 24));
    return y + weeklyBlock;
  }

  void groupsBlockAt(double y) const {
    screen::parts::text(canvas, webT("plans.smart.min_volume_individual"), innerLeft(), top(y + groupHeading / 2), 13,
                        true, "text");
    y += groupHeading;
    const Json& targets = field(settings, "group_targets");
    // With 346 of inner width a column is 169 wide.
    const double column = (innerWidth() - fieldGap) / 2;
    for (std::size_t i = 0; i < plans.muscleGroups.size(); ++i) {
      const Json& group = plans.muscleGroups[i];
      const auto position = static_cast<std::int64_t>(i + 1);
      const double left = innerLeft() + static_cast<double>(i % 2) * (column + fieldGap);
      // Groups fill left to right, then down: i = 3 is the second column of the second row,
      // centred 42 + 21 below the heading.
      const double lineY = top(y + groupRow * static_cast<double>(i / 2) + groupRow / 2);
      const Json& index = field(group, "index");
      // A group without an index uses its 0-based place in the list. When no icon is found the
      // caption still starts at 32, so the column stays aligned.
      if (auto path = muscle_icons::smallPath(index.is_null() ? Json(i) : index)) {
        if (auto icon = engine::Image::create(canvas.context.parent, *path, engine::Dir::resource, 25, 25)) {
          icon->x = left + 12.5;
          icon->y = lineY;
        }
      }
      const std::string caption = groupCaption(field(group, "caption"), position);
      // A caption shrinks to leave a gap before its button; one still too long at the smallest
      // size may take most of that gap, and what does not fit then is cut behind an ellipsis.
      auto text = screen::parts::text(canvas, caption, left + 32, lineY, 12, false, "text");
      // In a 169 column 81 remain before the button: the caption shrinks towards 73 and is cut at
      // 79 if still wider.
      const double beforeButton = column - 32 - 56;
      screen::parts::fitWidth(*text, beforeButton - 8);
      ui::primitives::text_fit::ellipsize(*text, beforeButton - 2);
      // A target list shorter than the groups gives 0 for the rest. Targets are read by the
      // 0-based i, while the button reports the 1-based position.
      const std::int64_t target = i < targets.size() ? numberIn(targets[i]) : 0;
      numberButton("group", position, caption, target, left + column, lineY);
    }
  }

  double settingsCardAt(double y) const {
    // The card is drawn before its content, so its height comes from settingsHeight instead of
    // from the blocks. For "full" both reach 479: 437 + 42, and 156 + 42 + 58 + 100 + 62 + 61.
    const double height = settingsHeight(settings, plans.muscleGroups.size());
    screen::parts::card(canvas, 0, top(y), cardWidth(), height);
    screen::parts::text(canvas, webT("plans.common.settings"), innerLeft(), top(y + 18), 14, true, "text");
    hint(webT("plans.smart.hint"), y + 30, 62);
    double at = splitBlock(y);
    at = setsBlockAt(at);
    at = equipmentBlockAt(at);
    at = volumeBlockAt(at);
    if (field(settings, "per_group") == true) groupsBlockAt(at);
    // Returns the computed height, not the y the blocks reached, so what follows stands where
    // height() counted it.
    return y + height;
  }

  void previewHeaderAt(double y) const {
    screen::parts::text(canvas, webT("plans.common.preview"), cardLeft() + 4, top(y + previewHeader / 2), 15, true,
                        "text");
    const double width = screen::parts::buttonWidth(webT("plans.common.repeat"));
    // The width is measured first because the button is placed by its centre and has to end at the
    // card's right edge.
    repeatButton("repeat_preview", cardLeft() + cardWidth() - width / 2, top(y + previewHeader / 2));
  }

  void dayCard(std::size_t day, double left, double y, double width, double height) const {
    screen::parts::card(canvas, left + width / 2, top(y), width, height);
    const auto n = static_cast<std::int64_t>(day + 1);
    const Json& tags = plans.smart.dayTags;
    // With fewer tags than days the rest get a null tag, which dayTitle turns into a numbered
    // workout.
    const Json tag = day < tags.size() ? tags[day] : Json();
    screen::parts::text(canvas, dayTitle(tag, n), left + 10, top(y + titleBand / 2), 14, true, "primary");
    // Two narrower than the card, which leaves 1 free on either side for its edge.
    auto band = engine::Rect::create(canvas.context.parent, left + width / 2, top(y + titleBand + dayHeader / 2),
                                     width - 2, dayHeader);
    band->fill = engine::Paint::solid(canvas.color("surfaceRaised"));
    constexpr double numberColumn = 26, setsColumn = 44, replaceColumn = 52;
    const double numberX = left + 8, exerciseX = numberX + numberColumn;
    // The two right columns are laid out from the right edge and the name takes what is between.
    // For a card 370 wide the offsets are 8, 34, 274 and 318, leaving 236 for the name.
    const double replaceX = left + width - replaceColumn, setsX = replaceX - setsColumn;
    const double headerY = top(y + titleBand + dayHeader / 2);
    screen::parts::text(canvas, "#", numberX, headerY, 11, true, "textMuted");
    screen::parts::text(canvas, webT("plans.dynamic.exercise"), exerciseX, headerY, 11, true, "textMuted");
    screen::parts::fitWidth(*screen::parts::text(canvas, webT("plans.dynamic.sets"), setsX, headerY, 11, true,
                                                 "textMuted"),
                            setsColumn - 4);
    screen::parts::fitWidth(*screen::parts::text(canvas, webT("plans.preview.replace"), replaceX, headerY, 11, true,
                                                 "textMuted"),
                            replaceColumn - 6);
    const Json& rows = plans.smart.lessons[day];
    // Such a day keeps its title and header; gridRows gave it the height of an empty day.
    if (!rows.is_array()) return;
    auto replace = actions.replace;
    for (std::size_t r = 0; r < rows.size(); ++r) {
      const double lineTop = y + titleBand + dayHeader + dayRow * static_cast<double>(r);
      const double lineY = top(lineTop + dayRow / 2);
      // Shades the second, fourth and so on, counting from 1.
      if (r % 2 == 1) {
        auto shade = engine::Rect::create(canvas.context.parent, left + width / 2, lineY, width - 2, dayRow);
        shade->fill = engine::Paint::solid(canvas.color("surfaceRaised"));
      }
      const auto position = static_cast<std::int64_t>(r + 1);
      screen::parts::text(canvas, std::to_string(position), numberX, lineY, 12, false, "textMuted");
      const Json& caption = field(rows[r], "caption");
      // A row without a caption shows its key.
      auto text = screen::parts::text(canvas, util::text_form::of(caption.is_null() ? field(rows[r], "key") : caption),
                                      exerciseX, lineY, 12, false, "text");
      fitRowName(*text, setsX - exerciseX - 4);
      screen::parts::text(canvas, std::to_string(numberIn(field(rows[r], "sets"))), setsX, lineY, 12, true, "text");
      // Plain objects, not a component per row: a week of five days draws forty of these.
      const double iconX = replaceX + replaceColumn / 2 - 6;
      if (auto icon = engine::Image::create(canvas.context.parent, std::string(screen::uiFolder) + "btn_exchange.png",
                                            engine::Dir::resource, 18, 18)) {
        icon->x = iconX;
        icon->y = lineY;
        icon->tint = canvas.color("text");
      }
      auto area = std::make_shared<std::weak_ptr<engine::Rect>>();
      // As high as the row, so the areas of neighbouring rows meet without overlapping.
      auto made = week::screen::blocks::tapArea(*canvas.context.parent, iconX, lineY, 40, dayRow,
                                                [area, replace, n, position] {
                                                  auto control = area->lock();
                                                  if (control && replace) replace(n, position, *control);
                                                },
                                                12);
      *area = made;
      // Day and position are 1-based here and in SmartRoute::replace, which builds the same key,
      // for example "replace:2:5".
      anchor("replace:" + std::to_string(n) + ":" + std::to_string(position), *made);
    }
  }

  double gridAt(double y) const {
    const Json& lessons = plans.smart.lessons;
    const int columns = gridColumns(canvas.context.width, lessons.size());
    // At a width of 700 with two columns: (700 - 20 - 8) / 2 = 336.
    const double width = (canvas.context.width - 20 - gap * (columns - 1)) / columns;
    const auto rows = gridRows(lessons, columns);
    double rowTop = y;
    for (std::size_t i = 0; i < lessons.size(); ++i) {
      const std::size_t row = i / static_cast<std::size_t>(columns), column = i % static_cast<std::size_t>(columns);
      // The top moves down when a new row begins, by the height of the row just finished: after a
      // row of 226 the next starts at y + 234.
      if (column == 0 && row > 0) rowTop += rows[row - 1] + gap;
      const double left = canvas.left() + 10 + static_cast<double>(column) * (width + gap);
      // A card keeps its own height, so a shorter day leaves room below it instead of stretching
      // to its row.
      dayCard(i, left, rowTop, width, dayCardBase + dayRow * static_cast<double>(rowsOf(lessons[i])));
    }
    return y + gridHeight(lessons, columns);
  }
};

void placeholderCard(const Canvas& canvas, const controller::Controller& plans, const Actions& actions) {
  const double top = canvas.top() + sectionTop;
  screen::parts::card(canvas, 0, top, canvas.context.width - 16, placeholderCardHeight);
  // Any state other than a failure reads as loading, including a load that has not begun; build
  // sends a ready meta elsewhere.
  if (plans.smart.metaStatus != LoadStatus::error) {
    screen::parts::text(canvas, mobileT("common.loading"), 0, top + placeholderCardHeight / 2, 13, false, "textMuted", 0.5);
    return;
  }
  const std::string message = plans.smart.error.value_or("");
  // An absent or empty error text gives way to the general message.
  screen::parts::text(canvas, message.empty() ? mobileT("common.load_error") : message, 0,
                      top + placeholderCardHeight / 2 - 28, 13, false, "danger", 0.5, canvas.context.width - 48);
  auto retry = actions.retryMeta;
  button(canvas, mobileT("prototype.retry"), "primary", "", 0, top + placeholderCardHeight / 2 + 28, true,
         [retry](const Control&) {
           if (retry) retry();
         },
         160.0);
}

}  // namespace

// The literals repeat numberModal's layout constants and must change with them. A 390 by 800
// screen gives 6 columns and 8 rows, a grid of 8 * 36 + 7 * 5 = 323, a panel of 374 by 417 and
// buttons of floor(321 / 6) = 53.
NumberDialogSize numberDialogSize(double screenWidth, double screenHeight) {
  NumberDialogSize size;
  size.columns = screenWidth > screenHeight ? 8 : 6;
  // Rounds up, so a last row that is not full still gets its height.
  size.rows = (numberCount + size.columns - 1) / size.columns;
  const double grid = size.rows * 36.0 + 5.0 * (size.rows - 1);
  // The panel keeps at least 8 free on either side of the screen.
  size.width = std::min(600.0, screenWidth - 16);
  size.height = std::min(screenHeight - 16, 76 + grid + 18);
  size.buttonWidth = std::floor((size.width - 28 - 5.0 * (size.columns - 1)) / size.columns);
  return size;
}

// Tags of splits whose days can repeat carry the day's number; those naming a single body part do
// not. "legs" belongs to the first kind and "legs_press" to the second. Any other tag falls
// through to the numbered workout.
std::string dayTitle(const Json& tag, std::int64_t n) {
  const std::string name = tag.is_string() ? tag.get<std::string>() : "";
  if (name == "upper" || name == "lower" || name == "pull" || name == "push" || name == "legs")
    return webT("plans.preview.day_" + name, {{"n", n}});
  if (name == "chest" || name == "back" || name == "shoulders" || name == "arms" || name == "legs_press")
    return webT("plans.preview.day_" + name);
  return webT("plans.dynamic.workout_number", {{"n", n}});
}

// Groups stand two to a row and an odd one takes a row of its own: nine make (9 + 1) / 2 = 5 rows,
// adding 5 * 42 + 38 = 248.
double settingsHeight(const Json& settings, std::size_t muscleGroups) {
  double height = settingsBase + splitExtra(splitOf(settings));
  if (field(settings, "per_group") == true)
    height += groupRow * static_cast<double>((muscleGroups + 1) / 2) + groupHeading;
  return height;
}

// Returns at least 1 even for an empty week, since the callers divide by it. Two columns need a
// width of 680 and at least two days.
int gridColumns(double width, std::size_t days) {
  if (width < 680) return 1;
  return std::min(2, std::max(1, static_cast<int>(days)));
}

// Has to add up what build places, in the same order. At a width of 390 with "full", no group
// targets and days of 6, 5 and 8 exercises: 8 + 40 + 479 + 8 + 38 + 722 + 18 = 1313, plus the
// preview.
double height(controller::Controller& plans, double width) {
  if (plans.smart.metaStatus != LoadStatus::ready) return placeholder;
  const Json& lessons = plans.smart.lessons;
  return sectionTop + actionRow + settingsHeight(plans.smartSettings(), plans.muscleGroups.size()) + gap +
         previewHeader + gridHeight(lessons, gridColumns(width, lessons.size())) +
         previewPart(lessons, width) + bottom;
}

}  // namespace zem::domains::training::plans::smart_screen

namespace zem::domains::training::plans::smart_screen {

void build(const BuildContext& context, controller::Controller& plans, const Actions& actions) {
  const Canvas canvas{context};
  // The same condition as in height, so the placeholder card is drawn exactly when its height was
  // reported.
  if (plans.smart.metaStatus != LoadStatus::ready) return placeholderCard(canvas, plans, actions);
  const Json& settings = plans.smartSettings();
  const Drawing drawing{canvas, actions, plans, settings};
  double y = sectionTop;
  drawing.actionRowAt(y);
  // y moves through the section by what each part returns; the terms match those of height and
  // must change together with them.
  y = drawing.settingsCardAt(y + actionRow) + gap;
  drawing.previewHeaderAt(y);
  y = drawing.gridAt(y + previewHeader);
  // The full chart models are built only here, for drawing. The chart is a local, so the pointer
  // passed below is valid just for that call.
  const auto chart = plans.smartChartData();
  // The gap is added here because previewPart counts it together with the preview.
  muscle_charts::preview::build(context, canvas.top() + y + gap, &chart, screen::chartCaptions());
}

}  // namespace zem::domains::training::plans::smart_screen
