// The muscle map's module state: manifest checks, configuration from the reference, levels,
// layer values in both modes, the chips' order and rows, and the packaged figures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "domains/training/exercises/muscle_map.hpp"
#include "engine/error.hpp"
#include "engine/headless/headless_runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "tests/domains/training/training_fixture.hpp"
#include "tools/build_paths/build_paths.hpp"

namespace zem::domains::training::exercises::muscle_map {
namespace {

Json readJson(const std::filesystem::path& path) {
  std::ifstream in(path);
  return Json::parse(in);
}

// The path starts at the source folder, so the test does not depend on the directory it is run
// from.
Json standInReference() {
  return readJson(std::filesystem::path(zem::build_paths::sourceDir()) / "tools/stand_in/reference.json");
}

// Each layer serves a purpose: the first has two muscles to weigh against each other, the second
// repeats an index and mixes two groups, and the third sits in the last group. Two are on the
// front and one on the back, which the counts in later tests rely on.
Json smallManifest() {
  return {{"bases", {{"front", "f.png"}, {"back", "b.png"}}},
          {"canvas", {{"width", 1}, {"height", 2}}},
          {"layers",
           {{{"side", "front"}, {"file", "a.png"}, {"muscleIndexes", {0, 1}}},
            {{"side", "back"}, {"file", "b1.png"}, {"muscleIndexes", {5, 5, 4}}},
            {{"side", "front"}, {"file", "c.png"}, {"muscleIndexes", {43}}}}}};
}

// The group vector is empty unless given, so a test of muscle mode names only its muscles.
Json item(Json muscles, Json groups = Json::array()) {
  return {{"caption", "Press"}, {"muscles", std::move(muscles)}, {"group_vector", std::move(groups)}};
}

// The headless runtime is a member, so it exists before the constructor body runs. The body then
// clears whatever configuration an earlier test left and installs the small manifest, but leaves
// the reference to each test, since some check the state before it.
struct MuscleMap : ::testing::Test {
  engine::headless::HeadlessRuntime headless{zem::build_paths::resourceDir()};
  MuscleMap() {
    i18n::runtime::instance().configure({.appId = "trainer", .owners = std::vector<std::string>{"common"}, .locale = "en"});
    unconfigure();
    useManifest(parseManifest(smallManifest()));
  }
  ~MuscleMap() override { unconfigure(); }
};

TEST_F(MuscleMap, ManifestFaultsAreNamed) {
  // Each row breaks one thing in an otherwise valid manifest, so the message can come only from
  // that fault. The index rows cover a text, a fraction, a negative number and 45, the first value
  // past the last muscle, 44.
  struct Row {
    std::function<void(Json&)> spoil;
    const char* message;
  } rows[] = {
      {[](Json& m) { m = Json::array(); }, "Invalid muscle manifest"},
      {[](Json& m) { m.erase("layers"); }, "Invalid muscle manifest"},
      {[](Json& m) { m["bases"].erase("back"); }, "Muscle manifest bases are missing"},
      {[](Json& m) { m["bases"]["front"] = 3; }, "Muscle manifest bases are missing"},
      {[](Json& m) { m["canvas"]["width"] = "1"; }, "Muscle manifest width is missing"},
      {[](Json& m) { m["canvas"].erase("height"); }, "Muscle manifest height is missing"},
      {[](Json& m) { m["layers"][1]["side"] = "left"; }, "Invalid muscle layer side"},
      {[](Json& m) { m["layers"][0]["file"] = ""; }, "Invalid muscle layer file"},
      {[](Json& m) { m["layers"][0]["muscleIndexes"] = Json::array(); }, "Muscle layer indexes are missing"},
      {[](Json& m) { m["layers"][0]["muscleIndexes"] = {"3"}; }, "Invalid muscle index"},
      {[](Json& m) { m["layers"][0]["muscleIndexes"] = {45}; }, "Muscle index is out of range"},
      {[](Json& m) { m["layers"][0]["muscleIndexes"] = {2.5}; }, "Muscle index is out of range"},
      {[](Json& m) { m["layers"][0]["muscleIndexes"] = {-1}; }, "Muscle index is out of range"},
  };
  for (const auto& row : rows) {
    // The manifest is built anew for each row; otherwise the fault of one row would still be there
    // in the next.
    Json manifest = smallManifest();
    row.spoil(manifest);
    try {
      parseManifest(manifest);
      // This line is reached only when parseManifest returns without throwing, which means the
      // spoiled manifest was accepted.
      ADD_FAILURE() << "accepted: " << row.message;
    } catch (const Error& error) {
      EXPECT_STREQ(error.what(), row.message);
    }
  }
}

TEST_F(MuscleMap, RepeatedIndexesKeepTheirFirstPlace) {
  // The file lists 5, 5, 4. The second 5 is dropped and the order kept rather than sorted, which
  // matters because the first muscle decides the layer's group.
  EXPECT_EQ(LAYERS()[1].muscles, (std::vector<int>{5, 4}));
}

TEST_F(MuscleMap, NothingAnswersBeforeConfiguration) {
  // The fixture has set a manifest but no reference, so there are no weights or groups to work
  // with. The calls throw instead of answering with an empty result.
  EXPECT_THROW(layers(item(Json::array()), MapMode::muscles), Error);
  EXPECT_THROW(activeMuscles(item(Json::array())), Error);
  EXPECT_THROW(groupFor(0), Error);
}

TEST_F(MuscleMap, ARefusedReferenceKeepsTheConfigurationInForce) {
  // A good configuration must be in force first, since the test is about what remains of it after
  // each refusal.
  ASSERT_TRUE(configure(testing::validReference()));
  struct Row {
    std::function<void(Json&)> spoil;
    const char* message;
  } rows[] = {
      {[](Json& r) { r = Json::array(); }, "Training reference is required"},
      {[](Json& r) { r["MUSCLE_LEVELS"].erase(0); }, "Reference must contain 45 MUSCLE_LEVELS"},
      {[](Json& r) { r["MUSCLE_GROUP_TYPES"].push_back("extra"); }, "Reference muscle group metadata is invalid"},
      {[](Json& r) { r["MUSCLE_LEVELS"][3] = "1"; }, "Invalid muscle level"},
      {[](Json& r) { r["MUSCLE_LEVELS"][3] = 0; }, "Muscle level must be positive"},
      {[](Json& r) { r["MUSCLES"].erase(0); }, "Reference must contain 45 muscles"},
      {[](Json& r) { r["MUSCLE_GROUP_COUNTS"][0] = "5"; }, "Invalid muscle group count"},
      {[](Json& r) { r["MUSCLE_GROUP_COUNTS"][0] = 2.5; }, "Muscle group count must be positive"},
      {[](Json& r) { r["MUSCLE_GROUP_COUNTS"][0] = 0; }, "Muscle group count must be positive"},
      {[](Json& r) { r["MUSCLE_GROUP_COUNTS"][0] = 6; }, "Muscle group counts must cover 45 muscles"},
  };
  for (const auto& row : rows) {
    Json reference = testing::validReference();
    // The new name is a marker: if configure stored names before it had checked the whole
    // document, a refused reference with this name would show up in names[0] below.
    reference["MUSCLES"][0] = "renamed";
    row.spoil(reference);
    try {
      configure(reference);
      ADD_FAILURE() << "accepted: " << row.message;
    } catch (const Error& error) {
      EXPECT_STREQ(error.what(), row.message);
    }
    // The names and the groups are both checked, because a refusal must leave neither half
    // replaced. Muscle 5 is the first of the second group when the counts start with 5.
    EXPECT_EQ(configuration()->names[0], "muscle 0") << row.message;
    EXPECT_EQ(groupFor(5), 1) << row.message;
  }
}

TEST_F(MuscleMap, EachNewReferenceDocumentIsConfiguredAndARefusalIsTriedAgain) {
  // The loaded result stands for a successful request. adoptReference gets it together with the
  // document and returns it as a success only if the document can also be configured.
  net::RequestResult loaded;
  loaded.ok = true;
  loaded.status = 200;
  auto first = std::make_shared<const Json>(testing::validReference());
  EXPECT_TRUE(adoptReference(loaded, first).ok);
  EXPECT_EQ(configuration()->names[0], "muscle 0");

  Json broken = testing::validReference();
  // The count 2.5 makes the document arrive well but fail in configure. The answer then keeps the
  // status 200 of the request and turns ok to false, with the thrown message as its text.
  broken["MUSCLE_GROUP_COUNTS"][0] = 2.5;
  auto refused = std::make_shared<const Json>(broken);
  const auto answer = adoptReference(loaded, refused);
  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(answer.status, 200);
  EXPECT_EQ(answer.code, "invalid_reference_payload");
  EXPECT_EQ(answer.message, "Muscle group count must be positive");
  // The same pointer is passed again: a refused document must not be remembered as done, or the
  // second call would report success with the old configuration still in force.
  EXPECT_FALSE(adoptReference(loaded, refused).ok) << "the refused document is tried again";

  Json renamed = testing::validReference();
  renamed["MUSCLES"][0] = "renamed";
  auto second = std::make_shared<const Json>(renamed);
  EXPECT_TRUE(adoptReference(loaded, second).ok);
  EXPECT_EQ(configuration()->names[0], "renamed");
  // Configuring directly bypasses adoptReference, so the second document was the last one adopted
  // but is no longer the one in force. Adopting it again has to bring "renamed" back instead of
  // being skipped as already known.
  unconfigure();
  configure(testing::validReference());
  EXPECT_TRUE(adoptReference(loaded, second).ok);
  EXPECT_EQ(configuration()->names[0], "renamed") << "a document not configured last is configured again";

  net::RequestResult failed;
  failed.code = "network_error";
  // The refused document goes along with the failed load, yet the code is the load's own, so the
  // document is not examined when the request failed.
  EXPECT_EQ(adoptReference(failed, refused).code, "network_error") << "a failed load passes unchanged";
}

TEST_F(MuscleMap, LayersTakeTheGroupOfTheirFirstMuscle) {
  configure(testing::validReference());  // groups of 5, then of 4 from muscle 25
  EXPECT_EQ(LAYERS()[0].groupIndex, 0);
  // This layer holds muscles 5 and 4, which lie in groups 1 and 0. Muscle 5 comes first, so the
  // layer belongs to group 1.
  EXPECT_EQ(LAYERS()[1].groupIndex, 1);
  EXPECT_EQ(LAYERS()[2].groupIndex, 9);
}

TEST_F(MuscleMap, LevelEdges) {
  // The upper edge belongs to the lower level: 0.2 is still green and 0.2001 is blue. Zero and
  // negative values have no level, and values above 1 stay red.
  struct Row {
    double value;
    const char* level;
  } rows[] = {{0, nullptr}, {-0.3, nullptr}, {0.01, "green"}, {0.2, "green"}, {0.2001, "blue"}, {0.4, "blue"},
              {0.6, "purple"}, {0.8, "orange"}, {0.81, "red"}, {1.5, "red"}};
  for (const auto& row : rows) {
    const Level* found = level(row.value);
    // A null level becomes "none" on both sides, so a missing level is compared as text and no
    // null pointer is turned into a string.
    EXPECT_EQ(found ? std::string(found->name) : std::string("none"), row.level ? row.level : "none") << row.value;
  }
}

TEST_F(MuscleMap, WeightedValueCountsOnlyTheMusclesAboveTheThreshold) {
  Json reference = testing::validReference();
  // The weights 2, 1 and 5 differ so that a plain average would give another result: the plain
  // mean of 0.9 and 0.3 is 0.6, the weighted one (2 × 0.9 + 1 × 0.3) / 3 = 0.7.
  reference["MUSCLE_LEVELS"][0] = 2;
  reference["MUSCLE_LEVELS"][1] = 1;
  reference["MUSCLE_LEVELS"][2] = 5;
  configure(reference);
  EXPECT_NEAR(weightedValue({{0, 0.9}, {1, 0.3}}, {0, 1}), 0.7, 1e-9);
  // A muscle under the threshold loses its weight as well as its value. If muscle 2 still counted
  // with its weight of 5, the result would be 2.3 / 8, about 0.29.
  EXPECT_NEAR(weightedValue({{0, 0.9}, {1, 0.3}, {2, 0.04}}, {0, 1, 2}, 0.05), 0.7, 1e-9) << "0.04 is left out";
  // With every muscle under the threshold no weight is left to divide by, and the result is 0.
  EXPECT_EQ(weightedValue({{2, 0.04}}, {2}, 0.05), 0);
  EXPECT_NEAR(weightedValue({{60, 0.5}}, {60}), 0.5, 1e-9) << "a muscle without a weight weighs 1";
  // Through the layers: a layer of muscles 0 and 1 at 0.9 and 0.3 is orange.
  auto shown = layers(item({{{"index", 0}, {"value", 0.9}}, {{"index", 1}, {"value", 0.3}}}), MapMode::muscles);
  ASSERT_EQ(shown.front.size(), 1u);
  // The weighted 0.7 lies above 0.6 and not above 0.8, which is the orange level.
  EXPECT_STREQ(shown.front[0].level->name, "orange");
  EXPECT_EQ(shown.front[0].path, std::string(folder) + "a.png");
}

TEST_F(MuscleMap, ShownLayersByMode) {
  configure(testing::validReference());
  // The thresholds differ by mode and the edge itself is not drawn: a muscle has to exceed 0.05
  // and a group 0.1. In the group rows the values go by position, so 0.5 in the tenth place is
  // group 9 and colours the layer of muscle 43.
  struct Row {
    Json item;
    MapMode mode;
    std::size_t front, back;
    const char* what;
  } rows[] = {
      {item({{{"index", 0}, {"value", 0.05}}, {{"index", 5}, {"value", 0.05}}}), MapMode::muscles, 0, 0, "0.05 is not drawn"},
      {item({{{"index", 1}, {"value", 0.06}}}), MapMode::muscles, 1, 0, "one muscle at 0.06 shows its layer"},
      {item({{{"index", 45}, {"value", 0.9}}}), MapMode::muscles, 0, 0, "a muscle beyond 44 colours nothing"},
      {item({{{"index", 43}, {"value", 0.2}}, {{"index", 43}, {"value", 0.7}}}), MapMode::muscles, 1, 0, "largest entry"},
      {item(Json::array(), {0.1, 0, 0, 0, 0, 0, 0, 0, 0, 0.5}), MapMode::groups, 1, 0, "a group at 0.1 is not drawn"},
      {item(Json::array(), {0.11, 0.3}), MapMode::groups, 1, 1, "a group at 0.11 colours its layers"},
      {Json{{"caption", "bare"}}, MapMode::groups, 0, 0, "an item without vectors shows bare figures"},
  };
  for (const auto& row : rows) {
    auto shown = layers(row.item, row.mode);
    EXPECT_EQ(shown.front.size(), row.front) << row.what;
    EXPECT_EQ(shown.back.size(), row.back) << row.what;
    // There are ten group values whatever the item carries, so callers can index by group even
    // when its vector is short or absent.
    EXPECT_EQ(shown.groupValues.size(), 10u) << row.what;
  }
}

TEST_F(MuscleMap, ActiveMusclesByValueThenNameAndGroupsInGroupOrder) {
  Json reference = testing::validReference();
  // The reference's own name for muscle 3 is changed to show that the chip takes its caption from
  // the message catalogue and not from the reference.
  reference["MUSCLES"][3] = "b muscle";
  configure(reference);
  // The English catalog names 3 "Coracobrachialis" and 16 "Upper pectoralis major"; 45 has no name.
  auto muscles = activeMuscles(item({{{"index", 16}, {"value", 0.5}},
                                     {{"index", 3}, {"value", 0.5000001}},
                                     {{"index", 45}, {"value", 0.9}},
                                     {{"index", 7}, {"value", 0.05}}}));
  std::vector<std::string> names;
  for (const auto& m : muscles) names.push_back(m.name);
  // Muscle 45 leads with 0.9 and, having no name, shows its number. Muscle 7 is left out because
  // 0.05 does not pass the threshold.
  EXPECT_EQ(names, (std::vector<std::string>{"45", "Coracobrachialis", "Upper pectoralis major"}));

  // Group 1 at exactly 0.1 is dropped. The others keep their group order, so group 2 stays second
  // although its 0.9 is the largest.
  auto groups = activeGroups(item(Json::array(), {0.2, 0.1, 0.9, 0.11}));
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0].name, "Shoulders");
  EXPECT_EQ(groups[1].index, 2);
  EXPECT_EQ(groups[2].index, 3);
  // The item's own vector would put group 0 first; the given values leave group 0 at zero, so
  // group 1 is the front entry.
  std::vector<double> given{0, 0.5};
  EXPECT_EQ(activeGroups(item(Json::array(), {0.9}), &given).front().index, 1) << "given values win";
}

TEST_F(MuscleMap, ChipRowsWrapAndCentre) {
  configure(testing::validReference());
  // The ruler counts 5 units for each byte, and the long dash takes three bytes in UTF-8. "ab —
  // 13%" is 10 bytes, so 50 units, which is under the least chip width.
  const auto measure = [](const std::string& text) { return 5.0 * static_cast<double>(text.size()); };
  // The first two chips, 76 wide each, share a row of 170. The third caption with its percentage
  // is 39 bytes or 195 units, so it starts a new row and is cut to 170.
  std::vector<Active> entries{{0, 0.125, "ab"}, {1, 0.5, "cd"}, {2, 1, "a very long muscle name indeed"}};
  auto rows = chipRows(entries, 170, measure);
  ASSERT_EQ(rows.rows.size(), 2u);
  EXPECT_EQ(rows.rows[0][0].caption, "ab — 13%") << "halves round up";
  EXPECT_EQ(rows.rows[0][0].width, 76) << "at least 76";
  EXPECT_EQ(rows.rows[0].size(), 2u);
  EXPECT_EQ(rows.rows[1][0].width, 170) << "a wider caption takes the whole row";
  EXPECT_EQ(rows.height, 40);
  // An empty list still takes the height of one row, 20.
  EXPECT_EQ(chipRows({}, 170, measure).height, 20);
}

TEST_F(MuscleMap, SelectionsToggleAndAModeClearsThem) {
  State state;
  // The two modes keep separate selections, so choosing a group leaves the chosen muscle alone.
  select(state, MapMode::muscles, 17);
  select(state, MapMode::groups, 3);
  EXPECT_EQ(state.selectedMuscle, 17);
  EXPECT_EQ(state.selectedGroup, 3);
  select(state, MapMode::muscles, 17);
  EXPECT_FALSE(state.selectedMuscle) << "the selected chip again clears it";
  // A muscle is selected again so that both selections are set when the mode changes; setMode then
  // has to clear the one of the mode left as well as the one entered.
  select(state, MapMode::muscles, 5);
  setMode(state, MapMode::groups);
  EXPECT_EQ(state.mode, MapMode::groups);
  EXPECT_FALSE(state.selectedMuscle);
  EXPECT_FALSE(state.selectedGroup);
}

// The figures the app ships: a manifest that reads, files that exist under plain names, every
// muscle on a layer, and each layer within one group of the service's reference.
TEST_F(MuscleMap, PackagedFiguresCoverEveryMuscleOneGroupPerLayer) {
  const std::filesystem::path muscles = std::filesystem::path(zem::build_paths::sourceDir()) / folder;
  const Manifest packaged = parseManifest(readJson(muscles / "manifest.json"));
  // The packaged canvas is twice as high as wide, the same proportion in which the dialog draws
  // its figures.
  EXPECT_EQ(packaged.canvas.width * 2, packaged.canvas.height);
  const std::regex plain(R"([a-z0-9_]+\.png)");
  std::vector<std::string> files{packaged.bases.front, packaged.bases.back};
  // A set, because a muscle may appear on several layers. parseManifest admits only indexes from 0
  // to 44, so 45 different ones mean that no muscle is missing.
  std::set<int> covered;
  for (const Layer& layer : packaged.layers) {
    files.push_back(layer.file);
    covered.insert(layer.muscles.begin(), layer.muscles.end());
  }
  for (const std::string& file : files) {
    EXPECT_TRUE(std::regex_match(file, plain)) << file;
    EXPECT_TRUE(std::filesystem::is_regular_file(muscles / file)) << file;
  }
  EXPECT_EQ(covered.size(), 45u);

  const Json reference = standInReference();
  // The reference and the English message file must list the same names in the same order, since a
  // muscle is known by its position in both.
  EXPECT_EQ(reference["MUSCLES"],
            readJson(std::filesystem::path(zem::build_paths::sourceDir()) / "i18n/web/en/muscle.json"));
  // groupFor throws until a reference is configured, so this comes before the loop. The loop may
  // call front() because parseManifest refuses a layer without indexes.
  configure(reference);
  // A layer is coloured by the group of its first muscle, so a layer spanning two groups would
  // show some muscles with another group's value.
  for (const Layer& layer : packaged.layers)
    for (int muscle : layer.muscles) EXPECT_EQ(groupFor(muscle), groupFor(layer.muscles.front())) << layer.file;
}

}  // namespace
}  // namespace zem::domains::training::exercises::muscle_map
