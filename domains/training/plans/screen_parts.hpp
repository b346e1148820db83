#pragma once
// The drawing blocks the plans sections share: texts, cards, buttons, dropdowns and the grid of
// a plan's lessons.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "domains/training/plans/screen.hpp"
#include "src/ui/controls/text_field.hpp"

namespace zem::domains::training::plans::screen::parts {

// The canvas of one drawing: the context, with y measured from the top of the content.
struct Canvas {
  const BuildContext& context;
  double left() const { return -context.width / 2; }
  double top() const { return -context.contentHeight / 2; }
  engine::Color color(const char* name) const { return ui::design::theme::color(*context.theme, name); }
};

double buttonHeight();
// The width of an action button with an image.
double buttonWidth(const std::string& text);

std::shared_ptr<engine::Text> text(const Canvas& canvas, const std::string& value, double x, double y, double size,
                                   bool bold, const char* color, double anchorX = 0, double wrapWidth = 0);
// A long translation of a column heading shrinks to its column instead of running into the next.
void fitWidth(engine::Text& text, double width);
// Smaller by half a point, down to 7, until the wrapped text is no wider and no taller than the box.
void fitBox(engine::Text& text, double width, double height);
void card(const Canvas& canvas, double x, double top, double width, double height, const char* fill = "surface");
// Centred on (x, y); answers its width. A given height makes the low button of a card footer.
double actionButton(const Canvas& canvas, const std::string& text, const std::string& variant,
                    const std::string& image, double x, double y, bool enabled, std::function<void()> onPress,
                    double minimumWidth = 0, std::optional<double> lowHeight = std::nullopt);
void iconButton(const Canvas& canvas, const std::string& image, double x, double y, double size, double imageSize,
                double hitHeight, bool enabled, std::function<void()> onPress);
// How tall a dropdown stands: the standard field, one that shares a card line with a title and
// labels above it, or one that fits a table row.
enum class DropdownSize { standard, cardLine, tableRow };
// Whether the widest of the choices fits a card-line dropdown this wide, shrunk to its least size.
bool fitsCardLine(const std::vector<Json>& choices, double width);
// A read-only dropdown of {value, text} choices centred on (x, y); answers the field.
std::shared_ptr<ui::controls::text_field::TextField> dropdown(const Canvas& canvas, double x, double y, double width, const std::string& shown,
              std::vector<Json> choices, std::function<void(const Json& value)> onChoose,
              DropdownSize size = DropdownSize::standard);

// Days of rows ({caption or key, sets}) in cards of one height, row by row.
struct Grid {
  int columns = 1;
  double numberColumn = 0, setsColumn = 0;  // 0: the ready widths
};
double gridHeight(const Json& lessons, double width, int columns);
double drawGrid(const Canvas& canvas, const Json& lessons, double top, const Grid& grid);

}  // namespace zem::domains::training::plans::screen::parts
