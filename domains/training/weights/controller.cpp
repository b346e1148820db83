/*
 * Keeps the last accepted list, its broken links and its revision in public fields, and sends
 * loads and writes through the service. `prepare` checks the rows of a load reply before `adopt`
 * copies it in, while replies to writes reach `adopt` through the wrapper that `writeReply`
 * builds. Loads are matched by one counter and writes by another, and `reset` moves both so that
 * pending replies of either kind go stale.
 */
#include "domains/training/weights/controller.hpp"

#include "src/net/request_result.hpp"
#include "src/util/record_fields.hpp"

namespace zem::domains::training::weights::controller {

namespace {

using util::record_fields::field;

bool isList(const Json& value) { return value.is_array() || value.is_object(); }

bool isSource(const Json& value) {
  return value == "system" || value == "override" || value == "custom";
}

RequestResult failed(const char* code) { return net::request_result::refused(code); }

// A reply field that is missing or of another kind becomes an empty array, so the public fields
// can be looped over without a check.
Json listOr(const Json& value) { return isList(value) ? value : Json::array(); }

}  // namespace

// A row's shape is tested before its values, so a row with no caption and the values [20, "x"]
// gives the row code, and with a caption it gives the value code. An empty list passes.
std::string rowsFault(const Json& items) {
  for (const auto& row : items) {
    if (!row.is_object() || !field(row, "key").is_string() || !field(row, "caption").is_string() ||
        !isList(field(row, "values")) || !isList(field(row, "links")) || !isSource(field(row, "source")))
      return invalidRowCode;
    for (const auto& value : field(row, "values"))
      if (!value.is_number()) return invalidValueCode;
  }
  return {};
}

// The constructor is private, so `make_shared` cannot reach it. The object must live in a
// shared_ptr, because otherwise `weak_from_this` gives an empty pointer and replies would count as
// stale.
std::shared_ptr<Controller> Controller::create(service::WeightsServicePtr service) {
  return std::shared_ptr<Controller>(new Controller(std::move(service)));
}

Controller::Controller(service::WeightsServicePtr service) : service_(std::move(service)) {}

void Controller::prepare(Callback callback) {
  // Raised before the request goes out: two calls take 1 and 2, and a reply to 1 then finds 2 and
  // is answered as stale.
  const auto generation = ++loadGeneration_;
  std::weak_ptr<Controller> weak = weak_from_this();
  service_->load([weak, generation, callback = std::move(callback)](RequestResult result) {
    auto self = weak.lock();
    if (!self || self->loadGeneration_ != generation) return callback(failed(staleReplyCode));
    if (!result.ok) return callback(std::move(result));
    const Json& reply = *result.data;
    if (auto fault = rowsFault(field(reply, "items")); !fault.empty()) return callback(failed(fault.c_str()));
    // Runs before the callback, which may read the new fields, and before `result` is moved, since
    // `reply` refers into it.
    self->adopt(reply);
    callback(std::move(result));
  });
}

Callback Controller::writeReply(Callback callback) {
  std::weak_ptr<Controller> weak = weak_from_this();
  // The epoch is taken when the write is sent and is not raised by it, so overlapping writes share
  // one number and do not cancel each other.
  return [weak, epoch = epoch_, callback = std::move(callback)](RequestResult result) {
    auto self = weak.lock();
    if (!self || self->epoch_ != epoch) return callback(failed(staleReplyCode));
    if (result.ok) self->adopt(*result.data);
    callback(std::move(result));
  };
}

void Controller::adopt(const Json& reply) {
  items = listOr(field(reply, "items"));
  brokenLinks = listOr(field(reply, "broken_links"));
  configRev = field(reply, "config_rev").get<double>();
}

void Controller::create(const std::string& caption, const std::vector<double>& values, Callback callback) {
  // Sends the revision of the last adopted reply along with the change, as `update` and `remove`
  // do.
  service_->create(caption, values, configRev, writeReply(std::move(callback)));
}

void Controller::update(const Json& range, const std::string& caption, const std::vector<double>& values,
                        Callback callback) {
  service_->update(range, caption, values, configRev, writeReply(std::move(callback)));
}

void Controller::remove(const Json& range, Callback callback) {
  service_->remove(range, configRev, writeReply(std::move(callback)));
}

void Controller::reset() {
  ++loadGeneration_;
  ++epoch_;
  items = Json::array();
  brokenLinks = Json::array();
  configRev = 0;
}

void Controller::destroy() { reset(); }

}  // namespace zem::domains::training::weights::controller
