#pragma once
// The card a section shows while it has no screens of its own: its title and a line saying that
// the section is under construction, over a banner picture when it has one.
#include <optional>
#include <string>

#include "src/features/shell/domain.hpp"

namespace zem::features::shell::placeholder_screen {

struct Banner {
  std::string portrait, landscape;  // image paths
};

struct Context : domain::BuildContext {
  std::string title;
  std::optional<Banner> banner;
};

// The card's height; the viewport height is not used.
double height(double width, double viewportHeight, const std::optional<Banner>& banner);
// Draws the card centred on the context's parent origin.
void build(const Context& context);

}  // namespace zem::features::shell::placeholder_screen
