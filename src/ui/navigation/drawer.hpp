#pragma once
// The side panel of the main screen and, while it is closed, the avatar and the menu button in
// the top-left corner. Closed, only a thin rail of the panel shows, from which a swipe pulls it
// out. The view sits at the safe area's left edge and vertical centre: x grows from that edge,
// y runs from -height/2 to +height/2.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display.hpp"
#include "engine/timers.hpp"
#include "src/navigation/drawer_model.hpp"
#include "src/ui/controls/avatar.hpp"
#include "src/ui/controls/icon_button.hpp"
#include "src/ui/controls/switch.hpp"
#include "src/ui/core/component.hpp"
#include "src/ui/design/theme.hpp"
#include "src/ui/navigation/drawer_layout.hpp"

namespace zem::ui::navigation {

class Drawer;

namespace drawer {

using Item = zem::navigation::drawer_model::DrawerItem;
// Item indexes count from 0.
using SelectHandler = std::function<void(const Item& item, std::size_t index, Drawer& drawer)>;

struct Options {
  design::theme::ThemePtr theme;  // required
  std::optional<double> height;   // default: the safe area's height
  std::optional<double> railWidth;  // default 8 (also for NaN), held within 5..10
  std::vector<Item> items;
  double minWidth = 150;
  std::string orientation;  // "landscape" compacts the layout
  std::optional<double> navigationHeight;  // caps the avatar size
  std::string initials = "ZB";
  std::optional<std::string> avatarUrl;
  std::string baseUrl;  // for a relative avatar URL
  bool hideAvatar = false;
  std::function<void()> onAvatarPress;
  SelectHandler onSelect;  // for items without their own onPress
  double transitionTime = 500;
  // The chosen item's callback runs transitionTime after the tap, only while this answers true;
  // without it, only while the drawer has not been destroyed.
  std::function<bool()> alive;
  bool enabled = true;
  std::optional<double> disabledOpacity;
  bool open = false;  // built open, without sliding in: a redraw keeps an open drawer open
};

}  // namespace drawer

class Drawer : public ui::core::component::Component {
 public:
  explicit Drawer(const drawer::Options& options);

  // Opens when the flag is true, else closes; animates the panel, the dim and the items.
  void setOpen(bool flag);
  void destroy() override;

  bool open = false;
  double width = 0;  // the panel's

  // What a test or the shell may look at.
  std::shared_ptr<engine::Rect> dim;
  std::shared_ptr<engine::Group> panel;
  std::shared_ptr<engine::Rect> panelBackground;
  std::shared_ptr<engine::Group> header;
  std::shared_ptr<controls::avatar::Avatar> avatar;  // nullptr when hidden
  std::shared_ptr<controls::icon_button::IconButton> menuButton;
  std::shared_ptr<engine::Circle> toggleArea;
  struct Row {
    std::shared_ptr<engine::Rect> touchArea;
    std::shared_ptr<engine::Rect> switchBlock;  // beside the switch; nullptr without one
    std::vector<std::shared_ptr<engine::DisplayObject>> faded;  // text, image, badge, switch
    std::shared_ptr<engine::Group> badge;
    std::shared_ptr<controls::switch_control::Switch> switchControl;
    double y = 0;
  };
  std::vector<Row> rows;
  drawer_layout::ItemLayout layout;

 private:
  void buildRow(std::size_t index, const drawer::Item& item);
  void buildHeader(const drawer::Options& options);
  bool onItemTap(std::size_t index);
  bool onSwipe(const engine::Event& event);
  void stopHeaderTimer();
  void enableInputWhileOpen();

  design::theme::ThemePtr theme_;
  std::vector<drawer::Item> items_;
  drawer::SelectHandler onSelect_;
  std::function<bool()> alive_;
  double height_ = 0, rail_ = 8, transitionTime_ = 500;
  engine::TimerHandle headerTimer_ = 0;
  std::optional<double> swipeStartX_;
};

namespace drawer {

std::shared_ptr<Drawer> create(const Options& options);

}  // namespace drawer

}  // namespace zem::ui::navigation
