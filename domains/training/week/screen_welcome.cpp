// The two welcome states: a hero picture with its texts, and the card that leads to the plans or
// creates the first week, or says why a coach may not.
#include <cmath>

#include "domains/training/week/screen_blocks.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/controls/action_button.hpp"
#include "src/util/record_fields.hpp"
#include "src/util/truthiness.hpp"

namespace zem::domains::training::week::screen {

// Outside trainer mode the answer is always yes. In trainer mode the right depends on the step
// ahead: can_edit_plan while there is no plan, can_create_week_task in every other state.
bool mayAct(const controller::Controller& week) {
  const Json& trainer = week.trainer;
  if (!util::truthiness::isTrueOrOne(util::record_fields::field(trainer, "is_trainer_mode"))) return true;
  const char* right = week.state() == controller::State::noPlan ? "can_edit_plan" : "can_create_week_task";
  return util::truthiness::isTrueOrOne(util::record_fields::field(trainer, right));
}

namespace blocks {
namespace {

// Each line twice, a shadow first, so the text reads over any part of the picture.
void contrastText(const Canvas& canvas, const std::string& text, double x, double y, double wrap, double size,
                  bool bold) {
  // Ink and shade are fixed opposites, white on black for the dark theme and black on white
  // otherwise. The shadow sits one unit off on both axes and must be added before the ink, or it
  // would cover it.
  const bool dark = canvas.context.theme->name == "dark";
  const engine::Color ink = dark ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 1};
  const engine::Color shade = dark ? engine::Color{0, 0, 0, 1} : engine::Color{1, 1, 1, 1};
  addText(canvas.page, text, x + 1, y + 1, size, bold, shade, wrap);
  addText(canvas.page, text, x, y, size, bold, ink, wrap);
}

}  // namespace

// Lays the page out from the top down: hero picture, title and lead, three features, then the
// card. Horizontal positions count from the middle of the page, which is why the left edge is
// -width / 2.
void welcome(const Canvas& canvas) {
  const double width = canvas.context.width;
  const bool wide = width >= wideWidth;
  const bool dark = canvas.context.theme->name == "dark";
  const double heroHeight = welcomeHeroHeight(width);
  const double top = pageTop;
  const std::string hero =
      std::string(welcomeFolder) + (wide ? "training_hero_landscape.png" : "training_hero_portrait.png");
  // A picture that cannot be created is skipped and the texts keep their places, since no position
  // below depends on it. The picture is placed by its centre, hence the half height.
  if (auto picture = engine::Image::create(&canvas.page, hero, engine::Dir::resource, width - 4, heroHeight)) {
    picture->y = top + heroHeight / 2;
    if (dark) picture->alpha = 0.58;
  }
  const double left = -width / 2 + 18;
  // The narrow layout keeps 18 units free on both sides: at a width of 400 left is -182 and the
  // wrap is 364. The wide one holds the text to 62 percent of the width.
  const double wrap = wide ? 0.62 * width : width - 36;
  contrastText(canvas, weekText("public_training.member_title", "Начни тренироваться"), left, top + 35, wrap,
               wide ? 21 : 20, true);
  contrastText(canvas, weekText("public_training.member_lead", "Выбери первый тренировочный план и подготовь неделю."),
               left, top + 82, wrap, 12, false);
  struct Feature {
    const char *key, *fallback;
  };
  const Feature features[] = {{"public_training.feature_plan", "Выбери план"},
                              {"public_training.feature_weights", "Настрой веса"},
                              {"public_training.feature_week", "Начни тренировку"}};
  // The index picks the text, the position and the icon file, whose numbering starts at 1. A new
  // feature needs an icon with the next number as well as a higher loop bound.
  for (int n = 0; n < 3; ++n) {
    const std::string icon = std::string(welcomeFolder) + "training_feature_" + std::to_string(n + 1) + ".png";
    const std::string text = weekText(features[n].key, features[n].fallback);
    double x, y, textX, textWrap, size;
    // Wide pages put the features side by side near the hero's lower edge, in three equal columns
    // of the text width. With a wrap of 558 a column is 186: the text starts 40 in and wraps at
    // 143, leaving 3 before the next icon.
    if (wide) {
      const double column = wrap / 3;
      x = left + column * n;
      y = top + heroHeight - 43;
      textX = x + 40;
      textWrap = column - 43;
      size = 10;
    } else {
      // Narrow pages stack the features in rows 43 apart, at 157, 200 and 243 below the top.
      x = left;
      y = top + 157 + 43 * n;
      textX = x + 42;
      // The text wrap is capped at 190, reached from a width of 270; at 250 it is 218 - 48 = 170.
      textWrap = std::min(238.0, width - 32) - 48;
      size = 11;
    }
    if (auto image = engine::Image::create(&canvas.page, icon, engine::Dir::resource, 34, 34)) {
      // The icon is 34 wide and placed by its centre, so adding 17 puts its left edge on x.
      image->x = x + 17;
      image->y = y;
    }
    contrastText(canvas, text, textX, y, textWrap, size, true);
  }

  // The card.
  const double cardTop = top + heroHeight + 8;
  // Half of the card's height of 180. The lead, the text and the button are placed relative to
  // this centre, so a change of height must move them too.
  const double centre = cardTop + 90;
  auto card = engine::RoundedRect::create(&canvas.page, 0, centre, width - 18, 180,
                                          canvas.context.theme->tokens.radius.md);
  card->fill = engine::Paint::solid(canvas.color("surfaceRaised"));
  card->stroke = engine::Paint::solid(canvas.color("border"));
  card->strokeWidth = 1;
  // The same state chooses the right checked in mayAct, so the refusal shown below names the right
  // that was actually tested.
  const bool noPlan = canvas.week.state() == controller::State::noPlan;
  const bool allowed = mayAct(canvas.week);
  addText(canvas.page,
          noPlan ? weekText("welcome.no_plan_lead", "Выберите тренировочный план")
                 : weekText("welcome.plan_ready_lead", "Тренировочный план готов. Осталось создать первую неделю."),
          0, centre - 42, 15, true, canvas.color("text"), width - 50, engine::TextAlign::center);
  // The refusal texts use webT with their full key, because trainer_access is not among the groups
  // that catalogKey prefixes.
  std::string text;
  if (allowed)
    text = noPlan ? weekText("welcome.no_plan_text", "Проще всего взять готовый вариант.")
                  : weekText("welcome.plan_ready_text", "Задания можно будет скорректировать перед тренировкой.");
  else
    text = webT(noPlan ? "trainer_access.errors.plan_edit_denied" : "trainer_access.errors.week_task_denied");
  addText(canvas.page, text, 0, centre - 6, 11, false, canvas.color(allowed ? "textMuted" : "danger"), width - 50,
          engine::TextAlign::center);
  // A coach without the right sees the card with the reason but gets no button.
  if (!allowed) return;
  ui::controls::button::Options button;
  button.theme = canvas.context.theme;
  button.text = noPlan ? weekText("welcome.choose_ready_plan", "Выбрать готовый план")
                       : weekText("welcome.plan_first_week", "Создать первую неделю");
  // The chosen action is copied into the handler, since the press comes after this function has
  // returned and canvas is just a reference. An action left unset makes the press do nothing.
  button.onPress = [act = noPlan ? canvas.actions.plans : canvas.actions.createWeek](ui::controls::button::Button&) {
    if (act) act();
  };
  canvas.context.add(ui::controls::action_button::create(button), &canvas.page, 0, centre + 48);
}

}  // namespace blocks
}  // namespace zem::domains::training::week::screen
