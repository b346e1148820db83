// The page's layout model: column sets, card metrics, the filling guide's blocks, the page height
// and the scroll offset of a set row. The drawing places everything by these same numbers.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "domains/training/week/screen.hpp"
#include "src/util/memo.hpp"
#include "src/util/record_fields.hpp"

namespace zem::domains::training::week::screen {
namespace {

using util::record_fields::list;
using util::record_fields::number;

// Without repetitions there is no result, so only `missing` follows the label, whatever the weight
// is. Otherwise the line has the shape "label: 8@60 (1RM - 75)", and the bracket is left out when
// `rm` is not positive.
std::string resultLine(const std::string& label, double rep, double weight, double rm, const std::string& missing,
                       const std::string& oneRm) {
  std::string text = label + ": ";
  if (rep <= 0) return text + missing;
  text += formatAmount(rep) + "@" + formatAmount(weight, 1);
  if (rm > 0) text += " (" + oneRm + " - " + formatAmount(rm) + ")";
  return text;
}

// Without a selected workout this yields the shared empty value, so the callers can loop over it
// without a null check.
const Json& exercisesOf(const controller::Controller& week) {
  const Json* training = week.training();
  return training ? list(*training, "exercises") : util::record_fields::none();
}

}  // namespace

bool isWelcome(const controller::Controller& week) {
  return week.state() == controller::State::noPlan || week.state() == controller::State::noWeek;
}

// A reload keeps the last week on screen, so its page keeps its height too.
bool showsWeek(const controller::Controller& week) { return !isWelcome(week) && model::hasWeek(week.week); }

// `build` makes the column heads from this list and `card` makes the cells, matching them by
// position, so both must pass the same view and orientation. `field` names the set's value, except
// "metric", which `card` computes.
std::vector<Column> columns(const View& view, bool portrait) {
  const Column rep{"sets.reps_short", "Повт", "rep", 0}, weight{"sets.weight", "Вес", "weight", 0},
      cheat{"sets.cheat", "Чит", "cheat_rep", 0}, dropset{"sets.drop_set_short", "DS", "dropset", 0},
      rir{"sets.reserve", "RIR", "rir", 0}, metric{"sets.progress", "1ПМ(%max)", "metric", 0};
  auto with = [](Column column, double percent) {
    column.percent = percent;
    return column;
  };
  // In portrait, 3 percent move from the weight to the reserve: with both switches on, 24 and 14
  // become 21 and 17, and the total stays the same.
  const double shift = portrait ? 3 : 0;
  if (view.advanced && view.progress)
    return {with(rep, 17), with(weight, 24 - shift), with(cheat, 11), with(dropset, 11), with(rir, 14 + shift),
            with(metric, 23)};
  if (view.advanced)
    return {with(rep, 20), with(weight, 28 - shift), with(cheat, 14), with(dropset, 14), with(rir, 18 + shift)};
  if (view.progress) return {with(rep, 28), with(weight, 36), with(metric, 36)};
  return {with(rep, 40), with(weight, 60)};
}

CardLabels CardLabels::lookUp() {
  return {weekText("exercise.current", "Текущий"), weekText("exercise.plan", "План"),
          weekText("exercise.no_history", "Нет истории"),
          weekText("exercise.determine_during_workout", "Узнать на тренировке"), weekText("exercise.one_rm", "1ПМ")};
}

// For a single card. A caller with many cards should look the labels up once and pass them, as
// `trainingCardMetrics` does.
CardMetrics cardMetrics(const controller::Controller& week, const Json& exercise, double w) {
  return cardMetrics(week, exercise, w, CardLabels::lookUp());
}

// Measures one card of width `w`: its texts, the arrangement of its summary line and the heights
// that follow from it. `card` draws with these numbers, so its font sizes and insets have to stay
// equal to the ones measured here.
CardMetrics cardMetrics(const controller::Controller& week, const Json& exercise, double w, const CardLabels& labels) {
  CardMetrics card;
  card.title = exerciseTitle(exercise);
  // Only what a wrapped title needs beyond one line is added: if one line is 17 high and the title
  // takes 34, the extra is 17. The width `w - 42` is the one `card` gives the title.
  card.titleExtra = std::max(0.0, std::ceil(measure(card.title, 14, true, w - 42).height - measure("Ag", 14, true).height));
  const auto rms = model::exerciseMetrics(week.week, exercise);
  card.current = resultLine(labels.current, number(exercise, "prev_rep"), number(exercise, "prev_weight"),
                            rms.previousOneRm, labels.noHistory, labels.oneRm);
  card.plan = resultLine(labels.plan, number(exercise, "target_rep"), number(exercise, "target_weight"),
                         rms.targetOneRm, labels.determine, labels.oneRm);
  // The 3 is slack, so that a text drawn in exactly its measured width does not wrap.
  const double needCurrent = measure(card.current, 10, false).width + 3;
  const double needPlan = measure(card.plan, 10, false).width + 3;
  double extra = 0;
  // The compact form has both results and the two buttons on one line. The summary starts at 8 and
  // so ends at `w - 117`, while the OK button's left edge is at `w - 92`.
  const double compact = w - 125;
  // The 19 between the two texts holds the edit icon. With `w` = 378 the compact width is 253, so
  // the current result may need up to 131.56 and the plan up to 102.44; if either needs more, the
  // buttons move to a line of their own.
  if (needCurrent <= compact * 0.52 && needPlan <= compact - compact * 0.52 - 19) {
    card.summaryMode = "compact";
    card.summaryW = compact;
    card.firstW = compact * 0.52;
  } else {
    card.summaryW = w - 16;
    const double inner = card.summaryW - 19;
    if (needCurrent + needPlan <= inner) {
      card.summaryMode = "wide";
      // The first text aims at 52% of the room but gives way to the plan, and never gets less than
      // it needs. With `inner` = 343 and needs of 150 and 180, the share of 178.36 is cut to 343 -
      // 180 = 163, which leaves the plan exactly 180.
      card.firstW = std::max(needCurrent, std::min(inner - needPlan, 0.52 * inner));
      extra = 16;
    } else {
      // Too long for one line, each result gets its own. The 31 is 15 down to the plan and 16 more
      // to the buttons, the same steps that `card` takes.
      card.summaryMode = "stacked";
      card.firstW = card.summaryW;
      extra = 31;
    }
  }
  // `infoH` ends the title and summary plate, and the 12 after it hold the column heads, so the
  // first set row begins at `headerH`. An exercise without sets still gets the header and the
  // bottom margin.
  card.infoH = 47 + card.titleExtra + extra;
  card.headerH = card.infoH + 12;
  card.h = card.headerH + rowPitch * static_cast<double>(list(exercise, "sets").size()) + cardBottom;
  return card;
}

// The metrics come in the order of the workout's exercises, so the card with the one-based index n
// is at n - 1. The store is thread-local and one for all callers: the reference should not be kept
// across a later call with other inputs, or handed to another thread.
const std::vector<CardMetrics>& trainingCardMetrics(const controller::Controller& week, double cardWidth,
                                                    const CardLabels& labels) {
  // The texts are inputs too: the titles come from the catalogs, which a change of language swaps.
  std::vector<std::string> texts{labels.current, labels.plan, labels.noHistory, labels.determine, labels.oneRm};
  const Json& exercises = exercisesOf(week);
  for (const Json& exercise : exercises) texts.push_back(exerciseTitle(exercise));
  // A card reads its own exercise and, of the week, the body weight and the reserve: the week's
  // revision stands for all of them, so no redraw compares or copies the workout. The count too,
  // so that the cards never outnumber the exercises of a week changed without a word.
  thread_local util::Memo<std::vector<CardMetrics>, std::uint64_t, std::int64_t, std::size_t, double,
                          std::vector<std::string>>
      kept;
  return kept.get(
      [&] {
        std::vector<CardMetrics> cards;
        for (const Json& exercise : exercises) cards.push_back(cardMetrics(week, exercise, cardWidth, labels));
        return cards;
      },
      week.weekRevision(), week.trainingIndex, exercises.size(), cardWidth, texts);
}

// Lays the guide out from top to bottom without drawing. `guide` reads the blocks back in this
// order, with the widths and font sizes used here. Callers pass the page width less 12, the width
// of the header panel.
GuideLayout guideLayout(const View& view, double panelWidth) {
  GuideLayout guide;
  guide.wide = panelWidth >= wideWidth;
  guide.textWidth = panelWidth - 28;
  const bool wide = guide.wide;
  double at = 0;
  // A block has to come with its height set: its top is where the previous one ended, and any top
  // it carried is overwritten. The table head, 17 high at 60, puts the first row at 77.
  auto push = [&](GuideBlock block) {
    block.top = at;
    at += block.height;
    guide.blocks.push_back(std::move(block));
  };
  auto body = [&](const std::string& key, const std::string& fallback) {
    std::string text = weekText(key, fallback);
    // These sizes, and those of the headings below, are chosen again in `guide` by the same `wide`
    // flag; the two places have to change together.
    const double size = wide ? 9 : 10;
    push({.kind = GuideBlock::Kind::text, .text = text,
          .height = blockHeight(text, size, false, guide.textWidth, wide ? 18 : 22, 4)});
  };
  auto heading = [&](const std::string& key, const std::string& fallback) {
    std::string text = weekText(key, fallback);
    const double size = wide ? 10 : 11;
    push({.kind = GuideBlock::Kind::heading, .text = text,
          .height = blockHeight(text, size, true, guide.textWidth, wide ? 14 : 16, 3)});
  };

  body("info.guide_intro",
       "Заполняйте подходы по мере выполнения. Значки показывают состояние упражнения целиком и каждого подхода.");
  heading("info.guide_save_title", "Автосохранение");
  body("info.guide_action_save",
       "Каждый изменённый подход сразу сохраняется локально и автоматически отправляется на сервер. При отсутствии "
       "сети данные синхронизируются позже.");
  heading("info.guide_status_matrix_title", "Статусы упражнений и подходов");
  push({.kind = GuideBlock::Kind::matrixHead, .height = 17});
  // A null key means that the status does not exist for that column, which then shows a dash.
  // `image` is the status picture and not the row number: the second row is numbered 2 and shows
  // picture 4.
  struct Row {
    int image;
    const char *exerciseKey, *exerciseText, *setKey, *setText;
  };
  const Row rows[] = {
      {1, "info.guide_status_ex_empty", "Упражнение выполнено не полностью.", "info.guide_status_set_empty",
       "Не выполнен или заполнен некорректно."},
      {4, "info.guide_status_ex_repeat", "Выполнено полностью, но прогресс не получен.", "info.guide_status_set_repeat",
       "Выполнено корректно, но без роста 1ПМ."},
      {2, "info.guide_status_ex_progress", "Выполнено полностью; прогресс подтверждён.",
       "info.guide_status_set_progress", "Расчётный 1ПМ выше текущего результата."},
      {3, "info.guide_status_ex_week_progress", "Прогресс уже получен в другом занятии недели.", nullptr, nullptr},
      {5, nullptr, nullptr, "info.guide_status_set_removed", "Удалён из актуального плана; выполнять не нужно."},
  };
  const double exerciseColumn = 0.48 * (guide.textWidth - 44);
  const double setColumn = guide.textWidth - 44 - exerciseColumn;
  int numberShown = 0;
  for (const Row& row : rows) {
    std::string exercise = row.exerciseKey ? weekText(row.exerciseKey, row.exerciseText) : "—";
    std::string set = row.setKey ? weekText(row.setKey, row.setText) : "—";
    // Both cells share one height, that of the taller text, and it does not go below the minimum
    // that keeps one-line rows even.
    const double tall = std::max({wide ? 22.0 : 24.0, blockHeight(exercise, 7, false, exerciseColumn - 4, 0, 8),
                                  blockHeight(set, 7, false, setColumn - 4, 0, 8)});
    push({.kind = GuideBlock::Kind::matrixRow, .text = exercise, .second = set, .height = tall,
          .number = ++numberShown, .image = row.image});
  }
  // Space after the table belongs to no block, so it is added to the running offset directly.
  at += 4;
  heading("info.guide_required_title", "Что обязательно заполнить");
  body("info.guide_required",
       "Укажите повторы и рабочий вес. Для упражнений с собственным весом нулевой добавочный вес допустим.");
  if (view.progress) {
    heading("info.guide_progress_title", "Контроль прогресса");
    body("info.guide_progress",
         "Расчётный результат строится по 1ПМ. Рост отмечается, когда подход даёт значение выше предыдущего "
         "результата упражнения.");
  }
  if (view.advanced) {
    heading("info.guide_advanced_title", "Расширенные поля подходов");
    // The three texts are joined into one block, so they are measured together; `body` could not
    // do this, as it takes a single catalog key.
    std::string bullets = "• " + weekText("info.guide_cheat", "Чит — дополнительные повторы с нарушением техники.") +
                          "\n• " + weekText("info.guide_drop_set", "DS — дополнительные повторы после снижения веса.") +
                          "\n• " + weekText("info.guide_rir", "RIR — оставшиеся повторы до предела.");
    const double size = wide ? 9 : 10;
    push({.kind = GuideBlock::Kind::text, .text = bullets,
          .height = blockHeight(bullets, size, false, guide.textWidth, wide ? 18 : 22, 4)});
  }
  heading("info.guide_actions_title", "Быстрые действия");
  struct Action {
    std::string button;
    const char *key, *fallback, *style;
    double width;
  };
  // The width is both the drawn button's and what the description beside it loses when measured.
  // The label does not widen the button; `guide` shrinks it to fit.
  const Action actions[] = {
      {"OK", "info.guide_action_ok", "Заполняет только пустые подходы по заданию.", "success", 38},
      {weekText("exercise.clear", "Очистить"), "info.guide_action_clear",
       "Сбрасывает результаты всех подходов упражнения.", "gold", 62},
      {weekText("week.fix_rir", "Исправить запас недели") + "(RIR)", "info.guide_action_fix_rir",
       "Корректирует задания недели, не затрагивая результаты.", "secondary", 142},
  };
  for (const Action& action : actions) {
    std::string text = weekText(action.key, action.fallback);
    // The button is 20 high, so a one-line description must still leave 24 for it. Longer
    // descriptions make the block grow, and the button stays in its middle.
    const double tall = std::max(24.0, blockHeight(text, 8, false, guide.textWidth - action.width - 7, 0, 8));
    push({.kind = GuideBlock::Kind::action, .text = action.button, .second = text, .height = tall,
          .style = action.style, .buttonWidth = action.width});
  }
  guide.height = at + 6;
  return guide;
}

double headerHeight(const std::optional<GuideLayout>& guide) { return headerFixed + (guide ? guide->height : 0); }

// Takes the page's width, not the panel's, and lays the guide out afresh when it is open. With the
// guide closed only the fixed part counts.
double headerHeight(const View& view, double width) {
  return headerHeight(view.guide ? std::optional(guideLayout(view, width - 12)) : std::nullopt);
}

// The hero keeps a width to height ratio within limits. By the second formula a width of 390 gives
// about 257, raised to 300, and the height starts to grow only above a width of 454.
double welcomeHeroHeight(double width) {
  if (width >= wideWidth) return std::clamp((width - 4) / 4.45, 176.0, 220.0);
  return std::clamp((width - 4) / 1.5, 300.0, 360.0);
}

// Adds up the same parts that `build` places one under another: earlier sets, header, then each
// card with its gap. A part added to the drawing has to be added here and in `focusOffset` too, or
// the page's end and the scroll target move off.
double height(const controller::Controller& week, double width, const View& view) {
  if (isWelcome(week)) return welcomeHeroHeight(width) + 200;
  if (!showsWeek(week)) return minimumHeight;
  double total = earlierSetsSpace(week, width) + headerHeight(view, width) + headerSpace;
  for (const CardMetrics& card : trainingCardMetrics(week, width - 12, CardLabels::lookUp())) total += card.h + cardGap;
  return std::max(minimumHeight, total);
}

// The distance from the page's top to a set row, less `focusMargin` so that something above the
// row stays in view. Both indexes are one-based. Without a set the first row is meant, and an
// exercise that is not in the workout gives 0.
double focusOffset(const controller::Controller& week, double width, const View& view, std::int64_t exerciseIndex,
                   std::optional<std::int64_t> setIndex) {
  double at = earlierSetsSpace(week, width) + headerHeight(view, width) + headerSpace;
  std::int64_t index = 0;
  for (const CardMetrics& card : trainingCardMetrics(week, width - 12, CardLabels::lookUp())) {
    if (++index == exerciseIndex) {
      // Counts the rows above the wanted one: set 3 has 2 above it, while set 1, 0 or a negative
      // number has none. The number is not compared with how many sets the exercise has.
      const double rows = static_cast<double>(std::max<std::int64_t>(0, setIndex.value_or(1) - 1));
      return std::max(0.0, at + card.headerH + rowPitch * rows - focusMargin);
    }
    at += card.h + cardGap;
  }
  return 0;
}

}  // namespace zem::domains::training::week::screen
