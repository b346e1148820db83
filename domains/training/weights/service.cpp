/*
 * Turns each call on the weights into one form request and checks the reply before the caller sees
 * it. The public calls only gather their own fields; post() adds what they share, sends the form
 * and judges the answer. The changing calls also send the revision the caller passes in, written
 * as text.
 */
#include "domains/training/weights/service.hpp"

#include "i18n/runtime/message_lookup.hpp"
#include "src/core/app_context.hpp"
#include "src/util/decimal_rounding.hpp"
#include "src/util/record_fields.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::training::weights::service {

namespace {

using util::record_fields::field;

// An object passes too, so a list that arrives with keys is accepted.
bool isList(const Json& value) { return value.is_array() || value.is_object(); }

// A form field holds text, so the numbers travel as one JSON array in a string; no values give
// "[]".
std::string valuesJson(const std::vector<double>& values) {
  Json list = Json::array();
  for (double value : values) list.push_back(util::decimal_rounding::jsonNumber(value));
  return list.dump();
}

std::string keyOf(const Json& range) { return util::text_form::of(field(range, "key")); }

}  // namespace

// The object test comes first, so the fields are read only from an object. `ok` has to be a JSON
// true and the revision a number.
bool isWeightsReply(const Json& reply, bool list) {
  return reply.is_object() && field(reply, "ok") == true && isList(field(reply, "items")) &&
         field(reply, "config_rev").is_number() && (!list || isList(field(reply, "broken_links")));
}

WeightsService::WeightsService(core::app_context::AppContext& context, request_client::RequestClientPtr transport)
    : context_(context), transport_(transport ? std::move(transport) : request_client::plain()) {}

// Expects `fields` to be a JSON object. The action and language are written last and replace
// fields of the same name.
void WeightsService::post(const char* action, Json fields, Callback callback) {
  const bool list = std::string(action) == "list";
  fields["action"] = action;
  // The context's own language wins; the shared instance serves a context that has none.
  fields["locale"] = context_.i18n ? context_.i18n->getLocale() : i18n::runtime::instance().getLocale();
  transport_->requestForm(context_.serverBaseUrl, path, fields,
                          [list, callback = std::move(callback)](RequestResult result) {
                            // Only a success is examined: one with no data or the wrong form
                            // becomes a failure with its own code. A result that already failed
                            // keeps its code, so the caller can still tell the two apart.
                            if (result.ok && !(result.data && isWeightsReply(*result.data, list))) {
                              result.ok = false;
                              result.code = invalidPayloadCode;
                            }
                            callback(std::move(result));
                          });
}

void WeightsService::load(Callback callback) { post("list", Json::object(), std::move(callback)); }

void WeightsService::create(const std::string& caption, const std::vector<double>& values, double revision,
                            Callback callback) {
  post("create",
       {{"caption", caption}, {"values_json", valuesJson(values)}, {"config_rev", util::text_form::ofNumber(revision)}},
       std::move(callback));
}

// Of the range only the key is sent, to say which one changes; the new caption and values come
// from the arguments.
void WeightsService::update(const Json& range, const std::string& caption, const std::vector<double>& values,
                            double revision, Callback callback) {
  post("update",
       {{"key", keyOf(range)},
        {"caption", caption},
        {"values_json", valuesJson(values)},
        {"config_rev", util::text_form::ofNumber(revision)}},
       std::move(callback));
}

void WeightsService::remove(const Json& range, double revision, Callback callback) {
  post("delete", {{"key", keyOf(range)}, {"config_rev", util::text_form::ofNumber(revision)}}, std::move(callback));
}

WeightsServicePtr create(core::app_context::AppContext& context, request_client::RequestClientPtr transport) {
  return std::make_shared<WeightsService>(context, std::move(transport));
}

}  // namespace zem::domains::training::weights::service
