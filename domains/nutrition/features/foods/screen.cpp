#include "domains/nutrition/features/foods/screen.hpp"

namespace zem::domains::nutrition::features::foods::screen {

double height(const FoodsState&, double) { return 0; }
void build(const BuildContext&, const FoodsState&) {}

}  // namespace zem::domains::nutrition::features::foods::screen
