#pragma once
// The contract between the signed-in shell and the one domain it drives. The shell owns the
// screen, the router, the session and the shared features; the domain supplies the content of
// every route the shell does not draw itself and may add bars, tabs, a fixed header and footer,
// floating controls and dialogs around it.
//
// A domain is a record of optional functions. Only `height` and `build` are required; the shell
// tests every other field before calling it and an empty one gets the default written beside
// it. A composition of several domains is a domain too: it fills the record with functions that
// dispatch to its parts.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display.hpp"
#include "engine/events.hpp"
#include "engine/json.hpp"
#include "engine/timers.hpp"
#include "src/net/request_result.hpp"
#include "src/ui/controls/tabs.hpp"
#include "src/ui/core/component.hpp"
#include "src/ui/core/responsive.hpp"
#include "src/ui/design/theme.hpp"

namespace zem::features::shell::domain {

// The four routes the shell loads and draws itself; the domain is never asked to load, measure
// or draw them, but every other per-route operation is asked for them too.
bool isShellRoute(const std::string& route);
// A tab that opens the social hub panel; it is never navigated to.
inline constexpr const char* socialTab = "social";

// Registers a component with the shell's screen host and inserts its view into `parent` (the
// shell root when none) at (x, y); the component is destroyed at the next redraw.
class Add {
 public:
  using Adopt = std::function<void(const ui::core::component::ComponentPtr&, engine::Group* parent, double x, double y)>;
  Add() = default;
  explicit Add(Adopt adopt) : adopt_(std::move(adopt)) {}
  template <typename C>
  std::shared_ptr<C> operator()(std::shared_ptr<C> component, engine::Group* parent = nullptr, double x = 0,
                                double y = 0) const {
    adopt_(component, parent, x, y);
    return component;
  }
  explicit operator bool() const { return static_cast<bool>(adopt_); }

 private:
  Adopt adopt_;
};

// What `prepare`, `prepareRoute` and `refreshRoute` call back with: a request result, or ok with
// `cached` when nothing had to be loaded. A route load reads only `ok`; `prepare` also `status`
// (401: signed out), `code` and `homeRoute` (a route id that becomes the current route). A
// default record (not ok) stands for a load that answered nothing.
struct LoadResult : net::RequestResult {
  bool cached = false;
  std::optional<std::string> homeRoute;
};
// Every load callback must be called exactly once per call, also when superseded.
using LoadCallback = std::function<void(const LoadResult&)>;
// A route load still unanswered after this long is ended by the shell as failed, so that one
// lost answer cannot freeze navigation; an answer after that counts as superseded.
inline constexpr double routeLoadLimitMs = 120000;

LoadResult cachedOk();
LoadResult fromRequest(const net::RequestResult& result);

// Handed to `attach` once; valid for the shell's whole life. A composition may hand its parts
// an extended record, which they tell apart by its type.
struct AttachContext {
  virtual ~AttachContext() = default;
  std::shared_ptr<engine::Group> root;  // screen coordinates
  Add add;
  std::string route;  // the router's current route at attach time
  // Ignored while a route loads; else resolveRoute, requestLeave, router move, route load.
  std::function<void(const std::string& route, const std::string& reason, bool replace)> navigate;
  // userId is a number or its text; anything else shows the signed-in user. returnRoute defaults
  // to the current route.
  std::function<void(const Json& userId, const std::optional<std::string>& returnRoute)> openProfile;
  std::function<void(const Json& chatPeer)> openChat;
  // A redraw; ignored after destroy and while a route loads.
  std::function<void()> invalidate;
  // A one-shot timer owned by the current drawing: cancelled at the next redraw and at destroy.
  std::function<engine::TimerHandle(double milliseconds, std::function<void()> callback)> defer;
  // The session is gone: to the sign-in mode showing the code ("unauthorized" when none).
  std::function<void(const std::optional<std::string>& code)> onUnauthorized;
};

// Every drawing context is a new record per redraw, valid only during that drawing; what is drawn
// through it goes at the next redraw. Coordinates are screen coordinates unless stated.
struct DrawingContext {
  ui::design::theme::ThemePtr theme;
  Add add;
  std::string route;  // the current route
};

struct BuildContext : DrawingContext {
  double width = 0;  // content width
  // Its origin is the centre of the content box (width by contentHeight); inside the scroller
  // when there is one.
  engine::Group* parent = nullptr;
  double viewportHeight = 0;
  double contentHeight = 0;  // what `height` answered
  engine::Group* root = nullptr;
  std::string baseUrl;  // the service's base URL
};

struct HeaderContext : DrawingContext {
  double width = 0;
  engine::Group* parent = nullptr;  // the shell root
  double x = 0;                     // content centre
  double top = 0;                   // where the header starts
};

struct FooterContext : DrawingContext {
  double width = 0;
  double height = 0;  // what `fixedFooterHeight` answered
  engine::Group* root = nullptr;
  double x = 0;       // content centre
  double bottom = 0;  // the screen's safe bottom
  bool socialFabVisible = false;
};

struct FloatingContext : DrawingContext {
  engine::Group* root = nullptr;
  ui::core::responsive::Metrics metrics;
  double footerHeight = 0;
  bool socialFabVisible = false;
};

struct OverlayContext : DrawingContext {
  engine::Group* root = nullptr;
  ui::core::responsive::Metrics metrics;
  // Marks the frame modal and lays one full-screen touch blocker over everything drawn so far;
  // a second call adds nothing.
  std::function<void()> markModal;
};

struct AccessoryContext : DrawingContext {
  double width = 0;  // tab bar width
  engine::Group* parent = nullptr;
  engine::Group* root = nullptr;
  double x = 0;  // tab bar centre
  double top = 0;
  bool enabled = true;  // false while a route loads
};

// First argument of `requestLeave`. The shell asks with "route" (with target and reason),
// "logout", "social" and "exit"; domains add kinds of their own.
struct LeaveIntent {
  std::string kind;
  std::optional<std::string> target;
  std::optional<std::string> reason;
};

// One bar of level tabs; items go to the tabs control as they are.
struct TabLevel {
  double level = 2;  // 2 or 3
  int selected = 1;  // from 1
  std::vector<ui::controls::tabs::Item> items;
  std::function<void(int index)> onChange;  // not called while a route loads
};

// Each field left out falls back to the route config's title, icon and theme adaptivity.
struct TabVisual {
  std::optional<std::string> text, image;
  std::optional<bool> imageThemeAdaptive;
};

struct NavigationVisual {
  std::optional<std::string> image;
  std::optional<bool> imageThemeAdaptive;
};

// Domains keep one offset per route so that a redraw restores the position.
struct ScrollOptions {
  std::optional<double> initialOffset;
  std::function<void(double offset)> onScroll;
};

struct PrimaryTabsQuery {
  bool socialOpen = false;
};

// The operations in the order a composition declares them, each with the shell's default when
// it is left empty.
struct Domain {
  // Records that extend the operations with data of their own can be told apart.
  virtual ~Domain() = default;

  std::function<void(const AttachContext&)> attach;                                // nothing
  std::function<void(LoadCallback)> prepare;                                        // ok at once
  std::function<void(const std::string& route, LoadCallback)> prepareRoute;         // ok, cached at once
  std::function<void(const std::string& route, LoadCallback)> refreshRoute;         // the prepareRoute path
  std::function<double(const std::string& route, double width, double viewportHeight,
                       const ui::core::responsive::Metrics&)> height;              // required
  std::function<bool(const std::string& route)> canRefresh;                         // true
  std::function<std::optional<ScrollOptions>(const std::string& route)> scrollOptions;  // empty options
  std::function<void(const BuildContext&)> build;                                   // required
  std::function<std::optional<double>(const HeaderContext&)> fixedHeader;           // no header (0)
  std::function<std::optional<double>(const std::string& route, double width)> fixedFooterHeight;  // 0
  std::function<void(const FooterContext&)> fixedFooter;                            // nothing (space kept)
  std::function<void(const FloatingContext&)> floating;                             // nothing
  std::function<void(const OverlayContext&)> overlay;                               // nothing
  std::function<bool(const std::string& route)> back;                               // false
  // The domain calls proceed now, after its own confirmation, or never when the user stays.
  std::function<bool(const LeaveIntent&, std::function<void()> proceed)> requestLeave;  // proceed at once
  std::function<bool()> dismissLeave;                                               // false
  std::function<std::optional<std::string>(const std::string& route)> resolveRoute;  // the target stands
  std::function<std::vector<std::string>(const std::string& route, const PrimaryTabsQuery&)> primaryTabs;  // router's tab routes
  std::function<std::optional<TabVisual>(const std::string& routeId)> primaryTabVisual;  // route config
  std::function<std::optional<NavigationVisual>(const std::string& groupId, const std::string& routeId)>
      navigationVisual;                                                             // route config
  std::function<std::optional<std::vector<TabLevel>>(const std::string& route)> navigationLevels;  // secondaryTabs
  std::function<std::optional<TabLevel>(const std::string& route)> secondaryTabs;  // no level tabs
  std::function<std::optional<double>(const AccessoryContext&)> contextAccessory;     // 0
  std::function<std::optional<double>(const AccessoryContext&)> navigationAccessory;  // 0
  // Synchronously inside every router move, before the shell starts the route load.
  std::function<void(const std::string& fromRoute, const std::string& toRoute, const std::string& reason)>
      onRouteChange;
  std::function<void(const std::string& newLocale, const std::string& oldLocale)> onLocaleChange;
  std::function<void()> openRestTimerTarget;
  // True exactly while the shell is in its main mode and the app in the foreground.
  std::function<void(bool visible)> setVisible;
  std::function<void(const engine::Event& systemEvent)> onSystem;
  // Sends the edits not yet sent and waits for their answers; `done` hears exactly once, within
  // 30 s, whether everything reached the service.
  std::function<void(std::function<void(bool allSent)> done)> flushPendingEdits;  // true at once
  std::function<void()> reset;
  std::function<void()> destroy;
};

using DomainPtr = std::shared_ptr<Domain>;

}  // namespace zem::features::shell::domain
