/*
 * Settles who acts and whose data is shown, then answers capability questions from that: users on
 * their own data may do everything, while for another subject a capability must have been granted.
 */
#include "src/core/access_scope.hpp"

#include "src/util/lenient_number.hpp"
#include "src/util/truthiness.hpp"

namespace zem::core::access_scope {

AccessScope::AccessScope(const Options& options)
    : actorUserId_(util::lenient_number::read(options.actorUserId)),
      subjectUserId_(util::lenient_number::read(options.subjectUserId)),
      capabilities_(Json::object()),
      source_(options.source) {
  // An actor without a readable subject thereby counts as working on their own data.
  if (!subjectUserId_) subjectUserId_ = actorUserId_;
  if (options.capabilities.is_object()) {
    for (const auto& [name, value] : options.capabilities.items()) {
      capabilities_[name] = util::truthiness::isTrueOrOne(value);
    }
  }
}

bool AccessScope::isSelf() const {
  // Covers the case where neither id could be read, which the comparison below would answer with
  // false.
  if (source_ == "self" && !subjectUserId_) return true;
  return actorUserId_ && subjectUserId_ && *actorUserId_ == *subjectUserId_;
}

bool AccessScope::can(const std::string& capability) const {
  if (isSelf()) return true;
  return capabilities_.value(capability, false);
}

Json AccessScope::requestParameters() const {
  if (isSelf() || !subjectUserId_) return Json::object();
  // Actor 7 looking at subject 9 sends user_id 9.
  return {{"user_id", *subjectUserId_}};
}

}  // namespace zem::core::access_scope
