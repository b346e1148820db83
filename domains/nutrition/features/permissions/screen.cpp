/*
 * Draws the permissions page onto the parent it is given: a card with a title and, depending on
 * the load status, a loading line, an error with a retry button, or one switch for each setting.
 * build keeps nothing between calls. It reads the state and reports changes through callbacks, so
 * its owner has to update the state and build again to show a result. Positions count from the
 * centre of the page, so a negative y lies above it.
 */
#include "domains/nutrition/features/permissions/screen.hpp"

#include <array>

#include "domains/nutrition/features/today/text_block.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/controls/action_button.hpp"
#include "src/ui/controls/switch.hpp"
#include "src/ui/primitives/surface.hpp"
#include "src/util/json_member.hpp"
#include "src/util/lenient_number.hpp"

namespace zem::domains::nutrition::features::permissions::screen {

namespace {

namespace text_block = today::text_block;

constexpr double cardHeight = pageHeight - 12, rowPitch = 68, firstRowAbove = 42, cardInset = 16;

struct Setting {
  const char* key;
  const char* label;  // mobile catalog key
};

constexpr std::array<Setting, 2> settings{{{"nutrition_achievements_public_enabled", "prototype.permission_nutrition_public"},
                                           {"allow_trainer_nutrition_access", "prototype.permission_trainer_nutrition"}}};

}  // namespace

// A key that is missing or does not read as a number is off, and so are 0, 2 and 0.5, so a
// doubtful record shows the permission as not granted.
bool isOn(const Json& settingsRecord, const std::string& key) {
  const auto value = util::lenient_number::readDouble(util::json_member::member(settingsRecord, key.c_str()));
  return value && *value == 1;
}

double height() { return pageHeight; }

void build(const BuildContext& context, const State& state) {
  // Without a theme, a parent or an add function nothing is drawn, not even the card.
  if (!context.theme || !context.parent || !context.add) return;
  const auto color = [&context](const char* name) { return ui::design::theme::color(*context.theme, name); };
  // The card is 4 narrower than the page. At width 320, left is -158 and inner is 284; a switch
  // label then starts at -158 + 16 + 52 + 12 = -78 and, being 220 wide, ends at 142, which is 16
  // inside the card's right edge.
  const double width = context.width, left = -width / 2 + 2, inner = width - 4 - 2 * cardInset;
  context.add(ui::primitives::surface::create(
                  {.theme = context.theme, .width = width - 4, .height = cardHeight, .color = "surface", .strokeColor = "border"}),
              context.parent, 0, 0);
  auto* parent = context.parent;
  text_block::place(*parent, {.text = mobileT("prototype.permissions_group"), .x = left + cardInset,
                              .y = -cardHeight / 2 + 20, .width = inner, .size = 14, .bold = true, .color = color("text")});
  // Idle counts as loading, so no switches appear before the first load has begun.
  if (state.status == LoadStatus::idle || state.status == LoadStatus::loading) {
    text_block::place(*parent, {.text = mobileT("prototype.today_loading"), .width = inner, .size = 12,
                                .align = engine::TextAlign::center, .color = color("textMuted")});
    return;
  }
  if (state.status == LoadStatus::error) {
    text_block::place(*parent, {.text = mobileT("prototype.permissions_load_error"), .y = -22, .width = inner,
                                .size = 12, .align = engine::TextAlign::center, .color = color("danger")});
    context.add(ui::controls::action_button::create({.theme = context.theme, .text = mobileT("prototype.retry"),
                                                     .onPress = [retry = context.onRetry](auto&) {
                                                       if (retry) retry();
                                                     }}),
                parent, 0, 24);
    return;
  }
  constexpr double switchWidth = 52;
  for (std::size_t i = 0; i < settings.size(); ++i) {
    const Setting& setting = settings[i];
    // The two rows stand at -42 and 26. The save error below goes to -42 + 102 + 8 = 68, a place
    // worked out for two rows that does not move when settings are added.
    const double y = -firstRowAbove + rowPitch * static_cast<double>(i);
    // Both switches are disabled while a save runs. The handler owns copies of the callback and
    // the key, because it is used after this call has returned.
    context.add(ui::controls::switch_control::create(
                    {.theme = context.theme,
                     .value = isOn(state.settings, setting.key),
                     .enabled = !state.saving,
                     .onChange = [change = context.onChange, key = std::string(setting.key)](bool on, auto&) {
                       if (change) change(key, on);
                     }}),
                parent, left + cardInset + switchWidth / 2, y);
    text_block::place(*parent, {.text = mobileT(setting.label), .x = left + cardInset + switchWidth + 12, .y = y,
                                .width = inner - switchWidth - 12, .size = 12, .color = color("text")});
  }
  if (state.saveError) {
    text_block::place(*parent, {.text = mobileT("prototype.permissions_save_error"),
                                .y = -firstRowAbove + rowPitch * 1.5 + 8, .width = inner, .size = 11,
                                .align = engine::TextAlign::center, .color = color("danger")});
  }
}

}  // namespace zem::domains::nutrition::features::permissions::screen
