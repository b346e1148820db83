#pragma once
// The page's drawing steps, shared by the files that draw its parts.
#include "domains/training/week/screen.hpp"
#include "src/ui/controls/button.hpp"

namespace zem::domains::training::week::screen::blocks {

// Where a part of the page draws: a group whose origin is the page's top centre.
struct Canvas {
  const BuildContext& context;
  const controller::Controller& week;
  const View& view;
  const Actions& actions;
  engine::Group& page;
  CardLabels labels;
  std::vector<std::string> columnHeads;  // of `columns`, in order
  model::ProgressedNames progressed;      // for the cards' status images
  std::optional<GuideLayout> guide;       // while shown: measured once for the panel and its drawing
  std::vector<CardMetrics> cards;         // of the selected training's exercises, in order
  double headerHeight() const { return screen::headerHeight(guide); }
  engine::Color color(const std::string& name) const { return colorOf(*context.theme, name); }
};

// A legacy action button of the page: free geometry, the bold text shrunk to fit.
struct LegacyButtonOptions {
  std::string exceptionId, text, variant;
  double width = 0, height = 0, hitHeight = 0, radius = 0, fontSize = 0;
  bool enabled = true;
  std::function<void()> onPress;
};
void legacyButton(const Add& add, const ui::design::theme::ThemePtr& theme, engine::Group& group,
                  const LegacyButtonOptions& options, double x, double y);

// A rounded panel centred at (x, y), with a 1-unit border when a stroke colour is given.
std::shared_ptr<engine::RoundedRect> box(engine::Group& group, double x, double y, double w, double h, double radius,
                                         engine::Color fill, std::optional<engine::Color> stroke = std::nullopt);

// A tap area whose touch ends a tap only within `tolerance` of where it began; drags go on to
// the scroller around it.
std::shared_ptr<engine::Rect> tapArea(engine::Group& group, double x, double y, double w, double h, std::function<void()> onTap,
             double tolerance);
// The dimmer over the whole screen and the dialog's panel on it, both swallowing touches; the
// answer is the panel's group, its origin the panel's centre.
std::shared_ptr<engine::Group> dialogPanel(const OverlayContext& context, double dim, double width, double height,
                                           bool stroke);

// A dialog's button: the bold text shrunk to fit its width.
std::shared_ptr<ui::controls::button::Button> dialogButton(const OverlayContext& context, const std::string& text,
                                                           const std::string& variant, double width, double height,
                                                           std::function<void()> onPress, bool enabled = true,
                                                           std::optional<double> fontSize = std::nullopt);

// The list of sets kept for earlier weeks, from `top`, when there is one.
void earlierSets(const Canvas& canvas, double top);
void header(const Canvas& canvas, double top);
// The filling guide inside the header panel; `top` is the panel's top.
void guide(const Canvas& canvas, const GuideLayout& layout, double top, double panelWidth);
// One exercise card with its rows, `canvas.cards`' height tall.
void card(const Canvas& canvas, std::size_t index, const Json& exercise, double top);
void welcome(const Canvas& canvas);

}  // namespace zem::domains::training::week::screen::blocks
