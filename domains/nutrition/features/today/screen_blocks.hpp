#pragma once
// The blocks of the diary screen, each drawn from its top edge in the content's coordinates
// (x 0 at the centre); the screen's `build` stacks them as the layout counts them.
#include <functional>
#include <optional>
#include <string>

#include "domains/nutrition/features/today/screen.hpp"
#include "domains/nutrition/features/today/text_block.hpp"
#include "src/ui/controls/button.hpp"

namespace zem::domains::nutrition::features::today::screen::blocks {

struct Canvas {
  const DiaryBuildContext& context;
  DiaryState& state;
  double width = 0;
  bool locked = false;

  engine::Group& parent() const { return *context.parent; }
  engine::Color color(const std::string& name) const;
  double left() const { return -width / 2 + 12; }
  // A surface behind a block, the full width less the margins.
  void panel(double top, double height) const;
  // The unpainted extent of a block without a surface (bars and rows of buttons), so that the
  // drawing shows where each block ends as the panels do.
  void extent(double top, double height) const;
  std::shared_ptr<engine::Text> title(const std::string& text, double top) const;
  std::shared_ptr<engine::Text> text(const text_block::Options& options) const;
  std::string icon(const std::string& name) const;
};

// An action button: standard height, or the compact height of the rows that stack 31 apart.
struct Action {
  std::string text;
  std::string variant = "primary";
  std::optional<std::string> icon;
  bool enabled = true;
  bool compact = false;
  std::function<void()> press;
};
ui::controls::button::Options actionOptions(const Canvas& canvas, const Action& action);
// Adds the button centred at x, y; answers its width.
double addAction(const Canvas& canvas, const Action& action, double x, double y);

void historyBar(const Canvas& canvas, double top);
void welcome(const Canvas& canvas, double top, double height);
void addZone(const Canvas& canvas, double top);
void totals(const Canvas& canvas, double top);

}  // namespace zem::domains::nutrition::features::today::screen::blocks
