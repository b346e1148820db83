// /reference.json, the training reference that every signed-in caller gets alike, and the
// configuration read /cget.php and upload /cupload.php. A user's training config is one JSON
// document with a revision (table training_configs); these calls move named sections of it,
// each a set of top-level keys, as Base64 of their JSON. An upload must name the revision it
// read, so of two writers that read the same revision only the first gets through.
#include <algorithm>
#include <charconv>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <vector>

#include "tools/stand_in/base64.hpp"
#include "tools/stand_in/data_files.hpp"
#include "tools/stand_in/endpoints.hpp"
#include "tools/stand_in/training_configs.hpp"

namespace zem::stand_in::endpoints {

StoredConfig storedConfig(Database& db, std::int64_t userId) {
  Json row = db.queryOne("SELECT document, config_rev FROM training_configs WHERE user_id = ?", {userId});
  if (row.is_null()) return {};
  return {Json::parse(row["document"].get<std::string>()), row["config_rev"].get<std::int64_t>()};
}

namespace {

struct Section {
  std::string name;
  std::vector<std::string> keys;
};

const std::vector<Section> sections = {
    {"profile", {"user_name", "body_weight"}},
    {"progress", {"progress"}},
    {"progress_policy",
     {"custom_type_progress", "freeze_progress", "freeze_progress_pull", "freeze_progress_push",
      "freeze_progress_legs", "min_progress", "max_progress", "min_progress_pull", "max_progress_pull",
      "min_progress_push", "max_progress_push", "min_progress_legs", "max_progress_legs"}},
};

// The sections each upload action writes, all of them and no others.
struct Action {
  std::string name;
  std::set<std::string> sections;
};

const std::vector<Action> actions = {
    {"progress_update", {"progress"}},
    {"progress_policy_update", {"progress_policy"}},
    {"profile_update", {"profile", "progress_policy"}},
};

bool namesProfile(const std::vector<const Section*>& named) {
  return std::any_of(named.begin(), named.end(), [](const Section* s) { return s->name == "profile"; });
}

// The day a profile read or upload is about: `body_weight_on`, a date.
std::string weightDay(const std::map<std::string, std::string>& form) {
  static const std::regex day(R"(\d{4}-\d{2}-\d{2})");
  std::string on = form.count("body_weight_on") ? form.at("body_weight_on") : "";
  if (!std::regex_match(on, day)) throw HttpError(400, "invalid_body_weight_on", "body_weight_on must be a date");
  return on;
}

// The revision of the day's body weight; 0 while there is none.
std::int64_t weightRevision(Database& db, std::int64_t userId, const std::string& day) {
  Json row = db.queryOne("SELECT revision FROM body_weights WHERE user_id = ? AND measured_on = ?", {userId, day});
  return row.is_null() ? 0 : row["revision"].get<std::int64_t>();
}

// A name of 1 to 80 bytes and a weight of 20 to 500 kg, when sent.
void checkProfile(const Json& sent) {
  if (sent.contains("user_name")) {
    const Json& name = sent["user_name"];
    if (!name.is_string() || name.get<std::string>().empty() || name.get<std::string>().size() > 80) {
      throw HttpError(400, "invalid_user_name", "a name is 1 to 80 bytes");
    }
  }
  if (sent.contains("body_weight")) {
    const Json& weight = sent["body_weight"];
    if (!weight.is_number() || weight.get<double>() < 20 || weight.get<double>() > 500) {
      throw HttpError(400, "invalid_body_weight", "a body weight is 20 to 500 kg");
    }
  }
}

// The profile section also names the person and records the day's weight under its revision.
void storeProfile(Database& db, std::int64_t userId, const Json& sent, const std::string& day) {
  if (sent.contains("user_name")) db.execute("UPDATE users SET name = ? WHERE id = ?", {sent["user_name"], userId});
  if (sent.contains("body_weight")) {
    db.execute(
        "INSERT INTO body_weights (user_id, measured_on, weight_kg, revision) VALUES (?, ?, ?, 1)"
        " ON CONFLICT (user_id, measured_on) DO UPDATE SET weight_kg = excluded.weight_kg, revision = revision + 1",
        {userId, day, sent["body_weight"]});
  }
}

std::string field(const std::map<std::string, std::string>& form, const std::string& name) {
  auto it = form.find(name);
  return it == form.end() ? std::string() : it->second;
}

// The sections of `sections` ("progress,progress_policy"): each a known name.
std::vector<const Section*> namedSections(const std::map<std::string, std::string>& form) {
  std::string names = field(form, "sections");
  std::vector<const Section*> named;
  std::size_t start = 0;
  while (true) {
    std::size_t end = names.find(',', start);
    std::string name = names.substr(start, end == std::string::npos ? std::string::npos : end - start);
    auto known = std::find_if(sections.begin(), sections.end(), [&](const Section& s) { return s.name == name; });
    if (known == sections.end()) throw HttpError(400, "invalid_sections", "unknown section \"" + name + "\"");
    if (std::find(named.begin(), named.end(), &*known) == named.end()) named.push_back(&*known);
    if (end == std::string::npos) return named;
    start = end + 1;
  }
}

std::optional<std::int64_t> revisionOf(const std::string& text) {
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

void read(Call& call) {
  // The coach relation is checked, but a configuration is always the caller's own.
  call.coachedUser();
  const auto& form = call.form();
  if (field(form, "target_scope") != "self") throw HttpError(400, "invalid_target_scope", "target_scope must be self");
  auto named = namedSections(form);
  StoredConfig stored = storedConfig(call.db, call.user().id);
  Json document = Json::object();
  for (const Section* section : named) {
    for (const auto& key : section->keys) {
      if (stored.document.contains(key)) document[key] = stored.document[key];
    }
  }
  Json reply = {{"ok", true}, {"cfg_b64", base64::encode(document.dump())}, {"config_rev", stored.revision}};
  if (namesProfile(named)) reply["body_weight_revision"] = weightRevision(call.db, call.user().id, weightDay(form));
  call.replyJson(reply);
}

void upload(Call& call) {
  call.coachedUser();
  if (call.cookie(Call::targetCookie)) {
    throw HttpError(403, "progress_window_edit_forbidden", "a coach cannot change an athlete's configuration");
  }
  const auto& form = call.form();
  auto named = namedSections(form);
  if (field(form, "document_scope") != "partial") {
    throw HttpError(400, "invalid_document_scope", "document_scope must be partial");
  }
  std::set<std::string> names;
  for (const Section* section : named) names.insert(section->name);
  std::string actionName = field(form, "cfg_action");
  auto action = std::find_if(actions.begin(), actions.end(), [&](const Action& a) { return a.name == actionName; });
  if (action == actions.end() || action->sections != names) {
    throw HttpError(400, "invalid_cfg_action", "cfg_action does not write these sections");
  }
  auto text = base64::decode(field(form, "cfg_b64"));
  Json sent = text ? Json::parse(*text, nullptr, false) : Json();
  if (!sent.is_object()) throw HttpError(400, "invalid_config", "cfg_b64 is not Base64 of a JSON object");
  auto revision = revisionOf(field(form, "config_rev"));
  std::int64_t userId = call.user().id;
  const bool profile = namesProfile(named);
  const std::string day = profile ? weightDay(form) : std::string();
  if (profile) checkProfile(sent);

  std::int64_t newRevision = call.db.transaction([&] {
    StoredConfig stored = storedConfig(call.db, userId);
    if (revision != stored.revision) {
      throw HttpError(409, "config_revision_conflict", "the configuration changed since it was read");
    }
    if (profile && revisionOf(field(form, "body_weight_revision")) != weightRevision(call.db, userId, day)) {
      throw HttpError(409, "body_weight_revision_conflict", "the day's body weight changed since it was read");
    }
    if (profile) storeProfile(call.db, userId, sent, day);
    // The upload holds the sections' complete keys: one it leaves out is gone.
    for (const Section* section : named) {
      for (const auto& key : section->keys) {
        if (sent.contains(key)) {
          stored.document[key] = sent[key];
        } else {
          stored.document.erase(key);
        }
      }
    }
    call.db.execute(
        "INSERT INTO training_configs (user_id, document, config_rev) VALUES (?, ?, 1)"
        " ON CONFLICT (user_id) DO UPDATE SET document = excluded.document, config_rev = config_rev + 1",
        {userId, stored.document.dump()});
    return stored.revision + 1;
  });
  call.replyJson({{"ok", true}, {"config_rev", newRevision}});
}

Json loadReference() {
  std::ifstream in(data_files::referenceFile(), std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + data_files::referenceFile().string());
  return Json::parse(in);
}

}  // namespace

void addTrainingConfig(Service& service) {
  service.add({{"GET"}, "/reference.json", std::nullopt, Access::signedIn,
               [reference = loadReference()](Call& call) { call.replyJson(reference); }});
  service.add({{"POST"}, "/cget.php", std::nullopt, Access::signedIn, read});
  service.add({{"POST"}, "/cupload.php", std::nullopt, Access::signedIn, upload});
}

}  // namespace zem::stand_in::endpoints
