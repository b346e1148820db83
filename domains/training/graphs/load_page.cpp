/*
 * Lays out and draws the frame that the load pages share. layout() measures the title first and
 * stacks the selector card and the chart card below it; build() draws from that same Layout and
 * returns the chart card for the page to fill. Positions in a Layout run down from the content's
 * top, while cards and their contents are placed around a centre, so build() converts between the
 * two.
 */
#include "domains/training/graphs/load_page.hpp"

#include <utility>

#include "domains/training/muscle_charts/renderer.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/controls/text_field.hpp"
#include "src/ui/primitives/label.hpp"
#include "src/ui/primitives/surface.hpp"

namespace zem::domains::training::graphs::load_page {

namespace {

constexpr double topGap = 8, cardGap = 8, bottomGap = 18;
constexpr double cardMargin = 8;  // between a card and the content's edges
constexpr double wideControls = 58, narrowControls = 140;
// A selector's centre lies 20 below its label. In the narrow layout the third label is at 10 + 2 *
// 42 = 94, so its selector spans 102 to 126 within the card's 140.
constexpr double selectorGap = 8, narrowRowStep = 42, labelToSelector = 20;
constexpr double selectorHeight = 24, selectorFontSize = 12, labelSize = 10;
constexpr double wideLabelTop = 12, narrowLabelTop = 10;
constexpr double legendTop = 22, legendGap = 16;

std::optional<std::string> statusLine(const Controller& controller) {
  if (!controller.context) return std::nullopt;
  return webT("muscle_charts.common.user") + " " + controller.context->selectedUserLabel + "   •   " +
         webT("muscle_charts.common.plan") + " " + controller.context->activePlanName;
}

std::vector<Json> choices(const std::vector<context_model::Option>& options) {
  std::vector<Json> out;
  for (const auto& option : options) out.push_back({{"value", option.value}, {"text", option.text}});
  return out;
}

// onChange refers to a setter inside the Callbacks, so a Selector must not outlive them.
struct Selector {
  const char* key;
  const char* labelKey;
  std::vector<Json> options;
  std::string value;
  bool enabled;
  const page_callbacks::Setter& onChange;
};

void drawSelector(const BuildContext& context, engine::Group& card, const Callbacks& callbacks, const Selector& selector,
                  double left, double labelY, double width) {
  ui::primitives::label::place(card, left, labelY,
                               {.theme = context.theme,
                                .text = webT(selector.labelKey),
                                .font = engine::Font::bold(),
                                .fontSize = labelSize,
                                .color = "textMuted"});
  ui::controls::text_field::Options field;
  field.theme = context.theme;
  field.width = width;
  field.height = selectorHeight;
  field.fontSize = selectorFontSize;
  field.value = selector.value;
  field.options = selector.options;
  field.arrow = true;
  field.readOnly = true;
  field.overlayParent = context.root;
  field.enabled = selector.enabled;
  // The setter is copied into the handler, which can then outlive the Selector. With an unset
  // setter a change does nothing.
  field.onChange = [onChange = selector.onChange](const Json& value, ui::controls::text_field::TextField& control) {
    if (onChange) onChange(value, *control.view);
  };
  // Labels are placed by their left edge but controls by their centre, hence the half width.
  auto control = context.add(ui::controls::text_field::create(std::move(field)), &card, left + width / 2,
                             labelY + labelToSelector);
  if (callbacks.restoreAnchor) callbacks.restoreAnchor(selector.key, *control->view);
}

}  // namespace

Layout layout(const Controller& controller, double width, const Sizes& sizes) {
  Layout out;
  out.wide = muscle_charts::renderer::isWide(width);
  // The measured strings are stored, so build() draws exactly the text the title's layout was
  // computed for.
  out.heading = title_block::plainHtml(webT(sizes.headingKey));
  out.hint = title_block::plainHtml(webT(sizes.hintKey));
  out.status = statusLine(controller);
  out.title = title_block::layout(width, out.heading, out.hint, out.status);
  out.controlsHeight = out.wide ? wideControls : narrowControls;
  out.chartHeight = out.wide ? sizes.wideChart : sizes.narrowChart;
  // In a wide layout with a title 50 high, the selectors start at 8 + 50 + 8 = 66 and the chart at
  // 66 + 58 + 8 = 132.
  out.controlsTop = out.titleTop + out.title.height + cardGap;
  out.chartTop = out.controlsTop + out.controlsHeight + cardGap;
  out.height = topGap + out.title.height + out.controlsHeight + cardGap + out.chartHeight + bottomGap;
  return out;
}

ChartCard build(const BuildContext& context, const Controller& controller, const Callbacks& callbacks,
                const Layout& layout) {
  title_block::build(context, layout.titleTop, layout.heading, layout.hint, layout.status);
  const double width = context.width;
  const double cardWidth = width - 2 * cardMargin;
  // Turns a distance from the content's top into a centre offset: with a content height of 700, a
  // card 58 high at 66 is centred at 66 - 350 + 29 = -255.
  auto card = [&](double top, double height) -> engine::Group& {
    auto surface = context.add(
        ui::primitives::surface::create({.theme = context.theme, .width = cardWidth, .height = height, .strokeColor = "border"}),
        context.parent, 0, top - context.contentHeight / 2 + height / 2);
    return *surface->view;
  };

  engine::Group& controls = card(layout.controlsTop, layout.controlsHeight);
  const std::string& mode = controller.detail;
  // The mode can always be changed; workout and exercise are enabled only in the mode of the same
  // key, though their values are passed in either way.
  const Selector selectors[] = {
      {"detail",
       "muscle_charts.common.mode",
       {{{"value", "all"}, {"text", webT("muscle_charts.common.all_active_plan")}},
        {{"value", "lesson"}, {"text", webT("muscle_charts.common.single_workout")}},
        {{"value", "exercise"}, {"text", webT("muscle_charts.common.single_exercise")}}},
       mode,
       true,
       callbacks.detail},
      {"lesson", "muscle_charts.common.workout", choices(controller.lessonItems()), controller.lesson, mode == "lesson",
       callbacks.lesson},
      {"exercise", "muscle_charts.common.exercise", choices(controller.exerciseItems()), controller.exercise,
       mode == "exercise", callbacks.exercise},
  };
  const double cardTop = -layout.controlsHeight / 2;
  for (std::size_t i = 0; i < std::size(selectors); ++i) {
    const double step = static_cast<double>(i);
    if (layout.wide) {
      // The 64 is two margins of 24 and two gaps of 8. At a width of 700 each selector is 212
      // wide, and the left edges are -326, -106 and 114.
      const double selectorWidth = (width - 64) / 3;
      const double left = -width / 2 + 24 + step * (selectorWidth + selectorGap);
      drawSelector(context, controls, callbacks, selectors[i], left, cardTop + wideLabelTop, selectorWidth);
    } else {
      drawSelector(context, controls, callbacks, selectors[i], -width / 2 + 20, cardTop + narrowLabelTop + step * narrowRowStep,
                   width - 40);
    }
  }
  engine::Group& chart = card(layout.chartTop, layout.chartHeight);
  const double top = -layout.chartHeight / 2;
  // The legend's height pushes the chart area down: a card 374 high with a legend of 20 gives an
  // area top of -187 + 16 + 20 = -151.
  const double legend = muscle_charts::renderer::drawLegend(context, chart, top + legendTop, std::nullopt);
  // The chart area is measured from the card's top edge, not from the legend's.
  return {chart, legend, top + legendGap + legend};
}

}  // namespace zem::domains::training::graphs::load_page
