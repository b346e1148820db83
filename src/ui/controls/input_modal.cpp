/*
 * Runs a modal dialog for a text, a number or a set of values, with at most one open at a time.
 * Opening builds the dialog, takes a polling lock and stores the dialog in a shared State; the
 * input then comes from a native field or from a drawn keypad that desktop keys can also drive.
 * Submitting, closing and leaving the field all end in finish, which clears the current dialog,
 * tears it down and only then calls back. Timers hold weak pointers and check isCurrent, so they
 * cannot act on a dialog that was replaced.
 */
#include "src/ui/controls/input_modal.hpp"

#include <algorithm>
#include <cmath>
#include <regex>
#include <set>

#include "engine/error.hpp"
#include "engine/runtime.hpp"
#include "src/ui/controls/input_modal_dialog.hpp"
#include "src/ui/controls/utf8_text.hpp"
#include "src/ui/core/interaction_guard.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/text_form.hpp"

namespace zem::ui::controls::input_modal {

namespace {

constexpr double leaseWatchdogMs = 60000;
constexpr double delayedCloseMs = 90;
const engine::Color nativeFieldText{0.05, 0.07, 0.1, 1};

// Shared by all dialogs. The listeners stay registered when a dialog closes and serve the next
// one; finish drops current.
struct State {
  std::shared_ptr<Dialog> current;
  engine::ListenerHandle keyListener, systemListener, resizeListener, touchListener;
  // Touches now down on the canvas, and when the last one ended: a native field that loses the
  // keyboard focus to a click on the dialog itself is not left by the user.
  std::set<int> touchesDown;
  // Negative until a first touch has ended, which clickedOnCanvas tests for.
  double lastTouchEnd = -1;
};

State& state() {
  static State instance;
  return instance;
}

bool swallow(const engine::Event&) { return true; }

// Has three kinds of answer: nullopt for a key the dialog does not know, which is passed on; an
// empty string for a known key without use at the moment, which is consumed; anything else is
// carried out. "numPad7" gives "7", but an empty string while a part with select options is
// active.
std::optional<std::string> desktopKey(const Dialog& dialog, const std::string& name) {
  static const std::regex digit("^(?:[nN]um[pP]ad)?([0-9])$");
  std::smatch match;
  if (std::regex_match(name, match, digit)) {
    if (dialog.selectOptionsActive) return std::string();
    return match[1].str();
  }
  if (name == "backspace" || name == "deleteBack") return dialog.selectOptionsActive ? "" : "⌫";
  static const std::set<std::string> separators{".", ",", "period", "comma", "decimal", "numPadDecimal"};
  if (separators.count(name)) return dialog.selectOptionsActive || dialog.integerActive ? "" : ".";
  if (name == "escape") return "cancel";
  if (name == "enter" || name == "numPadEnter" || name == "return") return "OK";
  if (name == "tab") return "tab";
  if (name == "selectAll") return "selectAll";
  return std::nullopt;
}

bool handleKey(const engine::Event& event) {
  // A copy of the pointer, so the dialog outlives this handler even if current is cleared on the
  // way.
  auto dialog = state().current;
  if (event.phase != "down" || !dialog || !dialog->customKeypad || !isWindows()) return false;
  auto action = desktopKey(*dialog, event.keyName);
  if (!action) return false;
  if (*action == "tab") {
    // Tab is consumed even when there is no other part to go to.
    if (dialog->options.macro && dialog->order.size() > 1) dialog->nextPart();
  } else if (*action == "selectAll") {
    dialog->selectAll();
  } else if (!action->empty()) {
    dialog->pressKey(*action);
  }
  return true;
}

void installListeners() {
  auto& s = state();
  auto& rt = engine::runtime();
  // Once per runtime: the handles die with the runtime they were added to.
  if (s.keyListener.isActive()) return;
  s.keyListener = rt.addEventListener("key", handleKey);
  s.systemListener = rt.addEventListener("system", [](const engine::Event& event) {
    if (event.type == "applicationSuspend" || event.type == "applicationExit") close();
    return false;
  });
  s.resizeListener = rt.addEventListener("resize", [](const engine::Event&) {
    auto dialog = state().current;
    // drawFrame lays the dialog out for one orientation, so a change of it closes the dialog as a
    // cancel; a resize that keeps the orientation leaves it open.
    if (dialog && engine::runtime().stage().orientation() != dialog->orientation) close();
    return false;
  });
  s.touchListener = rt.addEventListener("touch", [](const engine::Event& event) {
    auto& st = state();
    if (event.phase == "began") {
      st.touchesDown.insert(event.id);
    } else if (event.phase == "ended" || event.phase == "cancelled") {
      st.touchesDown.erase(event.id);
      st.lastTouchEnd = engine::runtime().now();
      auto dialog = st.current;
      if (st.touchesDown.empty() && dialog && dialog->field && !dialog->field->hasFocus() && isWindows()) {
        dialog->field->setFocus(true);
      }
    }
    return false;
  });
}

// Also true just after the last touch, because the check that follows a loss of focus runs with a
// delay: a touch that ended at 500 still counts at 501 but not at 502.
bool clickedOnCanvas() {
  auto& s = state();
  return !s.touchesDown.empty() || (s.lastTouchEnd >= 0 && engine::runtime().now() - s.lastTouchEnd <= 1);
}

// open calls this before it closes the previous dialog, so an incomplete contract leaves that one
// in place.
void assertCompound(const Options& options) {
  if (options.macro && (options.macroOrder.empty() || !options.macroValidator || !options.summaryValue)) {
    throw Error("compound numeric modal contract is incomplete");
  }
}

}  // namespace

Dialog::Dialog(const Options& given) : options(given) {
  // The title must be set from here on, since drawFrame dereferences it.
  if (!options.title) options.title = options.placeholder.value_or("");
  rules = {options.numeric, options.integer, options.min, options.max, options.allowEmpty, options.validator,
           options.maxBytes};
  if (options.macroValues.is_object()) values = options.macroValues;
  order = options.macroOrder;
  expanded = !options.macroExpandedOrder.has_value();
  // The first part in the order is active unless macroKey names another; without either the key is
  // empty.
  activeKey = options.macroKey.value_or(order.empty() ? std::string() : order.front());
  customKeypad = options.numeric;
  query = util::text_form::of(options.value);
}

std::string Dialog::partLabel(const std::string& key) const {
  auto it = options.macroLabels.find(key);
  return it == options.macroLabels.end() ? key : it->second;
}

// A missing part and a zero both show as empty: "0" and "0,00" vanish, "0.5" stays.
std::string Dialog::partText(const std::string& key) const {
  std::string text = values.contains(key) ? util::text_form::of(values[key]) : std::string();
  auto number = input_acceptance::numberOf(text);
  return number && *number == 0 ? std::string() : text;
}

// Both flags derive from activeKey and must be refreshed whenever it changes; desktopKey relies on
// them.
void Dialog::refreshActiveFlags() {
  integerActive = options.integer || (options.macro && options.macroIntegerKeys.count(activeKey) > 0);
  selectOptionsActive = options.macro && options.macroSelectOptions.count(activeKey) > 0;
}

void Dialog::drawFrame() {
  auto& rt = engine::runtime();
  const auto& theme = *options.theme;
  engine::Bounds area = rt.stage().safeArea();
  left = area.xMin;
  width = area.width();
  double h = area.height();
  landscape = h < width;
  // Kept for the resize listener, which compares it with the stage later; landscape above comes
  // from the shape of the safe area instead.
  orientation = rt.stage().orientation();
  compact = options.compact;
  // In portrait a compact panel is capped at 620: a safe height of 800 gives 620, one of 500 gives
  // 488. In landscape the smaller value is h - 12, so 360 gives 348.
  double panelHeight = compact ? std::min(h - 12, landscape ? h - 8 : 620.0) : h - 8;
  double centerY = area.yMin + h / 2;
  cx = left + width / 2;
  safeTop = centerY - panelHeight / 2 + 4;
  height = panelHeight - 8;
  panelBottom = centerY + panelHeight / 2;
  inputY = safeTop + height * (landscape ? 0.36 : 0.52);

  group = engine::Group::create(&rt.stage().root());
  group->name = "input_modal";
  auto backdrop = engine::Rect::create(group.get(), cx, centerY, width, h);
  backdrop->fill = engine::Paint::solid(0, 0, 0, 0.78);
  std::shared_ptr<engine::Rect> panel =
      compact ? engine::RoundedRect::create(group.get(), cx, centerY, width - 8, panelHeight, 10)
              : engine::Rect::create(group.get(), cx, centerY, width - 8, panelHeight);
  design::theme::applyFill(*panel, design::theme::color(theme, "surface"));
  design::theme::applyStroke(*panel, design::theme::color(theme, "border"));
  panel->strokeWidth = 1;
  // Both layers answer true to touches and taps, so these do not go on to what lies beneath the
  // dialog.
  for (auto* layer : {static_cast<engine::DisplayObject*>(backdrop.get()), static_cast<engine::DisplayObject*>(panel.get())}) {
    layer->addEventListener("touch", swallow);
    layer->addEventListener("tap", swallow);
  }

  double titleSize = landscape ? 15 : 18;
  title = engine::Text::create(group.get(), {.text = *options.title,
                                             .width = width - 32,
                                             .font = engine::Font::bold(),
                                             .fontSize = titleSize});
  title->anchorX = 0;
  title->anchorY = 0;
  title->x = left + 16;
  // The first line's middle sits 19 units below the inner top.
  title->y = safeTop + 19 - titleSize * 0.6;
  title->color = design::theme::color(theme, "text");

  error = engine::Text::create(group.get(), {.font = engine::Font::bold(), .fontSize = 11, .align = engine::TextAlign::center});
  error->x = cx;
  error->y = inputY - 34;
  error->color = design::theme::color(theme, "danger");
  error->isVisible = false;
}

void Dialog::showError(const std::optional<std::string>& code) {
  // Nothing can be shown until drawFrame has made the error line.
  if (!error) return;
  if (!code) {
    error->setText("");
    error->isVisible = false;
    return;
  }
  auto it = options.errorMessages.find(*code);
  // A code without a message of its own is shown as it is.
  error->setText(it == options.errorMessages.end() ? *code : it->second);
  error->isVisible = true;
}

void Dialog::drawNativeField() {
  // A dialog 390 wide gives a field of about 237; the cap of 360 is reached at a width of 574.
  double fieldWidth = std::min(360.0, (width - 34) / 1.5);
  field = engine::runtime().native().newTextField(cx, inputY, fieldWidth, 58, false);
  field->setDrawnUnder(group);
  field->setText(rawValue);
  field->setInputType(options.inputType);
  field->setHasBackground(true);
  field->setFontSize(20);
  field->setReturnKey("done");
  field->setTextColor(nativeFieldText);
  // The dialog owns the field, so a strong pointer in its listener could keep both alive in a
  // cycle.
  std::weak_ptr<Dialog> weak = weak_from_this();
  fieldListener = field->addUserInputListener([weak](const engine::Event& event) {
    if (auto dialog = weak.lock()) dialog->handleFieldInput(event);
    return false;
  });
}

void Dialog::handleFieldInput(const engine::Event& event) {
  if (!isCurrent(*this) || !field) return;
  // finish and the callbacks can release the other owners while this method is still running.
  auto keep = shared_from_this();
  if (event.phase == "editing") {
    const std::string& text = event.text;
    // Stored before onInput runs, so suggestions delivered from inside that callback already match
    // the query.
    query = text;
    if (options.macro) {
      if (takePart(text)) drawCompoundPanel();
    } else if (input_acceptance::accepts(rules, text, true)) {
      if (options.onInput) options.onInput(text);
    } else {
      // A refused text is replaced by the last accepted one with the cursor at its end; the early
      // return leaves accepted unchanged.
      field->setText(accepted);
      int end = static_cast<int>(utf8_text::length(accepted));
      field->setSelection(end, end);
      return;
    }
    accepted = text;
  } else if (event.phase == "submitted") {
    if (options.macro) {
      if (commitActive()) return finish(*this, true, field->text());
    } else if (input_acceptance::accepts(rules, field->text(), false)) {
      return finish(*this, true, field->text());
    }
    // Reached only when the text or part was refused: the dialog stays open and the field gets the
    // focus back.
    field->setFocus(true);
  } else if (event.phase == "ended") {
    auto& rt = engine::runtime();
    // Replaces an earlier check, so at most one is pending.
    rt.cancelTimer(endedCheck);
    std::weak_ptr<Dialog> weak = weak_from_this();
    endedCheck = rt.performWithDelay(1, [weak] {
      auto dialog = weak.lock();
      if (!dialog || !isCurrent(*dialog)) return;
      dialog->endedCheck = 0;
      // On the desktop a click on the dialog takes the focus from the field; the touch
      // listener gives it back when the click is over.
      if (isWindows() && clickedOnCanvas()) {
        // With the click already over, no further touch end will come to restore the focus, so it
        // is done here.
        if (state().touchesDown.empty() && dialog->field) dialog->field->setFocus(true);
        return;
      }
      // Leaving the field in any other way counts as a cancel.
      finish(*dialog, false);
    });
  }
}

void Dialog::startDelayedClose(bool applied, const std::string& text) {
  // The first choice stands: further calls during the delay are ignored.
  if (closing) return;
  closing = true;
  std::weak_ptr<Dialog> weak = weak_from_this();
  delayedClose = engine::runtime().performWithDelay(delayedCloseMs, [weak, applied, text] {
    auto dialog = weak.lock();
    if (!dialog) return;
    // The timer has fired, so its id is cleared before finish cancels the remaining ones.
    dialog->delayedClose = 0;
    if (isCurrent(*dialog)) finish(*dialog, applied, text);
  });
}

bool isCurrent(const Dialog& dialog) { return state().current.get() == &dialog; }

void finish(Dialog& dialog, bool applied, const std::string& text) {
  if (!isCurrent(dialog)) return;
  auto keep = state().current;
  // Cleared before the teardown, so that a nested call to finish or close returns at once; keep
  // holds the dialog until the end.
  state().current.reset();
  auto& rt = engine::runtime();
  for (auto timer : {dialog.pendingRedraw, dialog.delayedClose, dialog.endedCheck}) rt.cancelTimer(timer);
  dialog.pendingRedraw = dialog.delayedClose = dialog.endedCheck = 0;

  // Removed before the focus is taken away, so the loss of focus below is not reported as the user
  // leaving the field.
  dialog.fieldListener.remove();
  if (dialog.field) {
    dialog.field->setFocus(false);
    dialog.field->removeSelf();
    dialog.field.reset();
  }
  for (auto* controls : {&dialog.keypadControls, &dialog.suggestionControls}) {
    // Controls are destroyed from the last to the first, while the group still exists.
    for (auto it = controls->rbegin(); it != controls->rend(); ++it) (*it)->destroy();
    controls->clear();
  }
  if (dialog.group) dialog.group->removeSelf();
  core::interaction_guard::quarantine();
  if (dialog.lock) dialog.lock->release();

  // Callbacks come last, when the dialog is no longer current and its lock is released, so one of
  // them may open a new dialog.
  const Options& options = dialog.options;
  if (!applied) {
    if (options.onCancel) options.onCancel();
  } else if (options.macro && options.onApplyValues) {
    options.onApplyValues(dialog.values);
  } else if (options.onApply) {
    options.onApply(text);
  }
}

bool open(const Options& options) {
  // False tells the caller that no dialog was opened; outside Android it takes forceCustom to get
  // one.
  if (!isAndroid() && !options.forceCustom) return false;
  if (!options.theme) throw Error("input modal theme is required");
  assertCompound(options);
  installListeners();
  // An onCancel that opens a dialog of its own is replaced too, so only this one stays.
  while (isOpen()) close();

  auto dialog = std::make_shared<Dialog>(options);
  // Acquired after the loop above, so the previous dialog has already released its lock.
  dialog->lock = zem::core::polling_coordinator::instance().acquire("input_modal", leaseWatchdogMs);
  // Set before anything is drawn, because the handlers ignore a dialog that is not current.
  state().current = dialog;
  dialog->refreshActiveFlags();
  // Has to come before drawFrame, which reads the title.
  if (options.macro && !options.macroKeepTitle) dialog->options.title = dialog->partLabel(dialog->activeKey);

  std::string initial = options.macro ? (dialog->values.contains(dialog->activeKey)
                                             ? util::text_form::of(dialog->values[dialog->activeKey])
                                             : std::string())
                                      : util::text_form::of(options.value);
  if (options.numeric) {
    auto number = input_acceptance::numberOf(initial);
    // A zero starts as an empty text, so typing 5 gives "5" and not "05".
    if (number && *number == 0) initial.clear();
  }
  // The same text fills the field, serves as the fallback for a refused edit and places the cursor
  // at its end.
  dialog->rawValue = initial;
  dialog->accepted = initial;
  dialog->cursor = utf8_text::length(initial);

  dialog->drawFrame();
  if (options.macro) dialog->drawCompoundPanel();
  if (dialog->customKeypad) {
    dialog->drawKeypad();
    dialog->group->toFront();
    return true;
  }
  if (!options.macro) dialog->drawSuggestions();
  dialog->drawNativeField();
  dialog->group->toFront();
  int end = static_cast<int>(dialog->cursor);
  dialog->field->setSelection(end, end);
  dialog->field->setFocus(true);
  return true;
}

// Drops late answers: once the query has moved from "ab" to "abc", items for "ab" are refused with
// false. Items that are not an array empty the list.
bool updateSuggestions(const Json& query, const Json& items) {
  auto dialog = state().current;
  if (!dialog || !dialog->options.onSuggestion) return false;
  if (util::text_form::of(query) != dialog->query) return false;
  dialog->suggestions = items.is_array() ? items : Json::array();
  dialog->drawSuggestions();
  return true;
}

bool isOpen() { return state().current != nullptr; }

// Counts as a cancel, so onCancel runs; without an open dialog nothing happens.
void close() {
  if (auto dialog = state().current) finish(*dialog, false);
}

bool isAndroid() { return engine::runtime().system().info().platform == "android"; }

// True for Linux and macOS as well as Windows; in the simulator only the platform name "Win"
// counts.
bool isWindows() {
  const auto& info = engine::runtime().system().info();
  if (info.isSimulator) return info.platformName == "Win";
  static const std::set<std::string> desktops{"win32", "linux", "macos"};
  return desktops.count(info.platform) > 0;
}

// Drops the current dialog without finish, so no callback runs. The fresh key handle is not
// active, so the next open registers the listeners again.
void reset() { state() = State{}; }

}  // namespace zem::ui::controls::input_modal
