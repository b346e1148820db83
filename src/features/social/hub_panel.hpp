#pragma once
// What the hub's panel files share: one drawing of the panel over the hub's state. Every
// component goes to the hub's own list, which the hub destroys at the next attach.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/display.hpp"
#include "src/features/social/hub.hpp"
#include "src/features/social/thread_rows.hpp"
#include "src/ui/core/component.hpp"

namespace zem::features::social::hub_panel {

// "99+" above 99, else the count; empty when not above 0.
std::string badgeText(const Json& count);
// The first 90 bytes of a text, cut back to a whole character.
std::string preview(const std::string& text, std::size_t bytes = 90);

struct Area {
  double left = 0, top = 0, width = 0, height = 0;
  double centerX() const { return left + width / 2; }
  double bottom() const { return top + height; }
};

class Drawing {
 public:
  Drawing(hub::Hub& hub, engine::Group* parent, const ui::core::responsive::Metrics& metrics,
          const ui::design::theme::ThemePtr& theme);

  void floatingButton(double footerHeight);
  void panel();

  // Threads (hub_panel_threads.cpp).
  void chatView(const Area& area);
  void helpTab(const Area& area);
  void imageViewer();

 private:
  template <typename C>
  std::shared_ptr<C> add(std::shared_ptr<C> component, engine::Group* parent, double x, double y) {
    parent->insert(component->view);
    component->view->x = x;
    component->view->y = y;
    hub_.components.push_back(component);
    return component;
  }
  // A callback that runs on the hub while it lives.
  std::function<void()> act(std::function<void(hub::Hub&)> step) const;
  std::shared_ptr<engine::Text> label(engine::Group* parent, const std::string& text, double x, double y,
                                      const std::string& color = "text", bool bold = false, double size = 13,
                                      double anchorX = 0);
  engine::Color color(const std::string& name) const;
  void badge(engine::Group* parent, const Json& count, double x, double y);
  void centred(const Area& area, const std::string& text, const std::string& color);
  // A scroller over the area; answers its content group (origin at the content's centre) and
  // the content's top. A thread's scroller starts where its scroll places it and reports to it.
  std::pair<engine::Group*, double> list(const Area& area, double contentHeight, thread_rows::Scroll* scroll = nullptr);
  void card(engine::Group* parent, double centerY, double width, double height, double radius, const std::string& fill);
  void contacts(const Area& area);
  void invitations(const Area& area);
  void eventsTab(const Area& area);
  void iconButton(engine::Group* parent, const std::string& name, double x, double y, std::function<void()> press,
                  bool enabled = true);
  // Answers the button's width.
  double backButton(engine::Group* parent, double left, double y, std::function<void()> press);
  // Bubbles of a thread from top to bottom of the area, with the dumbbells behind them; only
  // those near the viewport are built.
  using OwnTest = std::function<bool(const Json& message)>;
  void thread(const Area& area, const Json& messages, std::int64_t seed, const OwnTest& own, bool withImages);
  // The dumbbells of a thread's content that reach the range, painted once into a picture that
  // later frames copy while the marks and the theme's opacity stay.
  void pattern(engine::Group* content, std::int64_t seed, double width, double height,
               const std::optional<ui::core::scroll_window::Range>& near);
  double bubbleHeight(const Json& message, double width, bool withImages);
  void bubble(engine::Group* parent, const Json& message, double top, double height, double viewWidth, bool own,
              bool withImages);
  void composerField(engine::Group* parent, const Area& field, std::string hub::Hub::*draft, const std::string& placeholder,
                     bool multiline);

  hub::Hub& hub_;
  engine::Group* parent_;
  ui::core::responsive::Metrics m_;
  ui::design::theme::ThemePtr theme_;
  bool dark_;
};

}  // namespace zem::features::social::hub_panel
