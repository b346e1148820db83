#pragma once
// The about page: the app's version with the update settings and a manual check, the reminder
// settings of the three activities, and the components of the system with a link to each. It
// holds no data: it draws what the update and reminders controllers report at each redraw, and
// every change goes through them.
#include <functional>
#include <string>

#include "engine/display.hpp"
#include "engine/json.hpp"
#include "src/features/app_update/controller.hpp"
#include "src/features/reminders/model.hpp"
#include "src/features/shell/domain.hpp"
#include "src/ui/design/theme.hpp"

namespace zem::features::system_about::screen {

// Two columns of component cards from this width on.
inline constexpr double kTwoColumnWidth = 680;

struct State {
  app_update::controller::AboutState update;
  reminders::model::Settings reminders;
};

struct Actions {
  std::string baseUrl;  // the service's base URL, else its site
  std::function<void(const std::string& url)> openUrl;
  std::function<void(bool on)> setCheckOnStartup;
  std::function<void(const std::string& value)> setReadiness;
  std::function<void()> checkNow;
  std::function<void(const std::string& kind, bool on)> setReminderEnabled;
  std::function<void(const std::string& kind, const Json& days)> setReminderPeriod;
  std::function<bool(const std::string& kind)> reminderAvailable;
};

struct BuildContext {
  engine::Group* parent = nullptr;  // its origin is the centre of the content
  double width = 0;
  double contentHeight = 0;
  std::string appId;
  ui::design::theme::ThemePtr theme;
  engine::Group* root = nullptr;  // for the dropdown lists
  shell::domain::Add add;
};

// The service's own site, the first component.
std::string siteUrl();
// Its host name, the component's title.
std::string siteName();

double height(const State& state, double width);
void build(const BuildContext& context, const State& state, const Actions& actions);

}  // namespace zem::features::system_about::screen
