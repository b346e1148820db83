/*
 * Places single text objects and breaks longer strings into lines. `wrap` picks its font by the
 * same bold switch as `place`, so a caller that passes both the same size and weight gets lines
 * that fit when drawn.
 */
#include "domains/nutrition/features/today/text_block.hpp"

#include <sstream>

#include "engine/runtime.hpp"

namespace zem::domains::nutrition::features::today::text_block {

std::shared_ptr<engine::Text> place(engine::Group& parent, const Options& options) {
  engine::Text::Options text;
  text.text = options.text;
  text.x = options.x;
  text.y = options.y;
  text.width = options.width;
  text.font = options.bold ? engine::Font::bold() : engine::Font::system();
  text.fontSize = options.size;
  text.align = options.align;
  auto object = engine::Text::create(&parent, text);
  object->anchorX = options.align == engine::TextAlign::left ? 0 : 0.5;
  object->anchorY = options.topAnchored ? 0 : 0.5;
  object->color = options.color;
  return object;
}

// Measures again after every step and stops at the first size that fits; at the floor the text may
// still be too wide.
void shrinkToFit(engine::Text& text, double width, double floor) {
  while (text.width() > width && text.fontSize() > floor) text.setFontSize(text.fontSize() - 1);
}

std::vector<std::string> wrap(const std::string& text, double width, double size, bool bold) {
  auto& graphics = engine::runtime().graphics();
  const engine::Font font = bold ? engine::Font::bold() : engine::Font::system();
  auto widthOf = [&](const std::string& line) { return graphics.measureText(line, font, size, 0).width; };
  std::vector<std::string> lines;
  // Reading by words drops line breaks and repeated spaces of the source text.
  std::istringstream words(text);
  std::string word, line;
  while (words >> word) {
    std::string longer = line.empty() ? word : line + " " + word;
    // The first word of a line is taken unmeasured, so an overlong word never leaves an empty line
    // before it.
    if (!line.empty() && widthOf(longer) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
  }
  // Empty text still gives one empty line, so the result has at least one element.
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}

}  // namespace zem::domains::nutrition::features::today::text_block
