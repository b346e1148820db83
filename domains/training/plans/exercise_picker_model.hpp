#pragma once
// The rules of the plans page's exercise picker: its filter and the drafts its filter dialogs
// edit, the counts on its filter bar, and the ordered candidates for adding an exercise to a
// lesson or replacing one of its rows. A replacement ranks the candidates by how closely their
// muscle (or muscle-group) profile matches the replaced exercise. Plain functions, no state.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json.hpp"

namespace zem::domains::training::plans::exercise_picker_model {

inline constexpr std::string_view groupsKind = "groups";
inline constexpr std::string_view musclesKind = "muscles";  // any other kind: the three flags

// Owned by the picker dialog's state and changed in place.
struct Filter {
  std::string query;
  std::set<std::string> selectedGroups;
  std::set<std::int64_t> selectedMuscles;
  std::optional<bool> favorite, used, progress;  // none: any
  bool compareGroups = false;  // rank replacements by muscle groups instead of muscles

  bool operator==(const Filter&) const = default;
};

// The working copy of one filter dialog: the part of its kind is filled.
struct Draft {
  std::set<std::string> groups;
  std::set<std::int64_t> muscles;
  std::optional<bool> favorite, used, progress;
};

struct Counts {
  std::size_t groups = 0, muscles = 0, flags = 0;
};

struct PickerRow {
  const Json* item = nullptr;  // into the catalogue list given to `items`
  int rank = 4;                // 1 same profile, 2 covers the reference, 3 overlaps, 4 other
  double tie = 0;
  double score = 0;
  std::size_t order = 0;  // 1-based position in the catalogue
};

// The search form of a text: A-Z and the capitals of the Russian alphabet in small letters,
// every other byte as it is.
std::string fold(std::string_view text);
// The key as text without its final underscore-and-digits ending: "bench_2" and "bench" are
// variants of one exercise; a missing key is "".
std::string baseKey(const Json& key);

// The two lists filter the catalogue with one set of tests and one relevance score, and differ
// only where their pages do:
// - catalogue (the exercises page): the query is looked for in `search_text` as the service sent
//   it (it is already in search form), else in the folded caption; an exercise whose group is not
//   selected fails, also while the catalogue lists no groups.
// - picker (the plans page): the query is looked for in the folded `search_text` (else the
//   caption), a blank and the folded key; the group test applies only while groups are listed.
enum class Lister { catalogue, picker };

// One filter applied to the exercises of one catalogue: the query folded once for the list.
class Matcher {
 public:
  // groups: the catalogue's exercise groups, records with `key`.
  Matcher(const Filter& filter, const Json& groups, Lister lister);

  // The exercise's relevance score when it passes the search, the group, muscle and flag tests,
  // else none. The score sums the values of its selected muscles and, while the groups are
  // narrowed, its `group_vector` shares at every selected group's slots.
  std::optional<double> score(const Json& exercise) const;
  // Whether the list is ordered by score: some but not all groups, or some muscle, selected.
  bool ordersByScore() const { return groupsNarrowed_ || musclesSelected_; }

 private:
  bool searchFinds(const Json& exercise) const;

  const Filter& filter_;
  Lister lister_;
  std::string query_;
  bool groupsListed_ = false, groupsNarrowed_ = false, musclesSelected_ = false;
};

// A whole muscle index, or none.
std::optional<std::int64_t> muscleIndex(const Json& value);

// groups: the catalogue's exercise groups, records with `key`.
Filter newFilter(const Json& groups);
Filter& reset(Filter& filter, const Json& groups);
Draft filterDraft(const Filter& filter, std::string_view kind);
void applyFilter(Filter& filter, std::string_view kind, const Draft& draft);
Counts counts(const Filter& filter, const Json& groups);

// exercises: catalogue items; muscles: only its length counts; lessonRows: the lesson's plan rows.
// No filter counts as a fresh one; no replaced key means adding.
std::vector<PickerRow> items(const Json& exercises, const Filter* filter, const Json& groups, const Json& muscles,
                             const Json& lessonRows, const std::optional<std::string>& replacedKey);

}  // namespace zem::domains::training::plans::exercise_picker_model
