// The filling guide drawn from the blocks `guideLayout` measured, so the panel's measured height
// and the drawing always agree.
#include "domains/training/week/screen_blocks.hpp"
#include "i18n/runtime/message_lookup.hpp"

namespace zem::domains::training::week::screen::blocks {

// `top` is the header panel's top, and the blocks' own offsets count from `guideTop` below it.
// `panelWidth` must be the width the layout was measured for, because the heights in it depend on
// how the texts wrap at that width.
void guide(const Canvas& canvas, const GuideLayout& layout, double top, double panelWidth) {
  const bool wide = layout.wide;
  const bool dark = canvas.context.theme->name == "dark";
  const double left = -panelWidth / 2 + 14;
  const double width = layout.textWidth;
  // The first 44 hold the number and the status image, and the exercise text takes 48% of the
  // rest. `guideLayout` measures the rows with the same split; changing it here alone would make
  // texts run out of their rows.
  const double exerciseColumn = 0.48 * (width - 44);
  auto& page = canvas.page;
  for (const GuideBlock& block : layout.blocks) {
    const double y = top + guideTop + block.top;
    switch (block.kind) {
      case GuideBlock::Kind::text:
      case GuideBlock::Kind::heading: {
        const bool heading = block.kind == GuideBlock::Kind::heading;
        auto text = addText(page, block.text, left, y, heading ? (wide ? 10 : 11) : (wide ? 9 : 10), heading,
                            canvas.color(heading ? "text" : "textMuted"), width);
        // With the anchor at 0, `y` is the text's top edge, which is what a block's offset gives;
        // the texts placed by `middle` keep the default anchor.
        text->anchorY = 0;
        break;
      }
      case GuideBlock::Kind::matrixHead: {
        auto band = engine::Rect::create(&page, left + width / 2, y + 8, width, 16);
        band->fill = engine::Paint::solid(canvas.color("surfaceRaised"));
        const double heads[] = {left + 8, left + 44 + exerciseColumn / 2, left + 44 + exerciseColumn + (width - 44 - exerciseColumn) / 2};
        const std::string texts[] = {"#", weekText("info.guide_status_col_exercise", "Упражнение"),
                                     weekText("info.guide_status_col_set", "Подход")};
        for (int i = 0; i < 3; ++i) {
          auto head = addText(page, texts[i], heads[i], y + 3, 8, true, canvas.color("textMuted"), 0,
                              engine::TextAlign::center);
          head->anchorY = 0;
        }
        break;
      }
      case GuideBlock::Kind::matrixRow: {
        const double middle = y + block.height / 2;
        // Even rows get a band behind them, drawn before the texts so that it stays underneath.
        if (block.number % 2 == 0) {
          auto band = engine::Rect::create(&page, left + width / 2, middle, width, block.height);
          band->fill = engine::Paint::solid(dark ? engine::Color{0.12, 0.18, 0.25, 1} : engine::Color{0.94, 0.96, 0.98, 1});
        }
        addText(page, std::to_string(block.number), left + 8, middle, 7, false, canvas.color("text"), 0,
                engine::TextAlign::center);
        drawStatusImage(page, block.image, left + 16 + 10, middle, 13);
        // The 4 taken off here and in the next column is also taken off when `guideLayout`
        // measures the two cells.
        addText(page, block.text, left + 44, middle, 7, false, canvas.color("text"), exerciseColumn - 4);
        addText(page, block.second, left + 44 + exerciseColumn, middle, 7, false, canvas.color("text"),
                width - 44 - exerciseColumn - 4);
        break;
      }
      case GuideBlock::Kind::action: {
        const double middle = y + block.height / 2;
        const bool secondary = block.style == "secondary";
        auto button = engine::RoundedRect::create(&page, left + block.buttonWidth / 2, middle, block.buttonWidth, 20, 9);
        // Apart from "secondary", the style is itself the name of the fill colour, so a new style
        // needs a theme colour of that name and a look at the label colour below.
        button->fill = engine::Paint::solid(canvas.color(secondary ? "surfaceRaised" : block.style));
        if (secondary) {
          button->stroke = engine::Paint::solid(canvas.color("border"));
          button->strokeWidth = 1;
        }
        // The label starts at size 8 and the loop below takes off half a point at a time until it
        // leaves 4 of the button's width free or reaches size 5.
        auto label = addText(page, block.text, left + block.buttonWidth / 2, middle, 8, true,
                             canvas.color(block.style == "success" ? "primaryText" : secondary ? "text" : "goldText"), 0,
                             engine::TextAlign::center);
        while (label->width() > block.buttonWidth - 4 && label->fontSize() > 5) label->setFontSize(label->fontSize() - 0.5);
        // The description starts 4 below the block's top, half of the 8 that the layout adds to
        // its height, and has the same width as when it was measured.
        auto text = addText(page, block.second, left + block.buttonWidth + 7, y + 4, 8, false, canvas.color("textMuted"),
                            width - block.buttonWidth - 7);
        text->anchorY = 0;
        break;
      }
    }
  }
}

}  // namespace zem::domains::training::week::screen::blocks
