#pragma once
// Whose data a screen works on and with which capabilities.
#include <optional>
#include <string>

#include "engine/json.hpp"

namespace zem::core::access_scope {

struct Options {
  Json actorUserId;    // the signed-in user; a number or a text that reads as one
  Json subjectUserId;  // whose data is shown; default the actor
  Json capabilities = Json::object();  // name -> true or 1 when granted
  std::string source = "self";
};

class AccessScope {
 public:
  explicit AccessScope(const Options& options);

  bool isSelf() const;
  bool can(const std::string& capability) const;
  bool readOnly(const std::string& capability) const { return !can(capability); }
  // Fields to merge into a request made for another user: {"user_id": subject}, else empty.
  Json requestParameters() const;

  const std::optional<Json>& actorUserId() const { return actorUserId_; }
  const std::optional<Json>& subjectUserId() const { return subjectUserId_; }
  const std::string& source() const { return source_; }

 private:
  std::optional<Json> actorUserId_;
  std::optional<Json> subjectUserId_;
  Json capabilities_;
  std::string source_;
};

}  // namespace zem::core::access_scope
