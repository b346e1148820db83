#pragma once
// Where the side drawer's items sit and how large its avatar is.
#include <optional>
#include <string>

namespace zem::ui::navigation::drawer_layout {

// y runs from -height/2 to +height/2 around the drawer's vertical centre.
struct ItemLayout {
  double firstY = 0, lastY = 0;  // centre y of the first and the last item
  double step = 0;               // distance between item centres
  double hitH = 38;              // height of an item's touch area
  double iconSize = 24, fontSize = 14;
  bool compact = false;
};

// "landscape" tightens the margins and, when the items crowd, the icons and texts.
ItemLayout items(double height, double count, const std::string& orientation);

// The default size (60 when not a number, at least 1) unless a navigation height above 0 caps it.
double avatarSize(const std::string& orientation, std::optional<double> navigationHeight, double defaultSize = 60);

}  // namespace zem::ui::navigation::drawer_layout
