/*
 * Answers the graphs page: finds the page for the current kind, hands it callbacks and keeps the
 * scroll place, the anchor and the open history editor. A choice on a page runs through a callback
 * into the controller's setter, and the redraw that follows lets the next build read the changed
 * state. The callbacks hold the route or the controller weakly, so a page or an open alert keeps
 * neither alive. Work that ends later compares the record or context it began with against the
 * present one before it changes anything.
 */
#include "domains/training/graphs/screen_route.hpp"

#include <algorithm>

#include "domains/training/exercises/screen.hpp"
#include "domains/training/exercises/screen_route.hpp"
#include "domains/training/graphs/foreign_background.hpp"
#include "domains/training/graphs/pages.hpp"
#include "domains/training/graphs/user_selector.hpp"
#include "engine/error.hpp"
#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/net/failure_text.hpp"
#include "src/util/json_member.hpp"

namespace zem::domains::training::graphs::screen_route {

namespace {

namespace history = exercises::history_dialogs;
namespace scroll = ui::core::scroll_container;
using controller::Controller;
using controller::PointText;
using util::json_member::member;

// `title` is a message key looked up at each drawing; `image` is a file name that gets the
// dialogs' image folder put before it.
struct KindTab {
  const char* kind;
  const char* title;
  const char* image;
};
// The order is the tab order, and a tab's number is its place here plus one. A kind added here
// must also stand in `kinds`, or choosing its tab makes selectKind throw.
constexpr std::array<KindTab, 6> kindTabs{{
    {"group", "graphs.card.ggroup_title", "pic_ggroup.png"},
    {"muscle", "graphs.card.gmusc_title", "pic_gmusc.png"},
    {"power", "graphs.card.gpower_title", "pic_gpower.png"},
    {"one_rm", "graphs.card.g1pm_title", "pic_g1pm.png"},
    {"wave", "graphs.card.gwave_title", "pic_gwave.png"},
    {"progress_window", "graphs.card.gwndprg_title", "pic_gwndprg.png"},
}};

// The selection setters of each page kind: the callback filled, its name (the anchor key) and the
// controller's setter. The other kinds share the muscle charts' selection.
using page_callbacks::Callbacks;
// Not a kind, only a mark in the rows below; callbacks() falls back to it for each kind other than
// "one_rm" and "wave".
constexpr const char* sharedSelection = "shared";
// Pointers to members let one loop in callbacks() join a page's callback to its controller setter.
struct SetterRow {
  const char* kind;  // "one_rm", "wave" or `sharedSelection`
  page_callbacks::Setter Callbacks::*callback;
  // The page has to pass this same name to `restoreAnchor`, or the kept anchor never matches.
  const char* name;
  void (Controller::*set)(const Json&);
};
// A callback without a row for the current kind stays as default constructed: `source` is filled
// for "one_rm" alone, `order` for "wave" alone.
const SetterRow setterRows[] = {
    {"one_rm", &Callbacks::detail, "detail", &Controller::setOneRmDetail},
    {"one_rm", &Callbacks::lesson, "lesson", &Controller::setOneRmLesson},
    {"one_rm", &Callbacks::exercise, "exercise", &Controller::setOneRmExercise},
    {"one_rm", &Callbacks::source, "source", &Controller::setOneRmSource},
    {"one_rm", &Callbacks::depth, "depth", &Controller::setOneRmDepth},
    {"one_rm", &Callbacks::micro, "micro", &Controller::setOneRmMicro},
    {"one_rm", &Callbacks::cols, "cols", &Controller::setOneRmCols},
    {"one_rm", &Callbacks::noRir, "noRir", &Controller::setOneRmNoRir},
    {"wave", &Callbacks::detail, "detail", &Controller::setWaveDetail},
    {"wave", &Callbacks::lesson, "lesson", &Controller::setWaveLesson},
    {"wave", &Callbacks::exercise, "exercise", &Controller::setWaveExercise},
    {"wave", &Callbacks::depth, "depth", &Controller::setWaveDepth},
    {"wave", &Callbacks::micro, "micro", &Controller::setWaveMicro},
    {"wave", &Callbacks::cols, "cols", &Controller::setWaveCols},
    {"wave", &Callbacks::order, "order", &Controller::setWaveOrder},
    {"wave", &Callbacks::total, "total", &Controller::setWaveShowTotal},
    {sharedSelection, &Callbacks::detail, "detail", &Controller::setDetail},
    {sharedSelection, &Callbacks::lesson, "lesson", &Controller::setLesson},
    {sharedSelection, &Callbacks::exercise, "exercise", &Controller::setExercise},
};

void notice(const std::string& title, const std::string& message) {
  engine::runtime().native().showAlert(title, message, {webT("progress_editor.close")}, [](int) {});
}

void notice(const PointText& text) { notice(text.title, text.body); }

// A native question; `confirmed` runs on its second button.
void ask(const std::string& title, const std::string& message, const std::string& accept,
         std::function<void()> confirmed) {
  // Cancel stands first, so it answers 0 and accept answers 1; an answer other than 1 changes
  // nothing.
  engine::runtime().native().showAlert(title, message, {webT("progress_editor.cancel"), accept},
                                       [confirmed = std::move(confirmed)](int button) {
                                         if (button == 1) confirmed();
                                       });
}

}  // namespace

// The constructor is private, which rules out make_shared. The route must be owned by a
// shared_ptr, since otherwise weak_from_this() is empty and each callback would return without
// acting.
std::shared_ptr<GraphsRoute> GraphsRoute::create(controller::ControllerPtr graphs, Options options) {
  return std::shared_ptr<GraphsRoute>(new GraphsRoute(std::move(graphs), std::move(options)));
}

GraphsRoute::GraphsRoute(controller::ControllerPtr graphs, Options options)
    : graphs_(std::move(graphs)), options_(std::move(options)) {}

void GraphsRoute::redraw() const {
  if (options_.invalidate) options_.invalidate();
}

// The kind is checked before anything changes, so a throw leaves the route as it was. Choosing the
// current kind returns early and keeps the scroll place and an open editor. With `silent` the
// caller has to see to the drawing.
bool GraphsRoute::selectKind(const std::string& kind, bool silent) {
  if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) throw Error("invalid graph kind");
  if (kind == kind_) return false;
  closeEditor();
  if (kind == "progress_window") graphs_->resetProgressWindowView();
  kind_ = kind;
  scrollOffset = 0;
  // The key holds the kind, so an anchor left from "one_rm" would not match on another page, but
  // it would match again after a return to "one_rm".
  anchor_.reset();
  if (!silent) redraw();
  return true;
}

// The editor closes first because its record is a copy of the former user's history. The
// controller gets the payload before the id, and nothing is redrawn here.
void GraphsRoute::setUser(std::int64_t userId, const Json& graphPayload) {
  closeEditor();
  graphs_->setAllowedUsers(graphPayload);
  graphs_->setUser(userId);
}

void GraphsRoute::load(shell::LoadCallback done) {
  // Every entry into the progress window starts with its clusters folded.
  if (kind_ == "progress_window") graphs_->resetProgressWindowView();
  graphs_->prepare([done = std::move(done)](const net::RequestResult& result) { done(shell::fromRequest(result)); });
}

// A kind without a page takes no height, in step with build(), which then draws no page.
double GraphsRoute::height(double width) {
  const auto* page = pages::find(kind_);
  return page ? page->height(*graphs_, width) : 0;
}

void GraphsRoute::build(const shell::BuildContext& context) {
  // Comes before the page is built: the placed offset replaces the stored one, and `near` below is
  // taken from the window as placed for this drawing.
  scrollOffset = window_.place(scrollOffset, context.viewportHeight, context.contentHeight);
  if (graphs_->isForeignUser()) foreign_background::build(context);
  const auto* page = pages::find(kind_);
  if (!page) return;
  auto given = callbacks();
  // callbacks() leaves `near` unset, as only a drawing has a placed window to take it from.
  given.near = window_.built();
  page->build(context, *graphs_, given);
}

// The kind goes before the key, so a control named "depth" on the wave page is kept as
// "wave:depth" and is not mistaken for the one on the 1RM page.
void GraphsRoute::keepAnchor(const engine::DisplayObject& control, const std::string& key) {
  // Replaces the previous anchor, also by none when the control lies in no scroller.
  anchor_ = scroll::captureAnchor(control, kind_ + ":" + key);
}

page_callbacks::Setter GraphsRoute::setter(const std::string& name, void (Controller::*set)(const Json&)) {
  std::weak_ptr<GraphsRoute> weak = weak_from_this();
  return [weak, name, set](const Json& value, const engine::DisplayObject& control) {
    auto self = weak.lock();
    if (!self) return;
    // Must precede the setter and the redraw: the anchor records where the control is now, before
    // the new selection changes the layout around it.
    self->keepAnchor(control, name);
    ((*self->graphs_).*set)(value);
    self->redraw();
  };
}

// Made for the kind at the time of the call, so a set obtained before a change of kind still
// carries the former kind's setters.
page_callbacks::Callbacks GraphsRoute::callbacks() {
  std::weak_ptr<GraphsRoute> weak = weak_from_this();
  page_callbacks::Callbacks out;
  // For example "power" gives "shared" and so fills detail, lesson and exercise, while "wave"
  // matches its own eight rows.
  const std::string owner = kind_ == "one_rm" || kind_ == "wave" ? kind_ : sharedSelection;
  for (const auto& row : setterRows)
    if (owner == row.kind) out.*row.callback = setter(row.name, row.set);
  // A page offers each rebuilt control with its key, and only the one whose key was kept is used.
  // The anchor is dropped once restoring succeeds; after a failure it stays for a later drawing.
  out.restoreAnchor = [weak](const std::string& key, const engine::DisplayObject& control) {
    auto self = weak.lock();
    if (!self || !self->anchor_ || self->anchor_->key != self->kind_ + ":" + key) return;
    if (scroll::restoreAnchor(control, self->anchor_)) self->anchor_.reset();
  };
  // The tooltips need just the controller's text, so they go past the route and cause no redraw.
  const std::weak_ptr<Controller> graphs = graphs_;
  out.point = [graphs](const Json& point) {
    if (auto owner = graphs.lock()) notice(owner->powerPointText(point));
  };
  out.oneRmPoint = [graphs](const Json& card, const Json& point) {
    if (auto owner = graphs.lock()) notice(owner->oneRmPointText(card, point));
  };
  out.wavePoint = [graphs](const Json& entry, const Json& point) {
    if (auto owner = graphs.lock()) notice(owner->wavePointText(entry, point));
  };
  out.progressWindowPoint = [graphs](const std::string& kind, const Json& series, const Json& point) {
    if (auto owner = graphs.lock()) notice(owner->progressWindowPointText(kind, series, point));
  };
  // Opens nothing unless the controller has both the item and its data. Each opening makes a new
  // record, even for the same exercise, so comparing pointers later tells a reopened editor from
  // the earlier one.
  out.edit = [weak](const std::string& name) {
    auto self = weak.lock();
    if (!self) return;
    auto item = self->graphs_->oneRmProgressItem(name);
    auto data = self->graphs_->oneRmProgressData(name);
    if (!item || !data) return;
    self->editor_ = std::make_shared<EditorRecord>(EditorRecord{.name = name, .item = *item, .data = *data});
    self->redraw();
  };
  out.toggleExercises = [weak](const std::string& cluster, bool visible, const engine::DisplayObject& control) {
    auto self = weak.lock();
    if (!self) return;
    // Push's switch, for example, is kept as "progress_window:cluster:push", and the page restores
    // it with "cluster:push".
    self->keepAnchor(control, "cluster:" + cluster);
    self->graphs_->setProgressWindowExercisesVisible(cluster, visible);
    self->redraw();
  };
  out.apply = [weak](const std::string& cluster, const std::optional<controller::Recommendation>& recommendation) {
    if (auto self = weak.lock()) self->apply(cluster, recommendation);
  };
  return out;
}

// The right to apply is checked before the question, so a user without it gets a notice and is
// asked nothing. The recommendation is captured by value, so the one confirmed is the one that was
// asked about.
void GraphsRoute::apply(const std::string& cluster, const std::optional<controller::Recommendation>& recommendation) {
  if (!graphs_->progressWindowCanApply())
    return notice(webT("gwndprg.heading"), webT("gwndprg.errors.permissions"));
  std::weak_ptr<GraphsRoute> weak = weak_from_this();
  // Held weakly so an open question doesn't keep a replaced context alive. Once that context is
  // gone, lock() gives null; the separate test for a null current context stops two nulls from
  // passing as equal.
  const std::weak_ptr<controller::GraphContext> asked = graphs_->context;
  ask(webT("gwndprg.recommendation.title"), webT("gwndprg.recommendation.confirm"),
      webT("gwndprg.recommendation.apply"), [weak, asked, cluster, recommendation] {
        auto self = weak.lock();
        // A reset, another user or a newer load since the question: it asked about other charts.
        if (!self || !self->graphs_->context || self->graphs_->context != asked.lock()) return;
        self->graphs_->applyProgressWindowRecommendation(cluster, recommendation, [weak](const net::RequestResult& result) {
          auto owner = weak.lock();
          if (!owner) return;
          notice(webT("gwndprg.heading"),
                 result.ok ? webT("gwndprg.saved") : net::failure_text::orCode(result));
          owner->redraw();
        });
      });
}

// Serves both the session editor's apply and the list's delete. `sessions` is the whole new list,
// not a change to it, and a second save of a record is dropped while one is running.
void GraphsRoute::save(const std::shared_ptr<EditorRecord>& record, const Json& sessions, bool fromEditor) {
  if (record->saving) return;
  record->saving = true;
  redraw();
  std::weak_ptr<GraphsRoute> weak = weak_from_this();
  graphs_->saveOneRmProgress(record->name, sessions, [weak, record, fromEditor](const net::RequestResult& result) {
    auto self = weak.lock();
    // If the record was closed or replaced in the meantime, the answer is ignored: no notice
    // appears over another page or another exercise's editor.
    if (!self || self->editor_ != record) return;
    record->saving = false;
    // The session editor is left open on failure, so what was entered remains, and with `saving`
    // already cleared it can be applied again.
    if (!result.ok) {
      notice(webT("progress_editor.history"), net::failure_text::orCode(result));
      return self->redraw();
    }
    // The record holds its own copy of the data, so without this the list would go on showing the
    // sessions from before the save.
    if (auto data = self->graphs_->oneRmProgressData(record->name)) record->data = *data;
    if (fromEditor) record->editor.reset();
    self->redraw();
  });
}

// `edit` runs before this returns, which is why openChart may capture its argument by reference.
void GraphsRoute::change(const std::function<void(EditorRecord&)>& edit) {
  if (!editor_) return;
  edit(*editor_);
  redraw();
}

// The new session exists only in the session editor until applySession() saves it; the record's
// data is untouched.
void GraphsRoute::addSession() {
  change([](EditorRecord& r) { r.editor = history::newSession(); });
}

void GraphsRoute::editSession(int position) {
  change([position](EditorRecord& r) { r.editor = history::editSession(r.data, position); });
}

void GraphsRoute::deleteSession(int position) {
  if (!editor_) return;
  std::weak_ptr<GraphsRoute> weak = weak_from_this();
  // Capturing the record itself keeps it alive while the question is open, so a newer record can't
  // get the same address and pass the comparison below.
  ask(webT("progress_editor.delete"), webT("progress_editor.delete_confirm"), webT("progress_editor.delete"),
      [weak, record = editor_, position] {
        auto self = weak.lock();
        // Only the record the question was asked over: another may be open by now.
        if (self && self->editor_ == record)
          self->save(record, history::withoutSession(member(record->data, "sessions"), position), false);
      });
}

// Needs a session editor as well as a record, since the editor goes into working out the new list
// along with the entered session.
void GraphsRoute::applySession(const Json& session) {
  if (!editor_ || !editor_->editor) return;
  save(editor_, history::appliedSessions(member(editor_->data, "sessions"), *editor_->editor, session), true);
}

void GraphsRoute::openChart(const std::string& kind) {
  change([&kind](EditorRecord& r) { r.chart = kind; });
}

void GraphsRoute::closeChart() {
  change([](EditorRecord& r) { r.chart.reset(); });
}

void GraphsRoute::closeSessionEditor() {
  change([](EditorRecord& r) { r.editor.reset(); });
}

// The public way to close, with a redraw; closeEditor() only drops the record, for callers that
// draw or navigate themselves.
void GraphsRoute::closeRecord() {
  if (!editor_) return;
  closeEditor();
  redraw();
}

// Draws one dialog at a time: the chart if one is chosen, else the session editor, else the list
// of sessions.
void GraphsRoute::drawEditor(const shell::OverlayContext& context, const std::shared_ptr<EditorRecord>& record) {
  std::weak_ptr<GraphsRoute> weak = weak_from_this();
  // A dialog drawn for this record acts only while it is the open one.
  auto onRecord = [weak, record](auto action) {
    // Takes whatever arguments the dialog passes, so one wrapper fits closeChart() with none and
    // editSession() with a position.
    return [weak, record, action](auto&&... args) {
      auto self = weak.lock();
      if (self && self->editor_ == record) ((*self).*action)(std::forward<decltype(args)>(args)...);
    };
  };
  const auto frame = exercises::screen::fullHeightFrame(context);
  if (record->chart)
    return history::progressChartModal(context, frame, record->item, record->data, *record->chart,
                                       onRecord(&GraphsRoute::closeChart));
  if (record->editor) {
    // The last callback only redraws: the dialog shares the editor through its pointer, so there
    // is nothing to copy back into the record.
    return history::progressEditorModal(context, frame, record->item, record->editor,
                                        onRecord(&GraphsRoute::applySession), onRecord(&GraphsRoute::closeSessionEditor),
                                        [weak] {
                                          if (auto self = weak.lock()) self->redraw();
                                        });
  }
  history::ListActions actions;
  actions.onAdd = onRecord(&GraphsRoute::addSession);
  actions.onEdit = onRecord(&GraphsRoute::editSession);
  actions.onDelete = onRecord(&GraphsRoute::deleteSession);
  actions.onChart = onRecord(&GraphsRoute::openChart);
  actions.onClose = onRecord(&GraphsRoute::closeRecord);
  history::progressModal(context, frame, record->item, record->data, actions);
}

void GraphsRoute::overlay(const shell::OverlayContext& context) {
  if (!editor_) return;
  if (context.markModal) context.markModal();
  drawEditor(context, editor_);
}

// Steps back one level a call: with a session editor open the first call returns to the list, the
// second closes the record, and the third gives false, leaving the step to the caller.
bool GraphsRoute::back() {
  if (!editor_) return false;
  if (editor_->editor) editor_->editor.reset();
  else if (editor_->chart) editor_->chart.reset();
  else closeEditor();
  redraw();
  return true;
}

shell::TabLevel GraphsRoute::secondaryTabs() {
  shell::TabLevel level;
  level.level = 2;
  for (std::size_t i = 0; i < kindTabs.size(); ++i) {
    ui::controls::tabs::Item item;
    item.text = webT(kindTabs[i].title);
    item.image = std::string(history::uiFolder) + kindTabs[i].image;
    item.imageThemeAdaptive = false;
    item.iconOnly = true;
    item.minWidth = 23;
    item.iconSize = 17;
    level.items.push_back(std::move(item));
    // The selection counts from one: "wave", at index 4, selects tab 5.
    if (kind_ == kindTabs[i].kind) level.selected = static_cast<int>(i) + 1;
  }
  std::weak_ptr<GraphsRoute> weak = weak_from_this();
  level.onChange = [weak](int index) {
    auto self = weak.lock();
    if (!self) return;
    // Checked before the table is read: 5 picks index 4, "wave", while 0 or 7 falls back to
    // "group".
    const bool known = index >= 1 && index <= static_cast<int>(kindTabs.size());
    self->selectKind(known ? kindTabs[static_cast<std::size_t>(index - 1)].kind : "group", false);
  };
  return level;
}

// Takes no room on other routes. A chosen user closes the editor, whose record belongs to the
// former one, and ends in a navigation to this same route instead of a redraw.
double GraphsRoute::navigationAccessory(const shell::AccessoryContext& context) {
  if (context.route != route) return 0;
  std::weak_ptr<GraphsRoute> weak = weak_from_this();
  return user_selector::build(context, *graphs_, [weak](const Json& userId) {
    auto self = weak.lock();
    if (!self) return;
    self->closeEditor();
    self->graphs_->setUser(userId);
    if (self->options_.navigate) self->options_.navigate(route, "graph_user", true);
  });
}

// The scroller gets a weak route with pointers to its offset, window and redraw, so it can reach
// them without owning the route.
shell::ScrollOptions GraphsRoute::scrollOptions() {
  return {scrollOffset, ui::core::scroll_window::follow(weak_from_this(), &GraphsRoute::scrollOffset,
                                                        &GraphsRoute::window_, &GraphsRoute::redraw)};
}

// Sets the kind directly: selectKind("group") would return early when that is already the kind and
// leave the old scroll place. It doesn't redraw.
void GraphsRoute::reset() {
  graphs_->reset();
  closeEditor();
  anchor_.reset();
  kind_ = "group";
  scrollOffset = 0;
  window_.cancel();
}

// Dropping the record also silences what is still pending, as a late save answer or a confirmed
// delete no longer finds its record open.
void GraphsRoute::destroy() {
  graphs_->destroy();
  closeEditor();
  anchor_.reset();
  window_.cancel();
}

}  // namespace zem::domains::training::graphs::screen_route
