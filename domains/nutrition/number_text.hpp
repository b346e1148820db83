#pragma once
// How every nutrition screen writes a number: rounded half up to a number of places and written
// without a fraction when it lands on a whole number, so 3.99999 reads "4" and 2.5 stays "2.5".
// Cards, totals and the merge dialog share it so one value reads the same everywhere.
#include <string>

namespace zem::domains::nutrition::number_text {

// floor(value x 10^places + 0.5) / 10^places; a result within 0.0001 of a whole number is written
// as that number, any other in its shortest form of at most 14 significant digits.
std::string format(double value, int places);

}  // namespace zem::domains::nutrition::number_text
