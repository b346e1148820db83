#pragma once
// Calendar values of the diary: the device's local date of the runtime's wall clock.
#include <string>

namespace zem::domains::nutrition::local_date {

// "%Y-%m-%d" of the local date.
std::string today();
// "%Y-%m" of the local date.
std::string currentMonth();

}  // namespace zem::domains::nutrition::local_date
