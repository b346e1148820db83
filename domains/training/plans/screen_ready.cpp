// The ready templates and the coach's own plans: a settings card, the grid of the chosen plan's
// lessons and its preview.
#include <algorithm>
#include <cmath>

#include "domains/training/muscle_charts/preview.hpp"
#include "domains/training/plans/screen_parts.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/util/record_fields.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::training::plans::screen {

namespace {

using parts::Canvas;
using controller::LoadStatus;
using util::record_fields::field;

// These heights serve both the measuring functions and the drawing ones. A change to a card's
// layout has to keep the two in step, or the content gets a wrong scroll height.
constexpr double sectionTop = 8, gap = 8, onboardingCard = 84, settingsCard = 86, mineCard = 82;
constexpr double previewTitle = 30, noTemplatesHeight = 250;
constexpr double saveLine = 46;  // Save on a line of its own under the dropdowns

// The gap counts only if there is a preview to set apart; a chart without height adds nothing.
double previewHeight(const chart_adapter::PlanChart& chart, double width) {
  const double preview = muscle_charts::preview::height(&chart, width);
  return preview > 0 ? gap + preview : 0;
}

// Answers an array in every case, also with no plan selected or with lessons of another type, so
// the callers can take its size and draw it directly.
Json mineLessons(const controller::Controller& plans) {
  const Json* plan = plans.mineSelected();
  const Json& lessons = plan ? field(*plan, "lessons") : Json::array();
  return lessons.is_array() ? lessons : Json::array();
}

// Has to agree with the last branch of buildMine: plans already held do not show while a load is
// running or after it has failed.
bool mineShowsGrid(const controller::Controller& plans) {
  return plans.mine.status != LoadStatus::loading && plans.mine.status != LoadStatus::error && !plans.mine.plans.empty();
}

std::string captionOf(const Json& record) { return util::text_form::of(field(record, "caption")); }

// The value is the code kept in the controller's `level`; only the text is translated.
std::vector<Json> levelChoices() {
  std::vector<Json> levels;
  for (const char* level : {"junior", "middle", "profi"})
    levels.push_back({{"value", level}, {"text", webT(std::string("plans.ready.") + level)}});
  return levels;
}

// The settings line: the level and template dropdowns share what Save leaves of it. When the
// level's longest text does not fit its share even shrunk, Save moves to a line of its own below.
struct SettingsLine {
  // `width` is the whole line inside the card's padding, Save included when it stays on the line.
  double width, saveWidth, levelWidth, templateWidth;
  bool saveBelow;
};

// Takes off 16 for the card's margins and 28 for its padding. With a content width of 400 and a
// Save of 90 the line is 356 and the dropdowns share 254: 101.6 for the level and 152.4 for the
// template. With Save below they share 350: 140 and 210.
SettingsLine settingsLine(double contentWidth) {
  SettingsLine line{contentWidth - 16 - 28, parts::buttonWidth(webT("plans.common.save")), 0, 0, false};
  const auto share = [&](double rest) {
    line.levelWidth = rest * 0.4;
    line.templateWidth = rest * 0.6;
  };
  // Two gaps of 6 while Save is on the line: between the dropdowns and before the button.
  share(line.width - line.saveWidth - 2 * 6);
  // Tested on the narrow split, as this decides whether the wider one is needed.
  line.saveBelow = !parts::fitsCardLine(levelChoices(), line.levelWidth);
  if (line.saveBelow) share(line.width - 6);
  return line;
}

// 86 with Save on the line, 132 with Save below it.
double settingsHeight(double contentWidth) { return settingsCard + (settingsLine(contentWidth).saveBelow ? saveLine : 0); }

}  // namespace

// No more columns than lessons, and at least one: a width of 1000 with two lessons gives 2, with
// none gives 1.
int readyColumns(double width, std::size_t lessons) {
  const int wanted = width >= 1000 ? 3 : width >= 680 ? 2 : 1;
  return std::max(1, std::min(wanted, static_cast<int>(lessons)));
}

// Stops at two columns, however wide the page is.
int mineColumns(double width, std::size_t lessons) {
  return std::max(1, std::min(width >= 680 ? 2 : 1, static_cast<int>(lessons)));
}

// Adds up the same steps that build draws. With one plan or more and Save on the line that is 8 +
// 86 + 10 + 30 + 14 = 148, plus the grid and the preview; onboarding adds 92, a lower Save 46.
double height(const controller::Controller& plans, double width) {
  if (plans.templates.empty()) return noTemplatesHeight;
  const Json lessons = plans.lessons();
  return sectionTop + (plans.planCount == 0 ? onboardingCard + gap : 0) + settingsHeight(width) + 10 + previewTitle +
         parts::gridHeight(lessons, width, readyColumns(width, lessons.size())) +
         previewHeight(plans.readyChartData(), width) + 14;
}

// `y` runs down from the top of the content, and `canvas.top()` is added where something is drawn.
// Each block moves `y` past itself, so the order of the blocks is also their order on the page.
void build(const BuildContext& context, controller::Controller& plans, std::function<void()> onSave,
           std::function<void()> onRedraw) {
  const Canvas canvas{context};
  const double cardWidth = context.width - 16, cardLeft = canvas.left() + 8;
  double y = sectionTop;
  if (plans.planCount == 0) {
    parts::card(canvas, 0, canvas.top() + y, cardWidth, onboardingCard);
    parts::fitWidth(*parts::text(canvas, webT("plans.onboarding.title"), cardLeft + 14, canvas.top() + y + 22, 15, true,
                                 "text"),
                    cardWidth - 28);
    auto body = parts::text(canvas, webT("plans.onboarding.text"), cardLeft + 14, canvas.top() + y + 54, 12, false,
                            "textMuted", 0, cardWidth - 28);
    // Centred on its line, so the wrapped text grows evenly up and down inside the card, however
    // many lines a translation takes.
    body->anchorY = 0.5;
    y += onboardingCard + gap;
  }
  const SettingsLine settings = settingsLine(context.width);
  parts::card(canvas, 0, canvas.top() + y, cardWidth, settingsHeight(context.width));
  parts::text(canvas, webT("plans.common.settings"), cardLeft + 14, canvas.top() + y + 16, 14, true, "text");
  const std::string save = webT("plans.common.save");
  const double saveWidth = settings.saveWidth, levelWidth = settings.levelWidth, templateWidth = settings.templateWidth;
  const double lineY = canvas.top() + y + 58, labelY = canvas.top() + y + 31;
  const double levelLeft = cardLeft + 14, templateLeft = levelLeft + levelWidth + 6;
  // The dropdown handlers keep this pointer after the call returns, so the controller must outlive
  // the drawn controls.
  auto* controller = &plans;
  parts::text(canvas, webT("plans.ready.level"), levelLeft, labelY, 11, false, "textMuted");
  std::vector<Json> levels = levelChoices();
  // Stays empty when the controller's level matches none of the choices.
  std::string levelShown;
  for (const Json& level : levels)
    if (plans.level == level["value"].get<std::string>()) levelShown = level["text"].get<std::string>();
  parts::dropdown(canvas, levelLeft + levelWidth / 2, lineY, levelWidth, levelShown, std::move(levels),
                  [controller, onRedraw](const Json& value) {
                    // A value that is not a string leaves the level as it was; the redraw follows
                    // either way.
                    if (value.is_string()) controller->level = value.get<std::string>();
                    if (onRedraw) onRedraw();
                  },
                  parts::DropdownSize::cardLine);
  parts::text(canvas, webT("plans.ready.template"), templateLeft, labelY, 11, false, "textMuted");
  std::vector<Json> templates;
  std::string templateShown;
  for (const auto& entry : plans.templates) {
    // Turned into text first, because it is compared with `templateKey` and the handler below
    // accepts strings only.
    const std::string key = util::text_form::of(field(entry, "key"));
    if (plans.templateKey == key) templateShown = captionOf(entry);
    templates.push_back({{"value", key}, {"text", captionOf(entry)}});
  }
  parts::dropdown(canvas, templateLeft + templateWidth / 2, lineY, templateWidth, templateShown, std::move(templates),
                  [controller, onRedraw](const Json& value) {
                    if (value.is_string()) controller->templateKey = value.get<std::string>();
                    if (onRedraw) onRedraw();
                  },
                  parts::DropdownSize::cardLine);
  if (settings.saveBelow) {
    // Ends at the right edge of the line. The other branch ends there too, since both dropdowns,
    // two gaps and Save fill the line exactly: 254 + 12 + 90 = 356.
    parts::actionButton(canvas, save, "primary", "pic_save.png", levelLeft + settings.width - saveWidth / 2,
                        lineY + saveLine, true, std::move(onSave));
  } else {
    parts::actionButton(canvas, save, "primary", "pic_save.png", templateLeft + templateWidth + 6 + saveWidth / 2,
                        lineY, true, std::move(onSave));
  }
  y += settingsHeight(context.width) + 10;
  // The settings card stays on the page without templates; only the preview and its grid are left
  // out.
  if (plans.templates.empty()) {
    parts::text(canvas, webT("plans.ready.no_templates"), 0, canvas.top() + y + 14, 13, false, "textMuted", 0.5);
    return;
  }
  parts::text(canvas, webT("plans.common.preview"), cardLeft + 4, canvas.top() + y + 14, 15, true, "text");
  y += previewTitle;
  const Json lessons = plans.lessons();
  // drawGrid takes its top from the start of the content, not from the canvas middle, and answers
  // the height it used. Leaving the column widths at 0 selects the ready ones.
  y += parts::drawGrid(canvas, lessons, y, {readyColumns(context.width, lessons.size())});
  const auto chart = plans.readyChartData();
  muscle_charts::preview::build(context, canvas.top() + y + gap, &chart, chartCaptions());
}

double mineHeight(const controller::Controller& plans, double width) {
  double body = 0;
  if (mineShowsGrid(plans)) {
    const Json lessons = mineLessons(plans);
    body = parts::gridHeight(lessons, width, mineColumns(width, lessons.size())) +
           previewHeight(plans.mineChartData(), width);
  }
  // Loading, error and empty states have no body and would come to 118, so the minimum of 230
  // leaves room for their message.
  return std::max(230.0, sectionTop + mineCard + 14 + body + 14);
}

void buildMine(const BuildContext& context, controller::Controller& plans, const MineActions& actions) {
  const Canvas canvas{context};
  const double cardWidth = context.width - 16, cardLeft = canvas.left() + 8;
  const double y0 = canvas.top() + sectionTop;
  parts::card(canvas, 0, y0, cardWidth, mineCard);
  parts::text(canvas, webT("plans.mine.trainer_plan"), cardLeft + 14, y0 + 16, 14, true, "text");
  const std::string save = webT("plans.common.save");
  const double saveWidth = parts::buttonWidth(save);
  // The dropdown takes what Save and a gap of 6 leave: at a width of 400 with a Save of 90 that is
  // 260.
  const double fieldWidth = cardWidth - 28 - saveWidth - 6;
  std::vector<Json> choices;
  std::string shown;
  for (std::size_t i = 0; i < plans.mine.plans.size(); ++i) {
    // Plans are numbered from 1, matching `selected`, and the number travels through the dropdown
    // as text.
    const auto number = static_cast<std::int64_t>(i + 1);
    if (number == plans.mine.selected) shown = captionOf(plans.mine.plans[i]);
    choices.push_back({{"value", std::to_string(number)}, {"text", captionOf(plans.mine.plans[i])}});
  }
  auto* controller = &plans;
  parts::dropdown(canvas, cardLeft + 14 + fieldWidth / 2, y0 + 52, fieldWidth, shown, std::move(choices),
                  [controller, redraw = actions.redraw](const Json& value) {
                    controller->selectMine(value);
                    if (redraw) redraw();
                  });
  auto copy = actions.copy;
  parts::actionButton(canvas, save, "primary", "pic_save.png", cardLeft + 14 + fieldWidth + 6 + saveWidth / 2,
                      y0 + 52, !plans.mine.plans.empty(), [controller, copy] {
                        // Asked again at the press, since a list with plans in it does not prove
                        // that one is selected.
                        if (controller->mineSelected() && copy) copy();
                      });
  const double below = y0 + mineCard + 8;
  // Loading is tested first and hides an earlier error or list. The empty message comes only after
  // both, so it is not shown for a list that is still on its way.
  if (plans.mine.status == LoadStatus::loading) {
    parts::text(canvas, webT("common.loading"), 0, below + 14, 13, false, "textMuted", 0.5);
  } else if (plans.mine.status == LoadStatus::error) {
    parts::text(canvas, plans.mine.error.empty() ? webT("plans.error.request") : plans.mine.error, 0, below + 14, 13,
                false, "danger", 0.5, context.width - 40);
  } else if (plans.mine.plans.empty()) {
    parts::text(canvas, webT("plans.mine.no_trainer_plans"), 0, below + 14, 13, false, "textMuted", 0.5);
  } else {
    const Json lessons = mineLessons(plans);
    // The same place as `below`, but without `canvas.top()`, because drawGrid measures from the
    // top of the content. The widths 34 and 54 replace the ready ones.
    const double grid = parts::drawGrid(canvas, lessons, sectionTop + mineCard + 8,
                                        {mineColumns(context.width, lessons.size()), 34, 54});
    const auto chart = plans.mineChartData();
    muscle_charts::preview::build(context, below + grid + gap, &chart, chartCaptions());
  }
}

}  // namespace zem::domains::training::plans::screen
