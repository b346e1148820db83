// /training_plans_api.php: a user's training plans as the plans screens edit them, with the ready
// templates and the exercise catalogue. Actions (the form's `action`): list, save, apply_ready,
// the smart plan's smart_meta, smart_generate and apply_smart, and for a coach working on a coached athlete trainer_source_list (the coach's own plans) and
// trainer_copy (one of them into the athlete's). A coach naming an athlete needs the athlete's
// allow_trainer_edit_plan for every action. Every write names the config revision it read, stores
// the plans and rewrites PLANS_EXERCISES and CURRENT_PLAN of the training config under one new
// revision, so the week and the charts see the plans that were saved.
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "src/util/json_member.hpp"
#include "tools/stand_in/crypto.hpp"
#include "tools/stand_in/endpoints.hpp"
#include "tools/stand_in/plans_catalogue.hpp"
#include "tools/stand_in/plans_smart.hpp"
#include "tools/stand_in/plans_store.hpp"
#include "tools/stand_in/social_settings.hpp"
#include "tools/stand_in/training_configs.hpp"
#include "tools/stand_in/web_catalogs.hpp"
#include "tools/stand_in/weights_store.hpp"
#include "tools/stand_in/wire.hpp"

namespace zem::stand_in::endpoints {

namespace {

constexpr const char* plansPath = "/training_plans_api.php";
// checkedPlans refuses counts outside this range, while firstWeekOf clamps them into it.
constexpr std::int64_t minSets = 1, maxSets = 6;
// These words double as member names: applyReady uses the level to look up an entry's set count in
// a template, so they must match the keys in the stored days.
const std::set<std::string> levels = {"junior", "middle", "profi"};

using util::json_member::member;

using wire::wholeNumber;

// Builds the error without throwing it, so the caller writes the throw.
HttpError invalidPlans(const std::string& why) { return HttpError(400, "invalid_plans", why); }

// Variants of one exercise share a key up to a final "_<digits>".
std::string baseKey(const std::string& key) {
  // Finds the last character that is not a digit. "squat_12" stops at the underscore and gives
  // "squat". "squat" has no digits after it, "squat12" has no underscore before them and "12" has
  // nothing but digits, so those three come back whole.
  std::size_t digits = key.find_last_not_of("0123456789");
  if (digits == std::string::npos || digits + 1 == key.size() || key[digits] != '_') return key;
  return key.substr(0, digits);
}

// Whose plans a call works on. This can differ from call.user(), so the actions read and write
// under subject.user and use call.user() just for the coach's own plans.
struct Subject {
  std::int64_t user = 0;
  bool coach = false;  // the caller works on a coached athlete's plans
};

Subject subjectOf(Call& call) {
  std::int64_t self = call.user().id;
  std::int64_t user = call.coachedUser();
  // The setting is read from the athlete's account, not the coach's, and is not consulted when
  // users work on their own plans.
  if (user != self && !social_settings::isEnabled(call.db, user, "allow_trainer_edit_plan")) {
    throw HttpError(403, "plan_edit_denied", "the athlete does not let the coach edit their plans");
  }
  return {user, user != self};
}

// The id is random and not derived from the plan, so two equal plans get different ids and
// converting the same config twice gives different ids as well.
std::string freshPlanId() { return "plan_" + crypto::randomToken(9); }

// The config's form of the plans (lessons as maps of key to sets) as the API carries them.
Json plansFromConfig(const Json& config) {
  // The config holds no plan ids, so each conversion makes new ones. They last only if the caller
  // stores the result, as plansOf does.
  Json plans = Json::array();
  for (const Json& stored : member(config, "PLANS_EXERCISES")) {
    Json lessons = Json::array();
    for (const Json& lesson : member(stored, "lessons")) {
      if (!lesson.is_object()) continue;
      Json rows = Json::array();
      for (const auto& [key, sets] : lesson.items()) {
        // An exercise the catalogue does not know is kept, with its key standing in as the
        // caption.
        const Json* caption = plans_catalogue::caption(key);
        rows.push_back({{"key", key}, {"caption", caption ? *caption : Json(key)}, {"sets", sets}});
      }
      lessons.push_back(std::move(rows));
    }
    const Json& caption = member(stored, "capt");
    // The size is read before this plan is added, and captioned plans count too: when the first
    // plan has a caption and the second has none, the second becomes "Plan 2".
    plans.push_back({{"caption", caption.is_string() ? caption : Json("Plan " + std::to_string(plans.size() + 1))},
                     {"lessons", std::move(lessons)},
                     {"_plan_id", freshPlanId()}});
  }
  return plans;
}

// Reverses plansFromConfig, but with less in it: plan ids and row captions are left out, so the
// config alone cannot restore them.
Json configForm(const Json& plans) {
  Json form = Json::array();
  for (const Json& plan : plans) {
    Json lessons = Json::array();
    for (const Json& lesson : member(plan, "lessons")) {
      Json sets = Json::object();
      // A lesson becomes a map, so a repeated key would overwrite the earlier row's sets. The
      // duplicate check in checkedPlans keeps saved lessons from losing rows this way.
      for (const Json& row : lesson) sets[member(row, "key").get<std::string>()] = member(row, "sets");
      lessons.push_back(std::move(sets));
    }
    form.push_back({{"capt", member(plan, "caption")}, {"lessons", std::move(lessons)}});
  }
  return form;
}

void storePlans(Database& db, std::int64_t user, const Json& plans) {
  // The whole list is replaced, so plans absent from it are gone. storeChange calls this inside
  // its transaction, where a failing insert also undoes the delete.
  db.execute("DELETE FROM training_plans WHERE user_id = ?", {user});
  for (std::size_t i = 0; i < plans.size(); ++i) {
    // The plan is stored whole as JSON text, so fields this code does not know survive. The
    // position is the index in the list, from 0, and storedPlans sorts by it.
    db.execute("INSERT INTO training_plans (user_id, position, plan) VALUES (?, ?, ?)",
               {user, static_cast<std::int64_t>(i), plans[i].dump()});
  }
}

Json storedPlans(Database& db, std::int64_t user) {
  Json plans = Json::array();
  for (const Json& row : db.query("SELECT plan FROM training_plans WHERE user_id = ? ORDER BY position", {user})) {
    plans.push_back(Json::parse(row["plan"].get<std::string>()));
  }
  return plans;
}

// The user's plans; on first use they are made from the config and kept.
Json plansOf(Database& db, std::int64_t user) {
  // Once rows exist they are the source, and PLANS_EXERCISES is not read here again. A user with
  // no plans in the config either gets an empty list, stores no rows and goes through the
  // conversion again next time.
  Json plans = storedPlans(db, user);
  if (!plans.empty()) return plans;
  plans = plansFromConfig(storedConfig(db, user).document);
  // Storing keeps the random ids stable between calls. Without it, trainerCopy could not find the
  // plan whose id trainerSourceList had just handed out.
  storePlans(db, user, plans);
  return plans;
}

// Turns CURRENT_PLAN into a valid index: with 3 plans, 5 becomes 2 and -1 becomes 0, and a value
// that is not an integer counts as 0.
std::int64_t currentPlanOf(const Json& config, std::size_t count) {
  const Json& current = member(config, "CURRENT_PLAN");
  std::int64_t position = current.is_number_integer() ? current.get<std::int64_t>() : 0;
  // The empty list is handled first because std::clamp needs a lower bound no greater than the
  // upper one, and the upper one would be -1.
  return count == 0 ? 0 : std::clamp<std::int64_t>(position, 0, static_cast<std::int64_t>(count) - 1);
}

// A template's caption in the language, where the catalogs name it.
std::string templateCaption(const Json& row, const std::string& language) {
  // The row must come from a query that selects name_key and caption. A null name_key skips the
  // catalogs and leads to the stored caption.
  const std::string key = row["name_key"].is_string() ? row["name_key"].get<std::string>() : std::string();
  auto named = key.empty() ? std::nullopt : web_catalogs::text(language, "plan_template", key);
  return named ? *named : row["caption"].get<std::string>();
}

// Rows of known exercises carry the exercise's name in the language; others keep their caption.
Json namedRows(Json rows, const std::string& language) {
  // The rows are taken by value, so the translated names go into the caller's copy for a reply and
  // not into the stored plan.
  for (Json& row : rows) {
    const Json& key = member(row, "key");
    if (key.is_string() && plans_catalogue::caption(key.get<std::string>()))
      row["caption"] = plans_catalogue::nameOf(key.get<std::string>(), language);
  }
  return rows;
}

Json namedPlans(Json plans, const std::string& language) {
  for (Json& plan : plans) {
    // Checked before plan["lessons"] is used, since that operator on a JSON object that can be
    // changed would add a null member where there was none.
    if (!member(plan, "lessons").is_array()) continue;
    for (Json& lesson : plan["lessons"]) lesson = namedRows(std::move(lesson), language);
  }
  return plans;
}

Json templates(Database& db, const std::string& language) {
  Json list = Json::array();
  for (const Json& row : db.query("SELECT template_key, name_key, caption, days FROM plan_templates ORDER BY position")) {
    Json days = Json::array();
    // Template rows hold their sets as a record by level, unlike plan rows, which hold one number.
    // The renaming leaves them as they are, and applyReady picks the level.
    for (Json& day : Json::parse(row["days"].get<std::string>())) days.push_back(namedRows(std::move(day), language));
    list.push_back({{"key", row["template_key"]}, {"caption", templateCaption(row, language)}, {"days", std::move(days)}});
  }
  return list;
}

// The catalogue a user's plans are edited with.
Json catalogueReply(Database& db, std::int64_t user, const Json& plans, const std::string& language) {
  // The plans passed in must belong to this user, as the config read here does. trainerSourceList
  // therefore passes the coach for both.
  return {{"exercises", plans_catalogue::exercises(plans, storedConfig(db, user).document, language)},
          {"groups", plans_catalogue::groups()},
          {"muscle_groups", plans_catalogue::muscleGroups(language)},
          {"muscles", plans_catalogue::muscles(language)}};
}

// Each plan row shows the current working value of its exercise, as the catalogue gives it.
void currentRows(Json& plans, const Json& catalogue) {
  std::map<std::string, Json> current;
  for (const Json& exercise : catalogue) {
    // Exercises whose current value is an empty string are left out, so their rows get no
    // "current" member.
    if (member(exercise, "current") != "") current[exercise["key"].get<std::string>()] = exercise["current"];
  }
  for (Json& plan : plans) {
    if (!member(plan, "lessons").is_array()) continue;
    for (Json& lesson : plan["lessons"]) {
      for (Json& row : lesson) {
        const Json& key = member(row, "key");
        auto it = key.is_string() ? current.find(key.get<std::string>()) : current.end();
        if (it != current.end()) row["current"] = it->second;
      }
    }
  }
}

// Gives the whole state a plans screen needs, and write sends it again after a change, so the
// client gets the new revision for its next write.
Json listReply(Database& db, std::int64_t user, const std::string& language) {
  Json plans = plansOf(db, user);
  StoredConfig config = storedConfig(db, user);
  Json reply = {{"ok", true},
                {"config_rev", config.revision},
                {"templates", templates(db, language)},
                {"plans", namedPlans(plans, language)}};
  // The catalogue has to be merged in before currentRows runs, because that call reads
  // reply["exercises"].
  reply.update(catalogueReply(db, user, plans, language));
  currentRows(reply["plans"], reply["exercises"]);
  reply["current_plan"] = currentPlanOf(config.document, plans.size());
  return reply;
}

// The single path for changing plans: it checks the revision, lets the callback edit the list and
// the current position in place, then stores the result. Anything thrown inside, by the callback
// too, abandons the write.
void storeChange(Database& db, std::int64_t user, std::optional<std::int64_t> revision,
                 const std::function<void(Json& plans, std::int64_t& current)>& change) {
  db.transaction([&] {
    StoredConfig config = storedConfig(db, user);
    // Compared inside the transaction, so the check and the write belong together: of two writers
    // that both read revision 7, the first makes it 8 and the second gets the 409. An empty
    // revision equals no number and is refused too.
    if (revision != config.revision) {
      throw HttpError(409, "config_revision_conflict", "the configuration changed since it was read");
    }
    Json plans = plansOf(db, user);
    std::int64_t current = currentPlanOf(config.document, plans.size());
    change(plans, current);
    // Runs after the change, so plans that still have an id keep it and new or copied ones get a
    // fresh one.
    for (Json& plan : plans) {
      if (!plan.contains("_plan_id")) plan["_plan_id"] = freshPlanId();
    }
    storePlans(db, user, plans);
    // Just these two members are replaced, and the rest of the config document is written back as
    // it was read.
    config.document["PLANS_EXERCISES"] = configForm(plans);
    config.document["CURRENT_PLAN"] = current;
    // A user without a config row gets one at revision 1. Otherwise the stored revision goes up by
    // one, whatever the callback changed.
    db.execute(
        "INSERT INTO training_configs (user_id, document, config_rev) VALUES (?, ?, 1)"
        " ON CONFLICT (user_id) DO UPDATE SET document = excluded.document, config_rev = config_rev + 1",
        {user, config.document.dump()});
  });
}

// Changes the subject's plans under the revision the call names and answers the new list.
void write(Call& call, std::int64_t user, const std::function<void(Json& plans, std::int64_t& current)>& change) {
  // If the write throws, no list is sent. The reply below is built after the transaction and reads
  // the stored state again.
  storeChange(call.db, user, wholeNumber(field(call, "config_rev")), change);
  call.replyJson(listReply(call.db, user, call.locale()));
}

// Appends a plan, current when the call asks for it.
void append(Call& call, std::int64_t user, Json plan) {
  bool makeCurrent = field(call, "make_current") == "1";
  write(call, user, [&](Json& plans, std::int64_t& current) {
    plans.push_back(std::move(plan));
    // Read after the plan is added: with 3 plans before, the new one is at index 3. Without
    // make_current equal to "1", the current position stays where it was.
    if (makeCurrent) current = static_cast<std::int64_t>(plans.size()) - 1;
  });
}

// Plans as a save sends them: records with a caption and lessons of known exercises, 1 to 6 sets
// each, no exercise twice (in any variant) in one lesson.
Json checkedPlans(const std::string& text) {
  // Parsing without exceptions turns malformed text into a value that is not an array, so it ends
  // in the same 400 as a wrong shape.
  Json plans = Json::parse(text, nullptr, false);
  // Because an empty list is refused, a save cannot remove a user's last plan.
  if (!plans.is_array() || plans.empty()) throw invalidPlans("plans must be a list of at least one plan");
  for (const Json& plan : plans) {
    if (!plan.is_object() || !member(plan, "caption").is_string() || !member(plan, "lessons").is_array()) {
      throw invalidPlans("a plan is a record with a caption and lessons");
    }
    for (const Json& lesson : plan["lessons"]) {
      if (!lesson.is_array()) throw invalidPlans("a lesson is a list of rows");
      // The set starts afresh for each lesson, so one exercise may appear in several lessons of a
      // plan.
      std::set<std::string> bases;
      for (const Json& row : lesson) {
        const Json& key = member(row, "key");
        const Json& sets = member(row, "sets");
        // The string test comes first because the catalogue lookup converts the key to a string,
        // which throws for other JSON types.
        if (!key.is_string() || !plans_catalogue::caption(key)) throw invalidPlans("unknown exercise " + key.dump());
        if (!sets.is_number_integer() || sets.get<std::int64_t>() < minSets || sets.get<std::int64_t>() > maxSets) {
          throw invalidPlans("sets are 1 to 6");
        }
        // Variants meet here: "squat_1" and "squat_2" both reduce to "squat", so the second insert
        // fails and the plan is refused.
        if (!bases.insert(baseKey(key.get<std::string>())).second) {
          throw invalidPlans("one exercise twice in a lesson");
        }
      }
    }
  }
  // Fields beyond those checked stay in the plans, _plan_id among them, so a plan sent back with
  // its id keeps it through a save.
  return plans;
}

void save(Call& call, const Subject& subject) {
  Json sent = checkedPlans(field(call, "plans"));
  auto current = wholeNumber(field(call, "current_plan"));
  // The position refers to the list being sent, not the stored one: with 3 plans sent, 0 to 2 are
  // accepted.
  if (!current || *current < 0 || *current >= static_cast<std::int64_t>(sent.size())) {
    throw invalidPlans("current_plan names no plan");
  }
  write(call, subject.user, [&](Json& plans, std::int64_t& position) {
    // The sent list replaces the stored one entirely, so a plan the form leaves out is deleted.
    plans = std::move(sent);
    position = *current;
  });
}

void applyReady(Call& call, const Subject& subject) {
  Json row = call.db.queryOne("SELECT name_key, caption, days FROM plan_templates WHERE template_key = ?",
                              {field(call, "template")});
  if (row.is_null()) throw HttpError(400, "unknown_template", "no such template");
  std::string level = field(call, "level");
  // Must come before the days are read, as the level is then used as a member name in each entry's
  // sets.
  if (!levels.count(level)) throw HttpError(400, "invalid_level", "the level is junior, middle or profi");
  Json lessons = Json::array();
  for (const Json& day : Json::parse(row["days"].get<std::string>())) {
    Json rows = Json::array();
    for (const Json& entry : day) {
      const Json& sets = entry["sets"][level];
      // A count of 0 means the exercise is not done at this level. A day with 3 sets of one
      // exercise and 0 of another gives one row, and a day left without rows is dropped below.
      if (sets.get<std::int64_t>() > 0) rows.push_back({{"key", entry["key"]}, {"caption", entry["caption"]}, {"sets", sets}});
    }
    if (!rows.empty()) lessons.push_back(std::move(rows));
  }
  std::string caption = field(call, "caption");
  // The template's name is fixed in the caller's language now: namedPlans later translates row
  // captions but not the caption of the plan.
  append(call, subject.user, {{"caption", caption.empty() ? templateCaption(row, call.locale()) : caption},
                              {"lessons", std::move(lessons)}});
}

// The equipment offered: all the subject's ranges, those some exercise takes its weights from
// chosen at first.
void smartMeta(Call& call, const Subject& subject) {
  Json ranges = Json::array(), used = Json::array();
  for (const Json& range : weights_store::rangesOf(call.db, subject.user, call.locale())) {
    ranges.push_back({{"key", range["key"]}, {"caption", range["caption"]}});
    // A range with links is one that exercises draw on, so its key also goes into the default
    // choice.
    if (!member(range, "links").empty()) used.push_back(range["key"]);
  }
  call.replyJson({{"ok", true}, {"smart_meta", {{"weight_ranges", ranges}, {"default_allowed_steps", used}}}});
}

void smartGenerate(Call& call, const Subject& subject) {
  Json options = Json::parse(field(call, "smart_options"), nullptr, false);
  if (!options.is_object()) throw HttpError(400, "invalid_smart_options", "smart_options must be a JSON record");
  // Each asked-for draw takes the next variant; without one the week is always the same.
  static std::uint64_t draws = 0;
  // The first asked-for draw gives 1, the next 2, and 0 is kept for the fixed week. The counter is
  // shared by all users and starts again with the process. Only a JSON true counts, not 1 or
  // "true".
  std::uint64_t variant = member(options, "randomize") == true ? ++draws : 0;
  // Nothing is stored here. The client sends the lessons it wants to keep back through
  // apply_smart.
  call.replyJson({{"ok", true},
                  {"smart", plans_smart::generate(options, storedConfig(call.db, subject.user).document, variant)}});
}

// The generated week, replacements included, becomes one more plan under the rules of a save.
void applySmart(Call& call, const Subject& subject) {
  Json lessons = Json::parse(field(call, "lessons"), nullptr, false);
  std::string caption = field(call, "caption");
  Json plan = {{"caption", caption.empty() ? std::string("Smart") : caption}, {"lessons", std::move(lessons)}};
  // checkedPlans takes text, so the single plan is wrapped in a list and written out again.
  // Lessons that did not parse are refused there as invalid_plans.
  Json checked = checkedPlans(Json::array({std::move(plan)}).dump());
  append(call, subject.user, std::move(checked[0]));
}

// Both trainer actions call this first, since without an athlete the source and the target would
// be the same account.
void requireCoach(const Subject& subject) {
  if (!subject.coach) throw HttpError(400, "trainer_mode_required", "name a coached athlete");
}

void trainerSourceList(Call& call, const Subject& subject) {
  requireCoach(subject);
  std::int64_t self = call.user().id;
  // Plans and catalogue here are the coach's own, and reading them may store the coach's plans for
  // the first time, which fixes the ids offered below.
  Json own = plansOf(call.db, self);
  Json offered = Json::array();
  for (const Json& plan : own) {
    Json entry = plan;
    // trainerCopy finds the plan again by this value.
    entry["source_key"] = member(plan, "_plan_id");
    offered.push_back(std::move(entry));
  }
  Json source = {{"plans", namedPlans(std::move(offered), call.locale())}};
  source.update(catalogueReply(call.db, self, own, call.locale()));
  source.erase("groups");
  // The revision is the athlete's, because the copy that follows writes to the athlete's config
  // and has to name it.
  call.replyJson({{"ok", true},
                  {"source", std::move(source)},
                  {"target_config_rev", storedConfig(call.db, subject.user).revision}});
}

void trainerCopy(Call& call, const Subject& subject) {
  requireCoach(subject);
  std::string sourceKey = field(call, "source_key");
  Json copy;
  // Looks among the coach's own plans, so an id from the athlete's list is not found and ends in
  // the 400 below.
  for (const Json& plan : plansOf(call.db, call.user().id)) {
    if (member(plan, "_plan_id") == sourceKey) copy = plan;
  }
  if (copy.is_null()) throw HttpError(400, "invalid_source_key", "no such plan of yours");
  // Without its id the copy gets a new one in storeChange, so it does not share an id with the
  // coach's plan.
  copy.erase("_plan_id");
  copy.erase("_item_ids");
  if (std::string caption = field(call, "caption"); !caption.empty()) copy["caption"] = caption;
  append(call, subject.user, std::move(copy));
}

void plansApi(Call& call) {
  // Runs before the action is looked at, so a coach without permission gets the 403 even for reads
  // and unknown actions.
  Subject subject = subjectOf(call);
  std::string action = field(call, "action");
  if (action == "list") return call.replyJson(listReply(call.db, subject.user, call.locale()));
  if (action == "save") return save(call, subject);
  if (action == "apply_ready") return applyReady(call, subject);
  if (action == "smart_meta") return smartMeta(call, subject);
  if (action == "smart_generate") return smartGenerate(call, subject);
  if (action == "apply_smart") return applySmart(call, subject);
  if (action == "trainer_source_list") return trainerSourceList(call, subject);
  if (action == "trainer_copy") return trainerCopy(call, subject);
  throw HttpError(400, "unknown_action", "no such action");
}

}  // namespace

void addPlans(Service& service) { service.add({{"POST"}, plansPath, std::nullopt, Access::signedIn, plansApi}); }

}  // namespace zem::stand_in::endpoints

namespace zem::stand_in::plans_store {

// Can write: a user without stored plans gets them made from the config and stored.
Json plansOf(Database& db, std::int64_t user) { return endpoints::plansOf(db, user); }

std::int64_t currentPlanOf(const Json& config, std::size_t count) { return endpoints::currentPlanOf(config, count); }

// Follows the same revision rule as the endpoint and throws the same 409, but sends no reply,
// which leaves the answer to the caller.
void change(Database& db, std::int64_t user, std::optional<std::int64_t> revision,
            const std::function<void(Json& plans, std::int64_t& current)>& change) {
  endpoints::storeChange(db, user, revision, change);
}

// Builds week 1 from the current plan, or gives a null JSON value when there is no plan or no
// lesson with exercises.
Json firstWeekOf(Database& db, std::int64_t user, const Json& config) {
  // Read as the plans list would make them, without keeping them: a read stores nothing.
  Json plans = endpoints::storedPlans(db, user);
  if (plans.empty()) plans = endpoints::plansFromConfig(config);
  if (plans.empty()) return Json();
  // The empty list has already returned, so the clamped position is a valid index.
  const Json& plan = plans[static_cast<std::size_t>(currentPlanOf(config, plans.size()))];
  Json trainings = Json::array();
  for (const Json& lesson : endpoints::member(plan, "lessons")) {
    Json exercises = Json::array();
    for (const Json& row : lesson) {
      const Json& count = endpoints::member(row, "sets");
      const std::int64_t wanted = count.is_number_integer() ? count.get<std::int64_t>() : endpoints::minSets;
      Json sets = Json::array();
      // Stored or config plans may hold counts outside the range: 9 gives 6 sets, 0 gives 1, and a
      // count that is not an integer gives 1.
      for (std::int64_t s = 0; s < std::clamp(wanted, endpoints::minSets, endpoints::maxSets); ++s) {
        sets.push_back({{"rep", 0}, {"weight", 0}});
      }
      // The name is the exercise key, and the caption is the one in the plan, not translated as in
      // the plans list.
      exercises.push_back({{"name", endpoints::member(row, "key")},
                           {"capt", endpoints::member(row, "caption")},
                           {"sets", std::move(sets)}});
    }
    if (!exercises.empty()) trainings.push_back({{"exercises", std::move(exercises)}});
  }
  if (trainings.empty()) return Json();
  return {{"week_no", 1}, {"rir_shift", 0}, {"trainings", std::move(trainings)}};
}

}  // namespace zem::stand_in::plans_store
