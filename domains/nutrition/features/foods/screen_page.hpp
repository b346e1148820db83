#pragma once
// What the food library page's files share: the page frame with its cursor and the inner width,
// colours, texts and pictures by name.
#include <memory>
#include <string>

#include "domains/nutrition/features/foods/screen.hpp"
#include "domains/nutrition/features/today/text_block.hpp"

namespace zem::domains::nutrition::features::foods::screen::page {

struct Page {
  const BuildContext& context;
  const FoodsState& state;
  double width, inner, top, left;
  bool wide;
  engine::Color color(const char* name) const;
  std::shared_ptr<engine::Text> text(const today::text_block::Options& options) const;
  std::string picture(const std::string& name) const;
  // A card of the page's width less 4 whose top is at `top`.
  void card(double top, double height) const;
};

// Heights of the row cards' lines: 84 a line, 94 with a barcode.
double rowsHeight(const FoodsState& state, double width);
// Draws the rows from `top` and answers where the next card starts.
double buildRows(const Page& page, double top);

}  // namespace zem::domains::nutrition::features::foods::screen::page
