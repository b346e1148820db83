#pragma once
// Rounding as a person reads the number: on its shortest decimal text, so 62.45 (stored as
// 62.4499...) still rounds to 62.5. Halves go up toward +infinity (-62.45 gives -62.4), and a
// result of zero is always 0, never -0.
#include "engine/json.hpp"

namespace zem::util::decimal_rounding {

// `decimals` from 0; values that are not finite come back unchanged.
double halfUp(double value, int decimals);

// A JSON number that writes as the value's shortest decimal text: whole values as integers
// (60, not 60.0), so records stored and sent keep the form they are read in.
Json jsonNumber(double value);

}  // namespace zem::util::decimal_rounding
