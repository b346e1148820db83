#pragma once
// The tab bar of a navigation level: tabs broken into rows that each fill the bar, the chosen
// one highlighted and marked in the level's navigation colour. Indexes count from 1.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display.hpp"
#include "src/ui/controls/tap_tracker.hpp"
#include "src/ui/core/component.hpp"
#include "src/ui/design/theme.hpp"
#include "src/ui/primitives/icon.hpp"

namespace zem::ui::controls::tabs {

class TabBar;

struct Item {
  std::string text;
  std::string icon = "dot";            // glyph kind
  std::optional<std::string> image;    // replaces the glyph
  std::optional<bool> imageThemeAdaptive;
  bool iconOnly = false;
  std::optional<double> minWidth;  // icon-only tabs; default 40
  std::optional<double> width;     // icon-only tabs
  std::optional<double> iconSize;  // image side
};

struct Options {
  design::theme::ThemePtr theme;  // required
  double width = 300;
  std::vector<Item> items;
  int selected = 1;
  std::optional<double> level;  // 1 to 5; default 1
  std::optional<double> rowHeight;  // default 27 at level 1, else 24
  std::optional<double> fontSize;   // default 10 at level 1, else 9
  bool enabled = true;
  std::function<void(int index, const Item& item, TabBar&)> onChange;
};

class TabBar : public core::component::Component {
 public:
  explicit TabBar(const Options& options);
  void destroy() override;

  int selected = 1;
  double height = 0;  // rows x row height

  struct Tab {
    double x = 0, y = 0, width = 0;  // the cell's centre and width
    std::shared_ptr<engine::Rect> hit;
    std::shared_ptr<engine::RoundedRect> highlight, marker;
    std::shared_ptr<engine::Text> text;    // nullptr for icon-only tabs
    std::shared_ptr<engine::Image> image;  // nullptr without one or when it cannot be loaded
    std::shared_ptr<primitives::icon::Icon> glyph;
    tap_tracker::TapTracker tap;
  };
  std::vector<Tab> tabs;
  std::shared_ptr<engine::RoundedRect> background;

 private:
  void buildTab(std::size_t index, double x, double y, double width);
  void restyle();
  bool handleTouch(std::size_t index, const engine::Event& event);
  design::theme::ThemePtr theme_;
  std::vector<Item> items_;
  double level_;
  double rowHeight_;
  double fontSize_;
  std::function<void(int, const Item&, TabBar&)> onChange_;
};

// Raises (without a message) when the theme is missing.
std::shared_ptr<TabBar> create(const Options& options);

}  // namespace zem::ui::controls::tabs
