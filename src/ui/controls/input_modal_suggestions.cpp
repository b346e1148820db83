// The text dialog's suggestion chips: rows of tappable items above the input field.
#include <algorithm>

#include "engine/runtime.hpp"
#include "src/ui/controls/input_modal_dialog.hpp"
#include "src/ui/controls/tap_tracker.hpp"
#include "src/ui/data/remote_image.hpp"
#include "src/util/text_form.hpp"

namespace zem::ui::controls::input_modal {

namespace {

// Lays the current suggestions out as chips in rows between the title and the input field,
// stopping at the item limit or when the next row would come too close to the field. Each call
// discards the earlier chips and builds new ones, so it can follow any change of the list. The
// field's height must be known first, as it sets the lower limit. Tapping a chip closes the dialog
// without applying its text and then hands over the chip's item.
constexpr double chipHeight = 38, chipGap = 7, edgeInset = 12, firstRowOffset = 52, inputClearance = 18;
constexpr double chipPadding = 48, chipMinWidth = 74, chipTextSize = 12, tileSize = 28;

// The first key that is present and not null wins, so a null name with the title "A" gives "A". An
// object with none of them gives an empty text and still gets a chip.
std::string chipText(const Json& item) {
  if (!item.is_object()) return util::text_form::of(item);
  for (const char* key : {"name", "title", "text"}) {
    if (item.contains(key) && !item[key].is_null()) return util::text_form::of(item[key]);
  }
  return {};
}

}  // namespace

void Dialog::drawSuggestions() {
  for (auto it = suggestionControls.rbegin(); it != suggestionControls.rend(); ++it) (*it)->destroy();
  suggestionControls.clear();
  if (suggestionGroup) suggestionGroup->removeSelf();
  suggestionGroup = engine::Group::create(group.get());
  suggestionGroup->name = "input_modal.suggestions";
  // Checked after the old chips are gone, so a dialog that is no longer open is left with an empty
  // group.
  if (!isCurrent(*this)) return;
  const auto& theme = *options.theme;
  auto& graphics = engine::runtime().graphics();
  double rowLeft = left + edgeInset, rowRight = left + width - edgeInset;
  double rowWidth = rowRight - rowLeft;
  double x = rowLeft, top = safeTop + firstRowOffset;
  std::size_t limit = static_cast<std::size_t>(std::max(0, options.maxSuggestions));
  std::weak_ptr<Dialog> weak = weak_from_this();

  for (std::size_t i = 0; i < suggestions.size() && i < limit; ++i) {
    const Json item = suggestions[i];
    std::string text = chipText(item);
    double textWidth = graphics.measureText(text, engine::Font::system(), chipTextSize, 0).width;
    // A text 20 wide needs 68 and is raised to 74; one 100 wide gives 148. The cap at the row
    // width lets a long item fill a row alone.
    double chipWidth = std::min(std::max(textWidth + chipPadding, chipMinWidth), rowWidth);
    // The first chip of a row never wraps, which would only leave an empty row above it.
    if (x > rowLeft && x + chipWidth > rowRight) {
      x = rowLeft;
      top += chipHeight + chipGap;
    }
    // With a safe top of 0 and the field at 200, chips must end by 182: rows ending at 90, 135 and
    // 180 fit, and the fourth, ending at 225, ends the loop.
    if (top + chipHeight > inputY - inputClearance) break;

    auto chip = engine::Group::create(suggestionGroup.get());
    chip->x = x + chipWidth / 2;
    chip->y = top + chipHeight / 2;
    chip->name = "input_modal.chip." + std::to_string(i);
    auto face = engine::RoundedRect::create(chip.get(), 0, 0, chipWidth, chipHeight, chipHeight / 2);
    design::theme::applyFill(*face, design::theme::color(theme, "surfaceRaised"));
    design::theme::applyStroke(*face, design::theme::color(theme, "border"));
    face->strokeWidth = 1;
    double tileX = -chipWidth / 2 + 5 + tileSize / 2;
    std::string imageUrl = item.is_object() && item.contains("image_url") ? util::text_form::of(item["image_url"]) : "";
    auto tile = data::remote_image::create(
        {.theme = options.theme, .size = tileSize, .radius = tileSize / 2, .url = imageUrl, .baseUrl = options.baseUrl.value_or("")});
    chip->insert(tile->view);
    tile->view->x = tileX;
    // Kept so that the next draw can destroy the image component, not just remove its view.
    suggestionControls.push_back(tile);
    auto label = engine::Text::create(chip.get(), {.text = text, .fontSize = chipTextSize});
    label->anchorX = 0;
    label->x = tileX + tileSize / 2 + 6;
    label->color = design::theme::color(theme, "text");

    auto tracker = std::make_shared<tap_tracker::TapTracker>();
    // The item is captured by copy, so a tap delivers what the chip shows even if the list has
    // been replaced since.
    face->addEventListener("touch", [weak, item, tracker, facePtr = std::weak_ptr<engine::RoundedRect>(face)](const engine::Event& event) {
      auto dialog = weak.lock();
      auto target = facePtr.lock();
      if (!dialog || !target || !tracker->track(event, target)) return true;
      // The callback is copied out first and called after the close, so it runs when this dialog
      // is already finished.
      auto onSuggestion = dialog->options.onSuggestion;
      finish(*dialog, false);
      if (onSuggestion) onSuggestion(item);
      return true;
    });
    x += chipWidth + chipGap;
  }
}

}  // namespace zem::ui::controls::input_modal
