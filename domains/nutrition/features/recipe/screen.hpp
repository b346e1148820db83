#pragma once
// The recipe editor of the food library's mode "recipe": the name and the component search, the
// suggestions found, one card per component with its macros per 100 g and its mass, the live
// totals of the finished dish with two donut charts and the output mass, and the save and cancel
// buttons. Like every library page it keeps nothing: it draws the foods state and hands each
// edit to the foods controller's callbacks in the build context.
#include "domains/nutrition/features/foods/foods_state.hpp"
#include "domains/nutrition/features/foods/screen.hpp"

namespace zem::domains::nutrition::features::recipe::screen {

using foods::foods_state::FoodsState;

// What the editor shows of a recipe, over all its components, the water row included.
struct Totals {
  double inputMass = 0, protein = 0, fat = 0, carb = 0, ethanol = 0, kcal = 0;
  double output = 0;        // the draft's output mass when it reads as a number, else the input mass
  double moistureLoss = 0;  // never below 0
  double per100(double amount) const { return output > 0 ? amount * 100 / output : 0; }
  // The totals panel (and with it the output mass) is drawn only for a recipe with macros.
  bool drawn() const { return protein + fat + carb + ethanol > 0; }
};
Totals totalsOf(const Json& draft);

double height(const FoodsState& state, double width);
// From the top of the content to the top edge of the index-th component's card (from 1); an
// index that is no number counts as 1, one past the last gives the section after the cards.
double itemOffset(const FoodsState& state, double width, const Json& index);
void build(const foods::screen::BuildContext& context, const FoodsState& state);

}  // namespace zem::domains::nutrition::features::recipe::screen
