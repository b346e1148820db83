/*
 * Turns the exercise catalogue into the ordered candidate rows of a picker and keeps the filter
 * those rows pass through. `items` does the main work: it finds the replaced exercise, drops what
 * the lesson already holds, lets a `Matcher` reject or score each remaining item, ranks it against
 * the replaced one and sorts. Profiles are compared as vectors of equal length, over muscles or
 * over `group_vector` slots. Filter edits go through a `Draft`, filled by `filterDraft` and
 * written back by `applyFilter` under the same kind.
 */
#include "domains/training/plans/exercise_picker_model.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "domains/training/muscle_charts/group_model.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/record_fields.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::training::plans::exercise_picker_model {

namespace {

using muscle_charts::group_model::number;
using util::record_fields::field;
using util::record_fields::list;

// Shares smaller than this in size are cleared before profiles are compared; exactly 0.25 stays.
constexpr double inactiveBelow = 0.25;
constexpr double sameProfileWithin = 0.1;

struct GroupSlots {
  std::string_view key;
  std::vector<std::size_t> slots;  // 1-based slots of `group_vector`
};

// A group key absent from this table can still pass the group test in `Matcher::score`, but adds
// nothing to the score.
const std::vector<GroupSlots>& groupSlots() {
  static const std::vector<GroupSlots> table = {{"shoulders", {1}}, {"back", {2, 3}},     {"chest", {4}},
                                                {"arms", {5, 6}},   {"press", {7}},       {"legs", {8, 9, 10}}};
  return table;
}

std::string text(const Json& value) { return util::text_form::of(value); }

std::set<std::string> groupKeys(const Json& groups) {
  std::set<std::string> keys;
  if (!groups.is_array()) return keys;
  for (const Json& group : groups) keys.insert(text(field(group, "key")));
  return keys;
}

// The profile that replacements are compared by, small shares cleared.
std::vector<double> muscleVector(const Json& item, std::size_t length) {
  // Every slot starts at 0 and indexes count from 0. Entries with an unusable index are skipped,
  // and a repeated index keeps its last value.
  std::vector<double> vector(length, 0);
  for (const Json& entry : list(item, "muscles")) {
    auto index = muscleIndex(field(entry, "index"));
    if (!index || *index < 0 || static_cast<std::size_t>(*index) >= length) continue;
    vector[static_cast<std::size_t>(*index)] = number(field(entry, "value"));
  }
  for (double& value : vector) {
    if (std::abs(value) < inactiveBelow) value = 0;
  }
  return vector;
}

// Slots past the end of the item's own list stay 0, so a short list can be compared with a longer
// one.
std::vector<double> groupVector(const Json& item, std::size_t length) {
  const Json& shares = list(item, "group_vector");
  std::vector<double> vector(length, 0);
  for (std::size_t i = 0; i < length && i < shares.size(); ++i) {
    double value = number(shares[i]);
    vector[i] = std::abs(value) < inactiveBelow ? 0 : value;
  }
  return vector;
}

// The default is the worst rank, for nothing in common. Within a rank the smaller `tie` sorts
// first.
struct Similarity {
  int rank = 4;
  double tie = 0;
};

// `candidate` must be at least as long as `reference`, whose length drives the loop. For reference
// {1, 0.5, 0}, candidate {1, 0.5, 0.4} covers both active slots with one extra and gets rank 2,
// tie 1; candidate {1, 0, 0.4} shares one slot and gets rank 3, tie -1.
Similarity similarity(const std::vector<double>& reference, const std::vector<double>& candidate) {
  if (reference.empty()) return {};
  std::size_t referenceActive = 0, candidateActive = 0, shared = 0;
  bool sameSlots = true, close = true;
  for (std::size_t i = 0; i < reference.size(); ++i) {
    bool inReference = reference[i] > 0, inCandidate = candidate[i] > 0;
    referenceActive += inReference;
    candidateActive += inCandidate;
    shared += inReference && inCandidate;
    sameSlots = sameSlots && inReference == inCandidate;
    close = close && std::abs(reference[i] - candidate[i]) < sameProfileWithin;
  }
  if (referenceActive == 0) return {};
  // The same slots with values 0.1 or more apart fall through to rank 2 with tie 0, ahead of
  // candidates that work extra slots.
  if (sameSlots && close) return {1, 0};
  if (shared == referenceActive) return {2, static_cast<double>(candidateActive) - static_cast<double>(referenceActive)};
  if (shared > 0) return {3, -static_cast<double>(shared)};
  return {};
}

// Once a flag is wanted, a value that is not a boolean fails for true and for false alike.
bool passesFlag(const std::optional<bool>& wanted, const Json& value) {
  return !wanted || (value.is_boolean() && value.get<bool>() == *wanted);
}

}  // namespace

// 3.0 gives 3, while 2.5 and infinity give none. The result may be negative, so callers that index
// with it check the range.
std::optional<std::int64_t> muscleIndex(const Json& value) {
  auto index = util::lenient_number::readDouble(value);
  if (!index || !std::isfinite(*index) || std::floor(*index) != *index) return std::nullopt;
  return static_cast<std::int64_t>(*index);
}

// The matcher keeps a reference to `filter`, which must outlive it. The folded query and the three
// booleans are taken once here, so a filter changed later needs a new matcher.
Matcher::Matcher(const Filter& filter, const Json& groups, Lister lister)
    : filter_(filter), lister_(lister), query_(fold(filter.query)) {
  const std::size_t listed = groups.is_array() ? groups.size() : 0;
  // Only selected keys that the catalogue lists are counted, so a leftover selection does not
  // narrow anything. With six groups listed, six or none selected is not narrowed, one to five is.
  const std::size_t selected = counts(filter, groups).groups;
  groupsListed_ = listed > 0;
  groupsNarrowed_ = selected > 0 && selected < listed;
  musclesSelected_ = !filter.selectedMuscles.empty();
}

bool Matcher::searchFinds(const Json& exercise) const {
  if (query_.empty()) return true;
  const Json& searchText = field(exercise, "search_text");
  std::string haystack;
  if (lister_ == Lister::catalogue) {
    haystack = searchText.is_null() ? fold(text(field(exercise, "caption"))) : text(searchText);
  } else {
    // The blank keeps the text and the key apart, yet a query with a blank in it may match across
    // the two.
    haystack = fold(text(searchText.is_null() ? field(exercise, "caption") : searchText)) + " " +
               fold(text(field(exercise, "key")));
  }
  return haystack.find(query_) != std::string::npos;
}

// None means rejected; 0 is a valid score for an exercise that passes while neither muscles nor
// narrowed groups add to it.
std::optional<double> Matcher::score(const Json& exercise) const {
  if (!searchFinds(exercise)) return std::nullopt;
  if (groupsListed_ || lister_ == Lister::catalogue) {
    const Json& group = field(exercise, "group");
    if (group.is_null() || !filter_.selectedGroups.count(text(group))) return std::nullopt;
  }
  double score = 0;
  if (musclesSelected_) {
    bool works = false;
    for (const Json& entry : list(exercise, "muscles")) {
      auto index = muscleIndex(field(entry, "index"));
      // One selected muscle is enough to pass. With 2 and 5 selected, entries 2: 0.8, 5: 0.5 and
      // 7: 1 add 1.3.
      if (!index || !filter_.selectedMuscles.count(*index)) continue;
      works = true;
      score += number(field(entry, "value"));
    }
    if (!works) return std::nullopt;
  }
  if (groupsNarrowed_) {
    const Json& shares = list(exercise, "group_vector");
    for (const GroupSlots& group : groupSlots()) {
      if (!filter_.selectedGroups.count(std::string(group.key))) continue;
      for (std::size_t slot : group.slots) {
        // Slots count from 1, so "back" reads `shares[1]` and `shares[2]`; slots beyond a short
        // list add nothing.
        if (slot <= shares.size()) score += number(shares[slot - 1]);
      }
    }
  }
  if (!passesFlag(filter_.favorite, field(exercise, "favorite"))) return std::nullopt;
  if (filter_.used && (number(field(exercise, "in_plan_count")) > 0) != *filter_.used) return std::nullopt;
  if (!passesFlag(filter_.progress, field(exercise, "has_progress"))) return std::nullopt;
  return score;
}

std::string fold(std::string_view in) {
  std::string out;
  out.reserve(in.size());
  for (std::size_t i = 0; i < in.size(); ++i) {
    auto byte = static_cast<unsigned char>(in[i]);
    if (byte >= 'A' && byte <= 'Z') {
      out += static_cast<char>(byte - 'A' + 'a');
      continue;
    }
    // The Russian capitals are D0 81 and D0 90..D0 AF in UTF-8.
    if (byte == 0xD0 && i + 1 < in.size()) {
      auto next = static_cast<unsigned char>(in[i + 1]);
      // The first half of the alphabet keeps its lead byte (D0 90 becomes D0 B0). The second half
      // moves to lead byte D1, so D0 A0 becomes D1 80, and D0 81 becomes D1 91. The text's length
      // in bytes never changes.
      if (next >= 0x90 && next <= 0x9F) {
        out += static_cast<char>(0xD0);
        out += static_cast<char>(next + 0x20);
        ++i;
        continue;
      }
      if ((next >= 0xA0 && next <= 0xAF) || next == 0x81) {
        out += static_cast<char>(0xD1);
        out += static_cast<char>(next == 0x81 ? 0x91 : next - 0x20);
        ++i;
        continue;
      }
    }
    out += static_cast<char>(byte);
  }
  return out;
}

std::string baseKey(const Json& value) {
  std::string key = text(value);
  std::size_t digits = key.size();
  while (digits > 0 && key[digits - 1] >= '0' && key[digits - 1] <= '9') --digits;
  // "bench2", "bench_" and "12" come back whole, and only one ending goes: "a_1_2" becomes "a_1".
  if (digits == key.size() || digits == 0 || key[digits - 1] != '_') return key;
  key.resize(digits - 1);
  return key;
}

// Every listed group starts selected, which lets all of them through without ordering the list by
// score.
Filter newFilter(const Json& groups) {
  Filter filter;
  filter.selectedGroups = groupKeys(groups);
  return filter;
}

// Overwrites the caller's object, so references to it stay valid; the query and `compareGroups`
// are cleared too.
Filter& reset(Filter& filter, const Json& groups) {
  filter = newFilter(groups);
  return filter;
}

Draft filterDraft(const Filter& filter, std::string_view kind) {
  Draft draft;
  if (kind == groupsKind) {
    draft.groups = filter.selectedGroups;
  } else if (kind == musclesKind) {
    draft.muscles = filter.selectedMuscles;
  } else {
    draft.favorite = filter.favorite;
    draft.used = filter.used;
    draft.progress = filter.progress;
  }
  return draft;
}

// Only the part named by `kind` is written. `draft` must have been filled for the same kind, or
// that part would be overwritten with the draft's empty values.
void applyFilter(Filter& filter, std::string_view kind, const Draft& draft) {
  if (kind == groupsKind) {
    filter.selectedGroups = draft.groups;
  } else if (kind == musclesKind) {
    filter.selectedMuscles = draft.muscles;
  } else {
    filter.favorite = draft.favorite;
    filter.used = draft.used;
    filter.progress = draft.progress;
  }
}

// Groups are counted against the catalogue, muscles are not. A flag counts when it is set at all,
// also to false.
Counts counts(const Filter& filter, const Json& groups) {
  Counts counts;
  for (const std::string& key : groupKeys(groups)) counts.groups += filter.selectedGroups.count(key);
  counts.muscles = filter.selectedMuscles.size();
  counts.flags = filter.favorite.has_value() + filter.used.has_value() + filter.progress.has_value();
  return counts;
}

// The rows point into `exercises`, which must stay alive and unchanged while they are used.
std::vector<PickerRow> items(const Json& exercises, const Filter* given, const Json& groups, const Json& muscles,
                             const Json& lessonRows, const std::optional<std::string>& replacedKey) {
  std::optional<Filter> fresh;
  // Held in this scope because the matcher below refers to the filter.
  if (!given) fresh = newFilter(groups);
  const Filter& filter = given ? *given : *fresh;
  if (!exercises.is_array()) return {};

  const Json* reference = nullptr;
  if (replacedKey) {
    // If no item has exactly this key, `reference` stays null and the list is ordered as for
    // adding.
    for (const Json& item : exercises) {
      if (field(item, "key").is_string() && field(item, "key").get_ref<const std::string&>() == *replacedKey) {
        reference = &item;
        break;
      }
    }
  }
  std::unordered_set<std::string> excluded;
  if (lessonRows.is_array()) {
    for (const Json& row : lessonRows) {
      std::string key = text(field(row, "key"));
      // Excluding by base key drops all variants: a lesson row "bench_2" also hides "bench". Rows
      // with the replaced key are exempt here; the test against `referenceBase` then hides that
      // exercise and its variants.
      if (!replacedKey || key != *replacedKey) excluded.insert(baseKey(key));
    }
  }
  const std::string referenceBase = reference ? baseKey(field(*reference, "key")) : std::string();
  const Matcher matcher(filter, groups, Lister::picker);
  const std::size_t muscleCount = muscles.is_array() ? muscles.size() : 0;
  const std::vector<double> referenceMuscles = reference ? muscleVector(*reference, muscleCount) : std::vector<double>();

  std::vector<PickerRow> rows;
  std::vector<std::string> captions;  // folded, parallel to rows
  for (std::size_t position = 0; position < exercises.size(); ++position) {
    const Json& item = exercises[position];
    std::string base = baseKey(field(item, "key"));
    if (excluded.count(base) || (reference && base == referenceBase)) continue;
    const std::optional<double> score = matcher.score(item);
    if (!score) continue;

    PickerRow row{&item, 4, 0, *score, position + 1};
    if (reference) {
      Similarity similar;
      if (filter.compareGroups) {
        // The longer of the two lists sets the length, so a slot only one of them has still
        // counts.
        std::size_t length = std::max(list(*reference, "group_vector").size(), list(item, "group_vector").size());
        similar = similarity(groupVector(*reference, length), groupVector(item, length));
      } else {
        similar = similarity(referenceMuscles, muscleVector(item, muscleCount));
      }
      row.rank = similar.rank;
      row.tie = similar.tie;
    }
    rows.push_back(row);
    captions.push_back(fold(text(field(item, "caption"))));
  }

  std::vector<std::size_t> ordered(rows.size());
  for (std::size_t i = 0; i < ordered.size(); ++i) ordered[i] = i;
  const bool byScore = matcher.ordersByScore();
  // Indexes are sorted instead of rows so that `captions` stays parallel. Rank and tie lead when
  // replacing, then score from high to low, then the folded caption by bytes. The catalogue
  // position is unique, so equal captions still get a fixed order.
  std::sort(ordered.begin(), ordered.end(), [&](std::size_t a, std::size_t b) {
    const PickerRow& left = rows[a];
    const PickerRow& right = rows[b];
    if (reference && left.rank != right.rank) return left.rank < right.rank;
    if (reference && left.tie != right.tie) return left.tie < right.tie;
    if (byScore && left.score != right.score) return left.score > right.score;
    if (int order = captions[a].compare(captions[b]); order != 0) return order < 0;
    return left.order < right.order;
  });
  std::vector<PickerRow> sorted;
  sorted.reserve(rows.size());
  for (std::size_t i : ordered) sorted.push_back(rows[i]);
  return sorted;
}

}  // namespace zem::domains::training::plans::exercise_picker_model
