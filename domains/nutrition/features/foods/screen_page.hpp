#pragma once
// What the food library page's files share: the page frame with its cursor and the inner width,
// colours, texts and pictures by name, the labelled field and the low stacked buttons.
#include <memory>
#include <string>

#include "domains/nutrition/features/foods/screen.hpp"
#include "domains/nutrition/features/today/text_block.hpp"
#include "src/ui/controls/button.hpp"
#include "src/ui/controls/text_field.hpp"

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

// A standard field with its 12-point label above it; the label also titles the input dialog.
void labelledField(const Page& p, ui::controls::text_field::Options field, const std::string& label, double left,
                   double middle);

// An action button 28 high, for buttons stacked 31 apart (closer than the tokens' height allows);
// without a width of its own as wide as an action button with that text. `place` names the spot.
void stackedButton(const Page& p, ui::controls::button::Options options, const char* place, double x, double y);

// The food editor form of mode "food".
double foodFormHeight(const FoodsState& state, double width);
void buildFoodForm(const Page& p);

// Heights of the row cards' lines: 84 a line, 94 with a barcode.
double rowsHeight(const FoodsState& state, double width);
// Draws the rows from `top` and answers where the next card starts.
double buildRows(const Page& page, double top);

}  // namespace zem::domains::nutrition::features::foods::screen::page
