#pragma once
// What the history and biomechanics dialogs draw into: the panel of the exercise dialog frame,
// made by the caller (the frame belongs to the exercise list's screen), and the few pieces every
// one of those dialogs places on it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "domains/training/exercises/screen_parts.hpp"
#include "src/features/shell/domain.hpp"

namespace zem::domains::training::exercises::dialog_panel {

using features::shell::domain::DrawingContext;
using features::shell::domain::OverlayContext;

// The panel's origin is its centre.
struct Panel {
  std::shared_ptr<engine::Group> group;
  double width = 0, height = 0;
  double left() const { return -width / 2; }
  double top() const { return -height / 2; }
  double bottom() const { return height / 2; }
};

// Draws the frame with its title over the full height; onClose is a tap on the backdrop.
using FrameMaker = std::function<Panel(const std::string& title, std::function<void()> onClose)>;

// The list's own colour lookup and one-line text serve the dialogs too.
using screen::parts::color;
using screen::parts::label;

struct RowButton {
  std::string text;
  std::string variant = "secondary";
  std::function<void()> onPress;
  bool enabled = true;
};
// The buttons side by side, 8 apart, centred together on (0, y) of the parent; when they would be
// wider than `maxWidth` they share it in the proportions of their widths and their texts shrink.
void buttonRow(const DrawingContext& context, engine::Group& parent, double y, const std::vector<RowButton>& buttons,
               double maxWidth);

// A picture of the training folder tinted in the text colour, in a square touch target.
void iconButton(const DrawingContext& context, engine::Group& parent, const std::string& file, double x, double y,
                double imageSize, double touchSize, std::function<void()> onPress);

// A native alert with one button.
void alert(const std::string& title, const std::string& message, const std::string& button);

// Calls onTap for a touch that begins and ends on the object without straying.
void onTap(const std::shared_ptr<engine::DisplayObject>& object, std::function<void()> onTap);

}  // namespace zem::domains::training::exercises::dialog_panel
