/*
 * Stores drafts of unsent sets as JSON files and finds the file that serves a given owner and
 * week. The open week's draft sits in the main file; keep moves another one aside before writing,
 * find looks in the main file and then beside it, and drop clears both places. find and others
 * compare the owner and week written in a document instead of relying on its file name. The path
 * is the store's only state, so every call reads the disk afresh.
 */
#include "domains/training/week/draft_store.hpp"

#include <string_view>

#include "engine/runtime.hpp"
#include "src/core/settings_file.hpp"
#include "src/util/file_name_part.hpp"
#include "src/util/json_member.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::training::week::draft_store {
namespace {

constexpr const char* suffix = ".json";

// Numbers and texts compare alike this way; any other type counts as empty.
std::string textOf(const Json& value) {
  return value.is_string() || value.is_number() ? util::text_form::of(value) : std::string();
}

using util::json_member::member;

// An id above 0, as a number or as text.
std::string idOf(const Json& trainer, const char* key) {
  // Zero, a negative number or something unreadable gives an empty text, which scopeOf takes as no
  // id.
  auto id = util::lenient_number::read(member(trainer, key));
  return id && id->get<double>() > 0 ? util::text_form::of(*id) : std::string();
}

bool belongs(const Json& draft, const Owner& owner) { return ownerOfDraft(draft) == owner; }

// The main file's path without ".json": the waiting drafts' names start with it and a dot.
std::string stemOf(const std::string& path) {
  return path.ends_with(suffix) ? path.substr(0, path.size() - std::string_view(suffix).size()) : path;
}

}  // namespace

DraftStore::DraftStore(std::string path) : path_(std::move(path)) {}

std::optional<Json> DraftStore::load() const {
  auto stored = core::settings_file::read(path_);
  if (!stored) return std::nullopt;
  // With exceptions off, broken text parses to a discarded value, which is no object, so a damaged
  // file reads as no draft.
  Json document = Json::parse(stored->text, nullptr, false);
  if (!document.is_object()) return std::nullopt;
  return document;
}

bool DraftStore::save(const Json& document) {
  // A text cut inside a multi-byte character must not keep the draft from being written.
  return core::settings_file::replace(path_, document.dump(-1, ' ', false, Json::error_handler_t::replace)).ok;
}

void DraftStore::clear() { core::settings_file::remove(path_); }

std::string DraftStore::waitingPath(const Owner& owner, const std::string& weekKey) const {
  using util::file_name_part::of;
  // User "7", scope "9" and week "W12" give "training_week_draft.7.9.W12.json" beside the main
  // file, if file_name_part leaves these parts as they are.
  return stemOf(path_) + "." + of(owner.user) + "." + of(owner.scope) + "." + of(weekKey) + suffix;
}

std::optional<Json> DraftStore::find(const Owner& owner, const std::string& weekKey) const {
  if (auto main = load(); main && belongs(*main, owner) && weekKeyOf(*main) == weekKey) return main;
  auto waiting = DraftStore(waitingPath(owner, weekKey)).load();
  if (waiting && belongs(*waiting, owner) && weekKeyOf(*waiting) == weekKey) return waiting;
  return std::nullopt;
}

bool DraftStore::keep(const Json& document) {
  const Owner owner = ownerOfDraft(document);
  const std::string week = weekKeyOf(document);
  // An unreadable main file counts as none and is overwritten. The foreign draft must be saved
  // aside before save replaces it, or its sets would be lost.
  if (auto main = load(); main && !(belongs(*main, owner) && weekKeyOf(*main) == week)) {
    if (!DraftStore(waitingPath(ownerOfDraft(*main), weekKeyOf(*main))).save(*main)) return false;
  }
  // A failed write returns before the removal below, so a waiting draft of this week survives it.
  if (!save(document)) return false;
  // A copy left by a move cut short, now older than the main file's.
  core::settings_file::remove(waitingPath(owner, week));
  return true;
}

void DraftStore::drop(const Owner& owner, const std::string& weekKey) {
  // Only a draft read and found to be theirs goes: one that cannot be read may be anyone's.
  if (auto main = load(); main && belongs(*main, owner) && weekKeyOf(*main) == weekKey) clear();
  // Removed without reading, as the name already carries the owner and the week.
  core::settings_file::remove(waitingPath(owner, weekKey));
}

std::vector<Json> DraftStore::others(const Owner& owner, const std::string& weekKey) const {
  std::vector<Json> found;
  auto add = [&](const std::optional<Json>& draft) {
    if (!draft || !belongs(*draft, owner) || weekKeyOf(*draft) == weekKey) return;
    // The first draft of a week wins, and the main file is added first, so it prevails over a
    // waiting copy.
    for (const Json& kept : found)
      if (weekKeyOf(kept) == weekKeyOf(*draft)) return;
    found.push_back(*draft);
  };
  add(load());
  const auto slash = path_.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : path_.substr(0, slash);
  const std::string main = path_.substr(slash == std::string::npos ? 0 : slash + 1);
  const std::string prefix = stemOf(main) + ".";
  for (const std::string& name : engine::runtime().files().list(folder)) {
    // The main file's own name begins with the prefix too and is left out by name; ".tmp" and
    // ".bak" siblings fail the suffix test.
    if (name != main && name.starts_with(prefix) && name.ends_with(suffix)) add(DraftStore(folder + "/" + name).load());
  }
  return found;
}

DraftStore create() {
  auto& files = engine::runtime().files();
  return DraftStore(files.pathFor(fileName, engine::Dir::documents).value_or(fileName));
}

std::string scopeOf(const Json& trainer) {
  for (const char* key : {"target_user_id", "auth_user_id"}) {
    if (std::string id = idOf(trainer, key); !id.empty()) return id;
  }
  return {};
}

Owner ownerOf(const Json& trainer) { return {idOf(trainer, "auth_user_id"), scopeOf(trainer)}; }

Owner ownerOfDraft(const Json& draft) {
  const std::string scope = textOf(member(draft, "scope"));
  const Json& user = member(draft, "auth_user_id");
  // A draft with scope "7" and no user belongs to user "7".
  return {user.is_null() ? scope : textOf(user), scope};
}

std::string weekKeyOf(const Json& draft) { return textOf(member(draft, "week_key")); }

}  // namespace zem::domains::training::week::draft_store
