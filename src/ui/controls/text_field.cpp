#include "src/ui/controls/text_field.hpp"

#include <algorithm>
#include <any>
#include <cmath>
#include <utility>

#include "engine/error.hpp"
#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/controls/option_list.hpp"
#include "src/ui/controls/utf8_text.hpp"
#include "src/ui/core/focus_manager.hpp"
#include "src/ui/core/scroll_container.hpp"
#include "src/ui/primitives/icon.hpp"
#include "src/ui/primitives/text_fit.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/text_form.hpp"

namespace zem::ui::controls::text_field {

namespace {

constexpr double textInset = 14, imageTextInset = 44, iconTextInset = 38;
constexpr double arrowRoom = 34;  // from the frame's right edge to past the arrow's left edge
constexpr double edgeRoom = 4;    // the stroke and the rounded corner a text stays inside of
constexpr double defaultFontSize = 15;
const char* const cancelKey = "prototype.cancel";

const Options& checked(const Options& options) {
  if (!options.theme) throw Error("text field theme is required");
  return options;
}

Choice normalise(const Json& entry) {
  if (!entry.is_object()) return {entry, util::text_form::of(entry), std::nullopt, std::nullopt};
  Choice choice;
  Json value = entry.value("value", Json());
  Json text = entry.value("text", Json());
  choice.value = value.is_null() ? text : value;
  choice.text = util::text_form::of(text.is_null() ? value : text);
  if (entry.contains("icon") && entry["icon"].is_string()) choice.icon = entry["icon"].get<std::string>();
  if (entry.contains("image") && entry["image"].is_string()) choice.image = entry["image"].get<std::string>();
  return choice;
}

bool isExactlyTrue(const Json& answer) { return answer.is_boolean() && answer.get<bool>(); }

// What a field's view carries, so that the field drawn at a point can be found again.
struct FieldMarker {
  std::weak_ptr<TextField> field;
};

// The field drawn on top at a content point, if the topmost object there belongs to one.
std::shared_ptr<TextField> fieldAt(engine::Point at) {
  auto top = engine::runtime().stage().topmostAt(at);
  for (const engine::DisplayObject* object = top.get(); object; object = object->parent()) {
    if (const auto* marker = std::any_cast<FieldMarker>(&object->attachment)) {
      auto field = marker->field.lock();
      return field && !field->destroyed ? field : nullptr;
    }
  }
  return nullptr;
}

double numberOf(const Json& value) { return util::lenient_number::readDouble(value).value_or(0); }

// Every field not destroyed yet, in the order they were made.
std::vector<std::weak_ptr<TextField>>& liveFields() {
  static std::vector<std::weak_ptr<TextField>> fields;
  std::erase_if(fields, [](const std::weak_ptr<TextField>& weak) {
    auto field = weak.lock();
    return !field || field->destroyed;
  });
  return fields;
}

}  // namespace

TextField::TextField(Options given)
    : Component({checked(given).enabled, given.disabledOpacity}), options_(std::move(given)) {
  const Options& options = options_;
  const auto& theme = *options.theme;
  width = options.width.value_or(300);
  height = options.height.value_or(48);
  for (const auto& entry : options.options) choices.push_back(normalise(entry));
  bool valueIsTable = options.value.is_array() || options.value.is_object();
  value = valueIsTable ? std::string() : util::text_form::of(options.value);
  auto chosen = options.values ? Json(*options.values) : valueIsTable ? options.value : Json::array();
  for (const auto& entry : chosen) selected.insert(util::text_form::of(entry));

  frame = engine::RoundedRect::create(view.get(), 0, 0, width, height, theme.tokens.radius.sm);
  design::theme::applyFill(*frame, options.fillColor.value_or(design::theme::color(theme, "surfaceRaised")));
  design::theme::applyStroke(*frame, design::theme::color(theme, "border"));
  frame->strokeWidth = 1;
  frame->name = "text_field.frame";
  listen(frame.get(), "touch", [this](const engine::Event& event) { return handleTouch(event); });

  shownText = engine::Text::create(view.get(), {.text = "",
                                                .width = options.multiline ? width - 2 * textInset : 0,
                                                .font = options.font,
                                                .fontSize = options.fontSize.value_or(defaultFontSize),
                                                .align = options.align == "center" ? engine::TextAlign::center
                                                                                   : engine::TextAlign::left});
  if (options.arrow && options.showArrow) {
    chevron = primitives::icon::create({.theme = options.theme, .kind = "chevron", .size = 18, .color = "textMuted"});
    view->insert(chevron->view);
    chevron->view->rotation = 90;
    chevron->view->x = width / 2 - 20;
  }
  redrawShownText();
}

const Choice* TextField::choiceFor(const std::string& text) const {
  for (const auto& choice : choices) {
    if (util::text_form::of(choice.value) == text) return &choice;
  }
  return nullptr;
}

Json TextField::getValues() const {
  Json result = Json::array();
  for (const auto& choice : choices) {
    if (selected.count(util::text_form::of(choice.value))) result.push_back(choice.value);
  }
  return result;
}

void TextField::setValue(const Json& newValue) {
  value = util::text_form::of(newValue);
  redrawShownText();
}

void TextField::clearLeading() {
  if (leadingIcon) leadingIcon->destroy();
  leadingIcon.reset();
  if (leadingImage) leadingImage->removeSelf();
  leadingImage.reset();
}

void TextField::redrawShownText() {
  if (destroyed || !shownText || shownText->isRemoved()) return;
  const auto& theme = *options_.theme;
  std::string text;
  bool hasText = false;
  const Choice* leading = nullptr;
  if (options_.multiple) {
    if (options_.multipleSummary) {
      text = util::text_form::of(options_.multipleSummary(getValues(), choices.size()));
      hasText = true;
    } else {
      for (const auto& choice : choices) {
        if (!selected.count(util::text_form::of(choice.value))) continue;
        text += (text.empty() && !hasText ? "" : ", ") + choice.text;
        hasText = true;
      }
    }
  } else if (!value.empty()) {
    leading = choiceFor(value);
    text = leading ? leading->text : value;
    hasText = true;
  }
  shownText->setText(hasText ? text : options_.placeholder);
  shownText->color = hasText ? options_.textColor.value_or(design::theme::color(theme, "text"))
                             : design::theme::color(theme, "textMuted");

  clearLeading();
  double inset = textInset;
  if (leading && leading->image) {
    leadingImage = engine::Image::create(view.get(), *leading->image, engine::Dir::resource, 26, 18);
    if (leadingImage) leadingImage->x = -width / 2 + textInset + 13;
    inset = imageTextInset;
  } else if (leading && leading->icon) {
    leadingIcon = primitives::icon::create({.theme = options_.theme, .kind = *leading->icon, .size = 18, .color = "textMuted"});
    view->insert(leadingIcon->view);
    leadingIcon->view->x = -width / 2 + textInset + 9;
    inset = iconTextInset;
  }
  // A long text would otherwise run under the arrow and past the frame. A short one in a narrow
  // field may use the insets: a number filling its field reads better than an ellipsis.
  if (!options_.multiline) {
    const double room = options_.align == "center" ? width - 2 * (chevron ? arrowRoom : edgeRoom)
                                                   : width - inset - (chevron ? arrowRoom : edgeRoom);
    primitives::text_fit::ellipsize(*shownText, room);
  }
  if (options_.align == "center") {
    shownText->anchorX = 0.5;
    shownText->x = 0;
  } else {
    shownText->anchorX = 0;
    shownText->x = -width / 2 + inset;
  }
}

bool TextField::handleTouch(const engine::Event& event) {
  auto keep = shared_from_this();
  if (enabled) core::focus_manager::markInside(this);
  // A drag that starts on the field scrolls the screen around it.
  core::scroll_container::forwardTouch(*this, event);
  if (tap_.track(event, frame) && enabled && !destroyed) press();
  return true;
}

void TextField::press() {
  if (options_.arrow) {
    if (choices.empty()) {
      if (options_.onPress) options_.onPress(*this);
      return;
    }
    toggleList();
    return;
  }
  if (options_.readOnly) {
    if (options_.onPress) options_.onPress(*this);
    return;
  }
  if (!editsInPlace()) {
    handOff();
    return;
  }
  editInPlace();
}

bool TextField::editsInPlace() const {
  if (options_.arrow || options_.readOnly) return false;
  bool numeric = options_.modal && options_.modal->numeric;
  return !(options_.androidModal && (input_modal::isAndroid() || (input_modal::isWindows() && numeric)));
}

void TextField::toggleList() {
  // A tap while the list fades out closes it again rather than opening another.
  if (list_ && !list_->group->isRemoved()) {
    list_->close(false, false);
    return;
  }
  list_ = option_list::OptionList::open(std::static_pointer_cast<TextField>(shared_from_this()));
}

void TextField::listClosed(bool changed) {
  if (!changed || !options_.onChange) return;
  auto keep = shared_from_this();
  options_.onChange(options_.multiple ? getValues() : Json(value), *this);
}

void TextField::handOff() {
  input_modal::Options dialog;
  const input_modal::Options none;
  const input_modal::Options& modal = options_.modal ? *options_.modal : none;
  dialog.theme = options_.theme;
  dialog.forceCustom = !input_modal::isAndroid();
  dialog.baseUrl = options_.baseUrl;
  dialog.placeholder = options_.placeholder;
  dialog.inputType = options_.inputType;
  dialog.onSuggestion = options_.onSuggestion;
  dialog.maxSuggestions = options_.maxSuggestions.value_or(dialog.maxSuggestions);
  dialog.title = options_.modalTitle.value_or(options_.placeholder);
  dialog.value = value;
  dialog.numeric = modal.numeric;
  dialog.integer = modal.integer;
  dialog.min = modal.min;
  dialog.max = modal.max;
  dialog.validator = modal.validator;
  dialog.macro = modal.macro;
  dialog.macroKey = modal.macroKey;
  dialog.macroValues = modal.macroValues;
  dialog.macroOrder = modal.macroOrder;
  dialog.macroExpandedOrder = modal.macroExpandedOrder;
  dialog.macroExpandLabel = modal.macroExpandLabel;
  dialog.macroIntegerKeys = modal.macroIntegerKeys;
  dialog.macroSelectOptions = modal.macroSelectOptions;
  dialog.macroKeepTitle = modal.macroKeepTitle;
  dialog.macroLabels = modal.macroLabels;
  dialog.macroValidator = modal.macroValidator;
  dialog.summaryValue = modal.summaryValue;
  dialog.summaryLabel = modal.summaryLabel;
  dialog.summaryExtras = modal.summaryExtras;
  dialog.errorMessages = modal.errorMessages;
  dialog.allowEmpty = modal.allowEmpty || static_cast<bool>(options_.onInput);
  std::string cancel = mobileT(cancelKey);
  if (!cancel.empty() && cancel != i18n::runtime::noText) dialog.cancelLabel = cancel;

  // The dialog outlives redraws and keeps the field's record: a field destroyed meanwhile still
  // takes the value and tells its owner.
  auto self = std::static_pointer_cast<TextField>(shared_from_this());
  if (options_.onInput && !options_.modalCommitOnly) {
    dialog.onInput = [self](const std::string& text) {
      self->value = text;
      self->options_.onInput(text, *self);
    };
    // Live typing may have left a refused text in `value`; a dialog left without applying takes
    // it back, and the live views with it, so a form never sends what the dialog did not accept.
    dialog.onCancel = [self, opened = value] {
      if (self->value == opened) return;
      self->value = opened;
      self->redrawShownText();
      self->options_.onInput(opened, *self);
    };
  }
  dialog.onApply = [self](const std::string& text) {
    self->value = text;
    self->redrawShownText();
    if (self->options_.onChange) self->options_.onChange(Json(text), *self);
  };
  dialog.onApplyValues = [self, macroOrder = modal.macroOrder, macroValues = modal.macroValues,
                          macroKey = modal.macroKey](const Json& applied) {
    auto partOf = [](const Json& record, const std::string& key) {
      return record.is_object() && record.contains(key) ? record[key] : Json(0);
    };
    if (self->options_.onMacroChange) {
      for (const auto& key : macroOrder) {
        Json part = partOf(applied, key);
        if (numberOf(part) != numberOf(partOf(macroValues, key))) self->options_.onMacroChange(key, part);
      }
    } else if (self->options_.onChange) {
      self->options_.onChange(macroKey ? partOf(applied, *macroKey) : Json(0), *self);
    }
  };
  input_modal::open(dialog);
}

void TextField::editInPlace() {
  // A tap that reaches the frame during the edit keeps the one native field.
  if (editing_) return;
  auto& rt = engine::runtime();
  engine::Point center = view->localToContent({0, 0});
  // The edit of another field ends first. Its owner may redraw on the change, and this field
  // with the drawing: the field drawn in its place then takes the press.
  if (core::focus_manager::isOpen()) {
    auto keep = shared_from_this();
    core::focus_manager::close();
    if (destroyed) {
      if (auto successor = fieldAt(center)) successor->press();
      return;
    }
  }
  nativeField = rt.native().newTextField(center.x, center.y, width, height, options_.multiline);
  nativeField->setText(value);
  editCenter_ = center;
  acceptedValue_ = value;
  startEditing();
  core::focus_manager::activate(this, closeAction());
  int end = static_cast<int>(utf8_text::length(value));
  nativeField->setSelection(end, end);
  nativeField->setFocus(true);
}

double TextField::textStart() const {
  return shownText ? shownText->x + width / 2 : textInset;
}

bool TextField::handleKey(const engine::Event& event) {
  if (event.phase != "down" || (event.keyName != "tab" && event.keyName != "shiftTab")) return false;
  if (!editing_ || !nativeField) return false;
  moveEdit(event.keyName == "tab");
  return true;
}

void TextField::moveEdit(bool forward) {
  auto keep = shared_from_this();
  struct Stop {
    std::shared_ptr<TextField> field;
    engine::Point center;
    double top, left;
  };
  // A field counts when a tap on it would edit it in place: drawn on top at its centre, so the
  // fields under a dialog or scrolled out of sight are left out.
  std::vector<Stop> stops;
  for (const auto& weak : liveFields()) {
    auto field = weak.lock();
    if (!field->view->isOnStage() || !field->enabled || !field->editsInPlace()) continue;
    const engine::Point center = field->view->localToContent({0, 0});
    if (field.get() != this && fieldAt(center) != field) continue;
    stops.push_back({field, center, std::round(center.y - field->height / 2), std::round(center.x - field->width / 2)});
  }
  std::sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) {
    return a.top != b.top ? a.top < b.top : a.left < b.left;
  });
  auto here = std::find_if(stops.begin(), stops.end(), [this](const Stop& stop) { return stop.field.get() == this; });
  if (stops.size() < 2 || here == stops.end()) return;
  const auto at = static_cast<std::size_t>(here - stops.begin());
  const Stop& next = stops[(at + (forward ? 1 : stops.size() - 1)) % stops.size()];
  // Ending this edit may redraw the screen: the field drawn anew where the next one lay takes the edit.
  core::focus_manager::close(this);
  auto target = next.field->destroyed ? fieldAt(next.center) : next.field;
  if (target && !target->destroyed) target->press();
}

std::function<void()> TextField::closeAction() {
  return [weak = std::weak_ptr<TextField>(std::static_pointer_cast<TextField>(shared_from_this()))] {
    if (auto field = weak.lock()) field->finishEdit();
  };
}

void TextField::startEditing() {
  nativeField->setDrawnUnder(view);
  nativeField->setEditable(true);
  nativeField->setInputType(options_.inputType);
  nativeField->setFontSize(options_.fontSize.value_or(defaultFontSize));
  nativeField->setHasBackground(!options_.fillColor.has_value());
  // The typed text starts where the shown text did, so it does not jump when the edit begins.
  if (options_.align != "center") {
    nativeField->setTextInsets(textStart(), options_.multiline ? textInset : edgeRoom);
  }
  if (options_.nativeTextColor) nativeField->setTextColor(*options_.nativeTextColor);
  editing_ = true;

  std::weak_ptr<TextField> weak = std::static_pointer_cast<TextField>(shared_from_this());
  follower_ = engine::runtime().addEventListener("enterFrame", [weak](const engine::Event&) {
    auto field = weak.lock();
    if (!field || field->destroyed || !field->nativeField || !field->view) {
      if (field) field->follower_.remove();
      return false;
    }
    field->editCenter_ = field->view->localToContent({0, 0});
    field->nativeField->setFrame(field->editCenter_.x, field->editCenter_.y, field->width, field->height);
    return false;
  });
  nativeInput_ = nativeField->addUserInputListener([weak](const engine::Event& event) {
    if (auto field = weak.lock()) field->handleNativeInput(event);
    return false;
  });
  keys_ = engine::runtime().addEventListener("key", [weak](const engine::Event& event) {
    auto field = weak.lock();
    return field && !field->destroyed && field->handleKey(event);
  });
}

// An edit waiting for the field drawn anew for the same thing. The identity alone tells that
// field from the others: a neighbour of the same size, type and text is another item's.
struct TextField::ParkedEdit {
  std::shared_ptr<engine::NativeTextField> native;
  EditIdentity identity;
  bool multiline = false;
  std::string reported;  // the text the owner last heard of through onInput
  std::string accepted;  // the value before the edit began
  std::function<void(const std::string& text)> onEditLost;
  engine::ListenerHandle frameCheck;

  void end() {
    frameCheck.remove();
    if (!native) return;
    auto gone = std::move(native);
    const std::string typed = gone->text();
    gone->setFocus(false);
    gone->removeSelf();
    if (typed != accepted && onEditLost) onEditLost(typed);
  }
};

namespace {

// The one field now on screen for the identity; none when an owner drew the same thing twice,
// since nothing then says which of them the edit belongs to.
std::shared_ptr<TextField> fieldFor(const EditIdentity& identity) {
  if (identity.empty()) return nullptr;
  const auto& fields = liveFields();
  std::shared_ptr<TextField> found;
  for (const auto& weak : fields) {
    auto field = weak.lock();
    if (!(field->options().identity == identity) || !field->view->isOnStage()) continue;
    if (found) return nullptr;
    found = field;
  }
  return found;
}

}  // namespace

void TextField::parkEdit() {
  auto edit = std::make_shared<ParkedEdit>();
  edit->native = std::move(nativeField);
  edit->identity = options_.identity;
  edit->multiline = options_.multiline;
  edit->reported = value;
  edit->accepted = acceptedValue_;
  edit->onEditLost = options_.onEditLost;
  editing_ = false;
  nativeInput_.remove();
  follower_.remove();
  keys_.remove();
  // Meanwhile the edit stays the open popup: a touch ending outside, escape or another popup
  // end it as they would have ended the field's.
  std::weak_ptr<ParkedEdit> weak = edit;
  if (!core::focus_manager::handOver(this, edit.get(), [weak] {
        if (auto ended = weak.lock()) ended->end();
      })) {
    edit->end();
    return;
  }
  // The redraw builds the successor in the same turn; the frame after it looks for it. Keys
  // typed meanwhile stay in the native field.
  edit->frameCheck = engine::runtime().addEventListener("enterFrame", [edit](const engine::Event&) {
    auto waiting = edit;
    waiting->frameCheck.remove();
    if (!waiting->native) return false;
    auto successor = fieldFor(waiting->identity);
    if (successor && successor->resumeEdit(*waiting)) return false;
    core::focus_manager::release(waiting.get());
    waiting->end();
    return false;
  });
}

bool TextField::resumeEdit(ParkedEdit& edit) {
  // A field that shows neither what the edit began with nor what it last reported was changed
  // underneath: the typed text is not for what it shows now.
  if (edit.identity.empty() || !enabled || editing_ || !editsInPlace() || options_.multiline != edit.multiline ||
      (value != edit.reported && value != edit.accepted)) {
    return false;
  }
  auto keep = shared_from_this();
  if (!core::focus_manager::handOver(&edit, this, closeAction())) return false;
  nativeField = std::move(edit.native);
  editCenter_ = view->localToContent({0, 0});
  nativeField->setFrame(editCenter_.x, editCenter_.y, width, height);
  acceptedValue_ = edit.accepted;
  startEditing();
  value = nativeField->text();
  if (value != edit.reported && options_.onInput) options_.onInput(value, *this);
  return true;
}

void TextField::handleNativeInput(const engine::Event& event) {
  if (!editing_ || !nativeField) return;
  auto keep = shared_from_this();
  if (event.phase == "editing") {
    value = nativeField->text();
    if (options_.onInput) options_.onInput(value, *this);
  } else if (event.phase == "ended" || event.phase == "submitted") {
    core::focus_manager::release(this);
    finishEdit();
  }
}

void TextField::finishEdit() {
  if (!editing_ || !nativeField) return;
  auto keep = shared_from_this();
  std::string text = nativeField->text();
  // Taken off first: clearing the keyboard focus reports the end of the edit once more.
  closeNativeField();
  const auto& theme = *options_.theme;
  if (!options_.validator || isExactlyTrue(options_.validator(text))) {
    value = text;
    redrawShownText();
    design::theme::applyStroke(*frame, design::theme::color(theme, "border"));
    if (options_.onChange) options_.onChange(Json(value), *this);
  } else {
    // An owner collecting the form reads the last accepted value, never the refused one.
    value = acceptedValue_;
    design::theme::applyStroke(*frame, design::theme::color(theme, "danger"));
    if (options_.onInvalid) options_.onInvalid(text, *this);
  }
}

void TextField::closeNativeField() {
  editing_ = false;
  nativeInput_.remove();
  follower_.remove();
  keys_.remove();
  if (!nativeField) return;
  auto native = std::move(nativeField);
  nativeField.reset();
  native->setFocus(false);
  native->removeSelf();
}

void TextField::destroy() {
  if (destroyed) return;
  if (editing_ && nativeField) {
    parkEdit();
  } else {
    core::focus_manager::release(this);
    closeNativeField();
  }
  if (list_) list_->remove();
  list_.reset();
  clearLeading();
  if (chevron) chevron->destroy();
  chevron.reset();
  Component::destroy();
}

std::shared_ptr<TextField> create(Options options) {
  auto field = std::make_shared<TextField>(std::move(options));
  field->view->attachment = FieldMarker{field};
  liveFields().push_back(field);
  return field;
}

std::shared_ptr<TextField> standard(Options options) {
  if (options.height || options.fontSize) throw Error("TextField.standard owns height/fontSize");
  if (options.multiline) throw Error("TextField.standard is for single-line fields and ComboBox controls");
  checked(options);
  const auto& formField = options.theme->tokens.formField;
  options.height = formField.height;
  options.fontSize = formField.fontSize;
  return create(std::move(options));
}

}  // namespace zem::ui::controls::text_field
