// The create, move and swap dialogs of the plans page.
#include <algorithm>
#include <cmath>
#include <utility>

#include "domains/training/plans/screen_dialog_parts.hpp"
#include "domains/training/week/screen_blocks.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/controls/text_field.hpp"
#include "src/ui/core/scroll_container.hpp"
#include "src/util/lenient_number.hpp"

namespace zem::domains::training::plans::screen {

namespace {

constexpr double frameMaxWidth = 520, frameMargin = 18, createHeight = 280, footerInset = 32;
constexpr double checkBox = 22, checkLineHeight = 38;
// The move dialog is moveBase plus its preview, the swap dialog swapBase plus one swapPitch for
// each candidate. The 188 in movePreviewHeight is moveBase plus frameMargin, so a change to either
// must be carried over there.
constexpr double previewRow = 30, moveBase = 170;
constexpr double swapMaxWidth = 440, swapPitch = 44, swapButtonHeight = 36, swapBase = 112;

// Keeps the panel at most 520 wide and 18 short of the screen both ways: on a 390 by 800 screen a
// request for 280 gives 372 by 280. The requested height may be cut, so callers place their
// content from the panel's own edges and not from the height they asked for.
dialog_parts::Panel commonFrame(const OverlayContext& context, const std::string& title, double requestedHeight,
                                const std::function<void()>& onClose) {
  const auto& m = context.metrics;
  auto panel = dialog_parts::open(context, std::min(frameMaxWidth, m.width - frameMargin),
                                  std::min(requestedHeight, m.height - frameMargin));
  dialog_parts::title(panel, title);
  // The cross gets its own copy of onClose, which leaves the caller free to move the original into
  // the cancel button afterwards.
  dialog_parts::closeCross(panel, onClose);
  return panel;
}

void cancelAndApply(const dialog_parts::Panel& panel, std::function<void()> onApply, std::function<void()> onClose) {
  dialog_parts::footer(panel, panel.bottom() - footerInset,
                       {{webT("plans.common.cancel"), "secondary", std::move(onClose)},
                        {webT("plans.create_modal.apply"), "primary", std::move(onApply)}});
}

// The set-as-current line: the whole line toggles the mark at once, without a redraw.
void currentLine(const dialog_parts::Panel& panel, const std::shared_ptr<dialog_states::PlanDialog>& state, double y) {
  const auto canvas = panel.canvas();
  auto& group = *panel.group;
  const double left = panel.left() + 20;
  auto box = engine::RoundedRect::create(&group, left + checkBox / 2, y, checkBox, checkBox, 4);
  box->fill = engine::Paint::solid(canvas.color("surfaceRaised"));
  box->stroke = engine::Paint::solid(canvas.color("border"));
  box->strokeWidth = 1;
  // The tick is created even when the mark is off and is then just hidden, so a tap can switch its
  // visibility without building anything.
  auto tick = parts::text(canvas, "✓", left + checkBox / 2, y, 15, true, "primary", 0.5);
  tick->isVisible = state->makeCurrent;
  auto label = parts::text(canvas, webT("plans.create_modal.set_current"), left + checkBox + 10, y, 13, false, "text");
  parts::fitWidth(*label, panel.width() - 40 - checkBox - 10);
  // The tap handler shares ownership of the state but holds the tick weakly: it does not keep the
  // text alive, and if the text is gone the mark in the state still changes.
  std::weak_ptr<engine::Text> weakTick = tick;
  week::screen::blocks::tapArea(group, 0, y, panel.width() - 40, checkLineHeight, [state, weakTick] {
    state->makeCurrent = !state->makeCurrent;
    if (auto shown = weakTick.lock()) shown->isVisible = state->makeCurrent;
  }, 12);
}

std::optional<std::int64_t> wholePart(const Json& value) {
  const auto number = util::lenient_number::readDouble(value);
  if (!number || !std::isfinite(*number)) return std::nullopt;
  return static_cast<std::int64_t>(std::trunc(*number));
}

}  // namespace

// The name field and the tick line both write into the shared state, and apply reads it when
// pressed, so onApply receives the latest caption and mark, with the caption passed on as it
// stands, even empty. The handlers hold the state by shared pointer because they run after this
// function has returned.
void createModal(const OverlayContext& context, const std::shared_ptr<dialog_states::PlanDialog>& state,
                 std::function<void(const std::string&, bool)> onApply, std::function<void()> onClose) {
  const std::string title =
      webT(state->mode == dialog_states::PlanMode::saveAs ? "plans.create_modal.save_as_title" : "plans.create_modal.title");
  auto panel = commonFrame(context, title, createHeight, onClose);
  const auto canvas = panel.canvas();
  const std::string nameLabel = webT("plans.create_modal.name");
  parts::text(canvas, nameLabel, panel.left() + 20, panel.top() + 64, 12, false, "textMuted");

  ui::controls::text_field::Options field;
  field.theme = context.theme;
  field.width = panel.width() - 40;
  field.value = state->caption;
  field.modalTitle = nameLabel;
  field.overlayParent = context.root;
  field.identity = {state, "caption"};
  // A finished edit lands in the state; the next drawing shows it.
  field.onChange = [state](const Json& value, auto&) {
    // A value that is not a string is kept as its JSON text, so the number 5 is stored as the
    // caption 5.
    state->caption = value.is_string() ? value.get<std::string>() : value.dump();
  };
  context.add(ui::controls::text_field::standard(std::move(field)), panel.group.get(), 0, panel.top() + 104);

  currentLine(panel, state, panel.top() + 160);
  cancelAndApply(panel, [state, onApply = std::move(onApply)] {
    if (onApply) onApply(state->caption, state->makeCurrent);
  }, std::move(onClose));
}

// Takes 30 a row plus 10, with no rows counted as one, up to 190 or what the screen spares, and
// that spare room counts as at least 70. On an 800 high screen 3 rows give 100 and 8 rows are cut
// from 250 to 190; on a 240 high screen 8 rows get 70.
double movePreviewHeight(std::size_t rows, double screenHeight) {
  const double n = static_cast<double>(std::max<std::size_t>(rows, 1));
  return std::min({190.0, std::max(70.0, screenHeight - 188), previewRow * n + 10});
}

// Picks leave through onLesson and onPosition; nothing here changes the state. The preview is
// built once from choices, so it follows a new pick only when the dialog is built again with new
// choices.
void moveExerciseModal(const OverlayContext& context, const dialog_states::MoveDialog& state,
                       const MoveChoices& choices, std::function<void(const Json&)> onLesson,
                       std::function<void(const Json&)> onPosition, std::function<void()> onApply,
                       std::function<void()> onClose) {
  const double previewHeight = movePreviewHeight(choices.preview.size(), context.metrics.height);
  auto panel = commonFrame(context, webT("plans.dynamic.choose_new_position"), moveBase + previewHeight, onClose);
  const auto canvas = panel.canvas();
  const double boxTop = panel.top() + 48, boxWidth = panel.width() - 32;

  ui::core::scroll_container::Options scroll;
  scroll.width = boxWidth;
  scroll.height = previewHeight;
  // The content is never lower than the visible box, so a short list starts at the top of the box
  // and a long one scrolls.
  scroll.contentHeight = std::max(previewHeight, previewRow * static_cast<double>(choices.preview.size()));
  scroll.alignTop = true;
  auto scroller = ui::core::scroll_container::create(scroll);
  context.add(scroller, panel.group.get(), 0, boxTop + previewHeight / 2);
  auto& content = *scroller->content;
  for (std::size_t i = 0; i < choices.preview.size(); ++i) {
    const auto& row = choices.preview[i];
    // Offsets run from the content's centre. Three rows give a box and content of 100, so the rows
    // sit at -35, -5 and 25; eight rows give content of 240 and the first sits at -105.
    const double y = -*scroll.contentHeight / 2 + previewRow * (static_cast<double>(i) + 0.5);
    auto band = engine::Rect::create(&content, 0, y, boxWidth - 4, previewRow - 2);
    band->fill = row.inserted ? engine::Paint::solid(0.13, 0.77, 0.37, 0.28)
                              : engine::Paint::solid(canvas.color("surfaceRaised"));
    auto caption = engine::Text::create(&content, {.text = row.caption.empty() ? row.key : row.caption,
                                                   .x = -boxWidth / 2 + 10,
                                                   .y = y,
                                                   .font = row.inserted ? engine::Font::bold() : engine::Font::system(),
                                                   .fontSize = 13});
    caption->anchorX = 0;
    caption->color = canvas.color("text");
    parts::fitWidth(*caption, boxWidth - 20);
  }

  const double labelY = boxTop + previewHeight + 12, fieldY = labelY + 27;
  // The 40 is two side insets of 16 and a gap of 8 between the fields. On a 520 wide panel half is
  // 240 and the centres are -124 and 124, so the fields span -244 to -4 and 4 to 244.
  const double half = (panel.width() - 40) / 2;
  const double lessonX = panel.left() + 16 + half / 2, positionX = panel.width() / 2 - 16 - half / 2;
  parts::text(canvas, mobileT("plans.move_workout"), lessonX - half / 2, labelY, 12, false, "textMuted");
  parts::text(canvas, mobileT("plans.move_position"), positionX - half / 2, labelY, 12, false, "textMuted");
  std::vector<Json> lessons;
  for (auto lesson : choices.lessons)
    lessons.push_back({{"value", lesson}, {"text", webT("plans.dynamic.workout_number", {{"n", lesson}})}});
  parts::dropdown(canvas, lessonX, fieldY, half, webT("plans.dynamic.workout_number", {{"n", state.targetLessonIndex}}),
                  std::move(lessons), std::move(onLesson), parts::DropdownSize::cardLine);
  std::vector<Json> positions;
  for (std::int64_t p = 1; p <= choices.positionCount; ++p) positions.push_back({{"value", p}, {"text", std::to_string(p)}});
  parts::dropdown(canvas, positionX, fieldY, half, std::to_string(state.targetPosition), std::move(positions),
                  std::move(onPosition), parts::DropdownSize::cardLine);

  cancelAndApply(panel, std::move(onApply), std::move(onClose));
}

// Lists the numbers 1 to count without the dialog's own index: count 4 and index 2 give 1, 3 and
// 4. An unreadable, zero or negative count gives an empty list, and the dialog then has just its
// title and cancel button.
std::vector<std::int64_t> swapCandidates(const dialog_states::SwapDialog& state) {
  std::vector<std::int64_t> candidates;
  const std::int64_t count = wholePart(state.count).value_or(0);
  for (std::int64_t n = 1; n <= count; ++n)
    if (n != state.index) candidates.push_back(n);
  return candidates;
}

void swapModal(const OverlayContext& context, const dialog_states::SwapDialog& state,
               std::function<void(std::int64_t)> onPick, std::function<void()> onClose) {
  const auto& m = context.metrics;
  const auto candidates = swapCandidates(state);
  auto panel = dialog_parts::open(context, std::min(swapMaxWidth, m.width - frameMargin),
                                  std::min(m.height - frameMargin,
                                           swapBase + swapPitch * static_cast<double>(candidates.size())));
  dialog_parts::title(panel, webT("plans.dynamic.swap_workout_title", {{"n", state.index}}), true);

  ui::core::scroll_container::Options scroll;
  scroll.width = panel.width() - 24;
  // The list takes what swapBase leaves, plus 8. Three candidates make a 244 high panel and a 140
  // high list; ten on a 400 high screen are cut from 552 to 382, and their 440 of content scrolls
  // in 278. The lower bound of 0 keeps a very low panel from asking for a negative height.
  scroll.height = std::max(0.0, panel.height() - swapBase + 8);
  scroll.contentHeight = std::max(scroll.height, swapPitch * static_cast<double>(candidates.size()));
  scroll.alignTop = true;
  auto scroller = ui::core::scroll_container::create(scroll);
  context.add(scroller, panel.group.get(), 0, panel.top() + 50 + scroll.height / 2);
  // The handlers share one callback, since moving onPick into the first button would leave nothing
  // for the others.
  auto shared = std::make_shared<std::function<void(std::int64_t)>>(std::move(onPick));
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    ui::controls::button::Options options;
    options.theme = context.theme;
    options.text = webT("plans.dynamic.swap_with", {{"n", candidates[i]}});
    options.variant = "secondary";
    options.width = std::min(300.0, scroll.width - 16);
    options.height = swapButtonHeight;
    options.fitText = true;
    // The number is captured by value because the candidates list is gone by the time a button is
    // pressed.
    options.onPress = [shared, lesson = candidates[i]](ui::controls::button::Button&) {
      if (*shared) (*shared)(lesson);
    };
    context.add(ui::controls::button::create(options), scroller->content.get(), 0,
                -*scroll.contentHeight / 2 + swapPitch * (static_cast<double>(i) + 0.5));
  }
  dialog_parts::footer(panel, panel.bottom() - 28, {{webT("plans.common.cancel"), "secondary", std::move(onClose)}});
}

}  // namespace zem::domains::training::plans::screen
