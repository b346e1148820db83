// The numeric dialog's input line (drawn glyph by glyph so the caret can stand between any two
// characters) and its keypad.
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/runtime.hpp"
#include "src/ui/controls/button.hpp"
#include "src/ui/controls/input_modal_dialog.hpp"
#include "src/ui/controls/tap_tracker.hpp"
#include "src/ui/controls/text_field.hpp"
#include "src/ui/controls/utf8_text.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/text_form.hpp"

namespace zem::ui::controls::input_modal {

namespace {

// Draws the number line with its caret and the keys under it, and turns key presses into edits of
// the text. A key press builds a new text from a list of characters; a plain dialog checks it
// before keeping it, while a compound one keeps it and then asks its validator. The line alone is
// redrawn after an edit, inside the keypad group and at the height that drawKeypad set, so
// drawKeypad has to run first. The cursor counts characters, not bytes, and indexes the caret
// positions found while the glyphs are laid out.
constexpr double keyGap = 6;
constexpr double boxHeight = 44;
constexpr double glyphSize = 22;
constexpr double disabledKeyOpacity = 0.35;
constexpr double actionLabelInset = 8, leastActionFontSize = 9;
const char* const defaultCancelLabel = "Отмена";
const char* const emptySlot = "";

// The action runs when a touch on the target ends as a tap.
void onTap(engine::DisplayObject& target, std::function<void()> action) {
  // The tracker is shared because it must keep its state from one touch event to the next. The
  // target is held weakly, since it owns the listener and would otherwise keep itself alive.
  auto tracker = std::make_shared<tap_tracker::TapTracker>();
  auto weakTarget = std::weak_ptr<engine::DisplayObject>(target.shared_from_this());
  target.addEventListener("touch", [tracker, weakTarget, action = std::move(action)](const engine::Event& event) {
    auto hit = weakTarget.lock();
    if (hit && tracker->track(event, hit)) action();
    return true;
  });
}

}  // namespace

Dialog::KeypadArea Dialog::keypadArea() const {
  // Landscape is tested first, so a compact dialog in landscape also gets the right-hand column,
  // from 58% to 97% of the width.
  if (landscape) {
    return {left + 0.58 * width, safeTop + 45, 0.39 * width, safeTop + 45 + height - 58};
  }
  if (compact) {
    // Uses the bottom left by the last drawn compound panel; a dialog without one starts at a
    // fixed offset.
    double top = macroBottom ? *macroBottom + 8 : safeTop + 180;
    return {left + 18, top, width - 36, panelBottom - 10};
  }
  // With a height of 800 the area runs from 424 to 776 below the safe top.
  double top = safeTop + 0.53 * height;
  return {left + 18, top, width - 36, top + 0.44 * height};
}

void Dialog::drawKeypad() {
  // The controls are destroyed before the group that holds their views is removed, the last
  // created first.
  for (auto it = keypadControls.rbegin(); it != keypadControls.rend(); ++it) (*it)->destroy();
  keypadControls.clear();
  if (keypad) keypad->removeSelf();
  const auto& theme = *options.theme;
  auto colorOf = [&](const std::string& name) { return design::theme::color(theme, name); };
  KeypadArea area = keypadArea();
  double areaCenterX = area.left + area.width / 2;
  // In the tall portrait layout the line sits above the area; in the other two it lies inside, at
  // its top. Compact adds 22, half the box height, so the box starts exactly at the area's top.
  inputY = landscape ? area.top + 25 : compact ? area.top + 22 : area.top - 32;
  // The box ends 22 below its centre and the keys start at 48, so the error line falls between
  // them. The error text must already exist.
  error->y = inputY + 35;

  keypad = engine::Group::create(group.get());
  auto box = engine::RoundedRect::create(keypad.get(), areaCenterX, inputY, area.width, boxHeight, theme.tokens.radius.sm);
  design::theme::applyFill(*box, colorOf("surfaceRaised"));
  design::theme::applyStroke(*box, colorOf("primary"));
  box->strokeWidth = 2;
  box->name = "input_modal.box";
  std::weak_ptr<Dialog> weak = weak_from_this();
  auto boxTracker = std::make_shared<tap_tracker::TapTracker>();
  box->addEventListener("touch", [weak, boxTracker, boxPtr = std::weak_ptr<engine::RoundedRect>(box)](const engine::Event& event) {
    auto dialog = weak.lock();
    auto hit = boxPtr.lock();
    if (dialog && hit && boxTracker->track(event, hit)) dialog->moveCursorToX(event.x);
    return true;
  });
  // For a part with a choice list, the dropdown created below takes the place of this box.
  box->isVisible = !selectOptionsActive;
  // The lookup by key throws for a part without entries, so this flag may be set only for keys
  // present in macroSelectOptions.
  if (selectOptionsActive) {
    const std::string key = activeKey;
    auto choice = text_field::create({.theme = options.theme,
                                      .width = area.width,
                                      .height = boxHeight,
                                      .value = values.contains(key) ? Json(util::text_form::of(values[key])) : Json(""),
                                      .options = options.macroSelectOptions.at(key),
                                      .align = "center",
                                      .arrow = true,
                                      .onChange = [weak, key](const Json& chosen, text_field::TextField&) {
                                        auto dialog = weak.lock();
                                        if (!dialog || !isCurrent(*dialog)) return;
                                        std::string text = util::text_form::of(chosen);
                                        auto number = util::lenient_number::read(text);
                                        // A choice is stored at once, as a number when it reads as
                                        // one and as text otherwise. The validator gets it from
                                        // rawValue when OK is pressed or another part is selected.
                                        dialog->values[key] = number ? *number : Json(text);
                                        dialog->rawValue = text;
                                        dialog->cursor = utf8_text::length(text);
                                        dialog->showError(std::nullopt);
                                        // Only the panel is asked for, so this request does not
                                        // rebuild the keypad that contains the dropdown now
                                        // calling.
                                        dialog->scheduleRedraw(false);
                                      }});
    keypad->insert(choice->view);
    choice->view->x = areaCenterX;
    choice->view->y = inputY;
    keypadControls.push_back(choice);
  }
  drawInputLine();

  bool expandShown = options.macro && !expanded && options.macroExpandedOrder.has_value();
  double gridTop = inputY + 48;
  double keyWidth = (area.width - 3 * keyGap) / 4;
  // Four rows share what is left after three gaps and, when shown, the expand button. With a grid
  // top of 440 and a bottom of 776 a key is (776 - 440 - 18) / 4 = 79.5 high, or 70.5 with the
  // button.
  double keyHeight = (area.bottom - gridTop - 3 * keyGap - (expandShown ? 36 : 0)) / 4;
  if (compact) keyHeight = std::min(keyHeight, 60.0);
  std::string cancelLabel = options.cancelLabel.value_or(defaultCancelLabel);
  const std::vector<std::vector<std::string>> rows{
      {"1", "2", "3", "⌫"}, {"4", "5", "6", ","}, {"7", "8", "9", "."}, {"cancel", "0", emptySlot, "OK"}};
  for (std::size_t row = 0; row < rows.size(); ++row) {
    for (std::size_t column = 0; column < 4; ++column) {
      const std::string& key = rows[row][column];
      // The column number still advances, so the gap stays and OK keeps the last column.
      if (key == emptySlot) continue;
      double x = area.left + keyWidth / 2 + column * (keyWidth + keyGap);
      double y = gridTop + keyHeight / 2 + row * (keyHeight + keyGap);
      bool isAction = key == "OK" || key == "cancel";
      // A choice list leaves only OK and cancel usable; an integer part loses just the two
      // separators.
      bool disabled = (selectOptionsActive && !isAction) || (integerActive && (key == "," || key == "."));
      std::string fill = key == "OK" ? "primary" : key == "cancel" ? "danger" : key == "⌫" ? "gold" : "surfaceRaised";
      std::string ink = isAction ? "primaryText" : key == "⌫" ? "goldText" : "text";
      auto keyGroup = engine::Group::create(keypad.get());
      keyGroup->x = x;
      keyGroup->y = y;
      keyGroup->name = "input_modal.key." + key;
      auto face = engine::RoundedRect::create(keyGroup.get(), 0, 0, keyWidth, keyHeight, theme.tokens.radius.sm);
      design::theme::applyFill(*face, colorOf(fill));
      auto label = engine::Text::create(keyGroup.get(), {.text = key == "cancel" ? cancelLabel : key,
                                                         .font = engine::Font::bold(),
                                                         .fontSize = isAction ? 15.0 : 20.0,
                                                         .align = engine::TextAlign::center});
      label->color = colorOf(disabled ? "textMuted" : ink);
      // A long translation of Cancel shrinks to its key.
      while (isAction && label->width() > keyWidth - actionLabelInset && label->fontSize() > leastActionFontSize)
        label->setFontSize(label->fontSize() - 0.5);
      // A disabled key is dimmed and gets no tap listener.
      if (disabled) {
        keyGroup->alpha = disabledKeyOpacity;
        continue;
      }
      onTap(*face, [weak, key] {
        if (auto dialog = weak.lock()) dialog->pressKey(key);
      });
    }
  }

  if (expandShown) {
    double keysBottom = gridTop + 4 * keyHeight + 3 * keyGap;
    // Centred in the space under the keys, but with at least 18 units above the 30 high button.
    // Keys ending at 500 and an area ending at 600 give max(533, 550) = 550.
    double centerY = std::max(keysBottom + 18 + 15, (keysBottom + area.bottom) / 2);
    auto expandButton = button::create({.theme = options.theme,
                                        .text = options.macroExpandLabel,
                                        .width = area.width,
                                        .height = 30,
                                        .fontSize = 11,
                                        .fitText = true,
                                        .onPress = [weak](button::Button&) {
                                          if (auto dialog = weak.lock()) dialog->expand();
                                        }});
    keypad->insert(expandButton->view);
    expandButton->view->x = areaCenterX;
    expandButton->view->y = centerY;
    keypadControls.push_back(expandButton);
  }
}

void Dialog::drawInputLine() {
  if (glyphs) glyphs->removeSelf();
  if (caret) caret->removeSelf();
  if (selection) selection->removeSelf();
  selection.reset();
  KeypadArea area = keypadArea();
  auto& graphics = engine::runtime().graphics();
  const auto& theme = *options.theme;
  valueStart = area.left + 12;
  std::vector<std::string> characters = utf8_text::characters(rawValue);
  // Advances are read as running totals from the start of the line: 12, 24, 36 put the carets at
  // 0, 12, 24 and 36 after valueStart.
  std::vector<double> advances = graphics.advances(rawValue, engine::Font::bold(), glyphSize);
  if (allSelected && !advances.empty()) {
    const double lineEnd = valueStart + advances.back();
    // Drawn first, so the glyphs lie on it.
    selection = engine::Rect::create(keypad.get(), (valueStart + lineEnd) / 2, inputY, lineEnd - valueStart + 4, 30);
    design::theme::applyFill(*selection, design::theme::color(theme, "primary"));
    selection->alpha = 0.3;
    selection->name = "input_modal.selection";
  }
  glyphs = engine::Group::create(keypad.get());
  glyphs->name = "input_modal.glyphs";
  caretPositions.assign(1, valueStart);
  for (std::size_t i = 0; i < characters.size(); ++i) {
    // If there are fewer advances than characters, the rest share the last position. The list thus
    // has one entry more than the characters, and each cursor value has a place.
    double after = i < advances.size() ? advances[i] : caretPositions.back() - valueStart;
    auto glyph = engine::Text::create(glyphs.get(), {.text = characters[i], .font = engine::Font::bold(), .fontSize = glyphSize});
    glyph->anchorX = 0;
    glyph->x = caretPositions.back();
    glyph->y = inputY;
    glyph->color = design::theme::color(theme, "text");
    caretPositions.push_back(valueStart + after);
  }
  // The text may have become shorter than the old cursor, which would index past the caret
  // positions.
  cursor = std::min(cursor, characters.size());
  caret = engine::Rect::create(keypad.get(), caretPositions[cursor], inputY, 2, 28);
  design::theme::applyFill(*caret, design::theme::color(theme, "primary"));
  caret->name = "input_modal.caret";
  // Hidden instead of skipped for a choice list, so the caret positions stay in step with the
  // text.
  glyphs->isVisible = !selectOptionsActive;
  caret->isVisible = !selectOptionsActive;
}

void Dialog::moveCursorToX(double x) {
  std::size_t nearest = 0;
  for (std::size_t i = 1; i < caretPositions.size(); ++i) {
    // The strict comparison gives a tie to the left position. A tap beyond either end lands on
    // that end.
    if (std::abs(caretPositions[i] - x) < std::abs(caretPositions[nearest] - x)) nearest = i;
  }
  cursor = nearest;
  allSelected = false;
  drawInputLine();
}

void Dialog::selectAll() {
  if (closing || selectOptionsActive) return;
  allSelected = true;
  cursor = utf8_text::length(rawValue);
  drawInputLine();
}

void Dialog::pressKey(const std::string& key) {
  if (closing) return;
  // The owner's callbacks run below and may close the dialog; this reference keeps its members
  // valid until the method returns.
  auto keep = shared_from_this();
  if (key == "cancel") return startDelayedClose(false);
  if (key == "OK") {
    if (options.macro) {
      // OK commits only the active part, the others having been stored as they were edited. A
      // refusal keeps the dialog open with the validator's code.
      if (commitActive()) startDelayedClose(true, rawValue);
    } else if (input_acceptance::accepts(rules, rawValue, false)) {
      startDelayedClose(true, input_acceptance::normalised(rawValue));
    }
    return;
  }
  // A selected line goes with the next key: a backspace clears it, a character replaces it.
  const bool replacing = std::exchange(allSelected, false);
  // Replacing starts from an empty list, which also brings the position below to 0; a backspace
  // then needs no further work.
  std::vector<std::string> characters = replacing ? std::vector<std::string>() : utf8_text::characters(rawValue);
  std::size_t at = std::min(cursor, characters.size());
  if (key == "⌫") {
    if (!replacing) {
      if (at == 0) return;
      // With "125" and the cursor at 2 this removes the "2", leaving "15" and the cursor at 1.
      characters.erase(characters.begin() + static_cast<std::ptrdiff_t>(at - 1));
      --at;
    }
  } else {
    bool separator = key == "," || key == ".";
    // One separator of either kind is allowed, so a comma typed into "1.5" is ignored. A selected
    // line is about to go, so its separator does not count.
    if (separator && !replacing && rawValue.find_first_of(".,") != std::string::npos) return;
    characters.insert(characters.begin() + static_cast<std::ptrdiff_t>(at), key);
    ++at;
  }
  std::string text;
  for (const auto& character : characters) text += character;
  // A refused key changes neither text nor cursor, and the selection is put back. Compound text
  // skips this check and stays on the line even if its validator refuses it, so the user can go on
  // typing.
  if (!options.macro && !input_acceptance::accepts(rules, text, true)) {
    allSelected = replacing;
    return;
  }
  rawValue = text;
  cursor = at;
  drawInputLine();
  query = text;
  if (options.macro) {
    // The grid needs redrawing only when a value was stored; the keys do not depend on the typed
    // text.
    if (takePart(text)) scheduleRedraw(false);
  } else if (options.onInput) {
    options.onInput(text);
  }
}

}  // namespace zem::ui::controls::input_modal
