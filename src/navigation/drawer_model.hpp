#pragma once
// Turns the drawer entries of a navigation config into the items the side drawer draws.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/json.hpp"

namespace zem::ui::navigation {
class Drawer;
}

namespace zem::navigation::drawer_model {

struct DrawerSwitch {
  bool value = false;
  std::function<void(bool value)> onChange;
};

struct DrawerItem {
  std::string id;
  std::string text;
  std::optional<std::string> image;
  std::optional<bool> imageThemeAdaptive;
  std::optional<std::string> target;  // route id
  // Added by an entry's action hook.
  std::optional<double> badge;
  std::function<void(const DrawerItem& item, std::size_t index, ui::navigation::Drawer& drawer)> onPress;
  std::optional<DrawerSwitch> switchControl;
};

// Called with the item being composed and its entry; may add or change fields of the item.
using ActionHook = std::function<void(DrawerItem& item, const Json& entry)>;

struct ComposeOptions {
  std::function<std::string(const Json& title)> translate;  // title descriptor -> text; required
  std::map<std::string, ActionHook> actions;
};

// Throws zem::Error for a config without a drawer list or without a translator.
std::vector<DrawerItem> compose(const Json& config, const ComposeOptions& options);

}  // namespace zem::navigation::drawer_model
