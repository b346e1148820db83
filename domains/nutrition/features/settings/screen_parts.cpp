/*
 * Draws the pieces the settings cards are made of: card surfaces, labelled inputs, rows, titled
 * frames, radio groups and the save and cancel row. Callers give a left and a top edge, and the
 * functions turn these into the centre points at which shapes and controls are placed. Inputs read
 * their value from the draft by key and report an edit through `onChange` under the same key,
 * without changing the draft themselves. Later objects lie over earlier ones, so a card's surface
 * has to be drawn before its contents.
 */
#include "domains/nutrition/features/settings/screen_parts.hpp"

#include <algorithm>

#include "domains/nutrition/input_rules.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/controls/action_button.hpp"
#include "src/ui/controls/radio_group.hpp"
#include "src/ui/controls/text_field.hpp"
#include "src/ui/primitives/surface.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::nutrition::features::settings::screen::parts {

namespace {

namespace action_button = ui::controls::action_button;
namespace button = ui::controls::button;
namespace text_field = ui::controls::text_field;
using engine::TextAlign;

constexpr double buttonGap = 8;

// Compares as text, so the number 5 and the string "5" meet. The first match wins, and the pointer
// leads into `options`, valid only as long as that list lives.
const Choice* choiceOf(const std::vector<Choice>& options, const std::string& text) {
  for (const auto& option : options) {
    if (util::text_form::of(option.value) == text) return &option;
  }
  return nullptr;
}

// A dropdown answers the chosen entry's value or its text; both come back as the value.
Json chosenValue(const std::vector<Choice>& options, const Json& picked) {
  // Values are tried before texts. With a cut goal a picked "-25%" matches no value, then matches
  // a text and comes back as the number 25. A pick that matches neither is returned unchanged.
  const std::string text = util::text_form::of(picked);
  if (const Choice* byValue = choiceOf(options, text)) return byValue->value;
  for (const auto& option : options) {
    if (option.text == text) return option.value;
  }
  return picked;
}

}  // namespace

engine::Color Page::color(const char* name) const { return ui::design::theme::color(*context.theme, name); }

std::shared_ptr<engine::Text> Page::text(const today::text_block::Options& options) const {
  return today::text_block::place(*context.parent, options);
}

std::string Page::label(const std::string& key) const { return webT("nutrition." + key); }

void card(const Page& page, const std::string& title, double top, double height) {
  ui::primitives::surface::Options options;
  options.theme = page.context.theme;
  // The surface is 4 narrower than the page, which leaves 2 units free on each side.
  options.width = page.width - 4;
  options.height = height;
  options.color = "surface";
  options.strokeColor = "border";
  page.context.add(ui::primitives::surface::create(options), page.context.parent, 0, top + height / 2);
  auto heading = page.text({.text = page.label(title), .x = page.left + cardInset, .y = top + 18, .size = 14,
                            .bold = true, .color = page.color("text")});
  today::text_block::shrinkToFit(*heading, page.inner, 9);
}

// Stacks a small caption over an input or, when the entry has options, a dropdown. The width
// applies to both, and a caption that is too long is shrunk.
void field(const Page& page, const Field& entry, double left, double top, double width) {
  const auto& context = page.context;
  auto caption = page.text({.text = page.label(entry.label), .x = left, .y = top + fieldLabelHeight / 2, .size = 10,
                            .color = page.color("textMuted")});
  today::text_block::shrinkToFit(*caption, width, 7);

  const Json& value = page.state.draft.value(entry.key, Json());
  // The date skips `shownText`, which rounds whatever can be read as a number.
  const std::string shown = entry.key == "date" ? util::text_form::of(value) : shownText(value, entry.decimals);
  text_field::Options options;
  options.theme = context.theme;
  options.width = width;
  options.height = fieldHeight;
  options.fontSize = 13;
  options.value = shown;
  if (!entry.options.empty()) {
    // The dropdown shows the text of the choice whose value is in the draft: 25 appears as "-25%"
    // for a cut goal. A value missing from the list, such as 25 after a change to gain with its 5
    // to 20, is shown as it is.
    const Choice* chosen = choiceOf(entry.options, shown);
    options.value = chosen ? chosen->text : shown;
    for (const auto& option : entry.options) options.options.push_back({{"value", option.value}, {"text", option.text}});
    options.arrow = true;
  } else {
    // The settings in this branch reach plain inputs only; an entry with options ignores
    // `readOnly`, `rules` and `inputType`.
    options.readOnly = entry.readOnly;
    options.inputType = entry.inputType;
    options.androidModal = true;
    options.modalTitle = page.label(entry.label);
    // The rules are built from the draft as it is at this build, so they may depend on its other
    // values.
    if (entry.rules) options.modal = input_rules::forField(entry.key, page.state.draft);
    options.identity = {nullptr, "nutrition_settings." + entry.key};
  }
  // Key, choices and callback are copied because the `Field` is often a temporary of the calling
  // card and is gone when the user edits. Without choices the entered value is passed on
  // untouched.
  options.onChange = [onChange = context.onChange, key = entry.key, choices = entry.options](const Json& entered,
                                                                                          text_field::TextField&) {
    if (onChange) onChange(key, choices.empty() ? entered : chosenValue(choices, entered));
  };
  context.add(text_field::create(std::move(options)), context.parent, left + width / 2,
              top + fieldLabelHeight + 2 + fieldHeight / 2);
}

void row(const Page& page, const std::vector<Field>& fields, double left, double top, double width, double gap) {
  const double count = static_cast<double>(fields.size());
  // The gaps are taken off before the width is shared: three fields in 316 with a gap of 8 get 100
  // each and start at 0, 108 and 216 from the left.
  const double share = (width - gap * (count - 1)) / count;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    field(page, fields[i], left + static_cast<double>(i) * (share + gap), top, share);
  }
}

// A frame without fill whose title sits on its top line, at a break made by `ground`.
void box(const Page& page, const std::string& title, double left, double top, double width, double height) {
  const auto& context = page.context;
  auto frame = engine::RoundedRect::create(context.parent, left + width / 2, top + height / 2, width, height,
                                           context.theme->tokens.radius.md);
  frame->fill = engine::Paint::none();
  frame->stroke = engine::Paint::solid(page.color("border"));
  frame->strokeWidth = context.theme->tokens.stroke.thin;
  auto tag = page.text({.text = page.label(title), .x = left + 12, .y = top, .size = 11, .bold = true,
                        .color = page.color("text")});
  // The title starts at 12 and may take the width less 60, so it ends 48 before the right edge. A
  // macro's icon patch begins 33 before that edge.
  today::text_block::shrinkToFit(*tag, width - 60, 7);
  // The patch needs the title's final width, so it comes after the shrinking. It reaches 4 beyond
  // the title on each side and is created later than the title, which therefore has to be brought
  // to the front again.
  ground(page, left + 12 + tag->width() / 2, top, tag->width() + 8, 14);
  tag->toFront();
}

// Paints a patch in the same theme colour as the card surface, so that a line beneath it seems
// interrupted. It covers what was drawn there before; callers bring their own content forward
// afterwards.
void ground(const Page& page, double x, double y, double width, double height) {
  auto rect = engine::Rect::create(page.context.parent, x, y, width, height);
  rect->fill = engine::Paint::solid(page.color("surface"));
}

double radio(const Page& page, const std::vector<Choice>& items, const Json& selected, const std::string& key,
             double left, double top, double width) {
  const auto& context = page.context;
  ui::controls::radio_group::Options options;
  options.theme = context.theme;
  options.width = width;
  options.hideTitle = true;
  options.rowHeight = 30;
  options.fontSize = 10;
  // Positions count from 1, and the first entry stays marked when `selected` equals none of the
  // items. The comparison below is between JSON values, not texts, so the types must match too.
  options.selected = 1;
  for (std::size_t i = 0; i < items.size(); ++i) {
    options.items.push_back({{"text", items[i].text}, {"value", items[i].value}});
    if (items[i].value == selected) options.selected = static_cast<int>(i) + 1;
  }
  options.onChange = [onChange = context.onChange, key](int, const Json& item, auto&) {
    if (onChange) onChange(key, item.value("value", Json()));
  };
  auto group = ui::controls::radio_group::create(options);
  // The group is created before it is placed because its centre depends on the height it works
  // out; the caller gets that height to continue below it.
  context.add(group, context.parent, left + width / 2, top + group->height / 2);
  return group->height;
}

void saveRow(const Page& page, const std::string& block, const std::string& saveLabel, double middle) {
  const auto& context = page.context;
  const State& state = page.state;
  // Any name other than "weight" and "energy" is treated as the targets block, here and in the two
  // callback choices below.
  const bool dirty = block == "weight" ? state.dirty.weight : block == "energy" ? state.dirty.energy : state.dirty.targets;
  // A running save disables the buttons of all blocks, not just those of the block being saved.
  const bool enabled = dirty && !state.saving;
  // Wraps a callback that may be unset, since calling an empty `std::function` throws.
  auto press = [](std::function<void()> callback) {
    return [callback = std::move(callback)](button::Button&) {
      if (callback) callback();
    };
  };
  button::Options save;
  save.theme = context.theme;
  save.text = page.label(saveLabel);
  if (context.uiImage) save.image = context.uiImage("pic_save");
  save.enabled = enabled;
  save.onPress = press(block == "weight"   ? context.onSaveWeight
                       : block == "energy" ? context.onSaveEnergy
                                           : context.onSaveTargets);
  button::Options cancel;
  cancel.theme = context.theme;
  cancel.text = page.label("foods.cancel");
  cancel.variant = "ghost";
  cancel.enabled = enabled;
  cancel.onPress = press(block == "weight"   ? context.onCancelWeight
                         : block == "energy" ? context.onCancelEnergy
                                             : context.onCancelTargets);
  // Both buttons are measured after their options are filled in, as text and picture may change
  // the width.
  const double saveWidth = action_button::measure(save), cancelWidth = action_button::measure(cancel);
  // Centres the pair on the page. Widths of 100 and 80 give a left edge of -94, the save button's
  // centre at -44 and the cancel button's at 54.
  const double left = -(saveWidth + buttonGap + cancelWidth) / 2;
  context.add(action_button::create(save), context.parent, left + saveWidth / 2, middle);
  context.add(action_button::create(cancel), context.parent, left + saveWidth + buttonGap + cancelWidth / 2, middle);
  // The message appears only in the block whose save failed, in the extra room `cardHeights` adds
  // for that block.
  if (state.saveErrorBlock == block && !state.saveError.empty()) {
    auto error = page.text({.text = state.saveError, .x = 0, .y = middle - 34, .size = 11,
                            .align = TextAlign::center, .color = page.color("danger")});
    today::text_block::shrinkToFit(*error, page.inner, 8);
  }
}

}  // namespace zem::domains::nutrition::features::settings::screen::parts
