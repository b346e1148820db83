#include "tools/layout_check/layout_check.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/runtime.hpp"

namespace zem::tools::layout_check {

namespace {

using engine::Bounds;
using engine::DisplayObject;

// The rules, read from the tree's structure. A box is a painted shape (a card, a button's
// background, a panel, a badge's disc) at least as tall as what lies on it: what is drawn after it
// over its centre belongs to it and must stay inside it. A control is a box under a hit area; its
// label and icon lie on it by design, and so does a badge on its corner; a control inside
// another is part of it. What is drawn
// on a picture after it is a badge or a caption on it; a picture over the whole of its component
// is its glass. A shape over the whole stage starts a new
// layer (a page, the shade under a dialog or drawer); layers are not compared with each other. A
// faint text is a watermark behind others. A later opaque box that covers an object whole hides
// it. A container clips: what it cuts off or scrolls out of its viewport is not shown, and its
// content passes under what is drawn over it.
constexpr double slack = 1;            // units a box may be missed by, for rounding
constexpr double smallestBox = 4;      // thinner shapes are dividers and bars, not boxes
constexpr double smallestFont = 7;     // smaller than the smallest size a layout sets: shrunk past reading
constexpr double hitAlpha = 0.02;      // a hit area is painted this faintly or not at all
constexpr double opaque = 0.95;
constexpr double faint = 0.15;
// A line box holds leading above the capitals and room for descenders below; texts stacked
// line to line share that, so only the inner part of a text's height counts for an overlap.
constexpr double lineInset = 0.18;

struct Box {
  Bounds at;
  int order = 0;
  bool hides = false;  // opaque: what was drawn before it is hidden where it lies
  bool outline = false;  // unfilled: only its line is painted
};

enum class Kind { text, image, control };

struct Item {
  Kind kind;
  const DisplayObject* object;  // a text, an image, or a control's painted box
  Bounds at;           // in content units, cut by the clips
  int order = 0;       // in paint order
  int layer = 0;
  std::optional<Box> box;  // the box it lies on
  std::vector<const DisplayObject*> clips;  // the containers it lies in, outermost first
};

bool isEmpty(const Bounds& b) { return b.xMax - b.xMin <= 0 || b.yMax - b.yMin <= 0; }

Bounds intersect(const Bounds& a, const Bounds& b) {
  return {std::max(a.xMin, b.xMin), std::max(a.yMin, b.yMin), std::min(a.xMax, b.xMax), std::min(a.yMax, b.yMax)};
}

bool inside(const Bounds& inner, const Bounds& outer) {
  return inner.xMin >= outer.xMin - slack && inner.yMin >= outer.yMin - slack && inner.xMax <= outer.xMax + slack &&
         inner.yMax <= outer.yMax + slack;
}

bool holdsCentre(const Bounds& outer, const Bounds& inner) {
  return outer.contains((inner.xMin + inner.xMax) / 2, (inner.yMin + inner.yMax) / 2);
}

Bounds contentBox(const DisplayObject& object, const Bounds& local) {
  std::vector<engine::Point> corners = {
      {local.xMin, local.yMin}, {local.xMax, local.yMin}, {local.xMin, local.yMax}, {local.xMax, local.yMax}};
  Bounds out{1e300, 1e300, -1e300, -1e300};
  for (const auto& corner : corners) {
    const engine::Point p = object.localToContent(corner);
    out = {std::min(out.xMin, p.x), std::min(out.yMin, p.y), std::max(out.xMax, p.x), std::max(out.yMax, p.y)};
  }
  return out;
}

// Where a text's glyphs land: a wrapped text is laid in a box of its wrap width and aligned in
// it, a single line in a box of its own width.
// The width its lines take as painted; a text's own width is its wrap width when it wraps.
double laidWidth(const engine::Text& text) {
  return engine::runtime().graphics().measureText(text.text(), text.font(), text.fontSize(), text.wrapWidth()).width;
}

Bounds inkBox(const engine::Text& text) {
  const double width = laidWidth(text);
  const double boxWidth = text.wrapWidth() > 0 ? text.wrapWidth() : width;
  const double left = -text.anchorX * boxWidth;
  const double offset = text.align == engine::TextAlign::left     ? 0
                        : text.align == engine::TextAlign::center ? (boxWidth - width) / 2
                                                                  : boxWidth - width;
  const double top = -text.anchorY * text.height();
  const double inset = std::min(text.fontSize() * lineInset, text.height() / 4);
  return {left + offset, top + inset, left + offset + width, top + text.height() - inset};
}

// The turn a text is drawn at, with its groups'.
double turnOf(const DisplayObject& object) {
  double turn = 0;
  for (const DisplayObject* o = &object; o; o = o->parent()) turn += o->rotation;
  return turn;
}

// Two texts turned alike at a slant (a chart's labels under their bars): whether their glyph
// lines overlap, measured along the turn. Their upright boxes overlap where the glyphs do not.
std::optional<bool> overlapAlongTurn(const engine::Text& a, const engine::Text& b) {
  const double turn = turnOf(a);
  if (std::abs(turn - turnOf(b)) > 0.01 || std::abs(std::remainder(turn, 90.0)) < 0.01) return std::nullopt;
  const Bounds own = inkBox(a), other = inkBox(b);
  Bounds inA{1e300, 1e300, -1e300, -1e300};
  for (const engine::Point corner : {engine::Point{other.xMin, other.yMin}, engine::Point{other.xMax, other.yMin},
                                     engine::Point{other.xMin, other.yMax}, engine::Point{other.xMax, other.yMax}}) {
    const auto p = a.contentToLocal(b.localToContent(corner));
    if (!p) return std::nullopt;
    inA = {std::min(inA.xMin, p->x), std::min(inA.yMin, p->y), std::max(inA.xMax, p->x), std::max(inA.yMax, p->y)};
  }
  const Bounds common = intersect(own, inA);
  return common.width() > slack && common.height() > slack;
}

bool isHitArea(const DisplayObject& object) {
  const auto* shape = dynamic_cast<const engine::Shape*>(&object);
  return shape && (object.alpha <= hitAlpha || !object.isVisible) &&
         (object.hasListener("touch") || object.hasListener("tap"));
}

// A control lays its hit area over its face; one laid under the shapes beside it catches the
// touches behind them (a scroll container's drag area under its content) and makes no control.
bool hasHitAreaOver(const DisplayObject& object) {
  const auto& siblings = object.parent()->children();
  auto self = std::find_if(siblings.begin(), siblings.end(),
                           [&](const engine::ObjectPtr& child) { return child.get() == &object; });
  return std::any_of(self, siblings.end(), [](const engine::ObjectPtr& child) { return isHitArea(*child); });
}

double fillAlpha(const engine::Shape& shape) {
  if (shape.fill.kind == engine::Paint::Kind::solid) return shape.fill.color.a;
  return shape.fill.isVisible() ? 1 : 0;
}

std::string shownBy(const Item& item) {
  if (const auto* text = dynamic_cast<const engine::Text*>(item.object)) return "\"" + text->text() + "\"";
  if (const auto* image = dynamic_cast<const engine::Image*>(item.object)) return "image " + image->path;
  std::string named = "control";
  // A control is named by the first text beside its background.
  for (const auto& sibling : item.object->parent()->children()) {
    if (const auto* text = dynamic_cast<const engine::Text*>(sibling.get())) return named + " \"" + text->text() + "\"";
  }
  return item.object->name.empty() ? named : named + " " + item.object->name;
}

std::string describeBox(const Bounds& at) {
  std::ostringstream out;
  out << std::lround(at.xMin) << "," << std::lround(at.yMin) << " " << std::lround(at.width()) << "x"
      << std::lround(at.height());
  return out.str();
}

class Walk {
 public:
  explicit Walk(const Options& options)
      : options_(options), stage_(intersect(options.screen, options.content)) {}

  void run(const DisplayObject& root) {
    std::vector<Box> boxes;
    visit(root, root.isVisible ? root.alpha : 0, {-1e9, -1e9, 1e9, 1e9}, boxes);
    // What lies wholly outside the window waits there unseen (a closed drawer, a page sliding in),
    // and what a later opaque box covers whole is not seen either.
    std::erase_if(items_, [&](const Item& item) {
      return isEmpty(intersect(item.at, options_.screen)) || hidden(item);
    });
    for (const Item& item : items_) judge(item);
    for (std::size_t i = 0; i < items_.size(); ++i) {
      for (std::size_t j = i + 1; j < items_.size() && items_[j].layer == items_[i].layer; ++j) {
        judgePair(items_[i], items_[j]);
      }
    }
  }

  std::vector<Finding> findings;

 private:
  // Visits an object in paint order.
  void visit(const DisplayObject& object, double alpha, const Bounds& clip, std::vector<Box>& boxes) {
    if (!object.isVisible || alpha <= hitAlpha) return;
    const int order = next_++;
    if (const auto* group = dynamic_cast<const engine::Group*>(&object)) {
      Bounds inner = clip;
      const bool clips = object.kind() == DisplayObject::Kind::container;
      if (clips) inner = intersect(clip, object.contentBounds());
      if (isEmpty(inner)) return;
      const std::size_t inherited = boxes.size();
      if (clips) clips_.push_back(&object);
      for (const auto& child : group->children()) visit(*child, alpha * child->alpha, inner, boxes);
      if (clips) clips_.pop_back();
      boxes.resize(inherited);
      return;
    }
    if (isHitArea(object)) return;
    if (const auto* text = dynamic_cast<const engine::Text*>(&object)) {
      if (text->text().find_first_not_of(" \n\t") == std::string::npos) return;
      // A faint text behind others is a watermark, like the unlit segments behind a clock's digits.
      if (alpha * text->color.a < faint) return;
      const Bounds at = intersect(contentBox(object, inkBox(*text)), clip);
      if (!isEmpty(at)) items_.push_back({Kind::text, &object, at, order, layer_, boxUnder(boxes, at), clips_});
      return;
    }
    const Bounds at = intersect(object.contentBounds(), clip);
    if (isEmpty(at)) return;
    if (object.kind() == DisplayObject::Kind::image) {
      items_.push_back({Kind::image, &object, at, order, layer_, boxUnder(boxes, at), clips_});
      return;
    }
    const auto* shape = dynamic_cast<const engine::Shape*>(&object);
    if (!shape || (fillAlpha(*shape) <= 0 && !(shape->stroke.isVisible() && shape->strokeWidth > 0))) return;
    if (at.width() < smallestBox || at.height() < smallestBox) return;
    // A box over the whole stage starts a layer: a page, or a dialog's or drawer's shade over it.
    if (inside(stage_, at)) ++layer_;
    const bool hides = alpha * fillAlpha(*shape) >= opaque && shape->fill.kind == engine::Paint::Kind::solid;
    // A box as tall as the stage is a panel (a drawer and its rail), not a control.
    if (hasHitAreaOver(object) && at.height() < stage_.height() - slack) {
      items_.push_back({Kind::control, &object, at, order, layer_, boxUnder(boxes, at), clips_});
    }
    boxes.push_back({at, order, hides, fillAlpha(*shape) <= 0});
    shapes_.push_back(boxes.back());
  }

  // The latest, innermost box that holds the centre of `at`. A shape lower than what lies on it
  // is a track or a bar under a knob or a mark, not its box.
  static std::optional<Box> boxUnder(const std::vector<Box>& boxes, const Bounds& at) {
    for (auto it = boxes.rbegin(); it != boxes.rend(); ++it) {
      if (holdsCentre(it->at, at) && it->at.height() >= at.height()) return *it;
    }
    return std::nullopt;
  }

  bool hidden(const Item& item) const {
    return std::any_of(shapes_.begin(), shapes_.end(), [&](const Box& shape) {
      return shape.hides && shape.order > item.order && inside(item.at, shape.at);
    });
  }

  void add(std::string rule, const Item& item, std::string other, const Bounds& at) {
    findings.push_back({std::move(rule), shownBy(item), std::move(other), at});
  }

  void judge(const Item& item) {
    if (const auto* text = dynamic_cast<const engine::Text*>(item.object)) {
      double scale = 1;
      for (const DisplayObject* o = text; o; o = o->parent()) scale *= std::abs(o->yScale);
      if (text->fontSize() * scale < smallestFont - 0.01) {
        add("too small", item, "font size " + std::to_string(static_cast<int>(std::round(text->fontSize() * scale))),
            item.at);
      }
      if (text->wrapWidth() > 0 && laidWidth(*text) > text->wrapWidth() + slack) {
        add("wider than its box", item, "wrap width " + std::to_string(static_cast<int>(text->wrapWidth())), item.at);
      }
      if (options_.catalogs) {
        const auto& catalogs = *options_.catalogs;
        if (catalogs.translated.count(text->text()) && !catalogs.own.count(text->text())) {
          add("English", item, "", item.at);
        }
      }
    }
    if (!inside(item.at, options_.screen)) {
      add("off screen", item, "", item.at);
    } else if (item.box && !inside(item.at, item.box->at) && !isLegend(item)) {
      add("crosses its box", item, "box " + describeBox(item.box->at), item.at);
    }
  }

  // A chip centred on the top edge of an unfilled frame is the frame's title and covers its line.
  static bool isLegend(const Item& item) {
    const Bounds& frame = item.box->at;
    return item.kind == Kind::control && item.box->outline &&
           std::abs((item.at.yMin + item.at.yMax) / 2 - frame.yMin) <= slack && item.at.xMin >= frame.xMin - slack &&
           item.at.xMax <= frame.xMax + slack;
  }

  // A badge is a small opaque disc drawn after a control, centred on it or its corner, that may
  // stand out past its edge; what lies on the disc is read on the disc.
  static bool isBadgeOn(const Item& item, const Item& control) {
    if (!item.box || !item.box->hides || item.box->order <= control.order) return false;
    const Bounds& disc = item.box->at;
    return inside(item.at, disc) && control.at.contains((disc.xMin + disc.xMax) / 2, (disc.yMin + disc.yMax) / 2) &&
           disc.width() <= control.at.width() / 2 + slack && disc.height() <= control.at.height() / 2 + slack;
  }

  static bool isOutline(const Item& item) {
    const auto* shape = dynamic_cast<const engine::Shape*>(item.object);
    return shape && fillAlpha(*shape) <= 0;
  }

  void judgePair(const Item& a, const Item& b) {
    // a is painted before b, on the same layer.
    if (a.kind == Kind::image && b.kind == Kind::image) return;
    const Bounds common = intersect(a.at, b.at);
    if (common.width() <= slack || common.height() <= slack) return;
    // Content of a scroll viewport passes under what is drawn over the viewport (a header, a
    // floating button).
    if (!a.clips.empty() && std::find(b.clips.begin(), b.clips.end(), a.clips.back()) == b.clips.end()) return;
    // A text over its own copy is its shadow.
    const auto* aText = dynamic_cast<const engine::Text*>(a.object);
    const auto* bText = dynamic_cast<const engine::Text*>(b.object);
    if (aText && bText && aText->text() == bText->text()) return;
    if (aText && bText && overlapAlongTurn(*aText, *bText) == false) return;
    // Drawn onto a picture: a badge on its icon, a caption on a photo, a bubble on a wallpaper.
    if (a.kind == Kind::image) return;
    // A picture laid over the whole of its own component is its glass (a chart's lens).
    if (b.kind == Kind::image && a.object->parent() == b.object->parent() &&
        inside(a.object->parent()->contentBounds(), b.object->contentBounds())) {
      return;
    }
    if (a.kind == Kind::control && b.kind == Kind::control) {
      // Parts of one control, or a control inside another.
      if (a.object->parent() == b.object->parent() || inside(b.at, a.at) || inside(a.at, b.at)) return;
    } else if (a.kind == Kind::control || b.kind == Kind::control) {
      // A label or icon on a control, or a control on an image.
      const Item& control = a.kind == Kind::control ? a : b;
      const Item& other = a.kind == Kind::control ? b : a;
      if (inside(other.at, control.at) || inside(control.at, other.at)) return;
      if (other.box && other.box->order == control.order) return;
      if (isBadgeOn(other, control)) return;
      // An unfilled frame's line runs under an opaque chip drawn after it, and under what lies on the chip.
      if (isOutline(control) && other.box && other.box->hides && other.box->order > control.order &&
          inside(common, other.box->at)) {
        return;
      }
    }
    add("overlap", a, shownBy(b), common);
  }

  const Options& options_;
  const Bounds stage_;
  std::vector<Item> items_;
  std::vector<Box> shapes_;
  std::vector<const DisplayObject*> clips_;
  int next_ = 0;
  int layer_ = 0;
};

void flatten(const nlohmann::json& node, const std::string& prefix, std::map<std::string, std::string>& out) {
  if (node.is_object()) {
    for (const auto& [key, value] : node.items()) flatten(value, prefix + "." + key, out);
  } else if (node.is_string()) {
    out[prefix] = node.get<std::string>();
  }
}

// Every catalog text of one language, keyed by its catalog and key path.
std::map<std::string, std::string> texts(const std::filesystem::path& i18n, const std::string& language) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> out;
  std::vector<std::pair<fs::path, std::string>> dirs = {{i18n / "web" / language, "web"}};
  if (fs::is_directory(i18n / "mobile")) {
    for (const auto& owner : fs::directory_iterator(i18n / "mobile")) {
      dirs.emplace_back(owner.path() / language, "mobile/" + owner.path().filename().string());
    }
  }
  for (const auto& [dir, name] : dirs) {
    if (!fs::is_directory(dir)) continue;
    for (const auto& file : fs::directory_iterator(dir)) {
      if (file.path().extension() != ".json") continue;
      std::ifstream in(file.path());
      const auto catalog = nlohmann::json::parse(in, nullptr, false);
      if (!catalog.is_discarded()) flatten(catalog, name + "/" + file.path().stem().string(), out);
    }
  }
  return out;
}

}  // namespace

Catalogs Catalogs::load(const std::string& i18nDir, const std::string& language) {
  Catalogs catalogs;
  const auto english = texts(i18nDir, "en");
  const auto own = texts(i18nDir, language);
  for (const auto& [key, text] : own) {
    catalogs.own.insert(text);
    const auto found = english.find(key);
    if (found != english.end() && found->second != text) catalogs.translated[found->second].insert(text);
  }
  return catalogs;
}

std::vector<Finding> check(const engine::DisplayObject& root, const Options& options) {
  Walk walk(options);
  walk.run(root);
  return std::move(walk.findings);
}

std::string describe(const Finding& finding) {
  std::ostringstream out;
  out << finding.rule << ": " << finding.what;
  if (!finding.other.empty()) out << " [" << finding.other << "]";
  out << " at " << std::lround(finding.at.xMin) << "," << std::lround(finding.at.yMin) << " "
      << std::lround(finding.at.width()) << "x" << std::lround(finding.at.height());
  return out.str();
}

}  // namespace zem::tools::layout_check
