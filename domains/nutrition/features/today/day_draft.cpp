/*
 * Keeps unconfirmed diary edits as JSON files, one for each owner and date. save, load and remove
 * all get the file from pathOf, while ofOwner lists the documents directory and filters by the
 * same name pattern. Both reading ways go through read, which turns a file into a Draft or
 * nothing, and then check the owner and date inside the file against what was asked. storedDay
 * strips the screens' local fields before writing, so a loaded draft never brings them back.
 */
#include "domains/nutrition/features/today/day_draft.hpp"

#include <array>
#include <utility>

#include "engine/runtime.hpp"
#include "src/core/settings_file.hpp"
#include "src/util/file_name_part.hpp"
#include "src/util/json_member.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::nutrition::features::today::day_draft {

namespace {

using util::json_member::member;

constexpr const char* suffix = ".json";
constexpr std::array<std::pair<Waiting, const char*>, 4> waitingWords = {{
    {Waiting::autosave, "autosave"},
    {Waiting::offline, "offline"},
    {Waiting::signIn, "sign_in"},
    {Waiting::refused, "refused"},
}};

// waitingWords serves both directions, so a new Waiting value needs a row there; without one it
// would be written as "autosave" and lose its reason on reload.
const char* wordOf(Waiting waiting) {
  for (const auto& [value, word] : waitingWords) {
    if (value == waiting) return word;
  }
  return "autosave";
}

Waiting waitingOf(const Json& word) {
  for (const auto& [value, known] : waitingWords) {
    if (word == known) return value;
  }
  // A missing or unknown word does not reject the draft: the edits matter more than the reason
  // they waited.
  return Waiting::autosave;
}

std::string documentsPath(const std::string& name) {
  return engine::runtime().files().pathFor(name, engine::Dir::documents).value_or(name);
}

// The closing dot keeps owners apart: the prefix for owner 1 ends in "1." and so cannot match a
// file of owner 12.
std::string ownerPrefix(std::int64_t owner) { return filePrefix + std::to_string(owner) + "."; }

std::string logDateOf(const Json& day) { return util::text_form::of(member(day, "log_date")); }

std::optional<Draft> read(const std::string& path) {
  auto stored = core::settings_file::read(path);
  if (!stored) return std::nullopt;
  // With exceptions off, broken text parses to a discarded value, which is not an object and so
  // ends at the next check.
  Json document = Json::parse(stored->text, nullptr, false);
  if (!document.is_object() || !member(document, "day").is_object()) return std::nullopt;
  Draft draft;
  const auto owner = util::lenient_number::readDouble(member(document, "owner_user_id"));
  draft.owner = static_cast<std::int64_t>(owner.value_or(0));
  draft.day = document["day"];
  draft.emptyReplace = member(document, "empty_replace") == true;
  if (const Json& forms = member(document, "known_forms"); forms.is_array()) {
    draft.knownForms.assign(forms.begin(), forms.end());
  }
  draft.waiting = waitingOf(member(document, "waiting"));
  draft.code = util::text_form::of(member(document, "code"));
  draft.message = util::text_form::of(member(document, "message"));
  // A missing or unreadable owner became 0 above and is refused here, the same limit save sets
  // before writing.
  if (draft.owner <= 0) return std::nullopt;
  return draft;
}

}  // namespace

std::string Draft::logDate() const { return logDateOf(day); }

std::string pathOf(std::int64_t owner, const std::string& logDate) {
  return documentsPath(ownerPrefix(owner) + util::file_name_part::of(logDate) + suffix);
}

bool save(const Draft& draft) {
  if (draft.owner <= 0 || !draft.day.is_object()) return false;
  // The outer log_date is not read back: logDate() takes the date from the day itself, so the day
  // must carry it.
  Json document = {{"owner_user_id", draft.owner},
                   {"log_date", draft.logDate()},
                   {"day", storedDay(draft.day)},
                   {"empty_replace", draft.emptyReplace},
                   {"known_forms", draft.knownForms},
                   {"waiting", wordOf(draft.waiting)},
                   {"code", draft.code},
                   {"message", draft.message}};
  // A name cut inside a multi-byte character must not keep the draft from being written.
  const std::string text = document.dump(-1, ' ', false, Json::error_handler_t::replace);
  return core::settings_file::replace(pathOf(draft.owner, draft.logDate()), text).ok;
}

std::optional<Draft> load(std::int64_t owner, const std::string& logDate) {
  if (owner <= 0) return std::nullopt;
  auto draft = read(pathOf(owner, logDate));
  // The name only leads to the file; the owner and date stored inside decide whether it is the
  // draft asked for.
  if (!draft || draft->owner != owner || draft->logDate() != logDate) return std::nullopt;
  return draft;
}

std::vector<Draft> ofOwner(std::int64_t owner) {
  std::vector<Draft> found;
  if (owner <= 0) return found;
  auto& files = engine::runtime().files();
  const std::string prefix = ownerPrefix(owner);
  for (const std::string& name : files.list(files.directory(engine::Dir::documents))) {
    if (!name.starts_with(prefix) || !name.ends_with(suffix)) continue;
    auto draft = read(documentsPath(name));
    // The file's name must be the one its own owner and day give, so each day is found once.
    if (draft && draft->owner == owner && pathOf(owner, draft->logDate()) == documentsPath(name)) {
      found.push_back(std::move(*draft));
    }
  }
  return found;
}

void remove(std::int64_t owner, const std::string& logDate) {
  if (owner > 0) core::settings_file::remove(pathOf(owner, logDate));
}

// Filters two levels, the day and its items; underscored keys nested deeper stay. For example,
// items [{"name": "a", "_local_blank": true}, 5] is stored as [{"name": "a"}], the 5 dropped
// because it is not a record. A value of items that is not an array is copied as it is.
Json storedDay(const Json& day) {
  if (!day.is_object()) return day;
  Json stored = Json::object();
  for (const auto& [key, value] : day.items()) {
    if (key.starts_with("_")) continue;
    if (key != "items" || !value.is_array()) {
      stored[key] = value;
      continue;
    }
    Json items = Json::array();
    for (const Json& item : value) {
      if (!item.is_object()) continue;
      Json kept = Json::object();
      for (const auto& [field, fieldValue] : item.items()) {
        if (!field.starts_with("_")) kept[field] = fieldValue;
      }
      items.push_back(std::move(kept));
    }
    stored[key] = std::move(items);
  }
  return stored;
}

}  // namespace zem::domains::nutrition::features::today::day_draft
