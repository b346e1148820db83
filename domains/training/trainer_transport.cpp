/*
 * Wraps a request client to add the athlete's cookie on the way out and to watch the replies for
 * lost access. The subject and the hook sit in a shared block: sending reads the subject for the
 * cookie, and the reply handler reads it again together with the hook.
 */
#include "domains/training/trainer_transport.hpp"

#include <algorithm>

namespace zem::domains::training::trainer_transport {

struct TrainerTransport::Shared {
  Json subject = {{"kind", "self"}};
  AccessChangedHook hook;

  bool isAthlete() const {
    auto kind = subject.find("kind");
    return kind != subject.end() && *kind == "athlete";
  }
  // The athlete's id while an athlete of a known id is the subject.
  std::optional<Json> athleteId() const {
    // An athlete without a positive numeric id gets no cookie, yet still counts as an athlete when
    // a reply reports lost access.
    if (!isAthlete()) return std::nullopt;
    auto id = subject.find("user_id");
    if (id == subject.end() || !id->is_number() || id->get<double>() <= 0) return std::nullopt;
    return *id;
  }
};

bool isAccessLossCode(std::string_view code) {
  return std::find(accessLossCodes.begin(), accessLossCodes.end(), code) != accessLossCodes.end();
}

TrainerTransport::TrainerTransport(RequestClientPtr client)
    : client_(client ? std::move(client) : request_client::plain()), shared_(std::make_shared<Shared>()) {}

void TrainerTransport::setSubject(const Json& subject) {
  // The fallback keeps the subject an object, which the lookups by key rely on.
  shared_->subject = subject.is_object() ? subject : Json{{"kind", "self"}};
}

void TrainerTransport::setAccessChanged(AccessChangedHook hook) { shared_->hook = std::move(hook); }

RequestOptions TrainerTransport::withSubjectCookie(RequestOptions options) const {
  if (auto id = shared_->athleteId()) options.cookies.emplace_back(athleteCookie, *id);
  return options;
}

Callback TrainerTransport::reporting(Callback callback) const {
  // The weak pointer doesn't keep the block alive: once the transport is gone the hook is skipped,
  // but the caller still gets its reply.
  return [weak = std::weak_ptr<Shared>(shared_), callback = std::move(callback)](request_client::RequestResult result) {
    // The subject may have changed while the request was out: what counts is the one at reply time.
    if (auto shared = weak.lock(); shared && shared->hook && shared->isAthlete() && isAccessLossCode(result.code)) {
      // Calling a copy lets the hook replace itself through `setAccessChanged` without destroying
      // the function that is running.
      auto hook = shared->hook;
      hook(result.code);
    }
    callback(std::move(result));
  };
}

engine::RequestId TrainerTransport::request(const std::string& baseUrl, const std::string& path,
                                            const std::string& method, const std::optional<Json>& body,
                                            Callback callback, const RequestOptions& options) {
  return client_->request(baseUrl, path, method, body, reporting(std::move(callback)), withSubjectCookie(options));
}

engine::RequestId TrainerTransport::requestForm(const std::string& baseUrl, const std::string& path, const Json& fields,
                                                Callback callback, const RequestOptions& options) {
  return client_->requestForm(baseUrl, path, fields, reporting(std::move(callback)), withSubjectCookie(options));
}

TrainerTransportPtr create(RequestClientPtr client) { return std::make_shared<TrainerTransport>(std::move(client)); }

}  // namespace zem::domains::training::trainer_transport
