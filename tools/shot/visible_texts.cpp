#include "tools/shot/visible_texts.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zem::tools::shot {

namespace {

bool overlap(const engine::Bounds& a, const engine::Bounds& b) {
  return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}

void collect(const engine::DisplayObject& object, double alpha, const engine::Bounds& clip,
             std::vector<VisibleText>& out) {
  if (!object.isVisible) return;
  double own = alpha * object.alpha;
  if (own <= 0) return;
  auto kind = object.kind();
  if (kind == engine::DisplayObject::Kind::text) {
    const auto& text = static_cast<const engine::Text&>(object);
    engine::Bounds box = text.contentBounds();
    if (!text.text().empty() && text.color.a > 0 && overlap(box, clip)) {
      out.push_back({(box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2, text.text()});
    }
    return;
  }
  if (kind != engine::DisplayObject::Kind::group && kind != engine::DisplayObject::Kind::container) return;
  engine::Bounds inner = clip;
  if (kind == engine::DisplayObject::Kind::container) {
    engine::Bounds box = object.contentBounds();
    inner = {std::max(clip.xMin, box.xMin), std::max(clip.yMin, box.yMin), std::min(clip.xMax, box.xMax),
             std::min(clip.yMax, box.yMax)};
    if (inner.xMin >= inner.xMax || inner.yMin >= inner.yMax) return;
  }
  for (const auto& child : static_cast<const engine::Group&>(object).children()) collect(*child, own, inner, out);
}

std::string number(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", std::round(value * 10) / 10);
  return buffer;
}

}  // namespace

std::vector<VisibleText> visibleTexts(const engine::Stage& stage) {
  std::vector<VisibleText> out;
  collect(*stage.rootPtr(), 1, stage.screen(), out);
  std::stable_sort(out.begin(), out.end(), [](const VisibleText& a, const VisibleText& b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
  });
  return out;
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
