#pragma once
// The food library page: the action card with search, sort and archive switch, the source pills,
// one card per listed food or recipe with its actions and macros per 100 g, and the pager. In
// mode "view" it draws the collections screen's recipe page. It keeps nothing: every press goes
// to the context's callbacks, which belong to the foods controller.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "domains/nutrition/features/foods/foods_state.hpp"
#include "domains/nutrition/features/today/controller.hpp"
#include "src/ui/core/scroll_window.hpp"

namespace zem::domains::nutrition::features::foods::screen {

using foods_state::FoodsState;

inline constexpr double wideWidth = 620;  // two columns of rows, the actions in one line

// What the nutrition domain hands the controller for a drawing.
struct DrawContext {
  ui::design::theme::ThemePtr theme;
  double width = 0;
  engine::Group* parent = nullptr;  // origin at the centre of the page
  double contentHeight = 0;         // what height answered
  today::controller::Add add;
  std::function<std::string(const std::string& name)> uiImage;  // picture name -> path
  std::string baseUrl;                                           // for relative image URLs
  engine::Group* overlayParent = nullptr;                        // where dropdown lists open
  std::optional<ui::core::scroll_window::Range> rows;            // the list rows to build; all when none
};

// A button of the sources card: "own_foods", "own_recipes" or a collection's id.
struct SourcePill {
  Json id;
  std::string text;
  bool value = false;
  Json source;  // the collection; null for the two built-in pills
  double pillWidth = 0;
};

struct Callbacks {
  std::function<void()> onAddFood, onAddRecipe, onScanBarcode, onEditorCancel;
  std::function<void(const std::string& text)> onQuery;
  std::function<void(const std::string& code)> onSort;
  std::function<void(bool on)> onArchive;
  std::function<void(const SourcePill& pill)> onSource;
  std::function<void(const Json& page)> onPage, onPageSize;
  std::function<void(const Json& row)> onView, onEdit, onCopy, onArchiveRow, onDelete, onImage;
  // The editors' pages.
  std::function<void(const std::string& field, const Json& value)> onFoodChange, onRecipeChange;
  std::function<void(bool asNew)> onFoodSave, onRecipeSave;
  std::function<void()> onRecipeOutputSync, onRecipeManual;
  std::function<void(int index, const std::string& field, const Json& value)> onRecipeItem;
  std::function<void(const std::string& text)> onRecipeSearch;
  std::function<void(const Json& row)> onRecipeAdd;
  std::function<void(int index)> onRecipeRemove;
};

struct BuildContext : DrawContext, Callbacks {};

// The six sort codes in the dropdown's order, and the page sizes offered.
extern const char* const sortCodes[6];
extern const int pageSizes[4];

// Numbers of the rows: within 0.001 of a whole number that number (a half up), else one decimal
// as "%.1f" gives it, with a point in every language; what is not a number shows 0.
std::string shortNumber(const Json& value);

// The built-in pills first, each joining the last row while it fits; then, into the room left
// in the last row, the widest collection pill that fits (the first among equals), else the
// widest on a new row. Rows are no wider than the inner width.
using PillRows = std::vector<std::vector<SourcePill>>;
PillRows packPills(std::vector<SourcePill> pills, double innerWidth);
// The state's pills, measured in the bold font at 13 points, packed.
PillRows pillRows(const FoodsState& state, double innerWidth);

double height(const FoodsState& state, double width);
void build(const BuildContext& context, const FoodsState& state);

}  // namespace zem::domains::nutrition::features::foods::screen
