#pragma once
// The one place for flags that the service and stored records send in more than one form.
#include "engine/json.hpp"

namespace zem::util::truthiness {

// true, or anything that reads as the number 1 (1, 1.0, "1").
bool isTrueOrOne(const Json& value);

}  // namespace zem::util::truthiness
