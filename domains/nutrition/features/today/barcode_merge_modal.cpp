/*
 * Draws the merge dialog from a merge record: a dimming backdrop, a centred surface, one or two
 * choice groups, an error line and the cancel and confirm buttons. build works out the geometry
 * once in a Panel, whose methods then place texts and buttons into the context's root. Nothing
 * here changes the record. A press goes to a callback, and the choice it makes shows when build
 * runs again with the updated record.
 */
#include "domains/nutrition/features/today/barcode_merge_modal.hpp"

#include <algorithm>

#include "domains/nutrition/features/today/text_block.hpp"
#include "domains/nutrition/number_text.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/controls/action_button.hpp"
#include "src/ui/controls/button.hpp"

namespace zem::domains::nutrition::features::today::barcode_merge_modal {

namespace {

namespace action_button = ui::controls::action_button;
namespace button = ui::controls::button;
using diary_state::BarcodeMerge;
using engine::TextAlign;

constexpr double choiceHeight = 38;

bool swallow(const engine::Event&) { return true; }

// Lives for one build call and refers to its arguments, so the button presses copy the callbacks
// and strings they need instead of capturing the panel.
struct Panel {
  const controller::OverlayContext& context;
  const BarcodeMerge& merge;
  const controller::MergeCallbacks& callbacks;
  double cx = 0, left = 0, top = 0, width = 0, height = 0;

  engine::Group& root() const { return *context.root; }
  engine::Color color(const std::string& name) const { return ui::design::theme::color(*context.theme, name); }

  void text(const std::string& value, double x, double y, double wrap, double size, bool bold,
            const std::string& colorName, TextAlign align = TextAlign::center) const {
    text_block::place(root(), {.text = value, .x = x, .y = y, .width = wrap, .size = size, .bold = bold,
                               .align = align, .color = color(colorName)});
  }

  // Settings shared by the choices and the bottom buttons. While the merge is saving they are all
  // disabled, and an empty callback leaves a press without effect.
  button::Options options(const std::string& label, const std::string& variant, std::function<void()> press) const {
    button::Options options;
    options.theme = context.theme;
    options.text = label;
    options.variant = variant;
    options.enabled = !merge.saving;
    options.onPress = [press = std::move(press)](button::Button&) {
      if (press) press();
    };
    return options;
  }

  // A heading over two columns, each a caption over its button: "Old" keeps the personal value,
  // "New" takes the scanned one.
  void group(double y, const std::string& heading, const std::string& field, const std::string& current,
             const std::string& personalCaption, const std::string& scannedCaption) const {
    text(heading, left + 20, y - 23, width - 40, 12, true, "text", TextAlign::left);
    // At a panel width of 440 a column is (440 - 48 - 8) / 2 = 192 wide. The left one is centred
    // at left + 116 and the right one at left + 316, which leaves 8 between them.
    const double column = (width - 48 - 8) / 2;
    const struct {
      double x;
      std::string caption, label, value;
    } columns[] = {{left + 20 + column / 2, personalCaption, mobileT("prototype.barcode_merge_old"), "personal"},
                   {left + 28 + column + column / 2, scannedCaption, mobileT("prototype.barcode_merge_new"), "scanned"}};
    for (const auto& side : columns) {
      text(side.caption, side.x, y + 5, column, 10, false, "textMuted");
      // The choice the record now holds is drawn as "success". If it holds neither value, both
      // stay "secondary" and nothing looks chosen.
      auto choice = options(side.label, side.value == current ? "success" : "secondary",
                            [option = callbacks.option, field, value = side.value] {
                              if (option) option(field, value);
                            });
      choice.width = column;
      choice.height = choiceHeight;
      context.add(button::create(choice), context.root, side.x, y + 42);
    }
  }
};

// The values per 100 g in one line, with one decimal, so that both sides can be compared on their
// buttons' captions.
std::string macros(const Json& record) {
  auto value = [&](const char* key) { return number_text::format(diary_state::numberField(record, key), 1); };
  return mobileT("prototype.barcode_merge_macros_value",
                 {{"p", value("protein_g_100")}, {"f", value("fat_g_100")}, {"c", value("carb_g_100")}});
}

std::string name(const Json& record) {
  return record.is_object() && record.contains("name") && record["name"].is_string() ? record["name"].get<std::string>()
                                                                                      : "";
}

}  // namespace

// The frame keeps at least 20 free in height: a known barcode gets 460 in a frame of 600, but 430
// in one of 450.
double panelHeight(bool known, double frameHeight) {
  return std::min(known ? knownHeight : newHeight, frameHeight - 20);
}

void build(const controller::OverlayContext& context, const BarcodeMerge* merge,
           const controller::MergeCallbacks& callbacks) {
  if (!merge || !context.root) return;
  const auto& metrics = context.metrics;
  Panel panel{context, *merge, callbacks};
  panel.cx = metrics.centerX;
  panel.width = std::min(440.0, metrics.width - 20);
  panel.height = panelHeight(merge->known, metrics.height);
  panel.top = metrics.centerY - panel.height / 2;
  panel.left = panel.cx - panel.width / 2;

  // The backdrop covers the whole frame and comes before the surface, and the texts and buttons
  // follow both, so later parts lie on top.
  auto backdrop = engine::Rect::create(context.root, metrics.centerX, metrics.centerY, metrics.width, metrics.height);
  backdrop->fill = engine::Paint::solid(0, 0, 0, 0.62);
  auto surface = engine::RoundedRect::create(context.root, panel.cx, metrics.centerY, panel.width, panel.height, 14);
  surface->fill = engine::Paint::solid(panel.color("surface"));
  surface->stroke = engine::Paint::solid(panel.color("border"));
  surface->strokeWidth = 1;
  // Both layers answer touch and tap themselves, so a press beside a button does not reach the
  // screen under the dialog.
  for (auto* layer : {static_cast<engine::DisplayObject*>(backdrop.get()), static_cast<engine::DisplayObject*>(surface.get())}) {
    layer->addEventListener("touch", swallow);
    layer->addEventListener("tap", swallow);
  }

  const double top = panel.top;
  panel.text(mobileT("prototype.barcode_merge_title"), panel.cx, top + 30, panel.width - 40, 18, true, "text");
  panel.text(mobileT("prototype.barcode_merge_note"), panel.cx, top + 66, panel.width - 42, 12, false, "textMuted");

  const std::string candidateName = name(merge->candidate);
  const std::string itemName = merge->item ? name(*merge->item) : "";
  // A record without an item is allowed: its name is then empty and its macros are read from an
  // empty object.
  const Json item = merge->item ? *merge->item : Json::object();
  auto caption = [](const char* key, const std::string& value) { return mobileT(key, {{"value", value}}); };
  // The field names passed here go back through the option callback with "personal" or "scanned",
  // so they must match what its receiver expects. The two groups stand 112 apart, and a group
  // reaches from its heading 23 above y to its buttons' lower edge 61 below it.
  if (merge->known) {
    panel.group(top + 126, mobileT("prototype.barcode_merge_name"), "name_source", merge->sources.nameSource,
                caption("prototype.barcode_merge_yours", candidateName),
                caption("prototype.barcode_merge_database", itemName));
    panel.group(top + 238, mobileT("prototype.barcode_merge_macros"), "macros_source", merge->sources.macrosSource,
                caption("prototype.barcode_merge_yours", macros(merge->candidate)),
                caption("prototype.barcode_merge_database", macros(item)));
  } else {
    panel.group(top + 142, mobileT("prototype.barcode_merge_catalog_name"), "catalog_name_source",
                merge->sources.catalogNameSource, caption("prototype.barcode_merge_yours", candidateName),
                caption("prototype.barcode_merge_entered", itemName));
  }

  // Measured from the bottom like the buttons, 42 above their row, so it follows a panel cut short
  // by the frame.
  if (!merge->error.empty()) {
    panel.text(mobileT("prototype.barcode_merge_error", {{"code", merge->error}}), panel.cx, top + panel.height - 76,
               panel.width - 40, 11, false, "danger");
  }

  // The buttons are as wide as their texts. Placing each by half its measured width keeps the gap
  // of 16 centred on the panel, even when the confirm text changes during saving.
  const double rowY = top + panel.height - 34;
  auto cancel = panel.options(mobileT("prototype.barcode_merge_cancel"), "ghost", callbacks.cancel);
  context.add(action_button::create(cancel), context.root, panel.cx - 8 - action_button::measure(cancel) / 2, rowY);
  auto confirm = panel.options(
      mobileT(merge->saving ? "prototype.barcode_merge_saving" : "prototype.barcode_merge_confirm"), "success",
      callbacks.confirm);
  context.add(action_button::create(confirm), context.root, panel.cx + 8 + action_button::measure(confirm) / 2, rowY);
}

}  // namespace zem::domains::nutrition::features::today::barcode_merge_modal
