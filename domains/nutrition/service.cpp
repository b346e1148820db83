/*
 * Turns the app's nutrition calls into HTTP requests and passes the RequestResult to the caller's
 * callback. Calls made for the chosen subject go through athletePost, which can add a cookie
 * naming the athlete and reports lost access; day, food and image writes use plain post, and
 * refusedForAthlete answers them without a request when the subject is an athlete. The subject,
 * the locale source and the access listener sit in a SharedState that callbacks hold by
 * shared_ptr, so a late reply does not need the Service object. Calls that need several requests,
 * such as loadToday and loadImageChoices, chain or gather them and answer once.
 */
#include "domains/nutrition/service.hpp"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "domains/nutrition/local_date.hpp"
#include "domains/nutrition/wire_records.hpp"
#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/core/app_context.hpp"
#include "src/util/json_member.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::nutrition::service {

namespace client = net::http_client;

namespace {

constexpr const char* daysPath = "/nutrition_days_api.php";
constexpr const char* foodsPath = "/nutrition_foods_api.php";
constexpr const char* recipesPath = "/nutrition_recipes_api.php";
constexpr const char* collectionsPath = "/nutrition_collections_api.php";
constexpr const char* weightPath = "/nutrition_weight_api.php";
constexpr const char* energyPath = "/nutrition_energy_settings_api.php";
constexpr const char* targetsPath = "/nutrition_target_profiles_api.php";
constexpr const char* imagePath = "/nutrition_image_api.php";
constexpr const char* iconMapPath = "/images/nutrition_icons/icon-map.json";
// Has no leading slash, unlike the paths above: it is joined with a file name into an image_url
// for the caller and is not requested here.
constexpr const char* iconTypesFolder = "images/nutrition_icons/types/";
// The captcha challenge and its verification both send this action, so the two must stay the same.
constexpr const char* captchaAction = "nutrition_history_edit";
// The code given without a request when an item yields no usable image reference.
constexpr const char* notEditable = "image_not_editable";
// This code and the next are fallbacks for answeredWrite, used where the reply brings no code of
// its own.
constexpr const char* dayWriteFailed = "save_failed";
constexpr const char* mergeFailed = "merge_failed";

// For an athlete, a reply with one of these codes makes checkingAccess call the accessChanged
// listener.
const std::set<std::string>& accessLossCodes() {
  static const std::set<std::string> codes{"trainer_relation_revoked", "target_access_changed",
                                           "nutrition_trainer_access_denied", "nutrition_trainer_settings_denied"};
  return codes;
}

using util::json_member::member;

std::string text(const Json& value) { return util::text_form::of(value); }

// A day whose revision is null is sent with revision 0, so the field is always filled.
Json revisionOf(const Json& day) {
  const Json& revision = member(day, "revision");
  return revision.is_null() ? Json(0) : revision;
}

// An action on a stored day: its date and the revision last read.
Json dayAction(const char* action, const Json& day, const std::string& locale) {
  return {{"action", action}, {"log_date", member(day, "log_date")}, {"revision", revisionOf(day)}, {"locale", locale}};
}

// The same rule as revisionOf, for callers that hold the revision itself and not the day around
// it.
Json revisionOrZero(const Json& revision) { return revision.is_null() ? Json(0) : revision; }

// Answers from the event loop, as a request would.
void answerLater(Callback callback, RequestResult result) {
  // The lambda is mutable because its captures would otherwise be const, and the move below would
  // then copy the result.
  engine::runtime().performWithDelay(0, [callback = std::move(callback), result = std::move(result)]() mutable {
    callback(std::move(result));
  });
}

// A write for an athlete would reach the coach's own data, so it is answered without a request.
bool refusedForAthlete(const Subject& subject, Callback& callback) {
  // On true the callback has been moved away, so the calling method must return at once and not
  // touch it. On false it is left as it was.
  if (!subject.isAthlete()) return false;
  answerLater(std::move(callback), net::request_result::refused(readOnlyCode));
  return true;
}

}  // namespace

// Owned jointly by the service and the callbacks of its requests. setSubject changes it in place,
// so a callback still waiting for its reply sees the new subject.
struct SharedState {
  // Not owned. It may be null, and locale() then falls back to "en".
  const i18n::runtime::MessageLookup* i18n = nullptr;
  Subject subject;
  // May be empty, so it is tested before each call.
  std::function<void(const std::string&)> accessChanged;

  std::string locale() const { return i18n ? i18n->getLocale() : "en"; }

  // The cookie tells the server whose data is meant. It is added only for an athlete with an id
  // above 0; in other cases the options stay at their defaults. They are built per request, so a
  // later setSubject does not alter a request already sent.
  client::RequestOptions athleteOptions() const {
    client::RequestOptions options;
    if (subject.isAthlete() && subject.userId > 0) {
      options.cookies.emplace_back("zem_trainer_target_user_id", subject.userId);
    }
    return options;
  }
};

namespace {

using SharedPtr = std::shared_ptr<SharedState>;

// The reply of a call made for the subject: an access-loss code for an athlete is reported
// before the caller hears of it.
Callback checkingAccess(const SharedPtr& shared, Callback callback) {
  return [shared, callback = std::move(callback)](RequestResult result) {
    // The subject is looked up when the reply arrives, not when the request was sent. Whatever the
    // outcome here, the caller still gets the result unchanged.
    if (shared->subject.isAthlete() && accessLossCodes().count(result.code) && shared->accessChanged) {
      shared->accessChanged(result.code);
    }
    callback(std::move(result));
  };
}

// A write stands only on the service's own answer: a JSON object whose `ok` is not false. Any
// other reply, at whatever status, fails with the reply's code, else the caller's.
Callback answeredWrite(Callback callback, const char* failureCode) {
  return [callback = std::move(callback), failureCode](RequestResult result) {
    // The JSON value itself is compared with false, so an `ok` of null, 0 or 1 passes and just a
    // literal false is turned down.
    const bool answer = result.data && result.data->is_object() && member(*result.data, "ok") != false;
    // A result that has already failed passes through untouched. A reply of {"ok": false, "code":
    // "conflict"} at status 200 becomes a failure with code "conflict"; an HTML page at status 200
    // has no code and gets failureCode.
    if (result.ok && !answer) {
      const Json& code = member(result.data, "code");
      RequestResult failed = net::request_result::refused(code.is_string() && !code.get<std::string>().empty()
                                                              ? code.get<std::string>()
                                                              : failureCode);
      // refused() makes a new result, so the real status and body are put back for the caller. The
      // body moves only now because `code` refers into it and had to be read first.
      failed.status = result.status;
      failed.data = std::move(result.data);
      // Read from failed.data, as result.data has been moved from by this point. Without an error
      // in the body, the message set by refused() stays.
      if (const Json& error = member(failed.data, "error"); !error.is_null()) failed.message = error;
      result = std::move(failed);
    }
    callback(std::move(result));
  };
}

// Sends no athlete cookie unless options are passed in, so the server sees the signed-in user's
// own request.
void post(const std::string& baseUrl, const std::string& path, Json body, Callback callback,
          const client::RequestOptions& options = {}) {
  client::request(baseUrl, path, "POST", std::move(body), std::move(callback), options);
}

// The counterpart of post for the subject's data: the cookie goes out with the request and the
// reply passes through checkingAccess.
void athletePost(const SharedPtr& shared, const std::string& baseUrl, const std::string& path, Json body,
                 Callback callback) {
  post(baseUrl, path, std::move(body), checkingAccess(shared, std::move(callback)), shared->athleteOptions());
}

void loadDay(const SharedPtr& shared, const std::string& baseUrl, const std::string& date, Callback callback) {
  athletePost(shared, baseUrl, daysPath, {{"action", "get"}, {"log_date", date}, {"locale", shared->locale()}},
              std::move(callback));
}

// The first of the reply and the 5 s timer answers; the other is dropped.
engine::RequestId timed(const std::function<engine::RequestId(Callback)>& send, Callback callback) {
  // Shared by the reply and the timer. `answered` makes sure the callback, which is moved out on
  // first use, is not called twice.
  struct Race {
    bool answered = false;
    engine::TimerHandle timer = 0;
    engine::RequestId request = 0;
    Callback callback;
  };
  auto race = std::make_shared<Race>();
  race->callback = std::move(callback);
  // Copied into both lambdas below, but each copy points to the same Race, so whichever runs first
  // wins.
  auto finish = [race](RequestResult result) {
    if (race->answered) return;
    race->answered = true;
    // Moved to a local first, so the Race no longer holds the callback and whatever it captured
    // while it runs.
    auto callback = std::move(race->callback);
    callback(std::move(result));
  };
  race->request = send([race, finish](RequestResult result) {
    // A reply in time stops the timer, so no timeout follows it.
    engine::runtime().cancelTimer(race->timer);
    finish(std::move(result));
  });
  race->timer = engine::runtime().performWithDelay(timedRequestMs, [race, finish] {
    // Checked before the cancel, so a request that has already been answered is not cancelled.
    if (race->answered) return;
    engine::runtime().http().cancel(race->request);
    finish(net::request_result::refused("network_timeout"));
  });
  // Lets the caller refer to the running request, for instance to cancel it.
  return race->request;
}

// Builds the food record that saveManualFood and mergeBarcodeFood send from a scanned item: the
// name as text and the four per-100 values passed through wire_records::number.
Json scannedFood(const Json& item) {
  Json food = {{"name", text(member(item, "name"))}};
  for (const char* key : {"protein_g_100", "fat_g_100", "carb_g_100", "ethanol_g_100"}) {
    food[key] = wire_records::number(member(item, key));
  }
  auto mass = util::lenient_number::readDouble(member(item, "mass_g"));
  // A portion is sent only for a mass above 0: a mass_g of 250 sets default_portion_g, while 0, a
  // negative or an unreadable value leaves the key out.
  if (mass && *mass > 0) food["default_portion_g"] = wire_records::number(member(item, "mass_g"));
  return food;
}

// The history editor sends the day twice: whole, and in the reduced form that saveDay also uses.
Json workingCopy(const Json& day) { return {{"full_day", day}, {"save_day", wire_records::daySaveForm(day)}}; }

// JSON counts both null and [] as empty, so a save form whose items are null also has no item.
bool hasNoItem(const Json& saveForm) { return member(saveForm, "items").empty(); }

// Gives nullopt when the item has no image reference; callers then answer with notEditable. An
// empty action adds no `action` key, which leaves it to the caller's own fields.
std::optional<Json> imageBody(const Json& item, const std::string& action) {
  auto reference = wire_records::imageReference(item);
  if (!reference) return std::nullopt;
  Json body = *reference;
  if (!action.empty()) body["action"] = action;
  return body;
}

}  // namespace

Service::Service(const core::app_context::AppContext& context)
    : baseUrl(context.serverBaseUrl), shared_(std::make_shared<SharedState>()) {
  shared_->i18n = context.i18n;
}

Service::~Service() = default;

// Up to three requests in a row: today's day, the server's active day if that is another date,
// then the body weight for the day that was loaded. A failed day load ends the chain and is passed
// on.
void Service::loadToday(Callback callback) {
  auto shared = shared_;
  std::string base = baseUrl;
  auto withWeight = [shared, base, callback](RequestResult days) {
    if (!days.ok) return callback(std::move(days));
    // Copied, not referenced, because `days` is moved into daysReply below. If the day has no
    // date, the device's today is used for the weight.
    Json date = member(member(days.data, "day"), "log_date");
    std::string weightDate = date.is_string() && !date.get<std::string>().empty() ? date.get<std::string>()
                                                                                 : local_date::today();
    // Kept behind a shared_ptr so the weight callback can add to the day's reply and then hand it
    // over.
    auto daysReply = std::make_shared<RequestResult>(std::move(days));
    athletePost(shared, base, weightPath, {{"action", "get"}, {"date", weightDate}},
                [daysReply, callback](RequestResult weight) {
                  // The weight is an extra: if its request fails or holds no value, the day is
                  // still delivered as a success, just without body_weight_kg.
                  if (weight.ok && daysReply->data && daysReply->data->is_object()) {
                    const Json& kg = member(member(weight.data, "weight"), "weight_kg");
                    if (!kg.is_null()) (*daysReply->data)["body_weight_kg"] = kg;
                  }
                  callback(std::move(*daysReply));
                });
  };
  loadDay(shared, base, local_date::today(), [shared, base, withWeight](RequestResult first) {
    if (!first.ok) return withWeight(std::move(first));
    // Both references point into first.data, so they must be used before `first` is moved on.
    const Json& active = member(member(first.data, "day_clock"), "active_log_date");
    const Json& logDate = member(member(first.data, "day"), "log_date");
    // The server's clock decides which day is open. If the device says Tuesday but active_log_date
    // is Monday, Monday is loaded in its place; when the two agree, or no active date is given,
    // the first reply is kept and no second request is made.
    if (active.is_string() && !active.get<std::string>().empty() && active != logDate) {
      return loadDay(shared, base, active.get<std::string>(), withWeight);
    }
    withWeight(std::move(first));
  });
}

void Service::loadDate(const std::string& date, Callback callback) { loadDay(shared_, baseUrl, date, std::move(callback)); }

// Asks for the date's revision under its own action, where loadDate asks for the day with "get".
void Service::loadRevision(const std::string& date, Callback callback) {
  athletePost(shared_, baseUrl, daysPath, {{"action", "revision"}, {"log_date", date}, {"locale", shared_->locale()}},
              std::move(callback));
}

void Service::saveDay(const Json& day, Callback callback, const SaveOptions& options) {
  // A subject in the options takes precedence over the current one, so the refusal can be judged
  // for a subject other than the one now set.
  if (refusedForAthlete(options.subject.value_or(shared_->subject), callback)) return;
  Json body = dayAction("save", day, shared_->locale());
  body["day"] = wire_records::daySaveForm(day);
  // Replacing a stored day with an empty one needs this explicit confirmation, tied to the same
  // revision as the save itself.
  if (options.emptyReplace) body["empty_replace"] = {{"confirmed", true}, {"revision", revisionOf(day)}};
  post(baseUrl, daysPath, std::move(body), answeredWrite(std::move(callback), dayWriteFailed));
}

// Sends the day's contents along with the close action, so the last edits travel in the same
// request; reopenDay sends just the date and revision.
void Service::closeDay(const Json& day, Callback callback) {
  if (refusedForAthlete(shared_->subject, callback)) return;
  Json body = dayAction("close", day, shared_->locale());
  body["day"] = wire_records::daySaveForm(day);
  post(baseUrl, daysPath, std::move(body), answeredWrite(std::move(callback), dayWriteFailed));
}

void Service::reopenDay(const Json& day, Callback callback) {
  if (refusedForAthlete(shared_->subject, callback)) return;
  post(baseUrl, daysPath, dayAction("reopen", day, shared_->locale()), answeredWrite(std::move(callback), dayWriteFailed));
}

// An empty month means the current one by the device's date.
void Service::loadHistory(const std::string& month, Callback callback) {
  post(baseUrl, daysPath,
       {{"action", "history"}, {"month", month.empty() ? local_date::currentMonth() : month}, {"locale", shared_->locale()}},
       std::move(callback));
}

void Service::deleteHistoryDay(const Json& day, Callback callback) {
  if (refusedForAthlete(shared_->subject, callback)) return;
  post(baseUrl, daysPath, dayAction("delete", day, shared_->locale()), std::move(callback));
}

// Begins an edit of a past day, with the captcha proof. The same owner token has to accompany the
// later working, commit and cancel calls, which send it in place of a revision.
void Service::startHistoryEdit(const std::string& date, const std::string& captchaProof, const std::string& ownerToken,
                               Callback callback) {
  if (refusedForAthlete(shared_->subject, callback)) return;
  post(baseUrl, daysPath,
       {{"action", "edit_start"},
        {"log_date", date},
        {"captcha_proof", captchaProof},
        {"edit_owner_token", ownerToken},
        {"locale", shared_->locale()}},
       std::move(callback));
}

// Sends the present state of the edit under its own action, apart from the commit.
void Service::saveHistoryWorking(const Json& day, const std::string& ownerToken, Callback callback) {
  if (refusedForAthlete(shared_->subject, callback)) return;
  post(baseUrl, daysPath,
       {{"action", "edit_working"},
        {"log_date", member(day, "log_date")},
        {"edit_owner_token", ownerToken},
        {"locale", shared_->locale()},
        {"working", workingCopy(day)}},
       std::move(callback));
}

void Service::commitHistoryEdit(const Json& day, const std::string& ownerToken, Callback callback) {
  if (refusedForAthlete(shared_->subject, callback)) return;
  Json working = workingCopy(day);
  // Worked out before the body is built, because `working` is moved into it. An edit that removed
  // the last item sends delete_if_empty as true.
  bool empty = hasNoItem(working["save_day"]);
  post(baseUrl, daysPath,
       {{"action", "edit_commit"},
        {"log_date", member(day, "log_date")},
        {"edit_owner_token", ownerToken},
        {"locale", shared_->locale()},
        {"working", std::move(working)},
        {"delete_if_empty", empty}},
       std::move(callback));
}

void Service::cancelHistoryEdit(const std::string& date, const std::string& ownerToken, Callback callback) {
  if (refusedForAthlete(shared_->subject, callback)) return;
  post(baseUrl, daysPath,
       {{"action", "edit_cancel"}, {"log_date", date}, {"edit_owner_token", ownerToken}, {"locale", shared_->locale()}},
       std::move(callback));
}

void Service::captchaChallenge(Callback callback) {
  client::requestForm(baseUrl, "/auth_captcha_challenge.php",
                      {{"action", captchaAction}, {"variant", "math"}, {"locale", shared_->locale()}}, std::move(callback));
}

void Service::captchaVerify(const std::string& challengeId, const std::string& choiceToken, Callback callback) {
  client::requestForm(baseUrl, "/auth_captcha_verify.php",
                      {{"action", captchaAction},
                       {"challenge_id", challengeId},
                       {"choice_token", choiceToken},
                       {"locale", shared_->locale()}},
                      std::move(callback));
}

// Asks for the first page only, with eight entries by name, and for foods, recipes and collections
// in one list.
void Service::searchFoods(const std::string& query, Callback callback) {
  post(baseUrl, foodsPath,
       {{"action", "list"},
        {"query", query},
        {"locale", shared_->locale()},
        {"sort_code", "name_asc"},
        {"page", 1},
        {"page_size", 8},
        {"include_foods", true},
        {"include_recipes", true},
        {"include_collections", true}},
       std::move(callback));
}

engine::RequestId Service::lookupBarcode(const Json& code, Callback callback) {
  std::string base = baseUrl;
  // The code may arrive as a JSON string or number; text() gives the server one form.
  Json body = {{"action", "barcode"}, {"barcode", text(code)}};
  // The reply races the timer in timed(), so the caller hears "network_timeout" if the timer wins.
  // The transport has its own limit, set in the options.
  return timed(
      [base, body](Callback answer) {
        client::RequestOptions options;
        options.timeout = timedTransportSeconds;
        return client::request(base, foodsPath, "POST", body, std::move(answer), options);
      },
      std::move(callback));
}

void Service::searchSimilar(const Json& item, Callback callback) {
  post(baseUrl, foodsPath,
       {{"action", "similar"},
        {"locale", shared_->locale()},
        {"protein_g_100", wire_records::number(member(item, "protein_g_100"))},
        {"fat_g_100", wire_records::number(member(item, "fat_g_100"))},
        {"carb_g_100", wire_records::number(member(item, "carb_g_100"))}},
       std::move(callback));
}

// Sends id 0 and revision 0 whatever the item holds, so it does not refer to an existing food;
// mergeBarcodeFood is the call that does.
void Service::saveManualFood(const Json& item, Callback callback) {
  if (refusedForAthlete(shared_->subject, callback)) return;
  Json food = scannedFood(item);
  food["energy_mode_code"] = "calculated";
  // The key is left out when the item has no barcode, so no null is sent.
  if (!member(item, "barcode").is_null()) food["barcode"] = member(item, "barcode");
  post(baseUrl, foodsPath, {{"action", "save"}, {"id", 0}, {"revision", 0}, {"food", std::move(food)}}, std::move(callback));
}

// Joins a scanned item to the catalogue food given by `food`. The id and revision go out as read,
// without the default of 0, and `sources` says which side supplies the name and the macros.
void Service::mergeBarcodeFood(const Json& item, const Json& food, const MergeSources& sources, Callback callback) {
  if (refusedForAthlete(shared_->subject, callback)) return;
  post(baseUrl, foodsPath,
       {{"action", "merge_barcode"},
        {"food_id", member(food, "id")},
        {"revision", member(food, "revision")},
        {"barcode", member(item, "barcode")},
        {"name_source", sources.nameSource},
        {"macros_source", sources.macrosSource},
        {"catalog_name_source", sources.catalogNameSource},
        {"scanned_food", scannedFood(item)}},
       answeredWrite(std::move(callback), mergeFailed));
}

void Service::loadCollectionRecipe(const Json& item, Callback callback) {
  post(baseUrl, recipesPath,
       {{"action", "collection_recipe_details"}, {"version_id", member(item, "version_id")}, {"locale", shared_->locale()}},
       std::move(callback));
}

void Service::loadCollections(Callback callback) {
  post(baseUrl, collectionsPath, {{"action", "list"}, {"locale", shared_->locale()}}, std::move(callback));
}

// One method serves both directions: `on` picks the action, and the rest of the request is the
// same.
void Service::setCollectionSubscription(const Json& collection, bool on, Callback callback) {
  post(baseUrl, collectionsPath,
       {{"action", on ? "subscribe" : "unsubscribe"}, {"collection_id", member(collection, "id")}, {"locale", shared_->locale()}},
       std::move(callback));
}

void Service::loadCollectionItems(const Json& collection, Callback callback) {
  post(baseUrl, collectionsPath,
       {{"action", "preview_items"}, {"collection_id", member(collection, "id")}, {"locale", shared_->locale()}},
       std::move(callback));
}

// Sends three requests at once and answers when the last has replied, in whatever order they come.
// The result holds one object under each of weight, energy and targets.
void Service::loadNutritionSettings(const std::string& date, Callback callback) {
  struct Gathering {
    // Must equal the number of pairs in the loop below. With a fourth path and a count of 3, the
    // callback would run before the last reply was in.
    int waiting = 3;
    Json data = {{"weight", Json::object()}, {"energy", Json::object()}, {"targets", Json::object()}};
    std::optional<RequestResult> firstFailure;
    Callback callback;
  };
  auto gathering = std::make_shared<Gathering>();
  gathering->callback = std::move(callback);
  for (auto [key, path] : {std::pair{"weight", weightPath}, {"energy", energyPath}, {"targets", targetsPath}}) {
    athletePost(shared_, baseUrl, path, {{"action", "get"}, {"date", date}}, [gathering, key](RequestResult result) {
      // A reply that is not an object becomes {}, so readers of the gathered data find an object
      // under each key.
      gathering->data[key] = result.data && result.data->is_object() ? *result.data : Json::object();
      // The first failure to arrive is kept, not the first in the list. If energy fails, then
      // weight succeeds and targets fails, the caller gets the energy failure, and the gathered
      // data is dropped.
      if (!result.ok && !gathering->firstFailure) gathering->firstFailure = result;
      if (--gathering->waiting > 0) return;
      if (gathering->firstFailure) return gathering->callback(std::move(*gathering->firstFailure));
      RequestResult all;
      all.ok = true;
      all.status = 200;
      all.data = std::move(gathering->data);
      gathering->callback(std::move(all));
    });
  }
}

// This and the energy and target writes below are not refused for an athlete: athletePost names
// the athlete in the cookie. A null revision is sent as 0.
void Service::saveNutritionWeight(const std::string& date, const Json& weightKg, const Json& revision,
                                  Callback callback) {
  athletePost(shared_, baseUrl, weightPath,
              {{"action", "save"}, {"date", date}, {"weight_kg", weightKg}, {"revision", revisionOrZero(revision)}},
              std::move(callback));
}

void Service::calculateNutritionEnergy(const std::string& date, const Json& settings, Callback callback) {
  athletePost(shared_, baseUrl, energyPath, {{"action", "calculate"}, {"date", date}, {"settings", settings}},
              std::move(callback));
}

void Service::saveNutritionEnergy(const std::string& date, const Json& settings, const Json& revision,
                                  Callback callback) {
  athletePost(shared_, baseUrl, energyPath,
              {{"action", "save"}, {"date", date}, {"revision", revisionOrZero(revision)}, {"settings", settings}},
              std::move(callback));
}

// Carries two revisions, each defaulting to 0 on its own.
void Service::saveNutritionTargets(const std::string& effectiveFrom, const Json& profile, const Json& revision,
                                   const Json& targetRevision, Callback callback) {
  athletePost(shared_, baseUrl, targetsPath,
              {{"action", "save"},
               {"effective_from", effectiveFrom},
               {"revision", revisionOrZero(revision)},
               {"target_revision", revisionOrZero(targetRevision)},
               {"profile", profile}},
              std::move(callback));
}

void Service::loadGraph(const std::string& start, const std::string& end, Callback callback) {
  Json fields = {{"start", start}, {"end", end}, {"locale", shared_->locale()}};
  // The field is sent only when an id is set; otherwise the request names no user.
  if (graphUserId > 0) fields["user_id"] = graphUserId;
  client::requestForm(baseUrl, "/graph_nutrition_api.php", fields, std::move(callback));
}

// Collects images in sequence: custom, then recommended, then the icon types. Once the item passes
// the check below, a failed step just leaves its list empty and the final result is a success with
// status 200.
void Service::loadImageChoices(const Json& item, ImageChoicesCallback callback) {
  auto reference = wire_records::imageReference(item);
  // A reference lacking its entity id or revision is turned down here, before a request goes out.
  if (!reference || (*reference)["entity_id"].is_null() || (*reference)["revision"].is_null()) {
    // The wrapper fits the two-argument callback to answerLater and passes a null reference.
    return answerLater([callback](RequestResult result) { callback(std::move(result), nullptr); },
                       net::request_result::refused(notEditable));
  }
  struct Choices {
    Json reference;
    // `collections` stays an empty array here; loadCollectionImageChoices fetches those images
    // separately.
    Json data = {{"custom", Json::array()}, {"recommended", Json::array()}, {"collections", Json::array()},
                 {"types", Json::array()}};
    ImageChoicesCallback callback;
  };
  auto choices = std::make_shared<Choices>();
  choices->reference = *reference;
  choices->callback = std::move(callback);
  std::string base = baseUrl;
  // The steps are defined last to first, since each lambda captures the one that runs after it.
  auto listIcons = [choices, base] {
    client::request(base, iconMapPath, "GET", std::nullopt, [choices](RequestResult result) {
      if (result.ok && result.data && result.data->is_object()) {
        std::vector<std::pair<std::string, std::string>> types;
        // The map's keys are codes and its values file names: {"soup": "soup.png"} gives code
        // "soup" with image_url "images/nutrition_icons/types/soup.png".
        for (const auto& [code, file] : result.data->items()) types.emplace_back(code, text(file));
        std::sort(types.begin(), types.end());
        for (const auto& [code, file] : types) {
          choices->data["types"].push_back({{"code", code}, {"image_url", iconTypesFolder + file}});
        }
      }
      RequestResult all;
      all.ok = true;
      all.status = 200;
      all.data = std::move(choices->data);
      // The reference goes back with the choices, so the caller has the one they were requested
      // for.
      choices->callback(std::move(all), std::move(choices->reference));
    });
  };
  Json recommended = choices->reference;
  recommended["action"] = "list_recommended";
  recommended["locale"] = shared_->locale();
  auto listRecommended = [choices, base, recommended, listIcons] {
    post(base, imagePath, recommended, [choices, listIcons](RequestResult result) {
      const Json& list = member(result.data, "recommendations");
      if (result.ok && list.is_array()) choices->data["recommended"] = list;
      listIcons();
    });
  };
  Json custom = choices->reference;
  custom["action"] = "list_custom";
  // The chain starts here. The next step runs whether or not this request succeeded.
  post(base, imagePath, custom, [choices, listRecommended](RequestResult result) {
    const Json& list = member(result.data, "images");
    if (result.ok && list.is_array()) choices->data["custom"] = list;
    listRecommended();
  });
}

void Service::loadCollectionImageChoices(const Json& item, Callback callback) {
  auto body = imageBody(item, "list_collection_images");
  if (!body) return answerLater(std::move(callback), net::request_result::refused(notEditable));
  (*body)["locale"] = shared_->locale();
  post(baseUrl, imagePath, std::move(*body), std::move(callback));
}

void Service::updateImage(const Json& item, const Json& fields, Callback callback) {
  if (refusedForAthlete(shared_->subject, callback)) return;
  auto body = imageBody(item, "");
  if (!body) return answerLater(std::move(callback), net::request_result::refused(notEditable));
  if (fields.is_object()) {
    // Written after the reference, so a field with the same key replaces the reference's value.
    // The action also has to come from these fields, as imageBody was given none; fields that are
    // not an object are ignored.
    for (const auto& [key, value] : fields.items()) (*body)[key] = value;
  }
  post(baseUrl, imagePath, std::move(*body), std::move(callback));
}

void Service::previewImage(const Json& item, const std::string& dataUrl, const Json& options, Callback callback) {
  if (refusedForAthlete(shared_->subject, callback)) return;
  auto body = imageBody(item, "preview_upload");
  if (!body) return answerLater(std::move(callback), net::request_result::refused(notEditable));
  (*body)["data_url"] = dataUrl;
  (*body)["remove_background"] = member(options, "remove_background");
  (*body)["remove_islands"] = member(options, "remove_islands");
  post(baseUrl, imagePath, std::move(*body), std::move(callback));
}

// Requests the sign-in status under the same timer as a barcode lookup, so a slow connection shows
// up as "network_timeout".
engine::RequestId Service::checkBarcodeConnection(Callback callback) {
  std::string base = baseUrl;
  return timed(
      [base](Callback answer) {
        client::RequestOptions options;
        options.timeout = timedTransportSeconds;
        return client::request(base, "/mobile_auth.php?action=status", "GET", std::nullopt, std::move(answer), options);
      },
      std::move(callback));
}

// Without a subject object this resets to the user's own data, {0, "self"}. A null kind also stays
// "self", and an unreadable id becomes 0; a fractional id is cut, so 12.9 gives 12.
void Service::setSubject(const std::optional<Json>& subject) {
  Subject next{0, "self"};
  if (subject && subject->is_object()) {
    auto id = util::lenient_number::readDouble(member(*subject, "user_id"));
    next.userId = id ? static_cast<std::int64_t>(*id) : 0;
    const Json& kind = member(*subject, "kind");
    if (!kind.is_null()) next.kind = text(kind);
  }
  // Replaced as a whole once complete, in the state that waiting callbacks share.
  shared_->subject = std::move(next);
}

// The reference points into the shared state, so the next setSubject changes what it shows; copy
// it to keep the old subject.
const Subject& Service::subject() const { return shared_->subject; }

void Service::setAccessChanged(std::function<void(const std::string&)> callback) {
  shared_->accessChanged = std::move(callback);
}

Json Service::itemFromFood(const Json& food) const { return wire_records::itemFromFood(food); }

}  // namespace zem::domains::nutrition::service
