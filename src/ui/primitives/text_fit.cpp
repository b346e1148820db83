/*
 * Makes a text fit by lowering its font size in half steps or by cutting its end.
 */
#include "src/ui/primitives/text_fit.hpp"

#include <string>

#include "engine/runtime.hpp"

namespace zem::ui::primitives::text_fit {

// Measured afresh on each call, so the loops see the size or string they have just set.
double laidWidth(const engine::Text& text) {
  return engine::runtime().graphics().measureText(text.text(), text.font(), text.fontSize(), text.wrapWidth()).width;
}

void shrink(engine::Text& text, double width, double smallest) {
  while (laidWidth(text) > width && text.fontSize() > smallest) text.setFontSize(text.fontSize() - 0.5);
}

void shrinkToHeight(engine::Text& text, double height, double smallest) {
  while (text.height() > height && text.fontSize() > smallest) text.setFontSize(text.fontSize() - 0.5);
}

// Spaces before the cut go too: "Main st" becomes "Main s…", then "Main…". If even the lone
// ellipsis is too wide, it stays.
void ellipsize(engine::Text& text, double width) {
  if (laidWidth(text) <= width) return;
  std::string kept = text.text();
  while (!kept.empty()) {
    // One whole character off the end: its continuation bytes, then its first byte.
    while (!kept.empty() && (static_cast<unsigned char>(kept.back()) & 0xC0) == 0x80) kept.pop_back();
    if (!kept.empty()) kept.pop_back();
    while (!kept.empty() && kept.back() == ' ') kept.pop_back();
    text.setText(kept + "…");
    if (laidWidth(text) <= width) return;
  }
}

}  // namespace zem::ui::primitives::text_fit
