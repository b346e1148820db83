/*
 * Supplies the building blocks of the collections pages: the page's edges, text that shrinks to
 * its box, a caption over its value and the title line with its back button. `pageOf` comes first,
 * because the header is placed by the edges it works out.
 */
#include "domains/nutrition/features/collections/screen_parts.hpp"

#include "src/ui/controls/action_button.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::nutrition::features::collections::screen::parts {

namespace {

namespace action_button = ui::controls::action_button;
namespace button = ui::controls::button;

constexpr double headerMiddle = 32;
constexpr double smallestSize = 8;

}  // namespace

engine::Color Page::color(const char* name) const { return ui::design::theme::color(*context.theme, name); }

std::shared_ptr<engine::Text> Page::text(const today::text_block::Options& options) const {
  return today::text_block::place(*context.parent, options);
}

std::string Page::picture(const std::string& name) const { return context.uiImage ? context.uiImage(name) : ""; }

Page pageOf(const BuildContext& context, double height) {
  // With the origin at the centre and y growing downward, a page of 360 by 400 has its top at
  // -200, its left at -180 and its right at 180.
  return {context, context.width, -height / 2, -context.width / 2, context.width / 2};
}

void fit(engine::Text& text, double width, double height) {
  // Stops at the smallest size even if the text is still too large, so a very long text can exceed
  // its box.
  while ((text.width() > width || text.height() > height) && text.fontSize() > smallestSize) {
    text.setFontSize(text.fontSize() - 1);
  }
}

void labelledValue(const Page& page, const std::string& label, const Json& value, double left, double middle,
                   double width) {
  auto caption = page.text({.text = label, .x = left, .y = middle - 8, .size = 10, .color = page.color("textMuted")});
  today::text_block::shrinkToFit(*caption, width, smallestSize);
  std::string shown;
  // Tested before formatting, because `numberText` would turn unreadable text into 0. Such text is
  // shown as it stands, and null leaves the value empty under its caption.
  if (util::lenient_number::read(value)) {
    shown = numberText(value);
  } else if (!value.is_null()) {
    shown = util::text_form::of(value);
  }
  auto text = page.text({.text = shown, .x = left, .y = middle + 8, .size = 13, .color = page.color("text")});
  today::text_block::shrinkToFit(*text, width, smallestSize);
}

void header(const Page& page, const std::string& title) {
  const auto& context = page.context;
  button::Options back;
  back.theme = context.theme;
  back.text = "‹";
  back.variant = "secondary";
  back.onPress = [onBack = context.onBack](button::Button&) {
    if (onBack) onBack();
  };
  // The title starts after the measured button: with a width of 40 the button's centre is at 32
  // from the left and the title begins at 60.
  const double backWidth = action_button::measure(back);
  context.add(action_button::create(back), context.parent, page.left + 12 + backWidth / 2, page.top + headerMiddle);
  const double titleLeft = page.left + 12 + backWidth + 8;
  auto text = page.text({.text = title, .x = titleLeft, .y = page.top + headerMiddle, .size = 17, .bold = true,
                         .color = page.color("text")});
  today::text_block::shrinkToFit(*text, page.right - 14 - titleLeft, 11);
}

}  // namespace zem::domains::nutrition::features::collections::screen::parts
