#pragma once
// A framed group of radio rows, stacked or side by side, with an optional title chip on its
// frame. Indexes count from 1.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display.hpp"
#include "engine/json.hpp"
#include "src/ui/controls/tap_tracker.hpp"
#include "src/ui/core/component.hpp"
#include "src/ui/design/theme.hpp"

namespace zem::ui::controls::radio_group {

class RadioGroup;

struct Options {
  design::theme::ThemePtr theme;  // required
  double width = 300;
  // A record whose `text` is shown, or a plain value shown as text; callers keep their own
  // fields in it.
  std::vector<Json> items;
  double rowHeight = 38;
  double fontSize = 15;
  bool hideTitle = false;
  std::string title;
  bool titleBorderAligned = false;
  std::string layout = "vertical";  // "horizontal" puts the rows side by side
  int selected = 1;
  bool enabled = true;
  std::function<void(int index, const Json& item, RadioGroup&)> onChange;
};

class RadioGroup : public core::component::Component {
 public:
  explicit RadioGroup(const Options& options);

  int selected = 1;
  double height = 0;  // of the whole control, for placing what follows

  struct Row {
    std::shared_ptr<engine::Rect> hit;
    std::shared_ptr<engine::Circle> ring, dot;
    std::shared_ptr<engine::Text> text;
    tap_tracker::TapTracker tap;
  };
  std::vector<Row> rows;
  std::shared_ptr<engine::RoundedRect> frame;
  std::shared_ptr<engine::RoundedRect> titleChip;  // nullptr when hidden
  std::shared_ptr<engine::Text> titleText;

 private:
  void restyle();
  bool handleTouch(std::size_t row, const engine::Event& event);
  design::theme::ThemePtr theme_;
  std::vector<Json> items_;
  std::function<void(int, const Json&, RadioGroup&)> onChange_;
};

// Raises (without a message) when the theme is missing.
std::shared_ptr<RadioGroup> create(const Options& options);

}  // namespace zem::ui::controls::radio_group
