/*
 * Checks how a reference document and a user's configuration are merged into one effective
 * reference. Each case in the table pairs a configuration with the exercises expected in order,
 * their sources and the exact list of diagnostics, and may add a check of single fields. The loop
 * builds every case afresh and also holds the result to the rule that EXERCISE_MAP repeats the
 * records in EXERCISES. A second test shows that later changes to the inputs do not reach the
 * result. No catalogs are set up, because the captions compared here come straight from the
 * documents.
 */
#include "domains/training/graphs/effective_reference.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace zem::domains::training::graphs::effective_reference {
namespace {

// bench and squat name the shared "barbell" steps, while dip carries its steps inline; the
// fallback cases rely on this difference. Every call makes a new document, so a test may change
// its own.
Json referenceDocument() {
  return {{"EXERCISES",
           {{{"name", "bench"}, {"capt", "Bench"}, {"steps", "barbell"}, {"reps", {6, 10}}},
            {{"name", "squat"}, {"steps", "barbell"}, {"reps", {5, 8}}},
            {{"name", "dip"}, {"steps", {0, 5, 10}}}}},
          {"STEPS", {{"barbell", {20, 25}}}},
          {"STEPS_CAPT", {{"barbell", "Barbell"}}},
          {"MUSCLES_EXERCISES", {{"bench", {1, 0}}}},
          {"EXERCISES_GROUP_USED", {{"bench", {1}}}},
          {"PULL_PUSH_LEGS", {{"bench", "push"}, {"squat", "legs"}}}};
}

using Sources = std::vector<std::pair<std::string, std::string>>;
const Sources referenceSources = {{"bench", "system"}, {"squat", "system"}, {"dip", "system"}};

// Walks the list instead of the source map, so comparing the result also checks the order in which
// the merge placed the exercises.
Sources sourcesOf(const Json& effective) {
  Sources sources;
  for (const auto& exercise : effective["EXERCISES"]) {
    std::string name = exercise["name"];
    sources.emplace_back(name, effective["EXERCISE_SOURCE"][name]);
  }
  return sources;
}

// Takes its first argument by value, so the shared referenceSources stays as it is when a case
// extends it.
Sources plus(Sources sources, const Sources& more) {
  sources.insert(sources.end(), more.begin(), more.end());
  return sources;
}

// The name must be in the map: on a const Json, operator[] adds nothing and requires the key to
// exist. Absence is therefore tested with contains.
const Json& exercise(const Json& effective, const std::string& name) { return effective["EXERCISE_MAP"][name]; }

TEST(EffectiveReferenceTest, MergeStepsAndTheirDiagnostics) {
  struct Case {
    std::string what;
    Json cfg;
    Sources sources;
    Json diagnostics;
    // check and reference have defaults and stand last because aggregate initialization can leave
    // out only trailing members. A case thus states a reference only when it needs another one.
    std::function<void(const Json&)> check = [](const Json&) {};
    Json reference = referenceDocument();
  };
  const std::vector<Case> cases = {
      {"the reference alone", Json::object(), referenceSources, Json::array()},
      {"reference entries are trimmed, checked and stripped of iters",
       Json::object(),
       {{"bench", "system"}},
       {{{"code", "legacy_exercise_iters_ignored"}, {"name", " bench "}, {"source", "reference"}},
        {{"code", "duplicate_exercise_name"}, {"name", "bench"}, {"source", "reference"}},
        {{"code", "exercise_name_missing"}, {"source", "reference"}}},
       [](const Json& e) {
         // Names are compared after trimming, so " bench " and "bench" collide and the first
         // record wins. The iters diagnostic still shows the name as it was written. A blank name
         // is reported, while an entry that is no record is dropped without a diagnostic.
         EXPECT_FALSE(exercise(e, "bench").contains("iters"));
         EXPECT_EQ(exercise(e, "bench")["capt"], "first");
       },
       {{"EXERCISES",
         {{{"name", " bench "}, {"capt", "first"}, {"iters", 3}}, {{"name", "bench"}, {"capt", "second"}},
          {{"name", "  "}}, "not a record"}}}},
      {"schema 2 applies reps and steps of an override and ignores its other fields",
       {{"schema", 2},
        {"EXERCISE_OVERRIDES",
         {{"bench", {{"reps", {8, 12}}, {"steps", {1, 2}}, {"capt", "Mine"}}}, {"curl", {{"reps", {1, 2}}}},
          {"squat", "not a record"}}}},
       {{"bench", "system_override"}, {"squat", "system_override"}, {"dip", "system"}},
       {{{"code", "exercise_override_field_ignored"}, {"name", "bench"}, {"field", "capt"}},
        {{"code", "unknown_exercise_override"}, {"name", "curl"}}},
       [](const Json& e) {
         // Steps may be replaced by an inline list even where the reference names a key. The
         // override for squat is a text and changes no field, yet its source still becomes
         // system_override. An override never adds an exercise: curl is only reported.
         EXPECT_EQ(exercise(e, "bench")["reps"], Json({8, 12}));
         EXPECT_EQ(exercise(e, "bench")["steps"], Json({1, 2}));
         EXPECT_EQ(exercise(e, "bench")["capt"], "Bench");
         EXPECT_EQ(exercise(e, "squat")["reps"], Json({5, 8}));
         EXPECT_FALSE(e["EXERCISE_MAP"].contains("curl"));
       }},
      {"schema 2 ignores a legacy exercise list",
       {{"schema", "2"}, {"EXERCISES", {{{"name", "bench"}, {"capt", "Old"}}, {{"name", "curl"}}}}},
       referenceSources,
       Json::array(),
       [](const Json& e) { EXPECT_EQ(exercise(e, "bench")["capt"], "Bench"); }},
      {"schema 2 appends custom exercises and drops those named like the reference's",
       {{"schema", 3},
        {"CUSTOM_EXERCISES",
         {{{"name", "curl"}, {"steps", "barbell"}, {"iters", 2}}, {{"name", "bench"}, {"capt", "Mine"}}, {{"name", "curl"}}}}},
       plus(referenceSources, {{"curl", "custom"}}),
       {{{"code", "legacy_exercise_iters_ignored"}, {"name", "curl"}, {"source", "custom"}},
        {{"code", "duplicate_exercise_name"}, {"name", "curl"}, {"source", "custom"}},
        {{"code", "custom_exercise_name_conflict"}, {"name", "bench"}}},
       [](const Json& e) { EXPECT_EQ(exercise(e, "bench")["capt"], "Bench"); }},
      {"schema 1 replaces reference exercises whole in their place and ignores overrides and customs",
       {{"schema", "abc"},
        {"EXERCISES", {{{"name", "squat"}, {"capt", "Old squat"}, {"steps", "barbell"}}, {{"name", "curl"}}}},
        {"EXERCISE_OVERRIDES", {{"bench", {{"reps", {1, 2}}}}}},
        {"CUSTOM_EXERCISES", {{{"name", "row"}}}}},
       plus({{"bench", "system"}, {"squat", "legacy_system_snapshot"}, {"dip", "system"}}, {{"curl", "custom"}}),
       Json::array(),
       [](const Json& e) {
         // The record is replaced, not merged: the reference's reps of 5 and 8 are gone because
         // the old list had none. The unreadable schema "abc" acts as schema 1, under which the
         // override for bench has no effect.
         EXPECT_EQ(exercise(e, "squat"), Json({{"name", "squat"}, {"capt", "Old squat"}, {"steps", "barbell"}}));
         EXPECT_EQ(exercise(e, "bench")["reps"], Json({6, 10}));
       }},
      {"user steps are taken only as whole pairs",
       {{"STEPS", {{"barbell", {30, 35}}, {"plates", {5}}, {"lone", {2}}, {"odd", 7}}},
        {"STEPS_CAPT", {{"barbell", "  "}, {"plates", " Plates "}, {"odd", "Odd"}, {"only_caption", "Cap"}}}},
       referenceSources,
       {{{"code", "incomplete_user_step_pair"}, {"key", "barbell"}},
        {{"code", "incomplete_user_step_pair"}, {"key", "lone"}},
        {{"code", "incomplete_user_step_pair"}, {"key", "odd"}},
        {{"code", "incomplete_user_step_pair"}, {"key", "only_caption"}}},
       [](const Json& e) {
         // A pair needs a list of steps and a caption that is not blank. The blank caption makes
         // barbell incomplete, so the reference's 20 and 25 stay together with their caption. lone
         // lacks a caption, odd has no list and only_caption has no steps. plates is taken with
         // the spaces in its caption untouched.
         EXPECT_EQ(e["STEPS"], Json({{"barbell", {20, 25}}, {"plates", {5}}}));
         EXPECT_EQ(e["STEPS_CAPT"], Json({{"barbell", "Barbell"}, {"plates", " Plates "}}));
       }},
      {"a missing step key falls back to the reference exercise's steps",
       {{"schema", 2},
        {"EXERCISE_OVERRIDES", {{"squat", {{"steps", "gone"}}}, {"dip", {{"steps", "gone"}}}, {"bench", {{"steps", " "}}}}},
        {"CUSTOM_EXERCISES", {{{"name", "curl"}, {"steps", "missing"}}}}},
       {{"bench", "system_override"}, {"squat", "system_override"}, {"dip", "system_override"}, {"curl", "custom"}},
       {{{"code", "exercise_step_key_missing_fallback"}, {"name", "squat"}, {"key", "gone"}, {"fallback", "barbell"}},
        {{"code", "exercise_step_key_missing_fallback"}, {"name", "dip"}, {"key", "gone"}, {"fallback", "[inline]"}},
        {{"code", "exercise_step_key_missing"}, {"name", "curl"}, {"key", "missing"}}},
       [](const Json& e) {
         // For squat the reference names a key, which is put back and reported as the fallback.
         // For dip it holds a list, which is copied and reported as "[inline]". curl is not in the
         // reference, so nothing can replace its key and it stays as written.
         EXPECT_EQ(exercise(e, "squat")["steps"], "barbell");
         EXPECT_EQ(exercise(e, "dip")["steps"], Json({0, 5, 10}));
         EXPECT_EQ(exercise(e, "curl")["steps"], "missing");
         EXPECT_EQ(exercise(e, "bench")["steps"], " ") << "a blank key is no key to look up";
       }},
      {"exercise maps take the configuration's entries whole",
       {{"MUSCLES_EXERCISES", {{"bench", {0, 1}}, {"curl", {1}}}},
        {"EXERCISES_GROUP_USED", {{"squat", {2}}}},
        {"PULL_PUSH_LEGS", "not a record"}},
       referenceSources,
       Json::array(),
       [](const Json& e) {
         // The merge works per exercise within each map: bench is replaced and curl added in the
         // first, while in the second bench survives next to the new squat. A map that is no
         // record leaves the reference's map unchanged.
         EXPECT_EQ(e["MUSCLES_EXERCISES"], Json({{"bench", {0, 1}}, {"curl", {1}}}));
         EXPECT_EQ(e["EXERCISES_GROUP_USED"], Json({{"bench", {1}}, {"squat", {2}}}));
         EXPECT_EQ(e["PULL_PUSH_LEGS"], referenceDocument()["PULL_PUSH_LEGS"]);
       }},
      {"a reference that is no record counts as empty",
       {{"schema", 2}, {"CUSTOM_EXERCISES", {{{"name", "curl"}}}}},
       {{"curl", "custom"}},
       Json::array(),
       [](const Json& e) { EXPECT_EQ(e["STEPS"], Json::object()); },
       Json::array({1, 2})},
  };
  for (const auto& c : cases) {
    Json effective = build(c.reference, c.cfg);
    EXPECT_EQ(sourcesOf(effective), c.sources) << c.what;
    EXPECT_EQ(effective["diagnostics"], c.diagnostics) << c.what;
    // The same exercise is stored twice, in the list and under its name. A merge step that changed
    // only one of the two would show up here.
    for (const auto& record : effective["EXERCISES"]) {
      EXPECT_EQ(effective["EXERCISE_MAP"][record["name"].get<std::string>()], record) << c.what;
    }
    // The expectations inside check do not know their case, so the trace adds its text to their
    // failure messages.
    SCOPED_TRACE(c.what);
    c.check(effective);
  }
}

TEST(EffectiveReferenceTest, SharesNoStorageWithItsSources) {
  Json reference = referenceDocument();
  // The key k needs both steps and a caption. As an incomplete pair it would be dropped, and the
  // edit of its steps below would prove nothing.
  Json cfg = {{"schema", 2}, {"CUSTOM_EXERCISES", {{{"name", "curl"}, {"reps", {8, 12}}}}}, {"STEPS", {{"k", {1}}}},
              {"STEPS_CAPT", {{"k", "K"}}}};
  Json effective = build(reference, cfg);
  Json before = effective;
  // Copying a Json is deep, so before cannot change along with effective. The edits reach into
  // nested values from both inputs that the merge carries over: a custom exercise, user steps, a
  // reference exercise and reference steps.
  cfg["CUSTOM_EXERCISES"][0]["reps"][0] = 1;
  cfg["STEPS"]["k"].push_back(2);
  reference["EXERCISES"][0]["capt"] = "changed";
  reference["STEPS"]["barbell"].push_back(30);
  EXPECT_EQ(effective, before);
}

}  // namespace
}  // namespace zem::domains::training::graphs::effective_reference
