// The two weights dialogs in one frame: a dimmer that closes them on a tap, a centred panel with
// a title and a close button; the links list and the range editor inside it.
#include <algorithm>
#include <utility>

#include "domains/training/weights/range_model.hpp"
#include "domains/training/weights/screen.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/controls/action_button.hpp"
#include "src/ui/controls/tap_tracker.hpp"
#include "src/ui/controls/text_field.hpp"
#include "src/ui/core/scroll_container.hpp"
#include "src/ui/primitives/blocker.hpp"
#include "src/ui/primitives/text_fit.hpp"
#include "src/util/record_fields.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::training::weights::screen {

namespace {

using util::record_fields::field;

// Bars of 40 at a pitch of 48 leave a gap of 8 between links.
constexpr double linkPitch = 48, linkBar = 40;

engine::Color colorOf(const OverlayContext& context, const char* name) {
  return ui::design::theme::color(*context.theme, name);
}

// Positions inside the group are counted from its centre, so `left` and `top` are negative halves
// of the size.
struct Panel {
  std::shared_ptr<engine::Group> group;
  double width = 0, height = 0;
  double left() const { return -width / 2; }
  double top() const { return -height / 2; }
};

std::shared_ptr<engine::Text> label(const OverlayContext& context, engine::Group& parent, const std::string& value,
                                    double x, double y, double size, bool bold, const char* color,
                                    double wrapWidth = 0) {
  auto object = engine::Text::create(&parent, {.text = value, .x = x, .y = y, .width = wrapWidth,
                                               .font = bold ? engine::Font::bold() : engine::Font::system(),
                                               .fontSize = size});
  object->anchorX = 0;
  object->color = colorOf(context, color);
  return object;
}

// Adds the dimmer first and the panel group after it, so the panel lies on top. The width and
// height passed in are wishes: a missing one falls back to 560 or 620, and both are cut to leave 6
// free on each side of the screen.
Panel frame(const OverlayContext& context, const std::string& title, std::optional<double> width,
            std::optional<double> height, const std::function<void()>& onClose) {
  const auto& m = context.metrics;
  auto dimmer = ui::primitives::blocker::add(*context.root, "weights.dialog.dimmer", m.centerX, m.centerY, m.width,
                                             m.height, {0, 0, 0, 0.62});
  // The tracker is shared with the listener because it has to remember a touch from one event to
  // the next.
  auto tap = std::make_shared<ui::controls::tap_tracker::TapTracker>(12);
  // The listener belongs to the dimmer, so a strong pointer inside it would keep the dimmer alive
  // through itself.
  std::weak_ptr<engine::Rect> weakDimmer = dimmer;
  dimmer->addEventListener("touch", [tap, weakDimmer, onClose](const engine::Event& event) {
    if (auto hit = weakDimmer.lock(); hit && tap->track(event, hit) && onClose) onClose();
    return true;
  });
  Panel panel;
  // On a screen 400 wide the default 560 becomes 388.
  panel.width = std::min(width.value_or(560), m.width - 12);
  panel.height = std::min(height.value_or(620), m.height - 12);
  panel.group = engine::Group::create(context.root);
  panel.group->x = m.centerX;
  panel.group->y = m.centerY;
  auto face = ui::primitives::blocker::add(*panel.group, "weights.dialog.panel", 0, 0, panel.width, panel.height,
                                           {0, 0, 0, 0});
  face->isVisible = false;
  // Unseen but still hit, so a tap on an empty part of the panel stops here instead of reaching
  // the dimmer and closing the dialog.
  face->isHitTestable = true;
  auto shape = engine::RoundedRect::create(panel.group.get(), 0, 0, panel.width, panel.height, 14);
  shape->fill = engine::Paint::solid(colorOf(context, "surface"));
  shape->stroke = engine::Paint::solid(colorOf(context, "border"));
  shape->strokeWidth = 1;
  auto heading = label(context, *panel.group, title, panel.left() + 16, panel.top() + 26, 17, true, "text",
                       panel.width - 76);
  heading->setWrapWidth(0);
  ui::controls::button::Options close;
  close.theme = context.theme;
  close.text = "×";
  close.variant = "flat";
  close.width = 44;
  close.height = 36;
  close.onPress = [onClose](ui::controls::button::Button&) {
    if (onClose) onClose();
  };
  // Half the button's width is 22, so its right edge stays 8 inside the panel.
  context.add(ui::controls::button::create(close), panel.group.get(), panel.width / 2 - 30, panel.top() + 26);
  return panel;
}

// The x and y given are the button's centre; callers that think in left edges add half a measured
// width.
double addButton(const OverlayContext& context, engine::Group& parent, const std::string& text,
                 const std::string& variant, double x, double y, std::function<void()> onPress) {
  ui::controls::button::Options options;
  options.theme = context.theme;
  options.text = text;
  options.variant = variant;
  options.onPress = [onPress = std::move(onPress)](ui::controls::button::Button&) {
    if (onPress) onPress();
  };
  auto button = ui::controls::action_button::create(options);
  context.add(button, &parent, x, y);
  return button->width;
}

// Gives a button's width before it is created, which `editModal` needs to share out a row and to
// centre a pair.
double measureButton(const OverlayContext& context, const std::string& text) {
  ui::controls::button::Options options;
  options.theme = context.theme;
  options.text = text;
  return ui::controls::action_button::measure(options);
}

using DraftPtr = std::shared_ptr<EditDraft>;

// Shares its name with the record reader brought in above; the arguments decide which one is
// called. `text` names the draft member to edit, so one function serves all five inputs, and what
// is typed goes straight into the draft, from which the next redraw fills the field again.
void field(const OverlayContext& context, engine::Group& parent, double x, double y, double width,
           std::optional<double> height, const DraftPtr& draft, std::string EditDraft::*text,
           const std::string& placeholder) {
  ui::controls::text_field::Options options;
  options.theme = context.theme;
  options.width = width;
  options.value = (*draft).*text;
  options.placeholder = placeholder;
  options.overlayParent = context.root;
  // Points at the edited string while sharing ownership of the whole draft. The address stays
  // valid as long as the identity is held, is the same at each redraw with that draft, and differs
  // between the fields of one draft.
  options.identity = {std::shared_ptr<const void>(draft, &((*draft).*text)), "text"};
  options.onInput = [draft, text](const std::string& typed, auto&) { (*draft).*text = typed; };
  options.onChange = [draft, text](const Json& value, auto&) {
    // A change value that is not a string leaves the draft as it was.
    if (value.is_string()) (*draft).*text = value.get<std::string>();
  };
  if (height) {
    // A given height selects the multiline input; without one the standard single field decides
    // its own height.
    options.height = *height;
    options.multiline = true;
    context.add(ui::controls::text_field::create(std::move(options)), &parent, x, y);
  } else {
    context.add(ui::controls::text_field::standard(std::move(options)), &parent, x, y);
  }
}

std::string invalidNumber(const std::string& token) { return webT("weights.error_invalid_number", {{"value", token}}); }

}  // namespace

// Reads the draft and changes nothing in it. With the values "20 x" and a blank name the answer is
// about "x", because the numbers are checked first.
SaveCheck checkSave(const EditDraft& draft) {
  auto parsed = range_model::parse(draft.values);
  if (!parsed.values) return {std::nullopt, invalidNumber(parsed.token)};
  if (util::text_form::trimmed(draft.caption).empty()) return {std::nullopt, webT("weights.error_empty_name")};
  // Blank text parses as an empty list and not as a failure, so it needs this test of its own.
  if (parsed.values->empty()) return {std::nullopt, webT("weights.error_need_value")};
  return {std::move(parsed.values), {}};
}

void linksModal(const OverlayContext& context, const Json& range, std::function<void()> onClose) {
  auto panel = frame(context, webT("weights.links_title", {{"key", util::text_form::of(field(range, "caption"))}}),
                     std::nullopt, std::nullopt, onClose);
  const Json& links = field(range, "links");
  // Links that are missing or are no list count as none, which leads to the "unused" line below.
  const std::size_t count = links.is_array() || links.is_object() ? links.size() : 0;
  ui::core::scroll_container::Options scroll;
  scroll.width = panel.width - 28;
  // Keeps 56 free above the list for the title and the same below it: a panel 620 high leaves 508.
  scroll.height = panel.height - 112;
  // Never less than the visible height, so that rows counted from the content's top edge also
  // start at the top of the view when there are few. At 508, 10 links need 480 and get 508, while
  // 11 need 528 and scroll.
  scroll.contentHeight = std::max(scroll.height, static_cast<double>(count) * linkPitch);
  scroll.alignTop = true;
  auto scroller = ui::core::scroll_container::create(scroll);
  context.add(scroller, panel.group.get(), 0, panel.top() + 56 + scroll.height / 2);
  auto& content = *scroller->content;
  const double top = -*scroll.contentHeight / 2, left = -scroll.width / 2;
  if (count == 0) {
    label(context, content, webT("weights.links_unused"), left + 4, top + 16, 13, false, "textMuted");
    return;
  }
  std::size_t index = 0;
  for (const auto& link : links) {
    // The 20 is half a bar, since y is a centre: the first bar covers 0 to 40 from the top and the
    // second 48 to 88.
    const double y = top + linkPitch * static_cast<double>(index++) + 20;
    auto bar = engine::RoundedRect::create(&content, 0, y, panel.width - 44, linkBar, 8);
    bar->fill = engine::Paint::solid(colorOf(context, "surfaceRaised"));
    // A long name with its key takes a second line in the bar rather than running past it, and
    // a smaller size where two lines do not hold it.
    auto name = label(context, content,
                      util::text_form::of(field(link, "caption")) + " [" + util::text_form::of(field(link, "id")) + "]",
                      -(panel.width - 44) / 2 + 12, y, 13, false, "text", panel.width - 44 - 24);
    ui::primitives::text_fit::shrinkToHeight(*name, linkBar - 4, 9);
  }
}

// Lays the editor out from the top with one running `y`, which is moved to the centre of each
// label or field before that is added. The handlers work on the shared draft and not on the input
// controls, so they see what was typed and stay usable after a redraw has replaced the controls.
// `range` matters here for the title alone; the texts come from the draft.
void editModal(const OverlayContext& context, const Json* range, const DraftPtr& draft, SaveCallback onSave,
               std::function<void()> onClose, std::function<void()> onRedraw) {
  const auto& m = context.metrics;
  // Landscape puts the start, end and step fields in one row with all three buttons. Portrait
  // gives the fields the full width, with the generate button under them and the other two at the
  // bottom.
  const bool landscape = m.width > m.height;
  const double requestedWidth = landscape ? m.width - 36 : std::min(620.0, m.width - 12);
  // `frame` cuts these sizes again if needed. A screen of 800 by 400 asks for 764 by 380, and one
  // of 400 by 800 for 388 by 788.
  const double requestedHeight = landscape ? std::min(430.0, m.height - 20) : m.height - 12;
  auto panel = frame(context, webT(range ? "weights.edit_range" : "weights.add_range_title"), requestedWidth,
                     requestedHeight, onClose);
  auto& group = *panel.group;
  const double inner = panel.width - 40, left = panel.left() + 20;
  const double fieldHeight = context.theme->tokens.formField.height;
  double y = panel.top() + 60;
  label(context, group, webT("weights.range_name"), left, y, 12, false, "textMuted");
  y += 14 + fieldHeight / 2;
  field(context, group, 0, y, inner, std::nullopt, draft, &EditDraft::caption, webT("weights.range_name_placeholder"));
  y += fieldHeight / 2 + 18;
  label(context, group, webT("weights.range_values"), left, y, 12, false, "textMuted");
  // The values box takes the height the fixed rows leave over, but not less than 104 or 140: a
  // landscape panel of 380 gives 154, a portrait one of 788 gives 400. A row added to the form
  // must also be added to the 226 or 388.
  const double valuesHeight = landscape ? std::max(104.0, panel.height - 226) : std::max(140.0, panel.height - 388);
  y += 14 + valuesHeight / 2;
  field(context, group, 0, y, inner, valuesHeight, draft, &EditDraft::values, webT("weights.range_values_placeholder"));
  y += valuesHeight / 2 + 18;
  label(context, group, webT("weights.quick_generate"), left, y, 12, false, "textMuted");
  y += 14 + fieldHeight / 2;

  const std::string generateText = webT(landscape ? "weights.generate_short" : "weights.quick_generate");
  const std::string cancelText = webT("weights.cancel"), saveText = webT("weights.save");
  const double buttonsWidth = measureButton(context, generateText) + measureButton(context, cancelText) +
                              measureButton(context, saveText);
  // The 16 is two gaps of 8 between the three fields, and the 24 parts them from the buttons. With
  // an inner width of 724 and buttons of 300 together, each field is 128 wide.
  const double each = landscape ? (inner - buttonsWidth - 24 - 16) / 3 : (inner - 16) / 3;
  // Matched with `placeholders` by index, so both lists must keep the same order.
  std::string EditDraft::*rangeTexts[] = {&EditDraft::start, &EditDraft::end, &EditDraft::step};
  const char* placeholders[] = {"weights.start", "weights.end", "weights.step"};
  for (int i = 0; i < 3; ++i)
    field(context, group, left + each / 2 + i * (each + 8), y, each, std::nullopt, draft, rangeTexts[i],
          webT(placeholders[i]));

  // Starts from the error kept in the draft, so a message survives a redraw. In portrait it stands
  // below the generate button, in landscape near the panel's bottom edge.
  auto error = label(context, group, draft->error, left, landscape ? panel.height / 2 - 20 : y + fieldHeight / 2 + 62,
                     11, false, "danger", inner);
  std::weak_ptr<engine::Text> weakError = error;
  // May be called after the dialog was redrawn or closed, for example by a late save. The draft
  // takes the message in any case, and the text object only if it still exists.
  ErrorLine errorLine{[draft, weakError](const std::string& text) {
    draft->error = text;
    if (auto shown = weakError.lock()) shown->setText(text);
  }};
  auto generate = [draft, errorLine, onRedraw] {
    auto merged = range_model::mergeGenerated(draft->values, draft->start, draft->end, draft->step);
    if (!merged.values) {
      if (merged.code == "range_numbers") errorLine.setText(webT("weights.error_range_numbers"));
      else if (merged.code == "step_positive") errorLine.setText(webT("weights.error_step_positive"));
      else errorLine.setText(invalidNumber(merged.token));
      return;
    }
    draft->values = valuesFieldText(Json(*merged.values));
    // Cleared before the redraw, which would otherwise show the old message again.
    draft->error.clear();
    // The values field shows the merged text from the redraw on.
    if (onRedraw) onRedraw();
  };
  auto save = [draft, errorLine, onSave] {
    // This handler tests the flag but does not raise it, so blocking a second press depends on
    // whoever sets it on the draft.
    if (draft->saving) return;
    auto checked = checkSave(*draft);
    if (!checked.values) return errorLine.setText(checked.error);
    // The name goes out as typed, since `checkSave` trims it for its test alone. The error line
    // goes along so that a save refused later can still show its reason.
    if (onSave) onSave(draft->caption, *checked.values, errorLine);
  };
  if (landscape) {
    // The left edge of the first button, past three fields, their two gaps and the 24. It then
    // moves on by each button's width plus 8.
    double x = left + 3 * each + 16 + 24;
    // The handlers have different types, so each is wrapped in std::function: a braced list needs
    // its three tuples to be of one type.
    for (auto [text, variant, press] : {std::tuple{generateText, "secondary", std::function<void()>(generate)},
                                        std::tuple{cancelText, "secondary", std::function<void()>(onClose)},
                                        std::tuple{saveText, "primary", std::function<void()>(save)}}) {
      const double w = measureButton(context, text);
      addButton(context, group, text, variant, x + w / 2, y, press);
      x += w + 8;
    }
  } else {
    addButton(context, group, generateText, "secondary", 0, y + fieldHeight / 2 + 28, generate);
    const double cancelWidth = measureButton(context, cancelText), saveWidth = measureButton(context, saveText);
    // Centres the two buttons as one block. Widths of 100 and 80 make a pair of 190, so cancel is
    // centred at -45 and save at 55, with the gap of 10 between them.
    const double pair = cancelWidth + 10 + saveWidth, bottom = panel.height / 2 - 34;
    addButton(context, group, cancelText, "secondary", -pair / 2 + cancelWidth / 2, bottom, onClose);
    addButton(context, group, saveText, "primary", pair / 2 - saveWidth / 2, bottom, save);
  }
}

}  // namespace zem::domains::training::weights::screen
