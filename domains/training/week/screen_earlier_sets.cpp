// The sets kept on the device for a week the service has replaced: they can no longer be sent,
// so the page lists them above its header, one line each, until the user dismisses the list.
#include "domains/training/week/screen_blocks.hpp"
#include "i18n/runtime/message_lookup.hpp"

namespace zem::domains::training::week::screen {
namespace {

// The text below is laid out in a width of the page width less 12 for the panel's outer margins,
// less this padding on both sides: a page 390 wide gives a panel of 378 and an inner width of 362.
constexpr double padding = 8;
constexpr double textSize = 10;
constexpr double linePitch = 15;
constexpr double buttonRow = 30;
constexpr double gapBelow = 6;

double innerWidth(double width) { return width - 12 - 2 * padding; }

std::string message() { return mobileT("common.training_week_earlier_unsent"); }

// Measuring and drawing both go through this, with the size, weight and width that `earlierSets`
// draws with; a change to only one of them would push the lines out of the box.
double messageHeight(double width) { return blockHeight(message(), textSize, true, innerWidth(width), 0, 4); }

// A set without a stored `rep` or `weight` still gets its line, with 0 in that place.
std::string setLine(const controller::EarlierSet& set) {
  return "• " + exerciseTitle(set.exercise) + ": " + formatAmount(set.set.value("rep", Json(0))) + "@" +
         formatAmount(set.set.value("weight", Json(0)), 1);
}

}  // namespace

// Zero when no sets are kept. Otherwise the message, one pitch per set and the button row are
// summed: two sets take 8 + 2 * 15 + 30 = 68 plus the message.
double earlierSetsHeight(const controller::Controller& week, double width) {
  if (week.earlierSets.empty()) return 0;
  return padding + messageHeight(width) + linePitch * static_cast<double>(week.earlierSets.size()) + buttonRow;
}

// The gap is added only when there is a list, so a page without one starts its header at the very
// top. `build`, `height` and `focusOffset` all use this value and so shift by the same amount.
double earlierSetsSpace(const controller::Controller& week, double width) {
  const double height = earlierSetsHeight(week, width);
  return height > 0 ? height + gapBelow : 0;
}

namespace blocks {

void earlierSets(const Canvas& canvas, double top) {
  const controller::Controller& week = canvas.week;
  const double height = earlierSetsHeight(week, canvas.context.width);
  if (height <= 0) return;
  const double W = canvas.context.width - 12, left = -W / 2 + padding, inner = innerWidth(canvas.context.width);
  box(canvas.page, 0, top + height / 2, W, height, canvas.context.theme->tokens.radius.md, canvas.color("surface"),
      canvas.color("danger"))
      ->name = "week.earlier_sets";
  const double textHeight = messageHeight(canvas.context.width);
  // The text is placed by its middle, so the 4 that `messageHeight` adds through `blockHeight` is
  // taken off before halving.
  addText(canvas.page, message(), left, top + padding + (textHeight - 4) / 2, textSize, true, canvas.color("danger"),
          inner);
  double y = top + padding + textHeight + linePitch / 2;
  for (const auto& set : week.earlierSets) {
    // Each set has exactly one line pitch in the measured height, so a long title is cut rather
    // than wrapped onto the next set.
    addText(canvas.page, ellipsize(setLine(set), inner, textSize, false, linePitch), left, y, textSize, false,
            canvas.color("text"));
    y += linePitch;
  }
  // Positions are centres: 36 is half the button's width, and the vertical place is the middle of
  // the button row kept free at the bottom.
  legacyButton(canvas.context.add, canvas.context.theme, canvas.page,
               {.exceptionId = "training.week.earlier_sets_dismiss", .text = mobileT("prototype.ok"),
                .variant = "secondary", .width = 72, .height = 24, .hitHeight = 29, .radius = 10, .fontSize = 10,
                .onPress = canvas.actions.dismissEarlierSets},
               W / 2 - padding - 36, top + height - buttonRow / 2);
}

}  // namespace blocks
}  // namespace zem::domains::training::week::screen
