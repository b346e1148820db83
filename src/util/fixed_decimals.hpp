#pragma once
// A number printed with exactly a given count of digits after the point, as charts' tooltips
// show it ("2.40", "-0.00"); a value that is not finite prints as 0.
#include <string>

namespace zem::util::fixed_decimals {

std::string of(double value, int decimals);

}  // namespace zem::util::fixed_decimals
