#pragma once
// A text that starts at the placement point (anchorX 0) unless told to centre, vertically centred.
#include <memory>
#include <optional>
#include <string>

#include "engine/display.hpp"
#include "src/ui/core/component.hpp"
#include "src/ui/design/theme.hpp"

namespace zem::ui::primitives::label {

struct Options {
  design::theme::ThemePtr theme;  // required
  std::string text;
  engine::Font font = engine::Font::system();
  std::optional<double> fontSize;  // default: fontSize.body
  engine::TextAlign align = engine::TextAlign::left;
  double width = 0;  // wrap width, used only when above 0
  double anchorX = 0;
  std::string color = "text";
  bool enabled = true;
  std::optional<double> disabledOpacity;
};

class Label : public core::component::Component {
 public:
  explicit Label(const Options& options);
  void setText(const std::string& text);
  // Callers measure, move and recolour it.
  std::shared_ptr<engine::Text> textObject;
};

// Raises "label theme is required".
std::shared_ptr<Label> create(const Options& options);

// The same text placed straight into the parent, without a component: for screens that draw a
// list anew on every redraw and never change, enable or disable the text afterwards, where a
// component per text would be most of the frame. `enabled` and `disabledOpacity` do not apply.
std::shared_ptr<engine::Text> place(engine::Group& parent, double x, double y, const Options& options);

}  // namespace zem::ui::primitives::label
