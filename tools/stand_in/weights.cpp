// /training_weights_api.php: the working-weight ranges of a user. System ranges are the
// reference's STEPS with their STEPS_CAPT captions; the user's own ranges live in the STEPS and
// STEPS_CAPT of their training config, so the week's load choice reads them there: one under a
// reference key overrides that system range, any other ("u1", "u2", ...) is a custom range.
// Actions (the form's `action`): list, create, update, delete. A coach naming an athlete needs
// the athlete's allow_trainer_edit_plan; every write names the config revision it read.
#include <cmath>
#include <optional>
#include <string>

#include "src/util/json_member.hpp"
#include "tools/stand_in/endpoints.hpp"
#include "tools/stand_in/plans_catalogue.hpp"
#include "tools/stand_in/social_settings.hpp"
#include "tools/stand_in/training_configs.hpp"
#include "tools/stand_in/weights_store.hpp"

namespace zem::stand_in::endpoints {

namespace {

constexpr const char* weightsPath = "/training_weights_api.php";

using util::json_member::member;

// Builds the 400 answer shared by the input checks. It returns the error rather than throwing it,
// so the `throw` stays visible at each call site.
HttpError invalidInput(const std::string& why) { return HttpError(400, "invalid_weights_input", why); }

// Settles whose config the call works on. Users always reach their own; for another user's, the
// setting is read from that user's side, not the caller's. weightsApi calls this before it looks
// at the action, so even a plain list by a coach needs the permission.
std::int64_t subjectOf(Call& call) {
  const std::int64_t self = call.user().id;
  const std::int64_t user = call.coachedUser();
  if (user != self && !social_settings::isEnabled(call.db, user, "allow_trainer_edit_plan"))
    throw HttpError(403, "plan_edit_denied", "the athlete does not let the coach edit their ranges");
  return user;
}

const Json& systemSteps() { return member(plans_catalogue::reference(), "STEPS"); }

bool isSystemKey(const std::string& key) { return systemSteps().is_object() && systemSteps().contains(key); }

// The range key an exercise takes its weights from: the user's override, else the reference's.
std::optional<std::string> stepKeyOf(const Json& exercise, const Json& config) {
  // Overrides are looked up by the exercise's `name`. An exercise whose name is not a string is
  // looked up under the empty text instead, since get<std::string>() would throw on it.
  const Json& override = member(member(member(config, "EXERCISE_OVERRIDES"), member(exercise, "name").is_string()
                                                                                 ? member(exercise, "name").get<std::string>()
                                                                                 : std::string()),
                                "steps");
  // An override counts only when it is a string; any other value falls through to the reference's
  // own `steps`. The key is not checked for existence here, which is how listReply can find broken
  // links.
  const Json& steps = override.is_string() ? override : member(exercise, "steps");
  return steps.is_string() ? std::optional<std::string>(steps.get<std::string>()) : std::nullopt;
}

Json linkOf(const Json& exercise) {
  return {{"id", member(exercise, "name")}, {"caption", member(exercise, "capt")}};
}

// Describes one range together with the exercises that now take their weights from it. Links are
// worked out from the config on each call rather than stored, so a changed exercise override moves
// the link by itself.
Json rangeOf(const std::string& key, const Json& caption, const Json& values, const char* source,
             const Json& config, const Json& named) {
  Json links = Json::array();
  // An exercise without a range key gives nullopt, which equals no key, so it is linked nowhere.
  for (const Json& exercise : member(named, "EXERCISES"))
    if (stepKeyOf(exercise, config) == key) links.push_back(linkOf(exercise));
  // A caption that is not a string is replaced by the key, so a range "u2" without a caption shows
  // as "u2". `source` is wrapped in std::string because comparing the bare pointers would compare
  // addresses, not text.
  return {{"key", key},     {"caption", caption.is_string() ? caption : Json(key)}, {"values", values},
          {"links", links}, {"source", source}, {"can_delete", std::string(source) != "system"}};
}

// Builds the full answer: system ranges first, each replaced by the user's version if there is
// one, then the custom ones. A key found in both places therefore gives a single item, marked
// "override".
Json listReply(Database& db, std::int64_t user, const std::string& language) {
  const StoredConfig stored = storedConfig(db, user);
  const Json& config = stored.document;
  const Json& own = member(config, "STEPS");
  const Json& ownCaptions = member(config, "STEPS_CAPT");
  const Json& named = plans_catalogue::reference(language);
  const Json& systemCaptions = member(named, "STEPS_CAPT");
  Json items = Json::array();
  for (const auto& [key, values] : systemSteps().items()) {
    // The contains test must come before own[key], because `own` is const and a const lookup of an
    // absent key is undefined.
    if (own.is_object() && own.contains(key))
      items.push_back(rangeOf(key, member(ownCaptions, key), own[key], "override", config, named));
    else
      items.push_back(rangeOf(key, member(systemCaptions, key), values, "system", config, named));
  }
  if (own.is_object())
    for (const auto& [key, values] : own.items())
      if (!isSystemKey(key)) items.push_back(rangeOf(key, member(ownCaptions, key), values, "custom", config, named));
  // Exercises whose range key exists neither in the reference nor in the user's config, for
  // example an override naming "u3" when no "u3" is there. No item above would show them as a
  // link.
  Json broken = Json::array();
  for (const Json& exercise : member(named, "EXERCISES")) {
    auto key = stepKeyOf(exercise, config);
    if (key && !isSystemKey(*key) && !(own.is_object() && own.contains(*key))) {
      Json link = linkOf(exercise);
      link["key"] = *key;
      broken.push_back(std::move(link));
    }
  }
  return {{"ok", true}, {"items", items}, {"broken_links", broken}, {"config_rev", stored.revision}};
}

// A caption that is not blank and a non-empty list of finite numbers.
std::pair<std::string, Json> checkedRange(Call& call) {
  std::string caption = field(call, "caption");
  if (caption.find_first_not_of(" \t\r\n") == std::string::npos) throw invalidInput("the caption is blank");
  // With exceptions switched off, malformed JSON gives a discarded value. That is no array, so it
  // ends in the same 400 as a wrong type.
  Json values = Json::parse(field(call, "values_json"), nullptr, false);
  if (!values.is_array() || values.empty()) throw invalidInput("values_json must list at least one value");
  for (const Json& value : values)
    if (!value.is_number() || !std::isfinite(value.get<double>())) throw invalidInput("a value is no finite number");
  return {std::move(caption), std::move(values)};
}

// Changes the subject's config under the revision the call names and answers the new list.
template <typename Change>
void write(Call& call, std::int64_t user, Change change) {
  // The revision is compared as text, so it must be sent exactly as listed: "7" matches revision
  // 7, "07" does not.
  const std::string sent = field(call, "config_rev");
  // Reading the revision, comparing it and storing the document share one transaction. The store
  // comes last, so a throw from the comparison or from `change` leaves the config unwritten.
  call.db.transaction([&] {
    StoredConfig config = storedConfig(call.db, user);
    if (sent != std::to_string(config.revision))
      throw HttpError(409, "config_revision_conflict", "the configuration changed since it was read");
    Json& document = config.document;
    // An absent or non-object member becomes an empty object here, so the `change` callbacks can
    // index, test and erase by key without checking the type first.
    if (!document["STEPS"].is_object()) document["STEPS"] = Json::object();
    if (!document["STEPS_CAPT"].is_object()) document["STEPS_CAPT"] = Json::object();
    change(document);
    // A user's first stored config gets revision 1 and each later write adds one. After a write
    // sent with "4", the next one must send "5".
    call.db.execute(
        "INSERT INTO training_configs (user_id, document, config_rev) VALUES (?, ?, 1)"
        " ON CONFLICT (user_id) DO UPDATE SET document = excluded.document, config_rev = config_rev + 1",
        {user, document.dump()});
  });
  // Read again after the transaction, so the reply carries the new revision for the client's next
  // write.
  call.replyJson(listReply(call.db, user, call.locale()));
}

// Takes the lowest free number: with "u1" and "u3" present the result is "u2". A deleted range's
// key can thus be given out again.
std::string freshKey(const Json& own) {
  for (int n = 1;; ++n) {
    std::string key = "u" + std::to_string(n);
    if (!own.contains(key)) return key;
  }
}

void create(Call& call, std::int64_t user) {
  auto [caption, values] = checkedRange(call);
  write(call, user, [&](Json& config) {
    const std::string key = freshKey(config["STEPS"]);
    config["STEPS"][key] = values;
    config["STEPS_CAPT"][key] = caption;
  });
}

void update(Call& call, std::int64_t user) {
  const std::string key = field(call, "key");
  auto [caption, values] = checkedRange(call);
  write(call, user, [&](Json& config) {
    // A system key passes even when the user has no range under it yet; storing it is what creates
    // the override.
    if (!isSystemKey(key) && !config["STEPS"].contains(key))
      throw HttpError(404, "unknown_weights_range", "no such range");
    config["STEPS"][key] = values;
    config["STEPS_CAPT"][key] = caption;
  });
}

void remove(Call& call, std::int64_t user) {
  const std::string key = field(call, "key");
  write(call, user, [&](Json& config) {
    // Three cases: a system key without an override is refused with 400, a key known nowhere gives
    // 404, and the user's own entry goes on to the usage check. Deleting an unused override brings
    // the system range back into the list.
    const bool own = config["STEPS"].contains(key);
    if (!own && isSystemKey(key)) throw HttpError(400, "weights_system_range", "a system range stays");
    if (!own) throw HttpError(404, "unknown_weights_range", "no such range");
    for (const Json& exercise : member(plans_catalogue::reference(), "EXERCISES"))
      if (stepKeyOf(exercise, config) == key)
        throw HttpError(409, "weights_range_in_use", "exercises use the range");
    // Both maps lose the key together, so no caption stays behind for a later range that gets the
    // same key.
    config["STEPS"].erase(key);
    config["STEPS_CAPT"].erase(key);
  });
}

void weightsApi(Call& call) {
  const std::int64_t user = subjectOf(call);
  const std::string action = field(call, "action");
  if (action == "list") return call.replyJson(listReply(call.db, user, call.locale()));
  if (action == "create") return create(call, user);
  if (action == "update") return update(call, user);
  if (action == "delete") return remove(call, user);
  throw HttpError(400, "unknown_action", "no such action");
}

}  // namespace

void addWeights(Service& service) { service.add({{"POST"}, weightsPath, std::nullopt, Access::signedIn, weightsApi}); }

}  // namespace zem::stand_in::endpoints

namespace zem::stand_in::weights_store {

// The functions it forwards to sit in an unnamed namespace and can be called only from this file,
// so these wrappers are defined here too. The items are returned by value, as the reply holding
// them is a temporary.
Json rangesOf(Database& db, std::int64_t user, const std::string& language) {
  return endpoints::listReply(db, user, language)["items"];
}

std::optional<std::string> stepKeyOf(const Json& exercise, const Json& config) {
  return endpoints::stepKeyOf(exercise, config);
}

}  // namespace zem::stand_in::weights_store
