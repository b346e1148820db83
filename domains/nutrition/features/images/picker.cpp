/*
 * Draws a modal sheet of image tiles and can reuse it after the screen under it has been redrawn.
 * open builds a Sheet, and draw puts up the backdrop, panel, switch and buttons once; layout then
 * turns the current data into sections and rebuilds only the scroller with its tiles, and it runs
 * again when the switch or a delete changes the data. The controls' callbacks hold the sheet
 * weakly, check closed and read options_ when they fire, which lets reopen swap in new options
 * without drawing anything. The heights that contentHeight sums must match the steps layout takes
 * down the scroller.
 */
#include "domains/nutrition/features/images/picker.hpp"

#include <algorithm>
#include <cmath>

#include "domains/nutrition/features/today/text_block.hpp"
#include "engine/error.hpp"
#include "engine/picture_key.hpp"
#include "src/ui/controls/action_button.hpp"
#include "src/ui/controls/icon_button.hpp"
#include "src/ui/controls/switch.hpp"
#include "src/ui/core/scroll_container.hpp"
#include "src/ui/data/remote_image.hpp"

namespace zem::domains::nutrition::features::images::picker {

namespace {

namespace text_block = today::text_block;
namespace scroll_container = ui::core::scroll_container;
using engine::TextAlign;

constexpr double gap = 8;
constexpr double headingRoom = 30;

bool swallow(const engine::Event&) { return true; }

std::string text(const Json& record, const char* key) {
  return record.is_object() && record.contains(key) && record[key].is_string() ? record[key].get<std::string>() : "";
}

// Missing or mistyped members read as an empty list, so callers can loop without checks. The
// result is a reference into data, or to the one shared static array, so it must not be held
// across a change of data.
const Json& list(const Json& data, const char* key) {
  static const Json empty = Json::array();
  return data.is_object() && data.contains(key) && data[key].is_array() ? data[key] : empty;
}

// The tiles' frames (each an outer square and the picture's own square inside it): sixty of them
// cost more to paint than the rest of the sheet, so they share one group that is painted once into
// a picture, kept while its key, mixed from every frame drawn into it, stays.
struct FrameLayer {
  std::shared_ptr<engine::Group> group;
  engine::Color fill, inner, border;
  engine::PictureKey key;

  // The group joins the parent here, before any tile is inserted, so the squares lie beneath the
  // pictures and badges that are added to the same parent later. The three colours go into the key
  // once, because square mixes in only positions and sizes.
  FrameLayer(engine::Group& parent, engine::Color fill, engine::Color inner, engine::Color border)
      : group(engine::Group::create(&parent)), fill(fill), inner(inner), border(border) {
    key.add(fill).add(inner).add(border);
  }
  void square(double x, double y, double size, double radius, engine::Color color) {
    key.add(x).add(y).add(size).add(radius);
    auto box = engine::RoundedRect::create(group.get(), x, y, size, size, radius);
    box->fill = engine::Paint::solid(color);
    box->stroke = engine::Paint::solid(border);
    box->strokeWidth = 1;
  }
  // Belongs after the last square: the key put on the group has to cover all of them, or two
  // different layouts could pass for the same picture.
  void seal() { group->attachment = key; }
};

// Adding columns - 1 before the whole-number division rounds a part-filled row up: 7 tiles in 3
// columns give (7 + 2) / 3 = 3 rows, so the section takes 30 + 3 * pitch + 8. layout moves y by
// the same amounts; a change on one side alone would leave the scroller too short or too long.
double sectionHeight(const Geometry& geometry, const Section& section) {
  const auto rows = static_cast<double>((section.tiles.size() + geometry.columns - 1) / geometry.columns);
  return headingRoom + rows * geometry.pitch + gap;
}

}  // namespace

// The result depends on the frame alone, so comparing two results tells shows whether the sheet
// would be laid out in the same places.
Geometry geometry(const ui::core::responsive::Metrics& frame) {
  Geometry g;
  g.landscape = frame.width > frame.height;
  g.cx = frame.left + frame.width / 2;
  g.cy = frame.top + frame.height / 2;
  g.top = frame.top;
  g.frameWidth = frame.width;
  g.frameHeight = frame.height;
  g.panelWidth = std::min(g.landscape ? 720.0 : 440.0, frame.width - (g.landscape ? 40 : 16));
  g.panelHeight = frame.height - 20;
  // Leaves 82 above the tiles for the title and the switch, and 112 below them for the buttons. In
  // a frame 800 high the area is 800 - 20 - 174 = 606 high and runs from 82 to 688, with the
  // buttons centred at 752.
  g.tileAreaHeight = g.panelHeight - 174;
  g.tileAreaY = frame.top + 82 + g.tileAreaHeight / 2;
  g.innerWidth = g.panelWidth - 38;
  const double target = g.landscape ? 88 : 84;
  const int most = g.landscape ? 7 : 5;
  // A row of n tiles has only n - 1 gaps, so one gap is added before dividing by a tile with its
  // gap. A portrait frame 390 wide has a panel of 374 and an inner width of 336: 344 / 92 = 3.7
  // gives 3 columns, and each tile grows to (336 - 16) / 3, about 106.7. The minimum of 3 columns
  // means that tiles fall below the target size in a narrow frame.
  g.columns = std::max(3, std::min(most, static_cast<int>(std::floor((g.innerWidth + gap) / (target + gap)))));
  g.tile = (g.innerWidth - gap * (g.columns - 1)) / g.columns;
  g.pitch = g.tile + gap;
  g.buttonsY = frame.top + frame.height - 48;
  return g;
}

std::vector<Section> sections(const Options& options, const Json& data) {
  std::vector<Section> result;
  // Empty sections are dropped here, so no heading is drawn without tiles under it.
  auto push = [&](Section section) {
    if (!section.tiles.empty()) result.push_back(std::move(section));
  };
  Section custom{options.customTitle, {}};
  for (const Json& path : list(data, "custom")) {
    if (!path.is_string()) continue;
    const std::string value = path;
    // The path serves three times: as the picture's address, inside the choice handed to onSelect,
    // and as customPath, which is what makes layout add a delete badge.
    custom.tiles.push_back({value, {{"action", "set_custom"}, {"image_path", value}, {"image_url", value}}, value});
  }
  push(std::move(custom));
  Section recommended{options.recommendedTitle, {}};
  for (const Json& entry : list(data, "recommended")) {
    // The token is passed on as it came, or as null when the entry has none. Without a customPath
    // these tiles get no badge.
    recommended.tiles.push_back({text(entry, "image_url"),
                                 {{"action", "copy_recommendation"},
                                  {"recommendation_token", entry.value("token", Json())},
                                  {"locale", options.locale},
                                  {"image_url", text(entry, "image_url")}},
                                 std::nullopt});
  }
  push(std::move(recommended));
  Section types{options.standardTitle, {}};
  for (const Json& entry : list(data, "types")) {
    types.tiles.push_back({text(entry, "image_url"),
                           {{"action", "set_type"}, {"icon_code", entry.value("code", Json())},
                            {"image_url", text(entry, "image_url")}},
                           std::nullopt});
  }
  push(std::move(types));
  for (const Json& collection : list(data, "collections")) {
    std::string heading = text(collection, "title");
    // A collection without a usable title is headed by its code.
    if (heading.empty()) heading = text(collection, "collection_code");
    Section section{heading, {}};
    for (const Json& path : list(collection, "images")) {
      if (!path.is_string()) continue;
      const std::string value = path;
      section.tiles.push_back(
          {value, {{"action", "set_collection_image"}, {"image_path", value}, {"image_url", value}}, std::nullopt});
    }
    push(std::move(section));
  }
  return result;
}

double contentHeight(const Geometry& geometry, const std::vector<Section>& sections) {
  // Of these 12, 10 are the margin at which layout starts the first heading. Taking at least the
  // tile area's height keeps a short list at the top, since the content is placed around its
  // centre.
  double total = 12;
  for (const auto& section : sections) total += sectionHeight(geometry, section);
  return std::max(geometry.tileAreaHeight, total);
}

// data is initialised from the parameter before options_ takes it over by move, which works
// because data is declared first in the class. advanced_ and offset_ are declared after options_
// and read from it, so reordering these members would break the initialisation.
Sheet::Sheet(Options options)
    : data(options.data.is_object() ? options.data : Json::object()),
      options_(std::move(options)),
      advanced_(options_.advanced),
      offset_(options_.scrollOffset) {}

// Called from open once a shared_ptr owns the sheet. Inside the constructor weak_from_this would
// give an empty pointer, and callbacks made there could not find the sheet.
void Sheet::draw() {
  frame = geometry(options_.frame.value_or(ui::core::responsive::metrics()));
  const auto& theme = *options_.theme;
  auto color = [&](const char* name) { return ui::design::theme::color(theme, name); };
  view = engine::Group::create(options_.parent);
  auto backdrop = engine::Rect::create(view.get(), frame.cx, frame.cy, frame.frameWidth, frame.frameHeight);
  backdrop->fill = engine::Paint::solid(0, 0, 0, 0.65);
  auto panel = engine::RoundedRect::create(view.get(), frame.cx, frame.cy, frame.panelWidth, frame.panelHeight, 16);
  panel->fill = engine::Paint::solid(color("surface"));
  panel->stroke = engine::Paint::solid(color("border"));
  panel->strokeWidth = 1;
  for (engine::DisplayObject* layer : {static_cast<engine::DisplayObject*>(backdrop.get()),
                                       static_cast<engine::DisplayObject*>(panel.get())}) {
    layer->addEventListener("touch", swallow);
    layer->addEventListener("tap", swallow);
  }

  const double left = frame.cx - frame.panelWidth / 2;
  // A long title shrinks towards one line before it wraps: two lines of 18 rise above the panel.
  const double titleWidth = frame.panelWidth - 60;
  double titleSize = 18;
  while (titleSize > 14 && text_block::wrap(options_.title, titleWidth, titleSize, true).size() > 1) --titleSize;
  text_block::place(*view, {.text = options_.title, .x = frame.cx, .y = frame.top + 26, .width = titleWidth,
                            .size = titleSize, .bold = true, .align = TextAlign::center, .color = color("text")});
  text_block::place(*view, {.text = options_.advancedText, .x = left + 18, .y = frame.top + 58,
                            .width = frame.panelWidth - 82, .size = 13, .color = color("text")});

  ui::controls::switch_control::Options toggle;
  toggle.theme = options_.theme;
  toggle.value = advanced_;
  // Switching off drops the collections at once; switching on only asks for them, and the tiles
  // change when the answer arrives. That may be after the sheet is gone, so the inner callback
  // locks the weak pointer again instead of keeping the sheet alive while it waits.
  toggle.onChange = [weak = weak_from_this()](bool on, ui::controls::switch_control::Switch&) {
    auto sheet = weak.lock();
    if (!sheet || sheet->closed) return;
    sheet->advanced_ = on;
    if (sheet->options_.onSwitch) sheet->options_.onSwitch(on);
    if (!on) {
      sheet->data["collections"] = Json::array();
      sheet->layout();
      return;
    }
    if (!sheet->options_.onAdvanced) return;
    sheet->options_.onAdvanced([weak](const Json& collections) {
      auto alive = weak.lock();
      if (!alive || alive->closed) return;
      // An answer that is not an array, such as null, counts as no collections.
      alive->data["collections"] = collections.is_array() ? collections : Json::array();
      alive->layout();
    });
  };
  advancedSwitch = ui::controls::switch_control::standard(toggle);
  view->insert(advancedSwitch->view);
  advancedSwitch->view->x = frame.cx + frame.panelWidth / 2 - 33;
  advancedSwitch->view->y = frame.top + 58;

  // press receives the locked sheet as an argument and the two functions passed below capture
  // nothing, so a button owned by the sheet does not own the sheet in return.
  auto button = [&](const std::string& label, const char* variant, double x, std::function<void(Sheet&)> press) {
    ui::controls::button::Options options;
    options.theme = options_.theme;
    options.text = label;
    options.variant = variant;
    options.onPress = [weak = weak_from_this(), press = std::move(press)](ui::controls::button::Button&) {
      auto sheet = weak.lock();
      if (sheet && !sheet->closed) press(*sheet);
    };
    auto created = ui::controls::action_button::create(options);
    view->insert(created->view);
    created->view->x = x;
    created->view->y = frame.buttonsY;
    return created;
  };
  // Puts each button in the middle of its half of the usable width: a panel 374 wide gives 338 / 4
  // = 84.5 to either side of the centre.
  const double quarter = (frame.panelWidth - 36) / 4;
  uploadButton = button(options_.uploadText, "primary", frame.cx - quarter, [](Sheet& sheet) {
    if (sheet.options_.onUpload) sheet.options_.onUpload();
  });
  closeButton = button(options_.closeText, "secondary", frame.cx + quarter, [](Sheet& sheet) {
    if (sheet.options_.onClose) sheet.options_.onClose();
  });
  layout();
}

// Walks backwards because the scroller comes first and the other components sit in its content:
// they are destroyed before the one that holds them.
void Sheet::clearTiles() {
  for (auto it = tiles.rbegin(); it != tiles.rend(); ++it) (*it)->destroy();
  tiles.clear();
}

void Sheet::layout() {
  if (closed || !view) return;
  // The live offset is read before clearTiles destroys the scroller that knows it. The cast relies
  // on the scroller being the first entry, so it has to be pushed before any picture or button.
  if (!tiles.empty()) offset_ = std::static_pointer_cast<scroll_container::ScrollContainer>(tiles.front())->getOffset();
  clearTiles();
  const auto shown = sections(options_, data);
  const double height = contentHeight(frame, shown);
  scroll_container::Options area;
  area.width = frame.panelWidth - 20;
  area.height = frame.tileAreaHeight;
  area.contentHeight = height;
  // The content may have become shorter since the offset was taken. With 900 of content in an area
  // of 600, an old offset of 450 is brought back to 300; content no taller than the area gives 0.
  area.initialOffset = std::clamp(offset_, 0.0, std::max(0.0, height - frame.tileAreaHeight));
  area.onScroll = [weak = weak_from_this()](double offset, scroll_container::ScrollContainer&) {
    auto sheet = weak.lock();
    if (!sheet || sheet->closed) return;
    sheet->offset_ = offset;
    if (sheet->options_.onScroll) sheet->options_.onScroll(offset);
  };
  auto scroller = scroll_container::create(area);
  view->insert(scroller->view);
  scroller->view->x = frame.cx;
  scroller->view->y = frame.tileAreaY;
  tiles.push_back(scroller);

  auto& content = *scroller->content;
  const auto& theme = *options_.theme;
  const double half = frame.panelWidth / 2, t = frame.tile;
  FrameLayer frames(content, ui::design::theme::color(theme, "surfaceRaised"), ui::design::theme::color(theme, "surface"),
                    ui::design::theme::color(theme, "border"));
  // The content's origin is its centre, so its top is at -height / 2. From here on y marks the top
  // of the next heading or of a section's first row.
  double y = -height / 2 + 10;
  for (const auto& section : shown) {
    text_block::place(content, {.text = section.heading, .x = -half + 20, .y = y + 11, .width = frame.panelWidth - 40,
                                .size = 14, .bold = true, .color = ui::design::theme::color(theme, "text")});
    y += headingRoom;
    for (std::size_t n = 0; n < section.tiles.size(); ++n) {
      const Tile& entry = section.tiles[n];
      // Half a tile is added because positions are centres; the remainder picks the column and the
      // quotient the row. With 3 columns, n = 7 gives column 1 and row 2, counted from 0: the
      // second tile of the third row.
      const double x = -half + 22 + t / 2 + static_cast<double>(n % frame.columns) * frame.pitch;
      const double tileY = y + t / 2 + static_cast<double>(n / frame.columns) * frame.pitch;
      frames.square(x, tileY, t, 10, frames.fill);
      ui::data::remote_image::Options picture;
      picture.theme = options_.theme;
      picture.size = t - 8;
      picture.url = entry.imageUrl;
      picture.baseUrl = options_.baseUrl;
      // The choice is copied into the callback, since the sections built for this layout are gone
      // when it returns.
      picture.onPress = [weak = weak_from_this(), choice = entry.choice](ui::data::remote_image::RemoteImage&) {
        auto sheet = weak.lock();
        if (sheet && !sheet->closed && sheet->options_.onSelect) sheet->options_.onSelect(choice);
      };
      auto image = ui::data::remote_image::create(picture);
      // Its square is drawn with the frames, as the picture's own would be.
      frames.square(x, tileY, picture.size, picture.radius, frames.inner);
      image->tile->isVisible = false;
      content.insert(image->view);
      image->view->x = x;
      image->view->y = tileY;
      tiles.push_back(image);
      // Without a handler no badge is drawn at all, which is why shows compares whether onDelete
      // is set.
      if (!entry.customPath || !options_.onDelete) continue;
      auto badge = engine::Circle::create(&content, x + t / 2 - 8, tileY - t / 2 + 8, 13);
      badge->fill = engine::Paint::solid(ui::design::theme::color(theme, "surface"));
      badge->stroke = engine::Paint::solid(ui::design::theme::color(theme, "border"));
      badge->strokeWidth = 1;
      ui::controls::icon_button::Options remove;
      remove.theme = options_.theme;
      remove.size = 32;
      // Centred 8 inside the tile's corner, a hit size of 32 reaches 16 - 8 = 8 past the tile.
      // That is just the gap, so it ends at the neighbouring tile's edge.
      remove.hitSize = 32;
      remove.background = false;
      remove.image = deleteIcon;
      remove.imageSize = 18;
      remove.onPress = [weak = weak_from_this(), path = *entry.customPath](ui::controls::icon_button::IconButton&) {
        auto sheet = weak.lock();
        if (!sheet || sheet->closed) return;
        sheet->options_.onDelete(path, [weak](const Json& custom) {
          auto alive = weak.lock();
          if (!alive || alive->closed) return;
          // The answer replaces the whole list of own images, so it has to hold the ones that
          // remain, not the one that was deleted.
          alive->data["custom"] = custom.is_array() ? custom : Json::array();
          alive->layout();
        });
      };
      auto button = ui::controls::icon_button::create(remove);
      content.insert(button->view);
      button->view->x = badge->x;
      button->view->y = badge->y;
      tiles.push_back(button);
    }
    y += static_cast<double>((section.tiles.size() + frame.columns - 1) / frame.columns) * frame.pitch + gap;
  }
  frames.seal();
}

// closed is set before anything is torn down, so a callback that fires during or after the
// teardown finds the sheet shut. A second call returns at once.
void Sheet::close() {
  if (closed) return;
  closed = true;
  clearTiles();
  for (auto* part : {&closeButton, &uploadButton, &advancedSwitch}) {
    if (*part) (*part)->destroy();
  }
  if (view) view->removeSelf();
}

// data is compared as it stands now, with deletions and loaded collections included, so the owner
// has to pass the current lists, switch position and exact scroll offset for the sheet to be kept.
// Callbacks cannot be compared and need not be: only the presence of onDelete changes what is
// drawn.
bool Sheet::shows(const Options& next) const {
  const Options& was = options_;
  // The switch and the offset may have moved since the sheet was opened: compare what it shows now.
  const double offset =
      tiles.empty() ? offset_ : std::static_pointer_cast<scroll_container::ScrollContainer>(tiles.front())->getOffset();
  return !closed && view && next.parent == was.parent && next.theme == was.theme && next.data == data &&
         next.baseUrl == was.baseUrl && next.locale == was.locale && next.title == was.title &&
         next.customTitle == was.customTitle && next.recommendedTitle == was.recommendedTitle &&
         next.standardTitle == was.standardTitle && next.advancedText == was.advancedText &&
         next.uploadText == was.uploadText && next.closeText == was.closeText &&
         geometry(next.frame.value_or(ui::core::responsive::metrics())) == frame && next.advanced == advanced_ &&
         next.scrollOffset == offset && static_cast<bool>(next.onDelete) == static_cast<bool>(was.onDelete);
}

namespace {

// close captures the sheet weakly, so a stored copy of that function alone does not keep the sheet
// alive; the handle's sheet member does.
Handle handleOf(const std::shared_ptr<Sheet>& sheet) {
  return {sheet->view, [weak = std::weak_ptr<Sheet>(sheet)] {
            if (auto alive = weak.lock()) alive->close();
          },
          sheet};
}

}  // namespace

// Both checks come before the sheet is made, so a refused call leaves nothing drawn.
Handle open(Options options) {
  if (!options.parent) throw Error("image picker parent is required");
  if (!options.theme) throw Error("image picker theme is required");
  auto sheet = std::make_shared<Sheet>(std::move(options));
  sheet->draw();
  return handleOf(sheet);
}

Handle reopen(const Handle& shown, Options options) {
  if (shown.sheet && shown.sheet->shows(options)) {
    auto& sheet = *shown.sheet;
    // The drawn controls look up their handlers in options_ at the time of a press, so this
    // assignment is enough to redirect them. The view then goes back onto the parent, which shows
    // has found to be the same one.
    sheet.options_ = std::move(options);
    sheet.options_.parent->insert(sheet.view);
    return shown;
  }
  // The old sheet goes first; if open then throws, none is left on the screen.
  if (shown.close) shown.close();
  return open(std::move(options));
}

}  // namespace zem::domains::nutrition::features::images::picker
