#pragma once
#include <string>
#include <vector>

#include "engine/stage.hpp"

namespace zem::tools::shot {

struct VisibleText {
  double x = 0, y = 0;  // centre of the text (or image) in content units
  std::string text;     // of an image: its file path
};

enum class TextOrder { topToBottom, drawn };

// Every text a viewer can see: shown, not transparent, not clipped away and on screen; top to
// bottom, then left to right, or in the order they are drawn.
std::vector<VisibleText> visibleTexts(const engine::Stage& stage, TextOrder order = TextOrder::topToBottom);

// Every image shown as the texts are, with its file path; top to bottom.
std::vector<VisibleText> visibleImages(const engine::Stage& stage);

// "x<TAB>y<TAB>text", line breaks in the text written as "\n".
std::string formatLine(const VisibleText& text);

}  // namespace zem::tools::shot
