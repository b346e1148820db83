// The main mode's drawing: the bar area (context accessory, primary tabs, navigation accessory,
// level tabs), the route's content between its fixed header and footer, the drawer and the
// layers above it, drawn afresh on every redraw.
#include <algorithm>

#include "engine/error.hpp"
#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/features/shell/authenticated_app.hpp"
#include "src/features/shell/main_frame.hpp"
#include "src/features/social/hub.hpp"
#include "src/navigation/drawer_model.hpp"
#include "src/navigation/json_values.hpp"
#include "src/ui/controls/input_modal.hpp"
#include "src/ui/controls/tabs.hpp"
#include "src/ui/core/interaction_guard.hpp"
#include "src/ui/core/scroll_container.hpp"
#include "src/ui/feedback/route_loading.hpp"
#include "src/ui/navigation/drawer.hpp"
#include "src/ui/primitives/blocker.hpp"

namespace zem::features::shell::authenticated_app {

namespace {

namespace tabs = ui::controls::tabs;
using navigation::json_values::field;
using ui::core::responsive::Metrics;

constexpr double drawerRail = 5;
// This barTop is the distance from the safe top to the bars; frame.barTop is the resulting screen
// position, m.top + 8.
constexpr double barLeftOffset = 102, sideInset = 8, barTop = 8, contentGap = 14, barGap = 2;
// barCoverAlpha is multiplied with the theme background's own alpha, while blockerAlpha is used as
// it is and leaves a blocker all but invisible.
constexpr double blockerAlpha = 0.01, barCoverAlpha = 0.42, railCoverWidth = 112;
constexpr double modalQuarantineMs = 320;
constexpr double pullThreshold = 76, pullIconSize = 30;
constexpr const char* loadingImage = "assets/common/images/ui/loading.png";
constexpr const char* warningImage = "assets/common/images/ui/warning.png";

// A value of another type, such as a number or null, counts as absent, so callers can chain their
// fallback with value_or.
std::optional<std::string> textField(const Json& record, const char* name) {
  const Json& value = field(record, name);
  return value.is_string() ? std::optional(value.get<std::string>()) : std::nullopt;
}

}  // namespace


// Only the kind "web" uses the web texts; a missing or different kind falls to the mobile ones. A
// title without a text key is looked up as an empty key.
std::string AuthenticatedApp::translateTitle(const Json& title) const {
  const std::string key = textField(title, "key").value_or("");
  return textField(title, "kind") == "web" ? webT(key) : mobileT(key);
}

// The order is fixed: drawBars settles the bar height that the content, the drawer and the loading
// cover need, and drawContent settles the footer height that the layers need. The load state is
// read once, so the parts of one drawing agree on it. Later parts also lie above earlier ones.
void AuthenticatedApp::drawMain() {
  MainFrame frame;
  frame.m = ui::core::responsive::metrics();
  frame.theme = context_->theme;
  frame.add = hostAdd();
  frame.route = currentRoute_;
  frame.loading = loads_.isLoading();
  frame.ready = loads_.isReady();
  frame.root = root_.get();
  avatarControl_.reset();

  // Put off by a tick so that loadAvatar does not run in the middle of this drawing. A redraw that
  // finds the status still idle schedules it again.
  if (avatar_.status == AvatarState::Status::idle) {
    host_->trackTimer(engine::runtime().performWithDelay(1, whileLive([](AuthenticatedApp& self) { self.loadAvatar(); })));
  }
  drawBars(frame);
  drawContent(frame);
  drawDrawer(frame);
  drawLayers(frame);
}

// barHeight is a running total and rows are placed by their centres. With a context accessory of
// 30, the total is 32 with its gap; primary tabs 40 high are centred at barTop + 52 and raise it
// to 72; a level bar 30 high is centred at barTop + 89 and raises it to 104.
void AuthenticatedApp::drawBars(MainFrame& frame) {
  const Metrics& m = frame.m;
  auto& hub = *context_->socialHub;
  frame.barLeft = m.left + barLeftOffset;
  frame.barWidth = m.right - frame.barLeft - sideInset;
  frame.barCenterX = frame.barLeft + frame.barWidth / 2;
  frame.barTop = m.top + barTop;
  // Shared by both accessories, which differ only in where they start. A domain should read
  // enabled from here, as the bars are drawn during a route load too.
  auto accessory = [&](double top) {
    auto context = frame.context<domain::AccessoryContext>();
    context.width = frame.barWidth;
    context.parent = context.root = frame.root;
    context.x = frame.barCenterX;
    context.top = top;
    context.enabled = !frame.loading;
    return context;
  };
  if (domain_->contextAccessory) {
    // The gap follows this accessory because it is the first row; later rows put theirs in front.
    // An answer of nothing or 0 costs neither height nor gap.
    const double used = domain_->contextAccessory(accessory(frame.barTop)).value_or(0);
    if (used > 0) frame.barHeight = used + barGap;
  }

  const std::vector<std::string> ids = domain_->primaryTabs
                                           ? domain_->primaryTabs(frame.route, {.socialOpen = hub.isPanelOpen()})
                                           : router_->tabRoutes();
  // A route can name another tab to light in its config's primaryTab; without one, its own id is
  // looked for among the tabs.
  std::string selectedId = textField(router_->route(frame.route).value_or(Json()), "primaryTab").value_or(frame.route);
  // The open panel takes over the selection only when the social tab comes first in the list;
  // anywhere else the route's tab stays lit.
  if (hub.isPanelOpen() && !ids.empty() && ids.front() == domain::socialTab) selectedId = domain::socialTab;
  std::vector<tabs::Item> items;
  // Tabs count from 1. When no id matches the selected one, the first tab is shown as selected.
  int selected = 1;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const auto config = router_->route(ids[i]);
    // Each id needs a router config, even when the domain supplies the whole visual; an unknown
    // one ends the drawing with an error.
    if (!config) throw Error("unknown primary tab " + ids[i]);
    const auto visual = domain_->primaryTabVisual ? domain_->primaryTabVisual(ids[i]) : std::nullopt;
    tabs::Item item;
    // The fields fall back one by one, so a domain may replace the text alone and keep the
    // configured icon.
    item.text = visual && visual->text ? *visual->text : translateTitle(field(*config, "title"));
    item.image = visual && visual->image ? visual->image : textField(*config, "icon");
    // A config value that is not a boolean leaves the item's field empty, which is not the same as
    // false.
    const Json& adaptive = field(*config, "imageThemeAdaptive");
    item.imageThemeAdaptive = visual && visual->imageThemeAdaptive ? visual->imageThemeAdaptive
                              : adaptive.is_boolean()             ? std::optional(adaptive.get<bool>())
                                                                  : std::nullopt;
    items.push_back(std::move(item));
    if (ids[i] == selectedId) selected = static_cast<int>(i) + 1;
  }
  auto primary = tabs::create(
      {.theme = frame.theme,
       .width = frame.barWidth,
       .items = std::move(items),
       .selected = selected,
       .onChange = whileLive([ids](AuthenticatedApp& self, int index, const tabs::Item&, tabs::TabBar&) {
         // ids is copied into the handler, so an index is matched with the list this bar was drawn
         // from: 1 is ids[0].
         self.pressPrimaryTab(ids.at(static_cast<std::size_t>(index - 1)));
       })});
  frame.add(primary, frame.root, frame.barCenterX, frame.barBottom() + primary->height / 2);
  frame.barHeight += primary->height;

  if (domain_->navigationAccessory) {
    const double used = domain_->navigationAccessory(accessory(frame.barBottom(barGap))).value_or(0);
    if (used > 0) frame.barHeight += barGap + used;
  }

  std::vector<domain::TabLevel> levels;
  // Any list answered here wins, even an empty one, which means no level tabs. Only an absent
  // answer lets secondaryTabs be asked.
  if (auto answered = domain_->navigationLevels ? domain_->navigationLevels(frame.route) : std::nullopt) {
    levels = std::move(*answered);
  } else if (auto level = domain_->secondaryTabs ? domain_->secondaryTabs(frame.route) : std::nullopt) {
    levels.push_back(std::move(*level));
  }
  for (const auto& level : levels) {
    auto bar = tabs::create(
        {.theme = frame.theme,
         .width = frame.barWidth,
         .items = level.items,
         .selected = level.selected,
         .level = level.level,
         .onChange = whileLive([onChange = level.onChange](AuthenticatedApp& self, int index, const tabs::Item&,
                                                           tabs::TabBar&) {
           // The load state is checked at the press, not taken from the drawing, so a load begun
           // since then blocks it too. onChange is a copy because levels ends with this method.
           if (!self.loads_.isLoading() && onChange) onChange(index);
         })});
    frame.add(bar, frame.root, frame.barCenterX, frame.barBottom(barGap) + bar->height / 2);
    frame.barHeight += barGap + bar->height;
  }
}

// The header takes its space from the top and the footer from the bottom; the viewport is the
// rest, never below 0. With m.top 0, m.bottom 800 and bars 72 high, the content starts at 86 with
// 714 left; a header of 50 and a footer of 60 leave 604, starting at 136.
void AuthenticatedApp::drawContent(MainFrame& frame) {
  const Metrics& m = frame.m;
  auto& root = *frame.root;
  // The bars begin 8 below m.top and this adds 14 to their height, so 6 stay free between bars and
  // content.
  frame.top = m.top + contentGap + frame.barHeight;
  const auto content = ui::core::responsive::contentFrame(m, {.leftInset = sideInset, .rightInset = sideInset});
  frame.width = content.width;
  frame.centerX = content.centerX;
  frame.viewport = std::max(0.0, m.bottom - frame.top);
  // Header and footer are asked for only when the route is ready. Until then footerHeight stays 0,
  // so the footer is not drawn and the floating layer gets 0 as well.
  if (frame.ready && domain_->fixedHeader) {
    auto header = frame.context<domain::HeaderContext>();
    header.width = frame.width;
    header.parent = &root;
    header.x = frame.centerX;
    header.top = frame.top;
    const double used = domain_->fixedHeader(header).value_or(0);
    frame.top += used;
    frame.viewport = std::max(0.0, frame.viewport - used);
  }
  if (frame.ready && domain_->fixedFooterHeight) {
    frame.footerHeight = domain_->fixedFooterHeight(frame.route, frame.width).value_or(0);
  }
  frame.viewport = std::max(0.0, frame.viewport - frame.footerHeight);
  const auto& hub = *context_->socialHub;
  frame.socialFabVisible = hub.isFabEnabled() && !hub.isPanelOpen();
  const double viewportCenterY = frame.top + frame.viewport / 2;

  if (!frame.ready) {
    // No retry: only a new navigation leaves an error.
    frame.add(ui::feedback::route_loading::create({.theme = frame.theme,
                                                   .width = frame.width,
                                                   .height = frame.viewport,
                                                   .failed = loads_.status() == route_loads::LoadStatus::error,
                                                   .loadingImage = loadingImage,
                                                   .loadingText = mobileT("common.loading"),
                                                   .warningImage = warningImage,
                                                   .errorText = mobileT("common.load_error")}),
              &root, frame.centerX, viewportCenterY);
  } else {
    const bool shellRoute = domain::isShellRoute(frame.route);
    // Measured before anything is built, since the height decides between scroller and plain group
    // and sets where the parent's origin lies. The domain's height and build are called untested
    // because they are required.
    const double contentHeight =
        shellRoute ? shellRouteHeight(frame) : domain_->height(frame.route, frame.width, frame.viewport, m);
    domain::ScrollOptions scroll;
    // The domain is not asked about "preferences", so that route uses the shell's own offset. For
    // the other shell routes the domain's options count only if they bring onScroll; otherwise the
    // shell replaces the initial offset too.
    if (frame.route != "preferences" && domain_->scrollOptions) {
      scroll = domain_->scrollOptions(frame.route).value_or(domain::ScrollOptions{});
    }
    if (shellRoute && !scroll.onScroll) {
      scroll.initialOffset = shellScrollOffsets_[frame.route];
      // The route is captured by value, so a late scroll event is stored under the route it was
      // drawn for, not under the current one.
      scroll.onScroll = whileLive([route = frame.route](AuthenticatedApp& self, double offset) {
        self.shellScrollOffsets_[route] = offset;
      });
    }
    const bool refreshable = canRefresh(frame.route);
    engine::Group* parent = nullptr;
    // Pull to refresh needs a scroller even when the content is short. With a viewport of 604,
    // content of 300 gets a top-aligned scroller if refreshable and a plain group if not; content
    // of 900 scrolls either way.
    if (frame.viewport < contentHeight || refreshable) {
      ui::core::scroll_container::Options options{.width = frame.width,
                                                  .height = frame.viewport,
                                                  .contentHeight = contentHeight,
                                                  .alignTop = contentHeight <= frame.viewport,
                                                  .initialOffset = scroll.initialOffset.value_or(0)};
      if (scroll.onScroll) options.onScroll = [onScroll = scroll.onScroll](double offset, auto&) { onScroll(offset); };
      if (refreshable) {
        options.pullToRefresh = ui::core::scroll_container::PullToRefresh{
            .threshold = pullThreshold,
            .image = loadingImage,
            .iconSize = pullIconSize,
            .onRefresh = whileLive([](AuthenticatedApp& self, auto&) { self.refresh(); })};
      }
      parent = frame.add(ui::core::scroll_container::create(options), &root, frame.centerX, viewportCenterY)
                   ->content.get();
    } else {
      auto plain = engine::Group::create(&root);
      plain->x = frame.centerX;
      // The origin is the centre of the content box, as BuildContext promises, so half the height
      // is added to make the content begin at frame.top.
      plain->y = frame.top + contentHeight / 2;
      parent = plain.get();
    }
    if (shellRoute) {
      drawShellRoute(frame, parent, contentHeight);
    } else {
      auto build = frame.context<domain::BuildContext>();
      build.width = frame.width;
      build.parent = parent;
      build.viewportHeight = frame.viewport;
      build.contentHeight = contentHeight;
      build.root = &root;
      build.baseUrl = context_->serverBaseUrl;
      domain_->build(build);
    }
  }

  // Comes after the content so that it lies above anything reaching into the footer's space.
  if (frame.footerHeight > 0 && domain_->fixedFooter) {
    auto footer = frame.context<domain::FooterContext>();
    footer.width = frame.width;
    footer.height = frame.footerHeight;
    footer.root = &root;
    footer.x = frame.centerX;
    footer.bottom = m.bottom;
    footer.socialFabVisible = frame.socialFabVisible;
    domain_->fixedFooter(footer);
  }
}

void AuthenticatedApp::drawDrawer(MainFrame& frame) {
  const Metrics& m = frame.m;
  auto& hub = *context_->socialHub;
  navigation::drawer_model::ComposeOptions compose{.translate = [this](const Json& title) { return translateTitle(title); }};
  // The social entry's badge and switch are read from the hub at each drawing, so a change shows
  // at the next redraw; the switch handler asks for that redraw itself.
  compose.actions["social.open"] = [this, &hub](navigation::drawer_model::DrawerItem& item, const Json&) {
    item.badge = hub.totalCount();
    item.onPress = whileLive([](AuthenticatedApp& self, const auto&, std::size_t, auto&) { self.openSocialPanel(); });
    item.switchControl = navigation::drawer_model::DrawerSwitch{
        hub.isFabEnabled(), whileLive([](AuthenticatedApp& self, bool on) {
          self.context_->socialHub->setFab(on);
          self.redraw();
        })};
  };
  std::weak_ptr<AuthenticatedApp> weak = weak_from_this();
  // The initials come from the options, then from the manifest's short_name, then from the fixed
  // text. The avatar is hidden only on the signed-in person's own profile, where profile_.userId
  // is empty.
  auto drawer = ui::navigation::drawer::create(
                {.theme = frame.theme,
                 .height = m.height,
                 .railWidth = drawerRail,
                 .items = navigation::drawer_model::compose(*router_->config(), compose),
                 .orientation = m.orientation,
                 .navigationHeight = barTop + frame.barHeight,
                 .initials = options_.drawerInitials.value_or(textField(context_->manifest, "short_name").value_or("ZB")),
                 .avatarUrl = avatar_.url,
                 .baseUrl = context_->serverBaseUrl,
                 .hideAvatar = frame.route == "profile" && !profile_.userId,
                 .onAvatarPress = whileLive([](AuthenticatedApp& self) {
                   if (!self.loads_.isLoading()) self.openOwnProfile();
                 }),
                 .onSelect = whileLive([](AuthenticatedApp& self, const ui::navigation::drawer::Item& item, std::size_t,
                                          ui::navigation::Drawer&) {
                   if (!item.target || self.loads_.isLoading()) return;
                   // Comes before navigate so that the drawer's profile entry does not open with a
                   // user chosen earlier.
                   if (*item.target == "profile") self.forgetProfileUser();
                   self.navigate(*item.target, "drawer");
                 }),
                 // A redraw within the drawer's closing animation must not lose the chosen entry.
                 .alive =
                     [weak] {
                       auto self = weak.lock();
                       return self && !self->destroyed_;
                     },
                 .open = drawerOpen_});
  drawer_ = drawer;
  frame.add(drawer, frame.root, m.left, m.centerY);
}

// Layers go in from the bottom up: loading covers, floating controls, social hub, modal blocker,
// profile dialogs, the domain's overlay, then the shell's dialogs. Moving a step changes what
// covers what and which view gets a touch first.
void AuthenticatedApp::drawLayers(MainFrame& frame) {
  const Metrics& m = frame.m;
  auto& root = *frame.root;
  if (frame.loading) {
    // An opaque background gives a cover of alpha 0.42, so the bars look dimmed while they are
    // blocked; the rail's blocker is hardly seen.
    engine::Color cover = ui::design::theme::color(*frame.theme, "background");
    cover.a *= barCoverAlpha;
    ui::primitives::blocker::add(root, "shell.loading_blocker", frame.barCenterX, frame.barTop + frame.barHeight / 2,
                                 frame.barWidth, frame.barHeight, cover);
    // Covers m.left to m.left + 112. The bars begin at m.left + 102, so the two blockers overlap
    // by 10 and leave no open strip between them.
    ui::primitives::blocker::add(root, "shell.loading_blocker", m.left + railCoverWidth / 2, m.centerY, railCoverWidth,
                                 m.height, {0, 0, 0, blockerAlpha});
  }

  frame.modal = ui::controls::input_modal::isOpen() || (frame.route == "profile" && profile_.dialogOpen());

  if (domain_->floating) {
    auto floating = frame.context<domain::FloatingContext>();
    floating.root = &root;
    floating.metrics = m;
    floating.footerHeight = frame.footerHeight;
    floating.socialFabVisible = frame.socialFabVisible;
    domain_->floating(floating);
  }

  context_->socialHub->attach(&root, m, frame.theme, {.footerHeight = frame.footerHeight});
  // Taken after the hub has attached, so the hub's own views do not make the frame modal, while
  // any child of the root added from here on does.
  const std::size_t belowHub = root.numChildren();

  bool blockerDrawn = false;
  // The blocker covers what is already in the root at the first call; later calls add nothing. An
  // overlay must therefore call markModal before adding its own views, or the blocker would lie on
  // top of them.
  auto drawModalBlocker = [&] {
    if (blockerDrawn) return;
    blockerDrawn = true;
    ui::primitives::blocker::add(root, "shell.modal_blocker", m.centerX, m.centerY, m.width, m.height,
                                 {0, 0, 0, blockerAlpha});
  };
  // Has to precede the profile dialogs, which would otherwise end up under the blocker.
  if (frame.modal) drawModalBlocker();
  drawProfileDialogs(frame);

  if (domain_->overlay) {
    auto overlay = frame.context<domain::OverlayContext>();
    overlay.root = &root;
    overlay.metrics = m;
    // Valid during this drawing only; a call kept for later does nothing.
    auto drawing = std::make_shared<bool>(true);
    // The lambda refers to locals of this method, so it must test the token before touching them.
    // The token's only owner is the shared pointer in this block, and it expires when the block
    // ends.
    overlay.markModal = [&, drawing = std::weak_ptr<bool>(drawing)] {
      if (drawing.expired()) return;
      frame.modal = true;
      drawModalBlocker();
    };
    domain_->overlay(overlay);
  }

  // Drawn last, so the update or reminder dialog lies above the domain's overlay.
  drawDialogs(root, m, frame.add);
  // Catches dialogs that never call markModal: if the root had 12 children before and has 13 now,
  // the frame counts as modal.
  if (root.numChildren() > belowHub) frame.modal = true;
  // The touch that closed a dialog must not reach what lay under it.
  if (previousFrameModal_ && !frame.modal) ui::core::interaction_guard::quarantine(modalQuarantineMs);
  // Kept for the next drawing, as the quarantine depends on the change. Two modal frames followed
  // by a plain one start it once, at the plain one; further plain frames do not start it again.
  previousFrameModal_ = frame.modal;
}

}  // namespace zem::features::shell::authenticated_app
