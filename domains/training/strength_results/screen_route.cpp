/*
 * Connects the table's loading, sorting and drawing to the shell's calls. The rows come from the
 * controller and the mode from a field the domain owns, and height, header and build all go
 * through one layout lookup so that they agree. Taps on headings and tabs change the sort or the
 * mode first and then ask the shell to redraw or navigate.
 */
#include "domains/training/strength_results/screen_route.hpp"

#include <array>

#include "i18n/runtime/message_lookup.hpp"

namespace zem::domains::training::strength_results::screen_route {

namespace {

constexpr const char* images = "assets/domains/training/images/ui/";
// The order must match the tabs built in `secondaryTabs`, whose index picks a mode from here.
constexpr std::array modes{Mode::yours, Mode::oneRm, Mode::weight};

ui::controls::tabs::Item tab(std::string text, const char* image) {
  ui::controls::tabs::Item item;
  item.text = std::move(text);
  item.image = std::string(images) + image;
  return item;
}

}  // namespace

std::shared_ptr<ResultsRoute> ResultsRoute::create(const core::app_context::AppContext& context, Mode& mode,
                                                   Options options) {
  auto service = service::create(context);
  // The constructor is private, so `std::make_shared` could not call it.
  return std::shared_ptr<ResultsRoute>(new ResultsRoute(controller::create(std::move(service)), mode, std::move(options)));
}

ResultsRoute::ResultsRoute(controller::ControllerPtr controller, Mode& mode, Options options)
    : controller_(std::move(controller)), mode_(mode), options_(std::move(options)) {}

void ResultsRoute::prepare(shell::LoadCallback done) {
  controller_->prepare([done = std::move(done)](const net::RequestResult& result) { done(shell::fromRequest(result)); },
                       mode_);
}

const screen::Layout& ResultsRoute::table(double width) const {
  const auto& rows = controller_->items;
  if (!cached_ || cached_->width != width || cached_->mode != mode_ || cached_->rows != rows ||
      cached_->headings != screen::headings(mode_)) {
    auto layout = screen::layout(rows, width, mode_);
    // Braced initialisers run from left to right, so the headings are copied before the layout is
    // moved away.
    cached_ = Cached{rows, width, mode_, layout.headings, std::move(layout)};
  }
  return cached_->layout;
}

double ResultsRoute::height(double width) const { return table(width).height; }

double ResultsRoute::header(const shell::HeaderContext& context) {
  screen::HeaderContext sortable;
  static_cast<shell::HeaderContext&>(sortable) = context;
  sortable.sortState = controller_->sortState(mode_);
  // The tap listeners keep this callback, so a weak pointer lets the route go while the header is
  // still there.
  std::weak_ptr<ResultsRoute> weak = weak_from_this();
  sortable.onSort = [weak](int column) {
    auto self = weak.lock();
    // The redraw is asked for only when the controller's `sort` answers true; the mode is the one
    // at the time of the tap.
    if (self && self->controller_->sort(column, self->mode_) && self->options_.invalidate) self->options_.invalidate();
  };
  return screen::header(sortable, table(context.width), mode_);
}

void ResultsRoute::build(const shell::BuildContext& context) const {
  screen::build(context, controller_->items, table(context.width), mode_);
}

shell::TabLevel ResultsRoute::secondaryTabs() {
  shell::TabLevel level;
  level.level = 2;
  level.selected = mode_ == Mode::yours ? 1 : mode_ == Mode::oneRm ? 2 : 3;
  level.items = {tab(mobileT("common.training_results_yours"), "tab_userstat.png"),
                 tab(webT("tops.one_rm.tab_title"), "tab_1rm.png"), tab(webT("tops.weight.tab_title"), "tab_topw.png")};
  std::weak_ptr<ResultsRoute> weak = weak_from_this();
  level.onChange = [weak](int index) {
    auto self = weak.lock();
    if (!self) return;
    // Tabs count from 1: index 3 gives `modes[2]`, the weight rating, and an index outside 1 to 3
    // falls back to the own results. The mode is set before navigating, so a load started by that
    // call sees the new one.
    self->mode_ = modes[index >= 1 && index <= 3 ? static_cast<std::size_t>(index - 1) : 0];
    if (self->options_.navigate) self->options_.navigate(route, "results_tab", true);
  };
  return level;
}

void ResultsRoute::reset() {
  controller_->reset();
  mode_ = Mode::yours;
}

void ResultsRoute::destroy() { controller_->destroy(); }

}  // namespace zem::domains::training::strength_results::screen_route
