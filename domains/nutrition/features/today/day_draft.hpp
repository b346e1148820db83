#pragma once
// The diary edits the service has not confirmed yet, kept on disk per person and day so that a
// quit, a crash or a sign-in does not lose them: "nutrition_diary_draft.<user>.<date>.json" in
// the documents directory. A draft is replaced as the settings file is (the main file is never
// torn and is read back from its backup), so a write cut short leaves the old draft or the new
// one. Only a draft that names the person asking and the day asked for is ever answered.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/json.hpp"

namespace zem::domains::nutrition::features::today::day_draft {

inline constexpr const char* filePrefix = "nutrition_diary_draft.";

// Why the edits have not reached the service.
enum class Waiting { autosave, offline, signIn, refused };

struct Draft {
  std::int64_t owner = 0;        // the user the edits were made by, above 0
  Json day;                      // the day as the user left it, on the revision the edits were made on
  bool emptyReplace = false;     // the save it stands for may leave the day empty
  std::vector<Json> knownForms;  // save forms of the day the service may hold already
  Waiting waiting = Waiting::autosave;
  std::string code, message;  // the service's refusal, for `refused`

  std::string logDate() const;
};

// The draft's file in the documents directory.
std::string pathOf(std::int64_t owner, const std::string& logDate);

// True once the draft stands under its file's name; a draft without an owner or a day is not
// written.
bool save(const Draft& draft);
// The owner's draft of the day, when one is stored and readable.
std::optional<Draft> load(std::int64_t owner, const std::string& logDate);
// Every readable draft of the owner, of any day.
std::vector<Draft> ofOwner(std::int64_t owner);
void remove(std::int64_t owner, const std::string& logDate);

// The day's fields without the screens' own underscored ones, which mean nothing after a restart.
Json storedDay(const Json& day);

}  // namespace zem::domains::nutrition::features::today::day_draft
