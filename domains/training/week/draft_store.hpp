#pragma once
// Set edits the service has not acknowledged yet, kept in "training_week_draft.json" in the
// documents directory so that they survive a closed or killed app and are sent again on the next
// load: {`scope`, `week_key`, `dirty`: dirty key -> {`base`, `mutation`, `value`}}. The file is
// replaced so that the main file is never absent and read with recovery from its backup, so a
// write cut short leaves the old draft or the new one, never a torn one.
#include <optional>
#include <string>

#include "engine/json.hpp"

namespace zem::domains::training::week::draft_store {

inline constexpr const char* fileName = "training_week_draft.json";

class DraftStore {
 public:
  // path: the draft file; its ".tmp" and ".bak" siblings sit beside it.
  explicit DraftStore(std::string path);

  // The draft, or nothing when there is none or it is no JSON object.
  std::optional<Json> load() const;
  // True when the new draft took the place of the old one; on false the old one stays.
  bool save(const Json& document);
  // The temporary file and the backup go first, so a clear cut short never brings back an
  // older draft than the one it was clearing.
  void clear();

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The store of the documents directory.
DraftStore create();

// The draft's `scope`: the trainer record's `target_user_id` when it is a number above 0 (also
// as text), else its `auth_user_id` alike, else empty.
std::string scopeOf(const Json& trainer);

}  // namespace zem::domains::training::week::draft_store
