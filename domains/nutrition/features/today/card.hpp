#pragma once
// One diary item on the diary screen. A saved food (from the library or the catalog) shows its
// picture, name, values and an editable mass; a hand-entered item is a small form of its name,
// macros per 100 g and mass, with buttons to save it into the library or delete it, and the
// similar foods that could replace it. The card keeps nothing between drawings: every control
// goes through `add`, so the next redraw destroys it.
#include <map>
#include <string>

#include "domains/nutrition/features/today/controller.hpp"
#include "src/ui/controls/input_modal.hpp"

namespace zem::domains::nutrition::features::today::card {

using controller::DiaryBuildContext;
using diary_state::DiaryState;
using diary_state::ItemPtr;

// The texts and field rules every card of one drawing shares, looked up once per drawing.
struct Shared {
  std::string protein, fat, carb, ethanol, calories, mass, name, barcode, confirm, similarTitle;
  ui::controls::input_modal::Options massRules;
  std::map<std::string, ui::controls::input_modal::Options> macroRules;  // with the mass, before the item's values
};
Shared shared();

struct Args {
  ui::design::theme::ThemePtr theme;
  double width = 0;
  engine::Group* parent = nullptr;
  ItemPtr item;
  const DiaryState* state = nullptr;
  const DiaryBuildContext* env = nullptr;  // callbacks, `baseUrl`, `uiImage`
  controller::Add add;
  double top = 0;  // y of the card's upper edge
  bool locked = false;  // nothing on the day may change
  const Shared* shared = nullptr;  // looked up by the card when none is given
};

// The card's height, without the gap below it.
double height(const DiaryState& state, const Json& item, double width);
// Draws the card and answers its height plus the gap of 4 below it.
double build(const Args& args);

// The wrapped row count of the first five similar-food chips in the available width.
int chipRows(const Json& foods, double width);

}  // namespace zem::domains::nutrition::features::today::card
