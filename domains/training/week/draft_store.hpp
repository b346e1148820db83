#pragma once
// Set edits the service has not acknowledged yet, kept in "training_week_draft.json" in the
// documents directory so that they survive a closed or killed app and are sent again on the next
// load: {`scope`, `auth_user_id`, `week_key`, `dirty`: dirty key -> {`base`, `mutation`, `value`,
// `exercise`}}. The file is replaced so that the main file is never absent and read with recovery
// from its backup, so a write cut short leaves the old draft or the new one, never a torn one.
//
// Several people may use one device, and a week may be replaced while its sets wait: the main
// file holds the draft of the week that is open, and every other draft waits beside it, in a file
// of the same form named after its owner and week, until that person opens that week again.
// Nobody's save or clear ever touches another person's or another week's draft.
#include <optional>
#include <string>
#include <vector>

#include "engine/json.hpp"

namespace zem::domains::training::week::draft_store {

inline constexpr const char* fileName = "training_week_draft.json";

// Whose unsent sets a draft holds: the signed-in user, and the person whose week it is.
struct Owner {
  std::string user, scope;
  bool operator==(const Owner&) const = default;
};

class DraftStore {
 public:
  // path: the draft file; its ".tmp" and ".bak" siblings and the waiting drafts sit beside it.
  explicit DraftStore(std::string path);

  // The main file's draft, or nothing when there is none or it is no JSON object.
  std::optional<Json> load() const;
  // True when the new draft took the place of the old one; on false the old one stays.
  bool save(const Json& document);
  // The temporary file and the backup go first, so a clear cut short never brings back an
  // older draft than the one it was clearing.
  void clear();

  // The owner's draft of the week: the main file's when it is theirs, else the one waiting.
  std::optional<Json> find(const Owner& owner, const std::string& weekKey) const;
  // Makes the document the main file's draft. A readable draft of another owner or week found
  // there moves beside it first; when that move fails nothing is written and the answer is false.
  bool keep(const Json& document);
  // Removes the owner's draft of the week, from the main file and from beside it.
  void drop(const Owner& owner, const std::string& weekKey);
  // The owner's drafts of every other week, each once.
  std::vector<Json> others(const Owner& owner, const std::string& weekKey) const;

  const std::string& path() const { return path_; }
  // Where the owner's draft of the week waits while the main file serves another.
  std::string waitingPath(const Owner& owner, const std::string& weekKey) const;

 private:
  std::string path_;
};

// The store of the documents directory.
DraftStore create();

// The draft's `scope`: the trainer record's `target_user_id` when it is a number above 0 (also
// as text), else its `auth_user_id` alike, else empty.
std::string scopeOf(const Json& trainer);
// The owner a bootstrap's trainer record names: its `auth_user_id` (read like the scope) and scope.
Owner ownerOf(const Json& trainer);
// The owner a draft names; a draft written before drafts named their user is its scope's own.
Owner ownerOfDraft(const Json& draft);
// The draft's `week_key` as text.
std::string weekKeyOf(const Json& draft);

}  // namespace zem::domains::training::week::draft_store
