#pragma once
#include <string>
#include <vector>

#include "engine/stage.hpp"

namespace zem::tools::shot {

struct VisibleText {
  double x = 0, y = 0;  // centre of the text in content units
  std::string text;
};

// Every text a viewer can see: shown, not transparent, not clipped away and on screen; top to
// bottom, then left to right.
std::vector<VisibleText> visibleTexts(const engine::Stage& stage);

// "x<TAB>y<TAB>text", line breaks in the text written as "\n".
std::string formatLine(const VisibleText& text);

}  // namespace zem::tools::shot
