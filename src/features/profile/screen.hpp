#pragma once
// The profile page of the shell's `profile` route and the detail dialog of a strength badge.
// The module keeps no state: the shell holds the profile state, loads it through the profile
// service and answers every callback; a drawing is rebuilt whole on every change.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/display.hpp"
#include "engine/json.hpp"
#include "src/core/load_status.hpp"
#include "src/features/profile/permission_schema.hpp"
#include "src/features/shell/domain.hpp"
#include "src/ui/controls/avatar.hpp"
#include "src/ui/core/responsive.hpp"
#include "src/ui/design/theme.hpp"

namespace zem::features::profile::screen {

// Where the profile's load stands; the page is drawn only when ready, a retry when it failed.
using Status = core::LoadStatus;

// What the shell knows of the profile it shows.
struct State {
  Status status = Status::idle;
  std::optional<std::string> returnRoute;
  Json profile = Json::object();        // the profile endpoint's `profile`
  Json publicProfile = Json::object();  // the public profile record
  Json permissions = Json::object();    // key -> 1 or 0
  Json extensionData = Json::array();
  Json strengthAchievements = Json::array();
  Json significantResults = Json::array();
  bool isSelf = true;  // false only for another account's profile
  bool loggingOut = false;
  std::optional<std::string> logoutError;  // the code of the last failed logout
  std::optional<std::string> profileSaveError;
  bool permissionSaving = false;
  std::optional<std::string> permissionError;  // the code of the last failed permission save
};

// Where a dialog draws: above everything, in screen coordinates.
struct ModalOptions {
  engine::Group* root = nullptr;
  ui::design::theme::ThemePtr theme;
  ui::core::responsive::Metrics metrics;
  shell::domain::Add add;
  std::string baseUrl;
  std::function<std::string(const std::string& name)> achievementAsset;
  std::function<void()> onClose;
};

struct Options;

// What the extension adds below the page's own sections; `details` is its own.
struct ExtensionLayout {
  double height = 0;
  int sections = 0;
  Json details = Json::object();
};

// The sections an edition adds to the page; every operation is optional.
struct Extension {
  // From the profile load's data to the state's `extensionData`.
  std::function<Json(const Json& profileData)> selectData;
  std::function<ExtensionLayout(const State& state, double width, const Options& options)> layout;
  // Draws from `top` (content coordinates, below the page's own sections).
  std::function<void(const Options& options, const State& state, double top, const ExtensionLayout& layout)> build;
  std::function<void(const ModalOptions& options, const Json& achievement)> drawModal;
};

// The shell's `profileScreen` option: what the edition configures.
struct Config {
  std::shared_ptr<const Extension> extension;
  // Shown as one untitled group when `permissionGroups` is absent.
  std::optional<permission_schema::Groups> permissionGroups;
  std::vector<permission_schema::Row> permissionRows;
  permission_schema::Text permissionsTitle;  // default: "Permissions"
  std::function<std::string(const std::string& name)> badgeAsset;        // default: the common badges
  std::function<std::string(const std::string& name)> achievementAsset;  // handed to the extension
};

struct Options : Config {
  ui::design::theme::ThemePtr theme;
  double width = 360;
  engine::Group* parent = nullptr;  // its origin is the page's centre
  shell::domain::Add add;
  std::string baseUrl;
  std::function<void()> onRetry, onBack, onAvatar, onEditName, onEditWeight, onLogout;
  // The avatar as drawn, so that a newly saved picture can be shown without a redraw.
  std::function<void(const std::shared_ptr<ui::controls::avatar::Avatar>&)> onAvatarControl;
  std::function<void(const std::string& key, bool on)> onPermission;
  std::function<void(const Json& achievement)> onAchievement, onStrength;
};

// Content height of the page; of the config only the permission groups and the extension count.
double height(const State& state, double width, const Config& config);
// Draws the page into the options' parent, centred on its origin.
void build(const Options& options, const State& state);
// The detail dialog of a strength badge; nothing without an achievement.
void drawStrengthModal(const ModalOptions& options, const Json& achievement);

// "rgb(r, g, b)" / "rgba(...)" or the first "#rrggbb" of a colour text; alpha is never read.
std::optional<engine::Color> parseColor(const Json& text);
// One decimal with a trailing ".0" cut: 82.0 -> "82", 82.5 -> "82.5", 82.04 -> "82".
std::string weightText(double kilograms);
// The check mark's badge asset named by the last path component of `check_img`, or none.
std::optional<std::string> checkMarkName(const Json& checkImg);

}  // namespace zem::features::profile::screen
