/*
 * Turns the training week's operations into server requests and hands each reply to the caller's
 * callback. Most calls go through postForm, which adds the locale; set changes go out as a request
 * body instead, and progress goes through the config section calls. Loading chains two replies:
 * the bootstrap is checked first, then the reference clusters are laid under its config. Progress
 * sync reads the stored section, merges it and uploads the result, starting over once if the
 * revision has moved on. The service has to be held by a shared pointer, because loading remembers
 * through a weak one that analytics were opened.
 */
#include "domains/training/week/service.hpp"

#include "domains/training/config_sections.hpp"
#include "domains/training/progress_policy_service.hpp"
#include "domains/training/reference_store.hpp"
#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/core/app_context.hpp"
#include "src/net/request_result.hpp"
#include "src/util/json_member.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::training::week::service {

namespace {

// The section name is also the key of the history inside the document that is read and uploaded,
// so both directions must use the same one.
constexpr const char* progressSection = "progress";
constexpr const char* progressAction = "progress_update";

using util::json_member::member;

// Requires the JSON value true for ok; a 1 or the string "true" does not pass. The check that
// config is an object matters later, because overlayClusters writes into it without testing.
bool isAcceptedBootstrap(const RequestResult& result) {
  if (!result.data || !result.data->is_object()) return false;
  const Json& document = *result.data;
  return member(document, "ok") == true && member(document, "data_rev").is_number() &&
         member(document, "config").is_object();
}

// Keeps the status of the reply but none of its data, so the caller gets a refusal with
// invalidPayloadCode and never a half-valid document.
RequestResult invalidPayload(const RequestResult& reply) {
  RequestResult result = net::request_result::refused(invalidPayloadCode);
  result.status = reply.status;
  return result;
}

// The config's clusters win over the reference's; planning exercises without one take theirs.
void overlayClusters(Json& document, const Json& reference) {
  // Starts from a copy of the reference's clusters, and update then replaces equal keys with the
  // config's. A reference of a: pull, b: legs and a config of b: push give a: pull, b: push.
  Json merged = member(reference, "PULL_PUSH_LEGS").is_object() ? reference["PULL_PUSH_LEGS"] : Json::object();
  Json& config = document["config"];
  if (const Json& own = member(config, "PULL_PUSH_LEGS"); own.is_object()) merged.update(own);
  if (auto planning = document.find("planning_exercises"); planning != document.end() && planning->is_object()) {
    for (auto& [name, exercise] : planning->items()) {
      if (!exercise.is_object()) continue;
      const Json& group = member(exercise, "group");
      // Null and the empty string count as no group. Any other value is left alone, even one that
      // differs from the merged clusters.
      bool missing = group.is_null() || (group.is_string() && group.get_ref<const std::string&>().empty());
      if (missing && merged.contains(name)) exercise["group"] = merged[name];
    }
  }
  // Must come last: the loop above still reads merged, which is empty of use after the move. The
  // key is written even when neither side had clusters, then as an empty object.
  config["PULL_PUSH_LEGS"] = std::move(merged);
}

// Numbers go out in their shortest decimal form.
std::string formText(const Json& value) { return util::text_form::of(value); }

// Everything one sync needs across its asynchronous steps. It is shared as const, so a second
// cycle merges the same week, config and planning, and no step touches the service itself.
struct Sync {
  config_sections::Road road;
  Json week, config, planning;
  MergeFunction merge;
  Callback callback;
};

// Cycle is 1 for the first try and 2 for the repeat. Each cycle reads the section anew, so the
// merge and the upload work with the revision that belongs to the history just read.
void runSync(std::shared_ptr<const Sync> sync, int cycle) {
  config_sections::read(sync->road, progressSection, [sync, cycle](config_sections::ReadAnswer read) {
    if (!read.result.ok) {
      sync->callback(std::move(read.result));
      return;
    }
    // A history that is not an object is merged as an empty one, so a first sync takes the same
    // path as later ones.
    const Json& history = member(read.document, progressSection);
    progress_loader::MergeResult merged =
        sync->merge(history.is_object() ? history : Json::object(), sync->week, sync->config, sync->planning);
    std::int64_t revision = read.revision.value_or(0);
    // Nothing to store, so no upload is made. The answer is built here with the same summary,
    // status and progress keys as an upload's, with saved set to false and the revision that was
    // read.
    if (!merged.changed) {
      RequestResult done = std::move(read.result);
      done.ok = true;
      done.data = Json{{"ok", true},
                       {"config_rev", revision},
                       {"summary", std::move(merged.summary)},
                       {"status", std::move(merged.status)},
                       {"progress", std::move(merged.progress)},
                       {"saved", false}};
      sync->callback(std::move(done));
      return;
    }
    // Held by a shared pointer so that the upload's callback can be copied and still move the
    // parts out later. The document takes a copy of progress, because the original goes into the
    // final answer.
    auto result = std::make_shared<progress_loader::MergeResult>(std::move(merged));
    Json document = {{progressSection, result->progress}};
    config_sections::upload(sync->road, progressAction, progressSection, document, revision,
                            [sync, cycle, result](RequestResult upload) {
                              // The conflict is looked for in the raw reply, before
                              // refusedUnlessAccepted returns its own form of it. A repeat drops
                              // this merge and makes a new one from the newer history; a conflict
                              // in cycle 2 goes to the caller, which rules out an endless loop.
                              if (cycle == 1 && config_sections::isRevisionConflict(upload)) {
                                runSync(sync, 2);
                                return;
                              }
                              upload = config_sections::refusedUnlessAccepted(std::move(upload));
                              if (upload.ok) {
                                // The server's own fields stay in the answer and the merge's parts
                                // are added to them, so the caller reads saved and unsaved syncs
                                // alike.
                                Json& data = *upload.data;
                                data["summary"] = std::move(result->summary);
                                data["status"] = std::move(result->status);
                                data["progress"] = std::move(result->progress);
                                data["saved"] = true;
                              }
                              sync->callback(std::move(upload));
                            });
  });
}

}  // namespace

// Joins the wall clock in whole seconds with an eight-digit random number, as in
// "mobile-1700000000-12345678". Ids made within the same second differ by the random part alone.
std::string mutationId() {
  auto& runtime = engine::runtime();
  return "mobile-" + std::to_string(runtime.wallMs() / 1000) + "-" +
         std::to_string(runtime.randomInt(10000000, 99999999));
}

// The policy service gets transport_, not the parameter, which may already have been moved from.
// This needs transport_ to be declared before policy_ in the class, as members are initialised in
// declaration order.
WeekService::WeekService(core::app_context::AppContext& context, request_client::RequestClientPtr transport)
    : context_(context),
      transport_(transport ? std::move(transport) : request_client::plain()),
      policy_(progress_policy_service::create(context, transport_)) {}

// The language of the app's context wins; the global catalog's is used when the context has none.
std::string WeekService::locale() const {
  return context_.i18n ? context_.i18n->getLocale() : i18n::runtime::instance().getLocale();
}

// Takes the fields by value to add the locale, which replaces one the caller may have put in.
void WeekService::postForm(const std::string& path, Json fields, Callback callback) {
  fields["locale"] = locale();
  transport_->requestForm(context_.serverBaseUrl, path, fields, std::move(callback));
}

// Sends analytics_open as "1" until a bootstrap has been accepted and as empty text afterwards.
// The handler holds the service weakly, so the callback still gets its answer if the service is
// gone by then.
void WeekService::bootstrap(Callback callback) {
  std::weak_ptr<WeekService> weak = weak_from_this();
  auto store = reference_store::get(&context_, transport_);
  postForm("/diary_bootstrap.php", {{"analytics_open", analyticsOpened_ ? "" : "1"}},
           [weak, store, callback = std::move(callback)](RequestResult result) {
             if (result.ok && !isAcceptedBootstrap(result)) result = invalidPayload(result);
             if (!result.ok) {
               callback(std::move(result));
               return;
             }
             // Set only after the checks above, so a failed or malformed reply leaves the flag
             // alone and the next attempt sends "1" again.
             if (auto self = weak.lock()) self->analyticsOpened_ = true;
             auto bootstrap = std::make_shared<RequestResult>(std::move(result));
             // A failed reference load does not fail the bootstrap: the document is then delivered
             // without the overlay. The shared pointer carries the result through this second
             // wait.
             store->load([bootstrap, callback](RequestResult reference) {
               if (reference.ok && reference.data && reference.data->is_object()) {
                 overlayClusters(*bootstrap->data, *reference.data);
               }
               callback(std::move(*bootstrap));
             });
           });
}

void WeekService::reference(Callback callback) {
  reference_store::get(&context_, transport_)->load(std::move(callback));
}

// Works on a copy of the payload, and one that is not an object becomes an empty body. A rir that
// is not a number, such as null, is removed rather than sent.
void WeekService::saveSet(const Json& payload, Callback callback) {
  Json body = payload.is_object() ? payload : Json::object();
  if (body.contains("rir") && !body["rir"].is_number()) body.erase("rir");
  body["locale"] = locale();
  transport_->request(context_.serverBaseUrl, "/week_set_update.php", "POST", body, std::move(callback));
}

// Uses the set endpoint with an action in place of set data, so it also gets the locale from
// saveSet.
void WeekService::revision(Callback callback) { saveSet({{"action", "revision"}}, std::move(callback)); }

void WeekService::setRir(const Json& weekRevision, std::int64_t reserve, Callback callback) {
  postForm("/week_rir_update.php", {{"data_rev", formText(weekRevision)}, {"rir", formText(reserve)}},
           std::move(callback));
}

// Every value is turned into text before it is sent. Input that is not an object leaves a form
// with just the locale.
void WeekService::setTarget(const Json& fields, Callback callback) {
  Json form = Json::object();
  if (fields.is_object()) {
    for (const auto& [key, value] : fields.items()) form[key] = formText(value);
  }
  postForm("/week_target_update.php", std::move(form), std::move(callback));
}

// The reply passes through refusedUnlessAccepted before the caller sees it, unlike those of setRir
// and setTarget, which arrive unchanged.
void WeekService::applyPlan(Callback callback) {
  postForm("/week_plan_apply.php", Json::object(), [callback = std::move(callback)](RequestResult result) {
    callback(config_sections::refusedUnlessAccepted(std::move(result)));
  });
}

// The week and the dirty sets travel as JSON text inside form fields. Dirty sets that are not an
// array are sent as "[]".
void WeekService::resolveConflict(const Json& week, const Json& weekRevision, const Json& dirtySets,
                                  Callback callback) {
  postForm("/upload.php",
           {{"week", week.dump()},
            {"data_rev", formText(weekRevision)},
            {"conflict_resolution", "client_wins"},
            {"dirty_sets", (dirtySets.is_array() ? dirtySets : Json::array()).dump()}},
           std::move(callback));
}

// Posts to the same path as resolveConflict, with save_mode in place of the conflict fields. A
// merge of false is sent as empty text, not as "0".
void WeekService::applyWeek(const Json& week, const Json& weekRevision, bool merge, Callback callback) {
  postForm("/upload.php",
           {{"week", week.dump()},
            {"data_rev", formText(weekRevision)},
            {"merge", merge ? "1" : ""},
            {"save_mode", "week_task_apply"}},
           [callback = std::move(callback)](RequestResult result) {
             callback(config_sections::refusedUnlessAccepted(std::move(result)));
           });
}

// Transport, address and locale are fixed here, so a repeat after a conflict uses the same ones
// even if the language changes in between. An empty merge function is replaced by
// progress_loader::process.
void WeekService::syncProgress(Json week, Json config, Json planning, MergeFunction merge, Callback callback) {
  auto sync = std::make_shared<const Sync>(Sync{{transport_, context_.serverBaseUrl, locale()},
                                                std::move(week),
                                                std::move(config),
                                                std::move(planning),
                                                merge ? std::move(merge) : MergeFunction(progress_loader::process),
                                                std::move(callback)});
  runSync(std::move(sync), 1);
}

void WeekService::saveProgressWindow(const Json& patch, std::int64_t configRevision, Callback callback) {
  policy_->save(patch, configRevision, std::move(callback));
}

// Shared ownership is required: without it weak_from_this in bootstrap would be empty and
// analyticsOpened_ would never be set.
WeekServicePtr create(core::app_context::AppContext& context, request_client::RequestClientPtr transport) {
  return std::make_shared<WeekService>(context, std::move(transport));
}

}  // namespace zem::domains::training::week::service
