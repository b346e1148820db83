/*
 * Asks for the locale anew on every call and stores nothing, so a language change shows in the
 * next call.
 */
#include "domains/training/service_locale.hpp"

#include "i18n/runtime/message_lookup.hpp"
#include "src/core/app_context.hpp"

namespace zem::domains::training::service_locale {

std::string of(const core::app_context::AppContext& context) {
  return context.i18n ? context.i18n->getLocale() : i18n::runtime::instance().getLocale();
}

}  // namespace zem::domains::training::service_locale
