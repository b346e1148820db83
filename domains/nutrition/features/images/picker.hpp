#pragma once
// The sheet on which the user picks a food's image: their own uploads (each with a delete
// badge), images the service recommends, the standard type images and, behind the advanced
// switch, the images of connected collections, in sections of square tiles over a scroller,
// with the upload and close buttons below. It is not a screen-host component: its owner closes
// it through the handle, and may draw it again from the same choices after a whole-screen redraw
// emptied its parent (the switch and the scroll offset come back through the options).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display.hpp"
#include "engine/json.hpp"
#include "src/ui/core/component.hpp"
#include "src/ui/core/responsive.hpp"
#include "src/ui/design/theme.hpp"

namespace zem::domains::nutrition::features::images::picker {

inline constexpr const char* deleteIcon = "assets/domains/nutrition/images/ui/btn_delete.png";

// Image choices: `custom` (paths), `recommended` [{token, image_url}], `types` [{code,
// image_url}], `collections` [{title or collection_code, images (paths)}].
struct Options {
  engine::Group* parent = nullptr;  // required
  ui::design::theme::ThemePtr theme;  // required
  Json data = Json::object();
  std::string baseUrl, locale;
  std::string title = "Image", customTitle = "My images", recommendedTitle = "Similar",
              standardTitle = "Standard images", advancedText = "Advanced list", uploadText = "Upload",
              closeText = "Close";
  // The safe screen area; default: the display's.
  std::optional<ui::core::responsive::Metrics> frame;
  bool advanced = false;     // the switch's first position
  double scrollOffset = 0;   // the tile area's first offset
  std::function<void(double offset)> onScroll;
  std::function<void(bool on)> onSwitch;
  std::function<void(std::function<void(const Json& collections)> done)> onAdvanced;
  std::function<void(const Json& choice)> onSelect;
  std::function<void(const std::string& path, std::function<void(const Json& custom)> done)> onDelete;
  std::function<void()> onUpload, onClose;
};

// Where the sheet's parts stand in a frame.
struct Geometry {
  bool landscape = false;
  double cx = 0, cy = 0, top = 0, frameWidth = 0, frameHeight = 0;
  double panelWidth = 0, panelHeight = 0;
  double tileAreaHeight = 0, tileAreaY = 0;
  double innerWidth = 0;
  int columns = 3;
  double tile = 0, pitch = 0;
  double buttonsY = 0;
  bool operator==(const Geometry&) const = default;
};

Geometry geometry(const ui::core::responsive::Metrics& frame);

// One tile: what it shows and what a tap sends.
struct Tile {
  std::string imageUrl;
  Json choice;
  std::optional<std::string> customPath;  // own images only: the delete badge's path
};

struct Section {
  std::string heading;
  std::vector<Tile> tiles;
};

// The non-empty sections in the order the sheet stacks them.
std::vector<Section> sections(const Options& options, const Json& data);
// max(tile area height, 12 + the sections' heights).
double contentHeight(const Geometry& geometry, const std::vector<Section>& sections);

class Sheet;

struct Handle {
  std::shared_ptr<engine::Group> view;
  // Once only; removes the sheet without calling onClose. Harmless on a sheet a redraw removed.
  std::function<void()> close;
  std::shared_ptr<Sheet> sheet;  // what a test may look at
};

class Sheet : public std::enable_shared_from_this<Sheet> {
 public:
  explicit Sheet(Options options);
  Sheet(const Sheet&) = delete;
  Sheet& operator=(const Sheet&) = delete;

  void close();
  // Lays the tiles out again from the current data.
  void layout();

  // What the sheet was opened with, its callbacks included.
  const Options& options() const { return options_; }

  std::shared_ptr<engine::Group> view;
  Geometry frame;
  Json data;
  bool closed = false;
  std::vector<ui::core::component::ComponentPtr> tiles;  // the tile area's components, scroller first
  ui::core::component::ComponentPtr advancedSwitch, uploadButton, closeButton;

 private:
  friend Handle open(Options options);
  friend Handle reopen(const Handle& shown, Options options);
  // Whether the sheet as it stands is what `options` would draw.
  bool shows(const Options& options) const;
  void draw();
  void clearTiles();
  Options options_;
  bool advanced_ = false;
  double offset_ = 0;
};

// Raises "image picker parent is required" or "image picker theme is required".
Handle open(Options options);

// The sheet drawn again after a whole-screen redraw: `shown` is put back onto its parent, with
// the new callbacks, while it still shows just what `options` ask; otherwise it is closed and a
// sheet is opened from `options`. Rebuilding sixty tiles on every redraw cost more than the
// diary under them.
Handle reopen(const Handle& shown, Options options);

}  // namespace zem::domains::nutrition::features::images::picker
