#pragma once
// The subject's working-weight ranges and the revision of their training configuration, loaded
// and written through the weights service. Only the newest load applies. After `reset` or
// `destroy` no reply of an earlier request changes anything, writes included, so a sign-out or a
// switch to another person never lets the previous person's ranges land; such a late caller gets
// one failed answer, "stale_weights_reply". Writes may overlap; the reply that comes last wins.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "domains/training/weights/service.hpp"

namespace zem::domains::training::weights::controller {

using service::Callback;
using service::RequestResult;

inline constexpr const char* staleReplyCode = "stale_weights_reply";
inline constexpr const char* invalidRowCode = "invalid_weights_row";
inline constexpr const char* invalidValueCode = "invalid_weights_value";

// The code of the first bad row of a list reply's items, "" when every row passes.
std::string rowsFault(const Json& items);

class Controller : public std::enable_shared_from_this<Controller> {
 public:
  static std::shared_ptr<Controller> create(service::WeightsServicePtr service);

  Json items = Json::array();
  Json brokenLinks = Json::array();
  double configRev = 0;

  void prepare(Callback callback);
  void create(const std::string& caption, const std::vector<double>& values, Callback callback);
  void update(const Json& range, const std::string& caption, const std::vector<double>& values, Callback callback);
  // `delete` of the ranges; the word is taken in C++.
  void remove(const Json& range, Callback callback);
  void reset();
  void destroy();

 private:
  explicit Controller(service::WeightsServicePtr service);
  // Answers a write's caller; applies an ok reply unless a reset came between.
  Callback writeReply(Callback callback);
  void adopt(const Json& reply);

  service::WeightsServicePtr service_;
  std::uint64_t loadGeneration_ = 0;
  std::uint64_t epoch_ = 0;
};

using ControllerPtr = std::shared_ptr<Controller>;

}  // namespace zem::domains::training::weights::controller
