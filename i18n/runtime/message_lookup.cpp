#include "i18n/runtime/message_lookup.hpp"

namespace zem::i18n::runtime {

void MessageLookup::configure(const Options& options) { appId_ = options.appId; }
void MessageLookup::setLocale(const std::string& code) { locale_ = code.empty() ? "en" : code; }
std::vector<std::string> MessageLookup::getSupportedLocales() const { return {"en"}; }
std::string MessageLookup::getPreferredSystemLocale() const { return "en"; }
std::string MessageLookup::webT(const std::string&, const Json&) { return noText; }
std::string MessageLookup::mobileT(const std::string&, const Json&) { return noText; }
std::string MessageLookup::webTE(const std::string&, const Json&, const Json&) { return noText; }
MessageLookup& instance() {
  static MessageLookup lookup;
  return lookup;
}

}  // namespace zem::i18n::runtime

namespace zem {
std::string webT(const std::string& key, const Json& params) { return i18n::runtime::instance().webT(key, params); }
std::string mobileT(const std::string& key, const Json& params) { return i18n::runtime::instance().mobileT(key, params); }
std::string webTE(const std::string& type, const Json& id, const Json& params) {
  return i18n::runtime::instance().webTE(type, id, params);
}
}  // namespace zem
