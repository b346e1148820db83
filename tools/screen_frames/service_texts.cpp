/*
 * Looks texts up in the web catalogs in the locale set at the moment of the call, so a look must
 * ask after its language is in force. A missing text ends in an Error that names it, such as "no
 * service text tops:members.heading".
 */
#include "tools/screen_frames/service_texts.hpp"

#include <optional>

#include "engine/error.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "tools/stand_in/web_catalogs.hpp"

namespace zem::screen_frames::service_texts {

namespace {

std::string language() { return i18n::runtime::instance().getLocale(); }

std::string found(const std::optional<std::string>& text, const std::string& what) {
  if (!text) throw Error("no service text " + what);
  return *text;
}

}  // namespace

std::string text(const std::string& space, const std::string& key) {
  return found(stand_in::web_catalogs::text(language(), space, key), space + ":" + key);
}

std::string entry(const std::string& space, std::size_t position) {
  return found(stand_in::web_catalogs::entry(language(), space, position), space + ":" + std::to_string(position));
}

}  // namespace zem::screen_frames::service_texts
