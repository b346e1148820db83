/*
 * Draws the session list and the session editor, and makes the changed session lists that the
 * caller saves. Editing goes through a shared `EditorState`: `newSession` or `editSession` fills
 * it, the editor's fields write every typed change into it, and a valid apply hands its session to
 * the callback, after which `appliedSessions` can put it in the list. Adding or removing a row
 * changes the state first and then asks for a redraw, because the fields and buttons on screen
 * hold row numbers from the last draw. Positions passed between these functions count from 1.
 */
#include "domains/training/exercises/history_dialogs.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "domains/training/exercises/history_chart.hpp"
#include "domains/training/exercises/history_model.hpp"
#include "engine/local_time.hpp"
#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/ui/controls/input_modal.hpp"
#include "src/ui/controls/text_field.hpp"
#include "src/ui/core/scroll_container.hpp"
#include "src/util/json_member.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::training::exercises::history_dialogs {

namespace {

using dialog_panel::color;
using dialog_panel::label;
using dialog_panel::Panel;
using history_chart::Box;
using util::json_member::member;

constexpr double wideWidth = 620;
constexpr double chartTop = 105, chartHeight = 118;
// The pitch is the card's height plus a gap of 8, so the two values have to change together.
constexpr double cardHeight = 64, cardPitch = 72, iconSize = 20, iconTouch = 42;
constexpr double rowPitch = 48;

std::string captionOf(const Json& item) { return util::text_form::of(member(item, "caption")); }

// A fresh row carries no `time`; applying the editor writes one into the session's first row.
Json newRow() { return {{"rep", 8}, {"weight", 0}, {"count", 1}}; }

std::shared_ptr<ui::core::scroll_container::ScrollContainer> scroller(const OverlayContext& context, const Panel& panel,
                                                                      double top, double bottom, double width,
                                                                      double contentHeight, double minimum) {
  ui::core::scroll_container::Options options;
  options.width = width;
  // The minimum wins when the charts or headings leave too little space, and the list then reaches
  // below `bottom`.
  options.height = std::max(minimum, bottom - top);
  // The content is never shorter than the visible part. Callers repeat this maximum when they work
  // out where their first row starts, so both places must agree.
  options.contentHeight = std::max(options.height, contentHeight);
  options.alignTop = true;
  auto made = ui::core::scroll_container::create(options);
  // The scroller is placed by its centre: from -50 to 200 it is 250 high and sits at y = 75.
  context.add(made, panel.group.get(), 0, top + options.height / 2);
  return made;
}

void sessionCard(const OverlayContext& context, engine::Group& parent, double left, double top, double width,
                 const Json& item, const Json& history, const Json& session, int position, const ListActions& actions) {
  auto face = engine::RoundedRect::create(&parent, left + width / 2, top + cardHeight / 2, width, cardHeight, 10);
  face->fill = engine::Paint::solid(color(context, "surfaceRaised"));
  face->stroke = engine::Paint::solid(color(context, "border"));
  face->strokeWidth = 1;
  label(context, parent, history_chart::dateText(history_model::sessionTime(session)), left + 12, top + 20, 13, true,
        "text");
  label(context, parent, history_chart::summaryLine(item, history, session), left + 12, top + 44, 12, false,
        "textMuted");
  // Changing the history takes the right to: without it a card only shows.
  if (member(history, "can_edit") != true) return;
  const double right = left + width;
  // The handlers copy the callback and the position, as `actions` is just a reference for the
  // length of this call. The centres lie 42 apart, which equals the touch size, so the two touch
  // squares meet without overlapping.
  dialog_panel::iconButton(context, parent, "btn_edit.png", right - 66, top + cardHeight / 2, iconSize, iconTouch,
                           [onEdit = actions.onEdit, position] {
    if (onEdit) onEdit(position);
  });
  dialog_panel::iconButton(context, parent, "btn_delete.png", right - 24, top + cardHeight / 2, iconSize, iconTouch,
                           [onDelete = actions.onDelete, position] {
    if (onDelete) onDelete(position);
  });
}

}  // namespace

EditorPtr newSession() {
  auto state = std::make_shared<EditorState>();
  state->session = Json::array({newRow()});
  return state;
}

EditorPtr editSession(const Json& history, int position) {
  auto state = std::make_shared<EditorState>();
  state->index = position;
  const Json& sessions = member(history, "sessions");
  // The test for at least 1 comes before the cast, since a negative position would turn into a
  // huge unsigned number. A position outside the list leaves the session empty while `index` stays
  // set.
  if (sessions.is_array() && position >= 1 && static_cast<std::size_t>(position) <= sessions.size())
    state->session = sessions[static_cast<std::size_t>(position - 1)];
  // The rest of the editor indexes rows, so a stored session of another type is replaced by an
  // empty list; the apply button is then disabled until a row is added.
  if (!state->session.is_array()) state->session = Json::array();
  return state;
}

Json appliedSessions(const Json& sessions, const EditorState& state, const Json& session) {
  Json list = sessions.is_array() ? sessions : Json::array();
  // An index that no longer fits the list does not lose the edit: with 3 sessions, index 2
  // replaces the second, while index 5 or no index appends a fourth.
  if (state.index && *state.index >= 1 && static_cast<std::size_t>(*state.index) <= list.size()) {
    list[static_cast<std::size_t>(*state.index - 1)] = session;
  } else {
    list.push_back(session);
  }
  // A changed date can move the session, so positions taken before this call may point at another
  // one afterwards.
  return history_model::sortedByTime(std::move(list));
}

Json withoutSession(const Json& sessions, int position) {
  // The work is done on a copy; a position outside the list returns that copy unchanged, and
  // anything but an array counts as an empty list.
  Json list = sessions.is_array() ? sessions : Json::array();
  if (position >= 1 && static_cast<std::size_t>(position) <= list.size())
    list.erase(list.begin() + (position - 1));
  return list;
}

void progressModal(const OverlayContext& context, const FrameMaker& frame, const Json& item, const Json& history,
                   const ListActions& actions) {
  const Panel panel = frame(webT("progress_editor.title", {{"name", captionOf(item)}}), actions.onClose);
  auto& group = *panel.group;
  const double w = panel.width;
  auto hint = engine::Text::create(&group, {.text = webT("progress_editor.hint"), .x = panel.left() + 16,
                                            .y = panel.top() + 58, .width = w - 32, .font = engine::Font::system(),
                                            .fontSize = 12});
  hint->anchorX = 0;
  hint->color = color(context, "textMuted");

  const bool wide = w >= wideWidth;
  const double top = panel.top() + chartTop;
  double chartsBottom = top + chartHeight;
  const auto chart = [&](const std::string& kind, const Box& box) {
    history_chart::miniChart(context, group, box, kind, item, history, [onChart = actions.onChart, kind] {
      if (onChart) onChart(kind);
    });
  };
  if (wide) {
    // The 52 is a margin of 20 on both sides and a gap of 12: at a width of 620 each chart is 284
    // wide, from -290 to -6 and from 6 to 290.
    const double each = (w - 52) / 2, left = panel.left() + 20;
    chart("rm", {left, top, left + each, top + chartHeight});
    chart("tonnage", {left + each + 12, top, left + 2 * each + 12, top + chartHeight});
  } else {
    const double left = panel.left() + 20, right = left + w - 40;
    chart("rm", {left, top, right, top + chartHeight});
    chart("tonnage", {left, top + chartHeight + 8, right, top + 2 * chartHeight + 8});
    // Stacked charts take 118 + 8 + 118 = 244, and the list below starts from this edge, so it has
    // to follow the layout chosen.
    chartsBottom = top + 2 * chartHeight + 8;
  }

  const Json& sessions = member(history, "sessions");
  const std::size_t count = sessions.is_array() ? sessions.size() : 0;
  const std::size_t columns = wide ? 2 : 1;
  const double cardWidth = (w - 32 - 8 * static_cast<double>(columns - 1)) / static_cast<double>(columns);
  // Rounded up so that a last row with one card gets its full height: 5 cards in 2 columns make 3
  // rows, 216 high.
  const double cardRows = std::ceil(static_cast<double>(count) / static_cast<double>(columns));
  auto list = scroller(context, panel, chartsBottom + 10, panel.bottom() - 52, w - 20, cardPitch * cardRows, 70);
  auto& content = *list->content;
  // Coordinates in the content start at its centre, so its top is minus half its height. In a
  // viewport 300 high, 3 rows (216) start at -150 and 5 rows (360) at -180.
  const double listTop = -std::max(list->viewport->height, cardPitch * cardRows) / 2;
  const double listLeft = -(w - 32) / 2;
  if (count == 0)
    label(context, content, webT("progress_editor.empty"), listLeft + 4, listTop + 18, 13, false, "textMuted");
  for (std::size_t i = 0; i < count; ++i) {
    // Cards fill row by row: in two columns, index 3 goes to the second column of the second row
    // and is passed on as position 4.
    const double left = listLeft + static_cast<double>(i % columns) * (cardWidth + 8);
    const double cardTop = listTop + static_cast<double>(i / columns) * cardPitch;
    sessionCard(context, content, left, cardTop, cardWidth, item, history, sessions[i], static_cast<int>(i + 1), actions);
  }

  std::vector<dialog_panel::RowButton> footer;
  if (member(history, "can_edit") == true)
    footer.push_back({webT("progress_editor.add_session"), "primary", actions.onAdd});
  footer.push_back({webT("progress_editor.close"), "secondary", actions.onClose});
  dialog_panel::buttonRow(context, group, panel.bottom() - 28, footer, w - 24);
}

namespace {

// One column of the editor's table. The input callbacks keep referring to `limits` after the draw
// has returned, so that object must outlive the fields.
struct Column {
  const history_model::FieldLimits& limits;
  const char* head;
  double share;
};

void rowField(const OverlayContext& context, engine::Group& parent, const EditorPtr& state, std::size_t row,
              const Column& column, double x, double y, double width) {
  const auto& limits = column.limits;
  const Json& stored = member(state->session[row], limits.field);
  // A missing or unreadable number shows the column's default. The session itself is not touched
  // by this; it changes when something is typed.
  const double shown = util::lenient_number::readDouble(stored).value_or(limits.shownWhenAbsent);
  ui::controls::text_field::Options options;
  options.theme = context.theme;
  options.width = width;
  options.value = history_model::numberText(shown);
  options.inputType = "decimal";
  options.overlayParent = context.root;
  options.modalTitle = webT(column.head);
  ui::controls::input_modal::Options bounds;
  bounds.integer = limits.whole;
  bounds.min = limits.minimum;
  bounds.max = limits.maximum;
  options.modal = bounds;
  // No identity: a row is known only by its place, which a removed row above changes. Every key
  // typed is in the session already, so a redraw that ends the edit loses nothing.
  options.onInput = [state, row, &limits, shown](const std::string& typed, auto&) {
    // The callback shares ownership of the state and may run after rows were removed, so the row
    // is checked again before it is written.
    if (row < state->session.size())
      state->session[row][limits.field] = history_model::fieldValue(limits, typed, shown);
  };
  context.add(ui::controls::text_field::standard(std::move(options)), &parent, x + width / 2, y);
}

}  // namespace

void progressEditorModal(const OverlayContext& context, const FrameMaker& frame, const Json& item,
                         const EditorPtr& state, std::function<void(Json& session)> onApply,
                         std::function<void()> onClose, std::function<void()> onRedraw) {
  const std::string title =
      webT(state->index ? "progress_editor.edit_session" : "progress_editor.new_session") + " — " + captionOf(item);
  const Panel panel = frame(title, onClose);
  auto& group = *panel.group;
  const double w = panel.width, left = panel.left() + 16;
  // The text is made on the first draw alone. Later redraws, such as those after adding a row,
  // keep what the user typed, even if it is not yet a valid date.
  if (!state->date) {
    const double time = history_model::sessionTime(state->session);
    // A session without a usable time starts from the current moment, brought from milliseconds to
    // the seconds that the formatter takes.
    const auto seconds = time > 0 ? static_cast<std::int64_t>(time) : engine::runtime().wallMs() / 1000;
    state->date = engine::local_time::format(seconds, history_model::editorDatePattern);
  }
  label(context, group, webT("progress_editor.date_time"), left, panel.top() + 54, 12, false, "textMuted");
  ui::controls::text_field::Options date;
  date.theme = context.theme;
  date.width = w - 32;
  date.value = *state->date;
  date.overlayParent = context.root;
  date.modalTitle = webT("progress_editor.date_time");
  // Unlike the row fields, the date field has an identity: there is one per editor state, and no
  // row change alters its place.
  date.identity = {state, "date"};
  date.onInput = [state](const std::string& typed, auto&) { state->date = typed; };
  context.add(ui::controls::text_field::standard(std::move(date)), &group, 0, panel.top() + 90);

  // The shares add up to 0.90; the rest of the width holds the gaps and the delete mark. At a
  // width of 400 the fields are about 121, 121 and 78 wide and end near x = 148, and the mark's
  // touch area starts near 150.
  static const Column columns[] = {{history_model::repLimits(), "progress_editor.reps", 0.34},
                                   {history_model::weightLimits(), "progress_editor.weight", 0.34},
                                   {history_model::countLimits(), "progress_editor.count", 0.22}};
  const double inner = w - 44, headsY = panel.top() + 132;
  double x = left;
  for (const auto& column : columns) {
    label(context, group, webT(column.head), x, headsY, 12, true, "textMuted");
    x += inner * column.share + 6;
  }

  const std::size_t rows = state->session.is_array() ? state->session.size() : 0;
  auto list = scroller(context, panel, headsY + 16, panel.bottom() - 98, w - 20, rowPitch * static_cast<double>(rows), 70);
  auto& content = *list->content;
  const double listTop = -std::max(list->viewport->height, rowPitch * static_cast<double>(rows)) / 2;
  // Equals the headings' `left`, as the list is centred on the panel; the same share and gap of 6
  // then keep every field under its heading.
  const double rowLeft = -(w - 32) / 2;
  for (std::size_t row = 0; row < rows; ++row) {
    const double y = listTop + rowPitch * static_cast<double>(row) + rowPitch / 2;
    double fieldX = rowLeft;
    for (const auto& column : columns) {
      rowField(context, content, state, row, column, fieldX, y, inner * column.share);
      fieldX += inner * column.share + 6;
    }
    // The last remaining row gets no delete mark, so a session cannot be emptied here.
    if (rows > 1) {
      auto mark = label(context, content, "×", fieldX + 14, y, 20, true, "danger", 0.5);
      auto touch = engine::Rect::create(&content, fieldX + 14, y, 36, 40);
      touch->alpha = 0.01;
      dialog_panel::onTap(touch, [state, row, onRedraw] {
        // Checked again at the tap, because the row number and count come from the last draw.
        // Until the redraw, the other handlers still hold the old numbers.
        if (row < state->session.size() && state->session.size() > 1) {
          state->session.erase(state->session.begin() + static_cast<std::ptrdiff_t>(row));
          if (onRedraw) onRedraw();
        }
      });
    }
  }

  dialog_panel::buttonRow(context, group, panel.bottom() - 76,
                          {{webT("progress_editor.add_row"), "secondary", [state, onRedraw] {
                              // An `EditorState` made without the two functions above starts with
                              // a null session, which becomes a list here before the row is added.
                              if (!state->session.is_array()) state->session = Json::array();
                              state->session.push_back(newRow());
                              if (onRedraw) onRedraw();
                            }}},
                          w - 24);
  auto apply = [state, onApply] {
    auto seconds = history_model::parseDate(state->date.value_or(""));
    // On a date that cannot be read the editor stays as it is, with the typed rows and text kept
    // for another try.
    if (!seconds) {
      dialog_panel::alert(webT("progress_editor.history"), webT("progress_editor.invalid_date"),
                          webT("progress_editor.close"));
      return;
    }
    if (state->session.empty()) return;
    // The session's time is stored in its first row. If that row was deleted, its `time` went with
    // it, and the date text kept in the state puts it on the row that is first now.
    state->session[0]["time"] = *seconds;
    if (onApply) onApply(state->session);
  };
  // The apply button depends on the row count of this draw; adding the first row enables it
  // through the redraw.
  dialog_panel::buttonRow(context, group, panel.bottom() - 28,
                          {{webT("progress_editor.cancel"), "secondary", onClose},
                           {webT("progress_editor.apply"), "primary", apply, rows > 0}},
                          w - 24);
}

}  // namespace zem::domains::training::exercises::history_dialogs
