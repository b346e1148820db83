#pragma once
// Which page draws each graph kind.
#include <string>

#include "domains/training/graphs/page_callbacks.hpp"

namespace zem::domains::training::graphs::pages {

// The page of a kind; none for a kind whose page is not part of this build.
const page_callbacks::Page* find(const std::string& kind);

}  // namespace zem::domains::training::graphs::pages
