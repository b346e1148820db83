#pragma once
// Plain texts of the diary screens, placed the way the cards and blocks describe them: by an
// edge or the centre, in a box of a given width, shrunk step by step when they do not fit.
#include <memory>
#include <string>
#include <vector>

#include "engine/color.hpp"
#include "engine/display.hpp"

namespace zem::domains::nutrition::features::today::text_block {

struct Options {
  std::string text;
  double x = 0, y = 0;
  double width = 0;  // wrap width; 0 keeps one line
  double size = 14;
  bool bold = false;
  engine::TextAlign align = engine::TextAlign::left;
  // left: x is the left edge of the box; centre: x is its centre.
  bool topAnchored = false;  // y is the box's top rather than its middle
  engine::Color color{0, 0, 0, 1};
};

std::shared_ptr<engine::Text> place(engine::Group& parent, const Options& options);

// Drops the font size by 1 while the one-line text is wider than `width` and larger than `floor`.
void shrinkToFit(engine::Text& text, double width, double floor);

// Greedy word wrap with the engine's measurement: a line breaks before the word that would make
// it wider than `width`; a word wider than the line stands on a line of its own.
std::vector<std::string> wrap(const std::string& text, double width, double size, bool bold);

}  // namespace zem::domains::nutrition::features::today::text_block
