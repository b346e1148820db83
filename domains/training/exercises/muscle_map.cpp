/*
 * Validates the figure manifest and the muscle reference, holds both as process-wide state, and
 * works out from an exercise item which layers, muscles and groups are shown and how strongly. The
 * manifest and the reference may arrive in either order, and whichever comes second has the
 * layers' group indexes assigned. Computing layers or active entries throws until configure has
 * succeeded, while the manifest can be read before that.
 */
#include "domains/training/exercises/muscle_map.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/error.hpp"
#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/util/json_member.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::training::exercises::muscle_map {

namespace {

using util::json_member::member;

std::optional<Manifest> packaged;
std::optional<Configuration> adopted;
// Weak, so remembering the document does not keep it alive; it serves only to recognise the same
// object on a later load.
std::weak_ptr<const Json> configuredDocument;

[[noreturn]] void fail(const std::string& message) { throw Error(message); }

// Every layer that leaves here has at least one muscle, and each index lies in 0 to 44.
// assignGroups relies on the first when it takes the front muscle.
Layer parseLayer(const Json& entry) {
  Layer layer;
  const Json& side = member(entry, "side");
  if (side != "front" && side != "back") fail("Invalid muscle layer side");
  layer.side = side.get<std::string>();
  const Json& file = member(entry, "file");
  if (!file.is_string() || file.get<std::string>().empty()) fail("Invalid muscle layer file");
  layer.file = file.get<std::string>();
  const Json& indexes = member(entry, "muscleIndexes");
  if (!indexes.is_array() || indexes.empty()) fail("Muscle layer indexes are missing");
  for (const Json& index : indexes) {
    if (!index.is_number()) fail("Invalid muscle index");
    const double value = index.get<double>();
    // A whole number written as 3.0 passes; 3.5, -1 and 45 are refused.
    if (value != std::floor(value) || value < 0 || value >= muscleCount) fail("Muscle index is out of range");
    const int muscle = static_cast<int>(value);
    // A repeated index would otherwise enter the weighted mean twice.
    if (std::find(layer.muscles.begin(), layer.muscles.end(), muscle) == layer.muscles.end())
      layer.muscles.push_back(muscle);
  }
  return layer;
}

Manifest readPackaged() {
  auto path = engine::runtime().files().pathFor(manifestFile, engine::Dir::resource);
  if (!path) fail("Muscle manifest is not packaged");
  auto read = engine::runtime().files().read(*path);
  if (!read.ok) fail("Cannot open muscle manifest: " + *path);
  // Parsing runs with exceptions off, so malformed text yields a value that is no object, and
  // parseManifest reports it as an invalid manifest.
  return parseManifest(Json::parse(read.data, nullptr, false));
}

const Configuration& configured() {
  if (!adopted) fail("Muscle map reference is not configured");
  return *adopted;
}

// Call only once a configuration is adopted, because groupFor throws without one. Each layer needs
// at least one muscle, also in a manifest handed to useManifest.
void assignGroups(std::vector<Layer>& layers) {
  for (Layer& layer : layers) layer.groupIndex = groupFor(layer.muscles.front());
}

std::optional<double> numberIn(const Json& list, std::size_t position) {
  if (!list.is_array() || position >= list.size()) return std::nullopt;
  return util::lenient_number::readDouble(list[position]);
}

// The result always has one entry per configured group: a short, missing or partly unreadable
// group_vector is filled with 0, and surplus entries are ignored.
std::vector<double> groupValuesOf(const Json& item) {
  const std::size_t groups = configured().groupCounts.size();
  std::vector<double> values(groups, 0);
  for (std::size_t g = 0; g < groups; ++g) values[g] = numberIn(member(item, "group_vector"), g).value_or(0);
  return values;
}

// The catalog's entity name, else the reference's, else the index.
std::string nameOf(const char* type, int index, const Json& fallbacks) {
  std::string name = zem::webTE(type, std::to_string(index));
  if (!name.empty() && name != "NO_TEXT") return name;
  if (index >= 0 && fallbacks.is_array() && static_cast<std::size_t>(index) < fallbacks.size())
    return util::text_form::of(fallbacks[index]);
  return std::to_string(index);
}

// Both floors are exclusive, so a muscle at exactly 0.05 or a group at exactly 0.1 stays hidden.
constexpr double activeMuscleFloor = 0.05, activeGroupFloor = 0.1, sameValue = 0.000001;

}  // namespace

Manifest parseManifest(const Json& document) {
  if (!document.is_object() || !member(document, "layers").is_array()) fail("Invalid muscle manifest");
  const Json& bases = member(document, "bases");
  if (!member(bases, "front").is_string() || !member(bases, "back").is_string())
    fail("Muscle manifest bases are missing");
  const Json& canvas = member(document, "canvas");
  if (!member(canvas, "width").is_number()) fail("Muscle manifest width is missing");
  if (!member(canvas, "height").is_number()) fail("Muscle manifest height is missing");
  Manifest manifest;
  manifest.bases = {bases["front"].get<std::string>(), bases["back"].get<std::string>()};
  manifest.canvas = {canvas["width"].get<double>(), canvas["height"].get<double>()};
  for (const Json& entry : document["layers"]) manifest.layers.push_back(parseLayer(entry));
  // Before a configuration exists the layers keep group index 0; configure assigns the real groups
  // later to the manifest held in packaged.
  if (adopted) assignGroups(manifest.layers);
  return manifest;
}

const Manifest& manifest() {
  // If reading throws, packaged stays empty and the next call tries again. Once filled, it is
  // served without touching the disk.
  if (!packaged) packaged = readPackaged();
  return *packaged;
}

void useManifest(Manifest replacement) {
  packaged = std::move(replacement);
  if (adopted) assignGroups(packaged->layers);
}

const std::vector<Layer>& LAYERS() { return manifest().layers; }
const Bases& BASES() { return manifest().bases; }
const Canvas& CANVAS() { return manifest().canvas; }

bool configure(const Json& reference) {
  if (!reference.is_object()) fail("Training reference is required");
  const Json& levels = member(reference, "MUSCLE_LEVELS");
  if (!levels.is_array() || levels.size() != muscleCount) fail("Reference must contain 45 MUSCLE_LEVELS");
  const Json& counts = member(reference, "MUSCLE_GROUP_COUNTS");
  const Json& types = member(reference, "MUSCLE_GROUP_TYPES");
  if (!counts.is_array() || !types.is_array() || counts.size() != types.size())
    fail("Reference muscle group metadata is invalid");
  // Everything is collected in a local value, so a check that throws halfway leaves the adopted
  // configuration untouched.
  Configuration next;
  for (const Json& level : levels) {
    if (!level.is_number()) fail("Invalid muscle level");
    // Positive weights guarantee that weightedValue has a non-zero divisor as soon as one muscle
    // qualifies.
    if (!(level.get<double>() > 0)) fail("Muscle level must be positive");
    next.levels.push_back(level.get<double>());
  }
  const Json& muscles = member(reference, "MUSCLES");
  if (muscles.is_array())
    for (const Json& name : muscles) next.names.push_back(util::text_form::of(name));
  // A missing or non-array MUSCLES ends here too, with no names collected.
  if (next.names.size() != muscleCount) fail("Reference must contain 45 muscles");
  for (std::size_t group = 0; group < counts.size(); ++group) {
    const Json& count = counts[group];
    if (!count.is_number()) fail("Invalid muscle group count");
    const double value = count.get<double>();
    if (value != std::floor(value) || value <= 0) fail("Muscle group count must be positive");
    // Counts are spread over consecutive muscles: counts 2 and 3 give the groups 0, 0, 1, 1, 1.
    // The size test stops the loop at one entry beyond 45, which is enough for the check below to
    // refuse an oversized count without filling memory.
    for (int i = 0; i < value && next.groupOfMuscle.size() <= muscleCount; ++i)
      next.groupOfMuscle.push_back(static_cast<int>(group));
  }
  if (next.groupOfMuscle.size() != muscleCount) fail("Muscle group counts must cover 45 muscles");
  next.groupCounts = counts;
  next.groupTypes = types;
  adopted = std::move(next);
  // A manifest loaded earlier still carries groups from before this reference, so they are
  // assigned again.
  if (packaged) assignGroups(packaged->layers);
  return true;
}

net::RequestResult adoptReference(net::RequestResult answer, const std::shared_ptr<const Json>& document) {
  // The null test comes before the comparison because an expired or unset weak pointer locks to
  // null and would otherwise equal a null document.
  if (!answer.ok || !document || configuredDocument.lock() == document) return answer;
  try {
    configure(*document);
    // Reached only when configure did not throw, so a refused document is not mistaken for the
    // configured one on the next load.
    configuredDocument = document;
  } catch (const Error& error) {
    answer.ok = false;
    answer.code = "invalid_reference_payload";
    answer.message = error.what();
  }
  return answer;
}

const std::optional<Configuration>& configuration() { return adopted; }
void unconfigure() {
  adopted.reset();
  // Without this, adoptReference would take the same document for already configured and skip it,
  // leaving no configuration in force.
  configuredDocument.reset();
}

const std::array<Level, 5>& COLORS() {
  // Static storage keeps the Level pointers returned by level, and stored in ShownLayer, valid for
  // the rest of the process.
  static const std::array<Level, 5> table{{
      {"green", "≤ 20%", {0.22, 0.72, 0.34, 1}, 126},
      {"blue", "20–40%", {0.18, 0.48, 0.9, 1}, 216},
      {"purple", "40–60%", {0.58, 0.31, 0.86, 1}, 276},
      {"orange", "60–80%", {0.95, 0.52, 0.12, 1}, 28},
      {"red", "> 80%", {0.91, 0.18, 0.18, 1}, 0},
  }};
  return table;
}

const Level* level(double value) {
  if (!(value > 0)) return nullptr;
  const auto& table = COLORS();
  const double upperBounds[] = {0.2, 0.4, 0.6, 0.8};
  for (std::size_t i = 0; i < 4; ++i)
    if (value <= upperBounds[i]) return &table[i];
  return &table[4];
}

int groupFor(int muscle) {
  const auto& groups = configured().groupOfMuscle;
  // An index outside the configured muscles gives -1, which layers treats as a group with value 0.
  if (muscle < 0 || static_cast<std::size_t>(muscle) >= groups.size()) return -1;
  return groups[muscle];
}

std::map<int, double> muscleValues(const Json& item) {
  std::map<int, double> values;
  const Json& muscles = member(item, "muscles");
  if (!muscles.is_array()) return values;
  for (const Json& entry : muscles) {
    auto index = util::lenient_number::readDouble(member(entry, "index"));
    auto value = util::lenient_number::readDouble(member(entry, "value"));
    if (!index || !value || !(*value > 0)) continue;
    // A new index starts at 0, so the maximum below works for first and repeated entries alike:
    // 0.3 followed by 0.2 keeps 0.3. A fractional index is cut towards zero.
    double& kept = values[static_cast<int>(*index)];
    kept = std::max(kept, *value);
  }
  return values;
}

double weightedValue(const std::map<int, double>& values, const std::vector<int>& muscles, double threshold) {
  const auto& weights = configured().levels;
  double sum = 0, weightSum = 0;
  for (int muscle : muscles) {
    auto found = values.find(muscle);
    // Muscles at or below the threshold leave both sums alone, so they do not dilute the mean.
    // Values 0.6 and 0.3 with weights 2 and 1 give (1.2 + 0.3) / 3 = 0.5, whether or not a third
    // muscle sits below the threshold.
    if (found == values.end() || !(found->second > threshold)) continue;
    const double weight = muscle >= 0 && static_cast<std::size_t>(muscle) < weights.size() ? weights[muscle] : 1;
    sum += found->second * weight;
    weightSum += weight;
  }
  return weightSum > 0 ? sum / weightSum : 0;
}

Layers layers(const Json& item, MapMode mode) {
  Layers result;
  result.groupValues = groupValuesOf(item);
  const bool groups = mode == MapMode::groups;
  const auto values = muscleValues(item);
  for (const Layer& layer : manifest().layers) {
    double value = 0;
    if (groups) {
      // A group index of -1 turns into a huge unsigned number, fails the range test on the next
      // line and counts as 0.
      const auto g = static_cast<std::size_t>(layer.groupIndex);
      value = g < result.groupValues.size() ? result.groupValues[g] : 0;
      if (!(value > activeGroupFloor)) continue;
    } else {
      value = weightedValue(values, layer.muscles, activeMuscleFloor);
      // Drops the layers in which no muscle qualified, since weightedValue returns 0 for them.
      if (!(value > activeMuscleFloor)) continue;
    }
    auto& side = layer.side == "front" ? result.front : result.back;
    side.push_back({folder + layer.file, value, level(value), layer.muscles, layer.groupIndex});
  }
  return result;
}

std::vector<Active> activeMuscles(const Json& item) {
  const Configuration& configuration = configured();
  // nameOf takes its fallback names as JSON, so the configured strings are wrapped once for all
  // muscles.
  Json names = Json::array();
  for (const auto& name : configuration.names) names.push_back(name);
  std::vector<Active> active;
  for (const auto& [index, value] : muscleValues(item))
    if (value > activeMuscleFloor) active.push_back({index, value, nameOf("muscle", index, names)});
  std::sort(active.begin(), active.end(), [](const Active& a, const Active& b) {
    if (std::abs(a.value - b.value) > sameValue) return a.value > b.value;
    return a.name < b.name;
  });
  return active;
}

std::vector<Active> activeGroups(const Json& item, const std::vector<double>* groupValues) {
  const Configuration& configuration = configured();
  // The item's group vector is read only when the caller passes no values; the dialog passes those
  // that layers already computed.
  const std::vector<double> own = groupValues ? std::vector<double>() : groupValuesOf(item);
  const std::vector<double>& values = groupValues ? *groupValues : own;
  std::vector<Active> active;
  for (std::size_t g = 0; g < values.size(); ++g) {
    const int index = static_cast<int>(g);
    if (values[g] > activeGroupFloor)
      active.push_back({index, values[g], nameOf("muscle_group", index, configuration.groupTypes)});
  }
  return active;
}

void setMode(State& state, MapMode mode) {
  state.mode = mode;
  state.selectedMuscle.reset();
  state.selectedGroup.reset();
}

void select(State& state, MapMode mode, int index) {
  // Only the selection belonging to the given mode is touched. An empty selection equals no index,
  // so the first press always selects.
  auto& selected = mode == MapMode::groups ? state.selectedGroup : state.selectedMuscle;
  if (selected == index) {
    selected.reset();
  } else {
    selected = index;
  }
}

ChipRows chipRows(const std::vector<Active>& entries, double width,
                  const std::function<double(const std::string&)>& measure) {
  ChipRows result;
  double rowWidth = 0;
  for (const Active& entry : entries) {
    const long percent = static_cast<long>(std::floor(entry.value * 100 + 0.5));
    Chip chip{entry, entry.name + " — " + std::to_string(percent) + "%", 0};
    // The caption gets 20 of padding, at least 76 in total and never more than a row: a caption of
    // 50 gives 76, and one of 200 in a row of 150 gives 150.
    chip.width = std::min(width, std::max(76.0, measure(chip.caption) + 20));
    // The gap counts only between chips: at width 200 two chips of 76 take 158, and a third would
    // need 240, so it opens a new row. A row is added only when a chip follows, so none stays
    // empty.
    if (result.rows.empty() || (!result.rows.back().empty() && rowWidth + chipGap + chip.width > width)) {
      result.rows.emplace_back();
      rowWidth = 0;
    }
    rowWidth += (result.rows.back().empty() ? 0 : chipGap) + chip.width;
    result.rows.back().push_back(std::move(chip));
  }
  // One row of height is reserved even when there are no chips.
  result.height = std::max(chipRowPitch, chipRowPitch * static_cast<double>(result.rows.size()));
  return result;
}

}  // namespace zem::domains::training::exercises::muscle_map
