#pragma once
// What the collections screen's pages share: the page frame, plain and labelled texts, the back
// button with the title beside it, and the recipe page drawn by its own file.
#include <string>

#include "domains/nutrition/features/collections/screen.hpp"
#include "domains/nutrition/features/recipe/screen.hpp"
#include "domains/nutrition/features/today/text_block.hpp"

namespace zem::domains::nutrition::features::collections::screen::parts {

struct Page {
  const BuildContext& context;
  double width, top, left, right;
  engine::Color color(const char* name) const;
  std::shared_ptr<engine::Text> text(const today::text_block::Options& options) const;
  std::string picture(const std::string& name) const;
};

Page pageOf(const BuildContext& context, double height);

// A muted label (size 10) above its value (size 13); numbers pass through the number format.
void labelledValue(const Page& page, const std::string& label, const Json& value, double left, double middle,
                   double width);

// The "‹" button at the left and the title beside it, their middles 32 below the top.
void header(const Page& page, const std::string& title);

// Drops the font size until the text fits the box, down to size 8.
void fit(engine::Text& text, double width, double height);

// Over the top-level components with a mass above 0; a nested recipe counts through its own
// component's values.
using recipe::screen::Totals;
Totals totalsOf(const Json& recipe);

double recipeHeight(const CollectionsState& state, double width);
void buildRecipe(const Page& page, const CollectionsState& state);

}  // namespace zem::domains::nutrition::features::collections::screen::parts
