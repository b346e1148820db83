/*
 * Shows a sign-in page inside the app under a bar with a close mark. open() puts the bar and the
 * web view on the stage and wires both to the caller's handlers, which are merely told of a tap or
 * a new address. The views are taken down by the destructor, so the owner ends the page by letting
 * go of the returned object.
 */
#include "src/auth/simulator_browser.hpp"

#include <algorithm>

#include "engine/runtime.hpp"

namespace zem::auth::simulator_browser {

namespace {

constexpr double barHeight = 48;
constexpr double closeMarkInset = 26;
constexpr engine::Color barColor{0.08, 0.1, 0.13, 1};

}  // namespace

std::unique_ptr<SimulatorBrowser> SimulatorBrowser::open(const std::string& url, Handlers handlers) {
  auto& rt = engine::runtime();
  engine::Bounds screen = rt.stage().screen();
  std::unique_ptr<SimulatorBrowser> browser(new SimulatorBrowser());

  browser->bar_ = engine::Group::create(&rt.stage().root());
  browser->bar_->name = "simulator_sign_in_bar";
  auto background = engine::Rect::create(browser->bar_.get(), screen.xMin + screen.width() / 2,
                                          screen.yMin + barHeight / 2, screen.width(), barHeight);
  background->fill = engine::Paint::solid(barColor);
  engine::Text::Options markOptions;
  markOptions.text = "×";
  markOptions.x = screen.xMax - closeMarkInset;
  markOptions.y = screen.yMin + barHeight / 2;
  markOptions.font = engine::Font::bold();
  markOptions.fontSize = 30;
  markOptions.align = engine::TextAlign::center;
  auto mark = engine::Text::create(browser->bar_.get(), markOptions);
  mark->color = {1, 1, 1, 1};
  mark->name = "simulator_sign_in_close";
  mark->addEventListener("tap", [onClose = handlers.onClose](const engine::Event&) {
    onClose();
    return true;
  });

  // On a screen 480 high starting at 0 the view gets 432 and is centred at 264; the floor of 1
  // keeps a tiny screen from giving a zero or negative height.
  double viewHeight = std::max(1.0, screen.height() - barHeight);
  browser->webView_ = rt.native().newWebView(screen.xMin + screen.width() / 2, screen.yMin + barHeight + viewHeight / 2,
                                             screen.width(), viewHeight);
  // Returning here destroys browser, and its destructor takes the bar off the stage again.
  if (!browser->webView_) return nullptr;
  std::weak_ptr<engine::WebView> view = browser->webView_;
  browser->urlListener_ = browser->webView_->addUrlListener([onUrl = handlers.onUrl, view](const engine::Event& event) {
    // A finished sign-in removes the view from inside its own event; keep it until the event ends.
    auto keep = view.lock();
    onUrl(event.url, event.text);
    return false;
  });
  // Requested after the listener is in place, so the first address is reported too.
  browser->webView_->request(url);
  return browser;
}

SimulatorBrowser::~SimulatorBrowser() {
  // Unhooked before the view goes, so that removing the view reports no further address.
  urlListener_.remove();
  if (webView_) webView_->removeSelf();
  if (bar_) bar_->removeSelf();
}

}  // namespace zem::auth::simulator_browser
