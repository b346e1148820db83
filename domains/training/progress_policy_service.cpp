/*
 * Runs each save as an asynchronous read, merge and upload. The input is packed once into a
 * shared, constant record that the pending callbacks hold, so a cycle needs nothing from the
 * service object after it starts, and a repeated cycle works from the same patch.
 */
#include "domains/training/progress_policy_service.hpp"

#include "domains/training/config_sections.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/core/app_context.hpp"

namespace zem::domains::training::progress_policy_service {

namespace {

constexpr const char* section = "progress_policy";
constexpr const char* action = "progress_policy_update";

struct Save {
  config_sections::Road road;
  Json patch;
  std::int64_t fallbackRevision = 0;
  Callback callback;
};

// `cycle` is 1 or 2 and bounds the repetition. A failed read ends the save at once, in either
// cycle.
void runCycle(std::shared_ptr<const Save> save, int cycle) {
  config_sections::read(save->road, section, [save, cycle](config_sections::ReadAnswer read) {
    if (!read.result.ok) {
      save->callback(std::move(read.result));
      return;
    }
    Json document = std::move(read.document);
    // The merge is one level deep: a nested object in the patch replaces the stored one whole, and
    // keys the patch doesn't name go back as they were read.
    for (const auto& [key, value] : save->patch.items()) document[key] = value;
    config_sections::upload(save->road, action, section, document, read.revision.value_or(save->fallbackRevision),
                            [save, cycle](config_sections::RequestResult upload) {
                              // The repeat starts from the read, not the upload, so the patch
                              // lands on the other save's document. For example, an upload under
                              // revision 7 conflicts, the second read brings 8, and the upload
                              // goes out under 8.
                              if (cycle == 1 && config_sections::isRevisionConflict(upload)) {
                                runCycle(save, 2);
                                return;
                              }
                              save->callback(config_sections::refusedUnlessAccepted(std::move(upload)));
                            });
  });
}

}  // namespace

ProgressPolicyService::ProgressPolicyService(const core::app_context::AppContext& context,
                                             request_client::RequestClientPtr client)
    : context_(context), client_(client ? std::move(client) : request_client::plain()) {}

void ProgressPolicyService::save(const Json& patch, std::int64_t fallbackRevision, Callback callback) {
  std::string locale = context_.i18n ? context_.i18n->getLocale() : i18n::runtime::instance().getLocale();
  // A patch that is no object becomes an empty one; the cycle still runs and uploads the section
  // as read.
  auto save = std::make_shared<const Save>(Save{{client_, context_.serverBaseUrl, std::move(locale)},
                                                patch.is_object() ? patch : Json::object(),
                                                fallbackRevision,
                                                std::move(callback)});
  runCycle(std::move(save), 1);
}

std::shared_ptr<ProgressPolicyService> create(const core::app_context::AppContext& context,
                                              request_client::RequestClientPtr client) {
  return std::make_shared<ProgressPolicyService>(context, std::move(client));
}

}  // namespace zem::domains::training::progress_policy_service
