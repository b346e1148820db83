#pragma once
// The training services' road to the web service while a coach may be viewing an athlete: every
// request made while an athlete is the subject carries that athlete's id as the cookie
// "zem_trainer_target_user_id", and a reply saying that the coach lost access to the athlete
// reaches the access-changed hook before its caller. Replies are never changed. Friends and the
// user's own data go out without the cookie (a friend's data is named in the graph requests'
// own fields instead).
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "domains/training/request_client.hpp"

namespace zem::domains::training::trainer_transport {

using request_client::Callback;
using request_client::RequestClientPtr;
using request_client::RequestOptions;

inline constexpr const char* athleteCookie = "zem_trainer_target_user_id";
inline constexpr std::array<std::string_view, 4> accessLossCodes = {"trainer_relation_revoked", "target_access_changed",
                                                                    "plan_edit_denied", "week_task_denied"};

bool isAccessLossCode(std::string_view code);

using AccessChangedHook = std::function<void(const std::string& code)>;

class TrainerTransport : public request_client::RequestClient {
 public:
  explicit TrainerTransport(RequestClientPtr client);

  // The subject record whose data the screens show ({"kind", "user_id", ...}); only its `kind`
  // and a numeric `user_id` are read. Anything but a record means the user's own data.
  void setSubject(const Json& subject);
  void setAccessChanged(AccessChangedHook hook);

  // The wrapped client's calls with the subject's cookie added to the caller's options.
  engine::RequestId request(const std::string& baseUrl, const std::string& path, const std::string& method,
                            const std::optional<Json>& body, Callback callback,
                            const RequestOptions& options = {}) override;
  engine::RequestId requestForm(const std::string& baseUrl, const std::string& path, const Json& fields,
                                Callback callback, const RequestOptions& options = {}) override;

 private:
  struct Shared;
  RequestOptions withSubjectCookie(RequestOptions options) const;
  Callback reporting(Callback callback) const;

  RequestClientPtr client_;
  std::shared_ptr<Shared> shared_;  // reached by replies that may outlive the transport
};

using TrainerTransportPtr = std::shared_ptr<TrainerTransport>;

// `new` of the module; the plain request client when none is given.
TrainerTransportPtr create(RequestClientPtr client = request_client::plain());

}  // namespace zem::domains::training::trainer_transport
