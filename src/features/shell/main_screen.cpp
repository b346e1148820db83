// The main mode's drawing: the bar area (context accessory, primary tabs, navigation accessory,
// level tabs), the route's content between its fixed header and footer, the drawer and the
// layers above it, drawn afresh on every redraw.
#include <algorithm>

#include "engine/error.hpp"
#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/features/shell/authenticated_app.hpp"
#include "src/navigation/json_values.hpp"
#include "src/features/social/hub.hpp"
#include "src/navigation/drawer_model.hpp"
#include "src/ui/controls/input_modal.hpp"
#include "src/ui/controls/tabs.hpp"
#include "src/ui/core/interaction_guard.hpp"
#include "src/ui/core/scroll_container.hpp"
#include "src/ui/feedback/route_loading.hpp"
#include "src/ui/navigation/drawer.hpp"

namespace zem::features::shell::authenticated_app {

namespace {

namespace tabs = ui::controls::tabs;
using ui::core::responsive::Metrics;

constexpr double drawerRail = 5;
constexpr double barLeftOffset = 102, sideInset = 8, barTop = 8, contentGap = 14, barGap = 2;
constexpr double blockerAlpha = 0.01, barCoverAlpha = 0.42, railCoverWidth = 112;
constexpr double modalQuarantineMs = 320;
constexpr double pullThreshold = 76, pullIconSize = 30;
constexpr const char* loadingImage = "assets/common/images/ui/loading.png";
constexpr const char* warningImage = "assets/common/images/ui/warning.png";

using navigation::json_values::field;

std::optional<std::string> textField(const Json& record, const char* name) {
  const Json& value = field(record, name);
  return value.is_string() ? std::optional(value.get<std::string>()) : std::nullopt;
}

// A rectangle that takes every touch and tap that reaches it.
void addBlocker(engine::Group& root, const char* name, double x, double y, double width, double height,
                engine::Color color) {
  auto blocker = engine::Rect::create(&root, x, y, width, height);
  blocker->name = name;
  blocker->fill = engine::Paint::solid(color);
  blocker->isHitTestable = true;
  blocker->addEventListener("touch", [](const engine::Event&) { return true; });
  blocker->addEventListener("tap", [](const engine::Event&) { return true; });
}

// The bar area at the top of the main screen, with the height it has grown to so far.
struct Bar {
  double left = 0, width = 0, centerX = 0, top = 0;
  double height = 0;
  double nextTop(double gap = 0) const { return top + height + gap; }
};

Bar barOf(const Metrics& m) {
  Bar bar;
  bar.left = m.left + barLeftOffset;
  bar.width = m.right - bar.left - sideInset;
  bar.centerX = bar.left + bar.width / 2;
  bar.top = m.top + barTop;
  return bar;
}

}  // namespace

std::string AuthenticatedApp::translateTitle(const Json& title) const {
  const std::string key = textField(title, "key").value_or("");
  return textField(title, "kind") == "web" ? webT(key) : mobileT(key);
}

void AuthenticatedApp::drawMain() {
  const Metrics m = ui::core::responsive::metrics();
  const auto theme = context_->theme;
  const domain::Add add([host = host_](const ui::core::component::ComponentPtr& component, engine::Group* parent,
                                       double x, double y) { host->add(component, parent, x, y); });
  const std::string route = currentRoute_;
  const bool loading = loads_.isLoading(), ready = loads_.isReady();
  auto& hub = *context_->socialHub;
  auto& root = *root_;
  std::weak_ptr<AuthenticatedApp> weak = weak_from_this();

  if (avatar_.status == "idle") {
    host_->trackTimer(engine::runtime().performWithDelay(1, [weak] {
      if (auto self = weak.lock(); self && !self->destroyed_) self->loadAvatar();
    }));
  }

  Bar bar = barOf(m);
  auto accessory = [&](double top) {
    domain::AccessoryContext context;
    context.theme = theme;
    context.add = add;
    context.route = route;
    context.width = bar.width;
    context.parent = &root;
    context.root = &root;
    context.x = bar.centerX;
    context.top = top;
    context.enabled = !loading;
    return context;
  };
  if (domain_->contextAccessory) {
    if (double used = domain_->contextAccessory(accessory(bar.top)).value_or(0); used > 0) bar.height = used + barGap;
  }

  // Primary tabs.
  const std::vector<std::string> ids = domain_->primaryTabs
                                           ? domain_->primaryTabs(route, {.socialOpen = hub.isPanelOpen()})
                                           : router_->tabRoutes();
  const auto routeConfig = router_->route(route);
  std::string selectedId = textField(routeConfig.value_or(Json()), "primaryTab").value_or(route);
  if (hub.isPanelOpen() && !ids.empty() && ids.front() == domain::socialTab) selectedId = domain::socialTab;
  std::vector<tabs::Item> items;
  int selected = 1;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const auto config = router_->route(ids[i]);
    if (!config) throw Error("unknown primary tab " + ids[i]);
    const auto visual = domain_->primaryTabVisual ? domain_->primaryTabVisual(ids[i]) : std::nullopt;
    tabs::Item item;
    item.text = visual && visual->text ? *visual->text : translateTitle(field(*config, "title"));
    item.image = visual && visual->image ? visual->image : textField(*config, "icon");
    const Json& adaptive = field(*config, "imageThemeAdaptive");
    item.imageThemeAdaptive = visual && visual->imageThemeAdaptive ? visual->imageThemeAdaptive
                              : adaptive.is_boolean()             ? std::optional(adaptive.get<bool>())
                                                                  : std::nullopt;
    items.push_back(std::move(item));
    if (ids[i] == selectedId) selected = static_cast<int>(i) + 1;
  }
  auto primary = tabs::create({.theme = theme,
                               .width = bar.width,
                               .items = std::move(items),
                               .selected = selected,
                               .onChange = [weak, ids](int index, const tabs::Item&, tabs::TabBar&) {
                                 auto self = weak.lock();
                                 if (self && !self->destroyed_) self->pressPrimaryTab(ids.at(index - 1));
                               }});
  add(primary, &root, bar.centerX, bar.nextTop() + primary->height / 2);
  bar.height += primary->height;

  if (domain_->navigationAccessory) {
    if (double used = domain_->navigationAccessory(accessory(bar.nextTop(barGap))).value_or(0); used > 0) {
      bar.height += barGap + used;
    }
  }

  std::vector<domain::TabLevel> levels;
  if (auto answered = domain_->navigationLevels ? domain_->navigationLevels(route) : std::nullopt) {
    levels = std::move(*answered);
  } else if (auto level = domain_->secondaryTabs ? domain_->secondaryTabs(route) : std::nullopt) {
    levels.push_back(std::move(*level));
  }
  for (const auto& level : levels) {
    auto bar2 = tabs::create({.theme = theme,
                              .width = bar.width,
                              .items = level.items,
                              .selected = level.selected,
                              .level = level.level,
                              .onChange = [weak, onChange = level.onChange](int index, const tabs::Item&, tabs::TabBar&) {
                                auto self = weak.lock();
                                if (self && !self->destroyed_ && !self->loads_.isLoading() && onChange) onChange(index);
                              }});
    add(bar2, &root, bar.centerX, bar.nextTop(barGap) + bar2->height / 2);
    bar.height += barGap + bar2->height;
  }

  // Content area.
  double top = m.top + contentGap + bar.height;
  const auto frame = ui::core::responsive::contentFrame(m, {.leftInset = sideInset, .rightInset = sideInset});
  const double width = frame.width, centerX = frame.centerX;
  double viewport = std::max(0.0, m.bottom - top);
  if (ready && domain_->fixedHeader) {
    domain::HeaderContext header;
    header.theme = theme;
    header.add = add;
    header.route = route;
    header.width = width;
    header.parent = &root;
    header.x = centerX;
    header.top = top;
    const double used = domain_->fixedHeader(header).value_or(0);
    top += used;
    viewport = std::max(0.0, viewport - used);
  }
  const double footerHeight =
      ready && domain_->fixedFooterHeight ? domain_->fixedFooterHeight(route, width).value_or(0) : 0;
  viewport = std::max(0.0, viewport - footerHeight);
  const bool socialFabVisible = hub.isFabEnabled() && !hub.isPanelOpen();

  if (!ready) {
    add(ui::feedback::route_loading::create({.theme = theme,
                                             .width = width,
                                             .height = viewport,
                                             .status = loads_.status(),
                                             .loadingImage = loadingImage,
                                             .loadingText = mobileT("common.loading"),
                                             .warningImage = warningImage,
                                             .errorText = mobileT("common.load_error")}),
        &root, centerX, top + viewport / 2);
  } else {
    const bool shellRoute = domain::isShellRoute(route);
    // The shell's own routes are drawn by the shell-route screens; until then they are empty.
    const double contentHeight = shellRoute ? 0 : domain_->height(route, width, viewport, m);
    domain::ScrollOptions scroll;
    if (route == "preferences") {
      scroll.initialOffset = preferencesScrollOffset_;
      scroll.onScroll = [weak](double offset) {
        if (auto self = weak.lock()) self->preferencesScrollOffset_ = offset;
      };
    } else if (domain_->scrollOptions) {
      scroll = domain_->scrollOptions(route).value_or(domain::ScrollOptions{});
    }
    const bool refreshable = canRefresh(route);
    engine::Group* parent = nullptr;
    if (viewport < contentHeight || refreshable) {
      ui::core::scroll_container::Options options{.width = width,
                                                  .height = viewport,
                                                  .contentHeight = contentHeight,
                                                  .alignTop = contentHeight <= viewport,
                                                  .initialOffset = scroll.initialOffset.value_or(0)};
      if (scroll.onScroll) {
        options.onScroll = [onScroll = scroll.onScroll](double offset, auto&) { onScroll(offset); };
      }
      if (refreshable) {
        options.pullToRefresh = ui::core::scroll_container::PullToRefresh{
            .threshold = pullThreshold, .image = loadingImage, .iconSize = pullIconSize, .onRefresh = [weak](auto&) {
              if (auto self = weak.lock(); self && !self->destroyed_) self->refresh();
            }};
      }
      auto scroller = add(ui::core::scroll_container::create(options), &root, centerX, top + viewport / 2);
      parent = scroller->content.get();
    } else {
      auto plain = engine::Group::create(&root);
      plain->x = centerX;
      plain->y = top + contentHeight / 2;
      parent = plain.get();
    }
    if (!shellRoute) {
      domain::BuildContext build;
      build.theme = theme;
      build.add = add;
      build.route = route;
      build.width = width;
      build.parent = parent;
      build.viewportHeight = viewport;
      build.contentHeight = contentHeight;
      build.root = &root;
      build.baseUrl = context_->serverBaseUrl;
      domain_->build(build);
    }
  }

  if (footerHeight > 0 && domain_->fixedFooter) {
    domain::FooterContext footer;
    footer.theme = theme;
    footer.add = add;
    footer.route = route;
    footer.width = width;
    footer.height = footerHeight;
    footer.root = &root;
    footer.x = centerX;
    footer.bottom = m.bottom;
    footer.socialFabVisible = socialFabVisible;
    domain_->fixedFooter(footer);
  }

  // Drawer.
  navigation::drawer_model::ComposeOptions compose{.translate = [this](const Json& title) { return translateTitle(title); }};
  compose.actions["social.open"] = [weak, &hub](navigation::drawer_model::DrawerItem& item, const Json&) {
    item.badge = hub.totalCount();
    item.onPress = [weak](const auto&, std::size_t, auto&) {
      if (auto self = weak.lock(); self && !self->destroyed_) self->openSocialPanel();
    };
    item.switchControl = navigation::drawer_model::DrawerSwitch{hub.isFabEnabled(), [weak](bool on) {
                                                                  auto self = weak.lock();
                                                                  if (!self || self->destroyed_) return;
                                                                  self->context_->socialHub->setFabEnabled(on);
                                                                  self->redraw();
                                                                }};
  };
  add(ui::navigation::drawer::create(
          {.theme = theme,
           .height = m.height,
           .railWidth = drawerRail,
           .items = navigation::drawer_model::compose(*router_->config(), compose),
           .orientation = m.orientation,
           .navigationHeight = barTop + bar.height,
           .initials = options_.drawerInitials.value_or(
               textField(context_->manifest, "short_name").value_or("ZB")),
           .avatarUrl = avatar_.url,
           .baseUrl = context_->serverBaseUrl,
           .hideAvatar = route == "profile" && !profile_.userId,
           .onAvatarPress =
               [weak] {
                 auto self = weak.lock();
                 if (!self || self->destroyed_ || self->loads_.isLoading()) return;
                 self->openOwnProfile();
               },
           .onSelect =
               [weak](const ui::navigation::drawer::Item& item, std::size_t, ui::navigation::Drawer&) {
                 auto self = weak.lock();
                 if (!self || self->destroyed_ || !item.target || self->loads_.isLoading()) return;
                 if (*item.target == "profile") self->forgetProfileUser();
                 self->navigate(*item.target, "drawer");
               },
           // A redraw within the drawer's closing animation must not lose the chosen entry.
           .alive =
               [weak] {
                 auto self = weak.lock();
                 return self && !self->destroyed_;
               }}),
      &root, m.left, m.centerY);

  if (loading) {
    engine::Color cover = ui::design::theme::color(*theme, "background");
    cover.a *= barCoverAlpha;
    addBlocker(root, "shell.loading_blocker", bar.centerX, bar.top + bar.height / 2, bar.width, bar.height, cover);
    addBlocker(root, "shell.loading_blocker", m.left + railCoverWidth / 2, m.centerY, railCoverWidth, m.height, {0, 0, 0, blockerAlpha});
  }

  bool modal = ui::controls::input_modal::isOpen() || (route == "profile" && profile_.dialogOpen());

  if (domain_->floating) {
    domain::FloatingContext floating;
    floating.theme = theme;
    floating.add = add;
    floating.route = route;
    floating.root = &root;
    floating.metrics = m;
    floating.footerHeight = footerHeight;
    floating.socialFabVisible = socialFabVisible;
    domain_->floating(floating);
  }

  hub.drawLayer({.root = &root, .metrics = m, .theme = theme, .footerHeight = footerHeight});
  const std::size_t belowHub = root.numChildren();

  bool blockerDrawn = false;
  auto drawModalBlocker = [&] {
    if (blockerDrawn) return;
    blockerDrawn = true;
    addBlocker(root, "shell.modal_blocker", m.centerX, m.centerY, m.width, m.height, {0, 0, 0, blockerAlpha});
  };
  if (modal) drawModalBlocker();

  if (domain_->overlay) {
    domain::OverlayContext overlay;
    overlay.theme = theme;
    overlay.add = add;
    overlay.route = route;
    overlay.root = &root;
    overlay.metrics = m;
    overlay.markModal = [&] {
      modal = true;
      drawModalBlocker();
    };
    domain_->overlay(overlay);
  }

  if (root.numChildren() > belowHub) modal = true;
  // The touch that closed a dialog must not reach what lay under it.
  if (previousFrameModal_ && !modal) ui::core::interaction_guard::quarantine(modalQuarantineMs);
  previousFrameModal_ = modal;
}

}  // namespace zem::features::shell::authenticated_app
