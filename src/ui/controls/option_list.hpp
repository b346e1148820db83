#pragma once
// A text field's dropdown: a panel of option rows on top of the overlay group, next to the
// field, that scrolls when there are more rows than it shows and closes when the finger taps
// outside it, after a choice, or with the confirm button of a multiple list.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/display.hpp"
#include "src/ui/controls/tap_tracker.hpp"

namespace zem::ui::controls::text_field { class TextField; }

namespace zem::ui::controls::option_list {

inline constexpr double choiceQuarantineMs = 180;

class OptionList : public std::enable_shared_from_this<OptionList> {
 public:
  // Registers the field's popup and shows the list; nullptr when the field is already destroyed.
  static std::shared_ptr<OptionList> open(const std::shared_ptr<text_field::TextField>& field);

  // Fades the panel out; a multiple list closed without a change takes back its flipped choices.
  void close(bool changed, bool quarantine);
  // Takes everything off the display at once, telling nobody.
  void remove();
  bool isClosing() const { return closing_; }

  std::shared_ptr<engine::Group> group;
  std::shared_ptr<engine::Rect> catcher;
  std::shared_ptr<engine::Group> panel;
  std::shared_ptr<engine::Group> rows;  // scrolled inside the viewport
  std::shared_ptr<engine::Rect> topBar, bottomBar;
  std::vector<std::shared_ptr<engine::Circle>> dots;
  double viewportHeight = 0, rowsHeight = 0;
  bool opensAbove = false;

 private:
  explicit OptionList(const std::shared_ptr<text_field::TextField>& field);
  void build();
  bool handleRowTouch(std::size_t index, const engine::Event& event, const std::shared_ptr<engine::DisplayObject>& hit);
  // The mouse wheel over the panel moves the rows as a drag of the same length would.
  bool handleWheel(const engine::Event& event);
  void moveRowsTo(double y);
  void choose(std::size_t index);
  void refreshDots();
  void refreshBars();

  std::weak_ptr<text_field::TextField> field_;
  std::set<std::string> selectedWhenOpened_;
  bool closing_ = false;
  // The row touch now running.
  double touchStartY_ = 0, rowsStartY_ = 0;
  bool scrolling_ = false;
  tap_tracker::TapTracker confirmTap_;
};

}  // namespace zem::ui::controls::option_list
