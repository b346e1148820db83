#pragma once
// The simulator's sign-in page: a top bar with a close mark over an in-app web view.
#include <functional>
#include <memory>
#include <string>

#include "engine/display.hpp"
#include "engine/services.hpp"

namespace zem::auth::simulator_browser {

struct Handlers {
  std::function<void()> onClose;
  // Every address the view is about to load, with the load error's text when it failed.
  std::function<void(const std::string& url, const std::string& error)> onUrl;
};

class SimulatorBrowser {
 public:
  // nullptr when the web view cannot be created (the bar is then removed again).
  static std::unique_ptr<SimulatorBrowser> open(const std::string& url, Handlers handlers);
  ~SimulatorBrowser();
  SimulatorBrowser(const SimulatorBrowser&) = delete;
  SimulatorBrowser& operator=(const SimulatorBrowser&) = delete;

 private:
  SimulatorBrowser() = default;
  std::shared_ptr<engine::Group> bar_;
  std::shared_ptr<engine::WebView> webView_;
  engine::ListenerHandle urlListener_;
};

}  // namespace zem::auth::simulator_browser
