#pragma once
// The small drawing pieces the exercise list and its dialogs share.
#include <functional>
#include <memory>
#include <string>

#include "src/features/shell/domain.hpp"

namespace zem::domains::training::exercises::screen::parts {

using features::shell::domain::DrawingContext;

engine::Color color(const DrawingContext& context, const char* name);
// A one-line text; anchorX 0 puts its left edge at x, 0.5 its centre.
std::shared_ptr<engine::Text> label(const DrawingContext& context, engine::Group& parent, const std::string& value,
                                    double x, double y, double size, bool bold, const char* colorName,
                                    double anchorX = 0);
// Shrinks the text down to size 9, then shortens it with "…", until it is no wider than width.
void fitOneLine(engine::Text& text, double width);
// An invisible pressable area centred on (x, y); drags that begin on it still scroll.
void tapArea(engine::Group& parent, double x, double y, double width, double height, std::function<void()> onTap);
// A full-screen dimmer (black at 0.62) that swallows touches and calls onClose when a touch that
// began on it ends there.
void dimmer(const features::shell::domain::OverlayContext& context, const std::string& name,
            std::function<void()> onClose);
// A button centred on (x, y) with the tokens' action geometry.
void actionButton(const DrawingContext& context, engine::Group& parent, const std::string& text,
                  const std::string& variant, double x, double y, double width, double height,
                  std::function<void()> onPress, bool fitText = false);

}  // namespace zem::domains::training::exercises::screen::parts
