/*
 * Walks the stage's tree from its root, handing the accumulated opacity and the clip rectangle
 * down to the children, and gathers texts and images with the centres of their boxes. One walk
 * fills both lists in child order. The public functions each take one of them and may sort it, and
 * formatLine turns an entry into a tab-separated line.
 */
#include "tools/shot/visible_texts.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zem::tools::shot {

namespace {

// The comparisons are strict, so boxes that merely share an edge do not overlap.
bool overlap(const engine::Bounds& a, const engine::Bounds& b) {
  return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}

struct Found {
  std::vector<VisibleText> texts, images;
};

void collect(const engine::DisplayObject& object, double alpha, const engine::Bounds& clip, Found& out) {
  if (!object.isVisible) return;
  // Opacity multiplies on the way down: 0.5 inside 0.5 gives 0.25, and a zero drops the whole
  // subtree.
  double own = alpha * object.alpha;
  if (own <= 0) return;
  auto kind = object.kind();
  if (kind == engine::DisplayObject::Kind::text || kind == engine::DisplayObject::Kind::image) {
    engine::Bounds box = object.contentBounds();
    if (!overlap(box, clip)) return;
    // The centre is that of the whole box, so for a partly clipped item it can lie outside the
    // clip.
    double x = (box.xMin + box.xMax) / 2, y = (box.yMin + box.yMax) / 2;
    if (kind == engine::DisplayObject::Kind::image) {
      out.images.push_back({x, y, static_cast<const engine::Image&>(object).path});
      return;
    }
    const auto& text = static_cast<const engine::Text&>(object);
    if (!text.text().empty() && text.color.a > 0) out.texts.push_back({x, y, text.text()});
    return;
  }
  if (kind != engine::DisplayObject::Kind::group && kind != engine::DisplayObject::Kind::container) return;
  engine::Bounds inner = clip;
  if (kind == engine::DisplayObject::Kind::container) {
    engine::Bounds box = object.contentBounds();
    inner = {std::max(clip.xMin, box.xMin), std::max(clip.yMin, box.yMin), std::min(clip.xMax, box.xMax),
             std::min(clip.yMax, box.yMax)};
    // Disjoint boxes give an inverted clip, say 80..50, which overlap would still accept for a box
    // 0..100, so the walk ends here.
    if (inner.xMin >= inner.xMax || inner.yMin >= inner.yMax) return;
  }
  for (const auto& child : static_cast<const engine::Group&>(object).children()) collect(*child, own, inner, out);
}

std::string number(double value) {
  char buffer[32];
  // Rounding first sends halves away from zero: 0.25 becomes 2.5, then 3, then "0.3".
  std::snprintf(buffer, sizeof buffer, "%.1f", std::round(value * 10) / 10);
  return buffer;
}

void sortTopToBottom(std::vector<VisibleText>& items) {
  std::stable_sort(items.begin(), items.end(), [](const VisibleText& a, const VisibleText& b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
  });
}

Found visible(const engine::Stage& stage) {
  Found found;
  collect(*stage.rootPtr(), 1, stage.screen(), found);
  return found;
}

}  // namespace

std::vector<VisibleText> visibleTexts(const engine::Stage& stage, TextOrder order) {
  auto texts = visible(stage).texts;
  if (order == TextOrder::topToBottom) sortTopToBottom(texts);
  return texts;
}

std::vector<VisibleText> visibleImages(const engine::Stage& stage) {
  auto images = visible(stage).images;
  sortTopToBottom(images);
  return images;
}

std::string formatLine(const VisibleText& text) {
  std::string escaped;
  for (char c : text.text) {
    if (c == '\n') {
      escaped += "\\n";
    } else {
      escaped += c;
    }
  }
  return number(text.x) + '\t' + number(text.y) + '\t' + escaped;
}

}  // namespace zem::tools::shot
