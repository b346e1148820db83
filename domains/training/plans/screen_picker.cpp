// The exercise picker of the plans page: the comparison switch of a replacement, the filter bar,
// the search and the candidate list. The list builds the rows near its viewport only, so a
// catalogue of hundreds of exercises draws as fast as a short one; a scroll past them redraws.
#include <algorithm>
#include <cmath>
#include <utility>

#include "domains/training/plans/screen_dialog_parts.hpp"
#include "domains/training/week/screen_blocks.hpp"
#include "engine/picture_key.hpp"
#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/controls/action_button.hpp"
#include "src/ui/controls/switch.hpp"
#include "src/ui/controls/text_field.hpp"
#include "src/ui/core/scroll_container.hpp"
#include "src/util/record_fields.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::training::plans::screen {

namespace {

// The panel takes at most 690 by 620 and keeps 12 units in all, 6 a side, free of a smaller
// screen.
constexpr double maxWidth = 690, maxHeight = 620, margin = 12;
// The two bar offsets run from the panel's top edge to the middle of the filter bar. A replacement
// starts its bar 27 lower to make room for the comparison switch above it.
constexpr double barY = 62, replaceBarY = 89, barGap = 4, barHeight = 29, barImage = 16, barFont = 9;
constexpr double searchBelowBar = 36, listBelowSearch = 24, listAboveBottom = 48, minimumList = 70;
constexpr double footerInset = 24;

// Text measured in the font the bar draws with, plus 34 for the image and padding, and never under
// 64: a text 20 wide gives 64, one 40 wide gives 74.
double barWidth(const std::string& text) {
  const double measured = engine::runtime().graphics().measureText(text, engine::Font::bold(), barFont, 0).width;
  return std::max(64.0, measured + 34);
}

// Vertical places are relative to the panel's centre and grow downwards. `bar` and `search` are
// middles of their controls, while `listTop` is an upper edge.
struct Geometry {
  double width, height, bar, search, listTop, listHeight;
};

// Each line hangs from the one above, so moving the bar moves the search and the list too. On a
// 400 by 800 screen the panel is 388 by 620, the bar stands at -248, the search at -212 and the
// list starts at -188 with a height of 450. A replacement shifts all three down by 27 and leaves
// the list 423.
Geometry geometry(const ui::core::responsive::Metrics& m, bool replace) {
  Geometry g;
  g.width = std::min(maxWidth, m.width - margin);
  g.height = std::min(maxHeight, m.height - margin);
  g.bar = -g.height / 2 + (replace ? replaceBarY : barY);
  g.search = g.bar + searchBelowBar;
  g.listTop = g.search + listBelowSearch;
  // The minimum takes over once the panel is lower than 240, or 267 for a replacement.
  g.listHeight = std::max(minimumList, g.height / 2 - listAboveBottom - g.listTop);
  return g;
}

// A row without an item answers an empty key, so callers need no check of their own.
std::string keyOf(const exercise_picker_model::PickerRow& row) {
  return row.item ? util::text_form::of(util::record_fields::field(*row.item, "key")) : "";
}

std::string counted(const std::string& text, std::size_t count) { return text + " (" + std::to_string(count) + ")"; }

// The three buttons are sized together and laid out from the left as one centred line.
void filterBar(const dialog_parts::Panel& panel, double y, const PickerCounts& counts, const PickerActions& actions) {
  std::string groups = webT("exercise_editor.groups");
  // The number shows only for a partial choice: 5 of 12 groups adds "(5)", while 12 of 12, or no
  // groups at all, leaves the plain caption. Muscles show theirs from one upwards.
  if (counts.groupCount > 0 && counts.groups < counts.groupCount) groups = counted(groups, counts.groups);
  std::string muscles = webT("exercise_editor.muscles");
  if (counts.muscles > 0) muscles = counted(muscles, counts.muscles);
  struct FilterButton {
    std::string text, image;
    bool adaptive;
    std::function<void()> press;
  };
  const std::vector<FilterButton> buttons = {
      {webT("exercise_editor.reset_filters"), "btn_delete.png", true, actions.resetFilters},
      {groups, "gr_back.png", true, [open = actions.openFilter] { if (open) open(std::string(exercise_picker_model::groupsKind)); }},
      {muscles, "pic_press.png", false, [open = actions.openFilter] { if (open) open(std::string(exercise_picker_model::musclesKind)); }},
  };
  // Widths come back in the order of the texts, so this list must follow the order of `buttons`.
  const auto widths = pickerButtonWidths({buttons[0].text, buttons[1].text, buttons[2].text}, panel.width());
  // `x` is the left edge of the next button, and controls are placed by their middle. Widths of
  // 100, 80 and 90 make 278 with the gaps: the first button starts at -139 with its middle at -89,
  // the second starts at -35.
  double x = -(widths[0] + widths[1] + widths[2] + 2 * barGap) / 2;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    ui::controls::button::Options options;
    options.theme = panel.drawing.theme;
    options.text = buttons[i].text;
    options.variant = "secondary";
    options.width = widths[i];
    options.height = barHeight;
    options.fontSize = barFont;
    options.fitText = true;
    options.image = std::string(uiFolder) + buttons[i].image;
    options.imageSize = barImage;
    options.imageThemeAdaptive = buttons[i].adaptive;
    // The press handler is copied out, because `buttons` is gone by the time anyone presses.
    options.onPress = [press = buttons[i].press](ui::controls::button::Button&) {
      if (press) press();
    };
    panel.drawing.add(ui::controls::action_button::legacy(options, "plans.picker_filter"), panel.group.get(),
                      x + widths[i] / 2, y);
    x += widths[i] + barGap;
  }
}

// The row's face goes into `faces` and its key into `picture`; its touch target into `content`.
void candidateRow(const dialog_parts::Panel& panel, engine::Group& content, engine::Group& faces,
                  engine::PictureKey& picture, const exercise_picker_model::PickerRow& row, double y, double width,
                  bool replace, bool selected, const PickerActions& actions) {
  const auto canvas = panel.canvas();
  const std::string key = keyOf(row);
  const Json& named = row.item ? util::record_fields::field(*row.item, "caption") : Json();
  // A caption that is missing, empty or not a string gives way to the key, so the title still says
  // something.
  const std::string caption = named.is_string() && !named.get_ref<const std::string&>().empty() ? named.get<std::string>() : key;
  auto face = engine::RoundedRect::create(&faces, 0, y, width, pickerRowHeight - 4, 8);
  engine::Color fill = canvas.color("surface");
  // A replacement tints the row with a tenth of its rank's colour; the stripe below carries the
  // same colour more strongly.
  if (replace) {
    fill = rankColor(row.rank);
    fill.a = 0.1;
  }
  const engine::Color edge = canvas.color(selected ? "primary" : "border");
  face->fill = engine::Paint::solid(fill);
  face->stroke = engine::Paint::solid(edge);
  face->strokeWidth = selected ? 2.5 : 1;
  // Whatever can change the look of a face has to go into the key, or the kept picture would stay
  // after the row changed. Selection is covered by the edge colour and the stroke width.
  picture.add(y).add(width).add(fill).add(edge).add(face->strokeWidth);
  if (replace) {
    engine::Color stripeColor = rankColor(row.rank);
    stripeColor.a = row.rank == 4 ? 0.55 : 0.75;
    auto stripe = engine::Rect::create(&faces, -width / 2 + 4, y, 5, pickerRowHeight - 12);
    stripe->fill = engine::Paint::solid(stripeColor);
    picture.add(stripeColor);
  }
  // The stripe ends 6.5 from the row's edge, so texts starting at 14 stay clear of it.
  const double left = -width / 2 + 14;
  auto title = engine::Text::create(&faces, {.text = caption, .x = left, .y = y - 8, .font = engine::Font::bold(), .fontSize = 13});
  title->anchorX = 0;
  title->color = canvas.color("text");
  parts::fitWidth(*title, width - 24);
  auto small = engine::Text::create(&faces, {.text = key, .x = left, .y = y + 10, .fontSize = 10});
  small->anchorX = 0;
  small->color = canvas.color("textMuted");
  // Read after the title was fitted, so the key holds the size really drawn.
  picture.add(title->fontSize()).add(title->color).add(small->color);
  picture.add(caption).add(key);
  // The handler holds its own copy of the key, since the row belongs to a list that the next
  // filter may replace.
  week::screen::blocks::tapArea(content, 0, y, width, pickerRowHeight - 4, [select = actions.select, key] {
    if (select) select(key);
  }, 12);
}

void candidateList(const dialog_parts::Panel& panel, const Geometry& g, const dialog_states::PickerDialog& state,
                   const std::vector<exercise_picker_model::PickerRow>& rows, const PickerActions& actions) {
  const double width = g.width - 30;
  if (rows.empty()) {
    parts::text(panel.canvas(), webT("plans.dynamic.no_available_exercises"), 0, g.listTop + g.listHeight / 2, 13,
                false, "textMuted", 0.5, width - 20);
    return;
  }
  ui::core::scroll_container::Options scroll;
  scroll.width = width;
  scroll.height = g.listHeight;
  // Never lower than the viewport, which also keeps the range of the clamp below valid when there
  // are few rows.
  scroll.contentHeight = std::max(g.listHeight, pickerRowHeight * static_cast<double>(rows.size()));
  scroll.alignTop = true;
  // The remembered offset may lie past the end after a filter has shortened the list; it is pulled
  // back to the last full view.
  const double offset = std::clamp(state.listOffset, 0.0, *scroll.contentHeight - g.listHeight);
  scroll.initialOffset = offset;
  if (actions.scrolled) scroll.onScroll = [scrolled = actions.scrolled](double at, auto&) { scrolled(at); };
  auto scroller = ui::core::scroll_container::create(scroll);
  panel.drawing.add(scroller, panel.group.get(), 0, g.listTop + g.listHeight / 2);
  // Only rows touching the viewport, widened by the margin on both sides, are built. With rows of
  // 50, a margin of 100, an offset of 230 and a list height of 450, that is rows 2 to 15. The
  // lower bound of zero comes before the cast, as a negative number has no unsigned form.
  const auto first = static_cast<std::size_t>(std::max(0.0, std::floor((offset - pickerWindowMargin) / pickerRowHeight)));
  const auto last = std::min(rows.size(), static_cast<std::size_t>(std::ceil((offset + g.listHeight + pickerWindowMargin) / pickerRowHeight)));
  const bool replace = state.mode == dialog_states::PickerMode::replace;
  // The built rows' faces are painted once into one picture: the redraws of a scroll or of
  // another control only copy it until a row changes.
  auto faces = engine::Group::create(scroller->content.get());
  engine::PictureKey picture;
  for (std::size_t i = first; i < last; ++i) {
    // Content coordinates start from its middle: with ten rows of 50 the first row's middle is at
    // -225.
    const double y = -*scroll.contentHeight / 2 + pickerRowHeight * (static_cast<double>(i) + 0.5);
    const bool selected = state.selectedKey && keyOf(rows[i]) == *state.selectedKey;
    candidateRow(panel, *scroller->content, *faces, picture, rows[i], y, width - 8, replace, selected, actions);
  }
  // Attached after the loop, when the key covers all the built rows.
  faces->attachment = picture;
}

}  // namespace

// Ranks 1, 2 and 3 are green, amber and blue, any other is grey. The colours come opaque; rows
// lower the alpha themselves.
engine::Color rankColor(int rank) {
  switch (rank) {
    case 1: return {34 / 255.0, 197 / 255.0, 94 / 255.0, 1};
    case 2: return {245 / 255.0, 158 / 255.0, 11 / 255.0, 1};
    case 3: return {59 / 255.0, 130 / 255.0, 246 / 255.0, 1};
    default: return {156 / 255.0, 163 / 255.0, 175 / 255.0, 1};
  }
}

// Wide translations shrink in proportion. On a panel of 300 the room is 276: widths of 120, 100
// and 80 need 308 with gaps and become 107, 89 and 71. No button goes under 58, even if the line
// then exceeds the room.
std::vector<double> pickerButtonWidths(const std::vector<std::string>& texts, double panelWidth) {
  std::vector<double> widths;
  // Without the check an empty list would wrap the unsigned count around to a huge number.
  double sum = barGap * static_cast<double>(texts.empty() ? 0 : texts.size() - 1);
  for (const auto& text : texts) {
    widths.push_back(barWidth(text));
    sum += widths.back();
  }
  const double room = panelWidth - 24;
  if (sum > room) {
    for (auto& width : widths) width = std::max(58.0, std::floor(width * room / sum));
  }
  return widths;
}

// The mode decides the title, the switch and the row colours; the geometry is computed once and
// shared by the bar, the search and the list, so they cannot drift apart.
void exercisePickerModal(const OverlayContext& context, const dialog_states::PickerDialog& state,
                         const std::vector<exercise_picker_model::PickerRow>& rows, const PickerCounts& counts,
                         const PickerActions& actions) {
  const bool replace = state.mode == dialog_states::PickerMode::replace;
  const Geometry g = geometry(context.metrics, replace);
  auto panel = dialog_parts::open(context, g.width, g.height);
  dialog_parts::title(panel, replace ? webT("plans.dynamic.replace_candidates", {{"name", state.targetCaption}})
                                     : webT("plans.exercise_modal.title"));
  dialog_parts::closeCross(panel, actions.close);
  const auto canvas = panel.canvas();

  if (replace) {
    const double y = panel.top() + 56;
    ui::controls::switch_control::Options toggle;
    toggle.theme = context.theme;
    toggle.value = state.filter.compareGroups;
    toggle.onChange = [compare = actions.compareGroups](bool on, auto&) {
      if (compare) compare(on);
    };
    context.add(ui::controls::switch_control::standard(toggle), panel.group.get(), panel.left() + 40, y);
    auto label = parts::text(canvas, webT("plans.exercise_modal.compare_groups"), panel.left() + 72, y, 12, false, "text");
    parts::fitWidth(*label, g.width - 90);
  }
  filterBar(panel, g.bar, counts, actions);

  ui::controls::text_field::Options search;
  search.theme = context.theme;
  search.width = g.width - 30;
  search.height = 36;
  search.fontSize = 13;
  search.value = state.filter.query;
  search.placeholder = webT("exercise_editor.search_placeholder");
  search.overlayParent = context.root;
  search.identity = {nullptr, "exercise_picker.search"};
  search.onChange = [query = actions.query](const Json& value, auto&) {
    if (query) query(util::text_form::of(value));
  };
  context.add(ui::controls::text_field::create(std::move(search)), panel.group.get(), 0, g.search);

  candidateList(panel, g, state, rows, actions);

  // Copied for the apply handler, which runs after this call has returned and must not refer to
  // `state`.
  const auto selected = state.selectedKey;
  dialog_parts::footer(panel, panel.bottom() - footerInset,
                       {{webT("plans.common.cancel"), "secondary", actions.close},
                        {webT("plans.create_modal.apply"), "primary",
                         [apply = actions.apply, selected] {
                           // Without a selection the button is disabled as well; the check here
                           // guards the dereference.
                           if (apply && selected) apply(*selected);
                         },
                         selected.has_value()}});
}

}  // namespace zem::domains::training::plans::screen
