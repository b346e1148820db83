// The plans controller's edits of lessons and rows of the selected plan, and the exercise picker
// over the plans catalogue. A plan, lesson or row of an unexpected type is left as it came: reads
// count it as empty, edits leave it alone.
#include "domains/training/plans/controller.hpp"
#include "domains/training/plans/controller_reads.hpp"

namespace zem::domains::training::plans::controller {

namespace {

using namespace reads;
namespace picker = exercise_picker_model;

// The sets a row gets when it is added or replaced; `setSets` also falls back to it when its value
// is no number.
constexpr int newRowSets = 3;
// Kept as doubles because `setSets` clamps before it converts, so a huge number never reaches the
// integer conversion.
constexpr double minSets = 1, maxSets = 6;

// The element at a 1-based position of a list, else null.
template <typename List>
auto at(List* list, std::int64_t position) -> decltype(&(*list)[0]) {
  // The type is checked before the size, as only a list can be indexed by position. The pointer
  // leads into the list itself, so it must not be used after that list grows or shrinks.
  if (!list || !list->is_array() || position < 1 || position > static_cast<std::int64_t>(list->size())) return nullptr;
  return &(*list)[static_cast<std::size_t>(position - 1)];
}

// Tells whether a lesson already has some form of an exercise, comparing base keys rather than
// full keys. `except` is the 1-based position of a row to ignore; its default 0 matches no row.
// `rows` has to be a list, which the callers check first.
bool holdsBaseKey(const Json& rows, const std::string& base, std::int64_t except = 0) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (static_cast<std::int64_t>(i) + 1 != except && picker::baseKey(field(rows[i], "key")) == base) return true;
  }
  return false;
}

// The place a moving row takes among the n rows that stay: 1..n + 1, the end when no number.
std::size_t targetPlace(const Json& target, std::size_t staying) {
  // With 3 rows staying, the places are 1..4: a target of 2.9 gives 2, 0 gives 1, and 9 or no
  // number gives 4.
  auto end = static_cast<std::int64_t>(staying) + 1;
  return static_cast<std::size_t>(std::clamp<std::int64_t>(wholePosition(target).value_or(end), 1, end));
}

}  // namespace

// Missing or null lessons become an empty list inside the plan, so that the first lesson has
// somewhere to go. Any other type gives null, which `at` and the edits take as nothing to do.
Json* Controller::lessonsOf(Json* plan) {
  if (!plan || !plan->is_object()) return nullptr;
  auto it = plan->find("lessons");
  if (it == plan->end() || it->is_null()) return &((*plan)["lessons"] = Json::array());
  return it->is_array() ? &*it : nullptr;
}

// The empty list is static because a reference is returned, which has to outlive the call when no
// plan is selected.
const Json& Controller::lessonsOf(const Json* plan) const {
  static const Json none = Json::array();
  return plan ? list(*plan, "lessons") : none;
}

// Adds a type check to `at`: a lesson that is no list gives null, so the row edits built on this
// never index into something else.
Json* Controller::lessonAt(std::int64_t position) {
  Json* lesson = at(lessonsOf(selectedRecord()), position);
  return lesson && lesson->is_array() ? lesson : nullptr;
}

const Json* Controller::lessonAt(std::int64_t position) const {
  const Json* lesson = at(&lessonsOf(selected()), position);
  return lesson && lesson->is_array() ? lesson : nullptr;
}

// A linear scan in which the first entry with the key wins; a key that is not a string never
// matches. The pointer leads into `exercises` and holds only until that document changes.
const Json* Controller::catalogueEntry(const std::string& key) const {
  for (const Json& entry : exercises) {
    if (keyIs(entry, key)) return &entry;
  }
  return nullptr;
}

// --- Lessons -------------------------------------------------------------------------------------

void Controller::addLesson() {
  if (Json* lessons = lessonsOf(selectedRecord())) {
    lessons->push_back(Json::array());
    dirty = true;
  }
}

void Controller::deleteLesson(std::int64_t position) {
  Json* lessons = lessonsOf(selectedRecord());
  // Looked up with `at` rather than `lessonAt`, so a lesson that is no list can still be removed
  // by its position.
  if (!at(lessons, position)) return;
  lessons->erase(static_cast<std::size_t>(position - 1));
  dirty = true;
}

bool Controller::swapLesson(const Json& a, const Json& b) {
  Json* lessons = lessonsOf(selectedRecord());
  auto first = wholePosition(a), second = wholePosition(b);
  // Both positions are rounded down before they are compared, so 2 and 2.5 name the same lesson
  // and nothing is swapped or marked dirty.
  if (!first || !second || *first == *second) return false;
  Json* one = at(lessons, *first);
  Json* other = at(lessons, *second);
  if (!one || !other) return false;
  std::swap(*one, *other);
  dirty = true;
  return true;
}

// --- Rows ----------------------------------------------------------------------------------------

bool Controller::addExercise(std::int64_t lesson, const std::string& key) {
  Json* rows = lessonAt(lesson);
  const Json* entry = catalogueEntry(key);
  // A lesson holds one row for each base key, so another form of an exercise already there is
  // refused, as is a key the catalogue lacks.
  if (!rows || !entry || holdsBaseKey(*rows, picker::baseKey(key))) return false;
  rows->push_back({{"key", key}, {"caption", field(*entry, "caption")}, {"sets", newRowSets}});
  dirty = true;
  return true;
}

// Shared by the selected plan and the smart week. It changes only the rows passed in and leaves
// `dirty` to the caller, as a replacement in the smart week is no edit of the plans.
bool Controller::replaceRow(Json& rows, std::int64_t position, const std::string& key) const {
  Json* row = at(&rows, position);
  const Json* entry = catalogueEntry(key);
  // The row being replaced is left out of the duplicate check, so it can give way to another form
  // of the same exercise. The whole record is then rewritten: its sets return to 3 and fields not
  // listed below are gone.
  if (!row || !row->is_object() || !entry || holdsBaseKey(rows, picker::baseKey(key), position)) return false;
  const Json& current = field(*entry, "current");
  *row = {{"key", key},
          {"caption", field(*entry, "caption")},
          {"sets", newRowSets},
          {"current", current.is_null() ? Json("") : current}};
  return true;
}

bool Controller::replaceExercise(std::int64_t lesson, std::int64_t position, const std::string& key) {
  Json* rows = lessonAt(lesson);
  if (!rows || !replaceRow(*rows, position, key)) return false;
  dirty = true;
  return true;
}

void Controller::deleteExercise(std::int64_t lesson, std::int64_t position) {
  Json* rows = lessonAt(lesson);
  if (!at(rows, position)) return;
  rows->erase(static_cast<std::size_t>(position - 1));
  dirty = true;
}

void Controller::moveExercise(std::int64_t lesson, std::int64_t position, std::int64_t delta) {
  Json* rows = lessonAt(lesson);
  Json* row = at(rows, position);
  Json* other = at(rows, position + delta);
  // A step past either end finds no neighbour and changes nothing. With a `delta` of 2 the rows at
  // the two positions trade places, and the row between them stays where it is.
  if (!row || !other || delta == 0) return;
  std::swap(*row, *other);
  dirty = true;
}

// A value of 4.7 gives 4 sets, 0 gives 1, 9 gives 6, and one that is no number gives 3.
void Controller::setSets(std::int64_t lesson, std::int64_t position, const Json& value) {
  Json* row = at(lessonAt(lesson), position);
  if (!row || !row->is_object()) return;
  // Sets are whole: a fraction rounds down before the clamp.
  (*row)["sets"] = static_cast<std::int64_t>(std::clamp(std::floor(numberOf(value).value_or(newRowSets)), minSets, maxSets));
  dirty = true;
}

// --- Moving a row between lessons ----------------------------------------------------------------

std::vector<std::int64_t> Controller::moveLessonOptions(std::int64_t lesson, std::int64_t position) const {
  const Json* row = at(lessonAt(lesson), position);
  if (!row) return {};
  std::string base = picker::baseKey(field(*row, "key"));
  const Json& lessons = lessonsOf(selected());
  std::vector<std::int64_t> options;
  for (std::size_t i = 0; i < lessons.size(); ++i) {
    auto candidate = static_cast<std::int64_t>(i) + 1;
    // The row's own lesson is offered too, for moving within it; it would fail the duplicate check
    // because it holds the row itself.
    if (candidate == lesson || (lessons[i].is_array() && !holdsBaseKey(lessons[i], base))) options.push_back(candidate);
  }
  return options;
}

// Within one lesson the moving row leaves its place first, so 4 rows give 4 places; in another
// lesson 4 rows give 5, the last being after them all. A lesson that cannot be read still counts
// one place.
std::int64_t Controller::movePositionCount(std::int64_t fromLesson, std::int64_t, std::int64_t toLesson) const {
  const Json* target = lessonAt(toLesson);
  auto rows = static_cast<std::int64_t>(target ? target->size() : 0);
  return std::max<std::int64_t>(1, fromLesson == toLesson ? rows : rows + 1);
}

std::vector<MovePreviewRow> Controller::movePreviewRows(std::int64_t fromLesson, std::int64_t position,
                                                        std::int64_t toLesson, const Json& target) const {
  const Json* row = at(lessonAt(fromLesson), position);
  const Json* rows = lessonAt(toLesson);
  if (!row || !rows) return {};
  std::vector<MovePreviewRow> preview;
  for (std::size_t i = 0; i < rows->size(); ++i) {
    // Within one lesson the moving row is skipped here, so that it appears once, at its new place.
    if (fromLesson == toLesson && static_cast<std::int64_t>(i) + 1 == position) continue;
    preview.push_back({text(field((*rows)[i], "key")), text(field((*rows)[i], "caption")), false});
  }
  // The place is counted among the rows that stay, as in `moveExerciseTo`, so both agree. Moving
  // the first of A, B, C to 3 leaves B, C and gives B, C, A.
  std::size_t place = targetPlace(target, preview.size());
  preview.insert(preview.begin() + static_cast<std::ptrdiff_t>(place - 1),
                 {text(field(*row, "key")), text(field(*row, "caption")), true});
  return preview;
}

bool Controller::moveExerciseTo(std::int64_t fromLesson, std::int64_t position, std::int64_t toLesson,
                                const Json& target) {
  Json* from = lessonAt(fromLesson);
  Json* to = lessonAt(toLesson);
  Json* row = at(from, position);
  if (!row || !to) return false;
  // Checked only between different lessons, since within one lesson the row would be found as its
  // own duplicate. It also has to come before the row is taken out, so that a refusal leaves both
  // lessons whole.
  if (fromLesson != toLesson && holdsBaseKey(*to, picker::baseKey(field(*row, "key")))) return false;
  // The row is moved out before the erase, which makes `row` invalid. `from` and `to` stay valid,
  // even when they are the same list, because the list of lessons itself does not change.
  Json moving = std::move(*row);
  from->erase(static_cast<std::size_t>(position - 1));
  // Has to follow the erase: within one lesson `to` is then one row shorter, and the target counts
  // only the rows that stay.
  std::size_t place = targetPlace(target, to->size());
  to->insert(to->begin() + static_cast<std::ptrdiff_t>(place - 1), std::move(moving));
  dirty = true;
  return true;
}

// --- The exercise picker -------------------------------------------------------------------------

picker::Filter Controller::newExerciseFilter() const { return picker::newFilter(groups); }

void Controller::resetExerciseFilter(picker::Filter& filter) const { picker::reset(filter, groups); }

picker::Draft Controller::exerciseFilterDraft(const picker::Filter& filter, std::string_view kind) const {
  return picker::filterDraft(filter, kind);
}

void Controller::applyExerciseFilter(picker::Filter& filter, std::string_view kind, const picker::Draft& draft) const {
  picker::applyFilter(filter, kind, draft);
}

picker::Counts Controller::exerciseFilterCounts(const picker::Filter& filter) const {
  return picker::counts(filter, groups);
}

std::vector<picker::PickerRow> Controller::exercisePickerItems(std::int64_t lesson,
                                                               const std::optional<std::string>& replacedKey,
                                                               const picker::Filter* filter) const {
  const Json* rows = lessonAt(lesson);
  // A lesson that is not there counts as one without rows, so the picker still gets its
  // candidates.
  return pickerItems(rows ? *rows : Json::array(), replacedKey, filter);
}

std::vector<picker::PickerRow> Controller::pickerItems(const Json& lessonRows,
                                                       const std::optional<std::string>& replacedKey,
                                                       const picker::Filter* filter) const {
  // Copied into a full filter because it is part of the key the rows are kept under; no filter
  // means a fresh one over the present groups.
  const picker::Filter shown = filter ? *filter : picker::newFilter(groups);
  // The catalogue's size too, so that rows can never point past a catalogue swapped without a word.
  std::vector<picker::PickerRow> rows = pickerRows_.get(
      [&] { return picker::items(exercises, &shown, groups, muscles, lessonRows, replacedKey); }, catalogueRevision_,
      exercises.size(), shown, lessonRows, replacedKey);
  // Kept rows may point into an equal catalogue that has since replaced the one they were ranked in.
  for (auto& row : rows) row.item = &exercises[row.order - 1];
  return rows;
}

}  // namespace zem::domains::training::plans::controller
