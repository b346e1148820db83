#pragma once
// Fills "{name}" placeholders (a name of letters, digits or "_") in one pass.
#include <functional>
#include <string>

#include "engine/json.hpp"

namespace zem::i18n::runtime::placeholders {

// Each placeholder takes the text form of the parameter of its name; one the parameters lack
// stays as it is and is reported to onMissing. Parameters that are not a record count as empty.
std::string fill(const std::string& text, const Json& params,
                 const std::function<void(const std::string& name)>& onMissing = {});

}  // namespace zem::i18n::runtime::placeholders
