#pragma once
// The language code the training services send: the context's message lookup, else the
// process's when the context has none (tests build bare contexts).
#include <string>

namespace zem::core::app_context { class AppContext; }

namespace zem::domains::training::service_locale {

std::string of(const core::app_context::AppContext& context);

}  // namespace zem::domains::training::service_locale
