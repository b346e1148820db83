#pragma once
// What the recipe editor's files share: the sections' heights, the page frame with its panels and
// captioned fields, the component search with its add-manual button, and the sections drawn in
// files of their own.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "domains/nutrition/features/recipe/screen.hpp"
#include "domains/nutrition/features/today/text_block.hpp"
#include "src/ui/controls/text_field.hpp"

namespace zem::domains::nutrition::features::recipe::screen::parts {

inline constexpr double panelGap = 10, firstPanelTop = 4, buttonsHeight = 48;

struct Heights {
  double header, card, searchRow, totals;
};
Heights heightsOf(bool wide);

// A caption as fitted to its field: one line, shrunk (and cut short when even so too long), or two.
struct FittedCaption {
  std::string text;
  double size = 12;
  bool twoLines = false;
  double height = 0;
};

struct Editor {
  const foods::screen::BuildContext& context;
  const FoodsState& state;
  const Json& draft;
  double width, inner, innerLeft, innerRight;
  bool wide;

  engine::Color color(const char* name) const;
  std::shared_ptr<engine::Text> text(const today::text_block::Options& options) const;
  std::string picture(const std::string& name) const;
  // A panel width - 4 wide from `top`.
  void panel(double top, double height) const;
  // A standard field with its caption 27 above its centre; the caption also titles the dialog.
  void captionedField(ui::controls::text_field::Options field, const std::string& caption, double left,
                      double middle) const;
  // The component search `width` wide from `left`, and the add-manual button with its right edge
  // at `right` (else centred at `x`), both on `middle`.
  void searchField(double left, double width, double middle) const;
  double addManualWidth() const;
  void addManual(double x, double middle) const;
  // Captions by text and width, as fitted to their fields.
  mutable std::map<std::pair<std::string, double>, FittedCaption> fittedCaptions;
  FittedCaption fit(const std::string& caption, double fieldWidth) const;

  // A square "flat" button of a picture without text.
  void squareButton(const char* picture, double size, double pictureSize, bool enabled, std::function<void()> press,
                    double x, double middle) const;
};

// Numbers the view shows, as the library's short number format gives them.
std::string number(const Json& value);
std::string number(double value);

// One component's card from `top`; `position` counts from 1.
void componentCard(const Editor& editor, const Json& component, int position, double top);
void totalsPanel(const Editor& editor, const Totals& totals, double top);

}  // namespace zem::domains::nutrition::features::recipe::screen::parts
