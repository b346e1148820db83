/*
 * Sends the training plans' requests to the server and checks the shape of what comes back. Public
 * methods turn their arguments into form fields and go through one shared post, naming the check
 * their reply must pass and the code to report when it does not. Calls that change plans send the
 * configuration revision they were based on and expect the whole plans list in reply. The service
 * stores no reply; the caller gets it through the callback.
 */
#include "domains/training/plans/service.hpp"

#include <cmath>

#include "i18n/runtime/message_lookup.hpp"
#include "src/core/app_context.hpp"
#include "src/net/request_result.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/record_fields.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::training::plans::service {

namespace {

using util::record_fields::field;

bool isListOrAbsent(const Json& value) { return value.is_null() || value.is_array(); }

// Form fields are text: true is sent as "1" and false as an empty value, not as "0".
const char* flag(bool value) { return value ? "1" : ""; }

std::string formText(const Json& value) { return util::text_form::of(value); }

}  // namespace

// The "ok" field must be the JSON value true; a 1 or the text "true" does not pass. Templates,
// plans and exercises must be lists, while the three group lists may be null but not of another
// type.
bool isPlansList(const Json& reply) {
  return reply.is_object() && field(reply, "ok") == true && field(reply, "config_rev").is_number() &&
         field(reply, "templates").is_array() && field(reply, "plans").is_array() &&
         field(reply, "exercises").is_array() && isListOrAbsent(field(reply, "groups")) &&
         isListOrAbsent(field(reply, "muscle_groups")) && isListOrAbsent(field(reply, "muscles"));
}

// The revision is read leniently and must come out finite, whereas isPlansList insists on a JSON
// number. The "ok" field is not looked at here.
bool isTrainerSource(const Json& reply) {
  const Json& source = field(reply, "source");
  auto revision = util::lenient_number::readDouble(field(reply, "target_config_rev"));
  return source.is_object() && field(source, "plans").is_array() && field(source, "exercises").is_array() &&
         isListOrAbsent(field(source, "muscle_groups")) && isListOrAbsent(field(source, "muscles")) && revision &&
         std::isfinite(*revision);
}

// Checks nothing beyond "ok", so readers of the smart options must allow for fields of another
// shape.
bool isSmartMeta(const Json& reply) { return field(reply, "ok") == true; }

bool isSmartWeek(const Json& reply) {
  const Json& smart = field(reply, "smart");
  return field(reply, "ok") == true && smart.is_object() && field(smart, "lessons").is_array() &&
         field(smart, "day_tags").is_array();
}

// Without a transport the plain request client is used, so transport_ does not depend on the
// caller passing one.
PlansService::PlansService(core::app_context::AppContext& context, request_client::RequestClientPtr transport)
    : context_(context), transport_(transport ? std::move(transport) : request_client::plain()) {}

// The fields are taken by value because the action and locale are added to them. invalidCode is
// kept as a bare pointer until the reply, so it must outlive the request, as a string constant
// does.
void PlansService::post(const char* action, Json fields, bool (*check)(const Json&), const char* invalidCode,
                        Callback callback) {
  fields["action"] = action;
  fields["locale"] = context_.i18n ? context_.i18n->getLocale() : i18n::runtime::instance().getLocale();
  transport_->requestForm(context_.serverBaseUrl, path, fields,
                          [check, invalidCode, callback = std::move(callback)](RequestResult result) {
                            // Only a successful reply is checked; a failed one passes through with
                            // its own error. A success without data or with the wrong shape
                            // becomes a refusal with invalidCode, keeping the original status.
                            if (result.ok && !(result.data && check(*result.data))) {
                              RequestResult invalid = net::request_result::refused(invalidCode);
                              invalid.status = result.status;
                              result = std::move(invalid);
                            }
                            callback(std::move(result));
                          });
}

void PlansService::load(Callback callback) {
  post("list", Json::object(), isPlansList, invalidPlansCode, std::move(callback));
}

void PlansService::applyReady(const std::string& templateKey, const std::string& level, const std::string& caption,
                              bool makeCurrent, const Json& configRev, Callback callback) {
  post("apply_ready",
       {{"template", templateKey},
        {"level", level},
        {"caption", caption},
        {"make_current", flag(makeCurrent)},
        {"config_rev", formText(configRev)}},
       isPlansList, invalidPlansCode, std::move(callback));
}

// Sends the full list of plans, not a change to it. The current plan is counted from 1 here and
// from 0 in the request, so 1 is sent as "0" and 3 as "2". Anything but an array is sent as an
// empty list.
void PlansService::save(const Json& plans, std::int64_t currentPlan, const Json& configRev, Callback callback) {
  post("save",
       {{"plans", (plans.is_array() ? plans : Json::array()).dump()},
        {"current_plan", std::to_string(currentPlan - 1)},
        {"config_rev", formText(configRev)}},
       isPlansList, invalidPlansCode, std::move(callback));
}

void PlansService::loadTrainerSource(Callback callback) {
  post("trainer_source_list", Json::object(), isTrainerSource, invalidSourceCode, std::move(callback));
}

void PlansService::copyTrainerPlan(const std::string& sourceKey, const std::string& caption, bool makeCurrent,
                                   const Json& configRev, Callback callback) {
  post("trainer_copy",
       {{"source_key", sourceKey},
        {"caption", caption},
        {"make_current", flag(makeCurrent)},
        {"config_rev", formText(configRev)}},
       isPlansList, invalidPlansCode, std::move(callback));
}

void PlansService::loadSmartMeta(Callback callback) {
  post("smart_meta", Json::object(), isSmartMeta, invalidSmartMetaCode, std::move(callback));
}

// Sends no configuration revision and gets back only a generated week; applySmart is the call that
// sends lessons to become a plan.
void PlansService::generateSmart(const Json& options, Callback callback) {
  post("smart_generate", {{"smart_options", (options.is_object() ? options : Json::object()).dump()}}, isSmartWeek,
       invalidSmartCode, std::move(callback));
}

// The lessons travel as JSON text inside one form field.
void PlansService::applySmart(const Json& lessons, const std::string& caption, bool makeCurrent,
                              const Json& configRev, Callback callback) {
  post("apply_smart",
       {{"lessons", (lessons.is_array() ? lessons : Json::array()).dump()},
        {"caption", caption},
        {"make_current", flag(makeCurrent)},
        {"config_rev", formText(configRev)}},
       isPlansList, invalidPlansCode, std::move(callback));
}

PlansServicePtr create(core::app_context::AppContext& context, request_client::RequestClientPtr transport) {
  return std::make_shared<PlansService>(context, std::move(transport));
}

}  // namespace zem::domains::training::plans::service
