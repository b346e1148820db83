#pragma once
// How one exercise loads the body, drawn on a front and a back figure: the packaged manifest of
// the figures' regions (read once per process), the reference's muscle weights, names and groups
// (adopted by `configure`), and the maths that turn an exercise item's muscle values or group
// vector into coloured layers and value chips. The dialog itself is `modal`.
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/color.hpp"
#include "engine/json.hpp"
#include "src/features/shell/domain.hpp"
#include "src/net/request_result.hpp"

namespace zem::domains::training::exercises::muscle_map {

inline constexpr const char* folder = "assets/domains/training/images/muscles/";
inline constexpr const char* manifestFile = "assets/domains/training/images/muscles/manifest.json";
inline constexpr int muscleCount = 45;

struct Layer {
  std::string side;  // "front" or "back"
  std::string file;
  std::vector<int> muscles;  // de-duplicated, first occurrence kept
  int groupIndex = 0;        // the group of its first muscle, once configured
};

struct Bases {
  std::string front, back;
};
struct Canvas {
  double width = 1, height = 2;
};

struct Manifest {
  Bases bases;
  Canvas canvas;
  std::vector<Layer> layers;
};

// Checks a manifest document; throws zem::Error with the reason.
Manifest parseManifest(const Json& document);
// The packaged manifest, read from the resource folder on first use; throws when it is missing
// or malformed, which stops the training domain from being built.
const Manifest& manifest();
// Puts a manifest in place of the packaged one (tests, tools).
void useManifest(Manifest manifest);

const std::vector<Layer>& LAYERS();
const Bases& BASES();
const Canvas& CANVAS();

struct Configuration {
  std::vector<double> levels;      // MUSCLE_LEVELS: the weight of each muscle
  std::vector<std::string> names;  // MUSCLE_NAMES
  Json groupCounts, groupTypes;    // MUSCLE_GROUP_COUNTS, MUSCLE_GROUP_TYPES as the reference has them
  std::vector<int> groupOfMuscle;
};

// Adopts the reference's muscle data once every check passed (a refused reference leaves the
// previous configuration in force); throws zem::Error with the failed check's message.
bool configure(const Json& reference);
// The training domain's step after every load of the reference store: a document other than the
// one configured last is configured; a refusal turns the answer into a failure with the code
// "invalid_reference_payload" and the check's message, and leaves the document unremembered, so
// the next load tries again. Failed loads pass unchanged.
net::RequestResult adoptReference(net::RequestResult answer, const std::shared_ptr<const Json>& document);
// None until the first `configure`; `unconfigure` drops it again (tests, logout of the process).
const std::optional<Configuration>& configuration();
void unconfigure();

struct Level {
  const char* name;
  const char* legend;
  engine::Color color;
  double hue;  // degrees the red layer images are turned to
};
// COLORS: the five levels from the lightest load up.
const std::array<Level, 5>& COLORS();
// None for a value not above 0.
const Level* level(double value);

struct ShownLayer {
  std::string path;  // folder + file
  double value = 0;
  const Level* level = nullptr;
  std::vector<int> muscles;
  int groupIndex = 0;
};
struct Layers {
  std::vector<ShownLayer> front, back;
  std::vector<double> groupValues;
};
// What the map colours: the muscles by their values, or the muscle groups by the group vector.
enum class MapMode { muscles, groups };

// The visible layers of each side in manifest order, coloured as the mode says.
Layers layers(const Json& item, MapMode mode);

struct Active {
  int index = 0;
  double value = 0;
  std::string name;
};
// Muscles above 0.05, largest first, equal values (within 0.000001) by name.
std::vector<Active> activeMuscles(const Json& item);
// Groups above 0.1 in group order, of the given group values or else of the item's.
std::vector<Active> activeGroups(const Json& item, const std::vector<double>* groupValues = nullptr);
int groupFor(int muscle);
// Over the muscles whose value is above the threshold: the mean of the values weighted by the
// muscles' levels (1 for a muscle without one); 0 when none qualifies.
double weightedValue(const std::map<int, double>& values, const std::vector<int>& muscles, double threshold = -1);
// The largest value above 0 per muscle index of the item's `muscles`.
std::map<int, double> muscleValues(const Json& item);

struct Chip {
  Active entry;
  std::string caption;  // "name — 42%"
  double width = 0;
};
struct ChipRows {
  std::vector<std::vector<Chip>> rows;
  double height = 20;
};
inline constexpr double chipRowPitch = 20, chipHeight = 18, chipGap = 6, chipFontSize = 11;
// Wraps the chips into rows of at most `width`; `measure` gives a caption's width at size 11.
ChipRows chipRows(const std::vector<Active>& entries, double width,
                  const std::function<double(const std::string&)>& measure);

// The muscle map dialog: what the training domain holds while it is open.
struct State {
  Json item;
  MapMode mode = MapMode::muscles;
  std::optional<int> selectedMuscle, selectedGroup;
};
// What the training domain does on the dialog's callbacks before it redraws: a mode clears both
// selections; a chip selects its index, or clears the selection when it is the selected one.
void setMode(State& state, MapMode mode);
void select(State& state, MapMode mode, int index);

using features::shell::domain::OverlayContext;
void modal(const OverlayContext& context, const State& state, std::function<void(MapMode mode)> onMode,
           std::function<void(MapMode mode, int index)> onSelect, std::function<void()> onClose);

}  // namespace zem::domains::training::exercises::muscle_map
