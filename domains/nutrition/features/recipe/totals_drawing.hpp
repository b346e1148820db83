#pragma once
// A recipe's totals stand in the recipe editor and, read only, under a collection's recipe: the
// six value tiles and the two donuts of grams and of energy under the tilting lens are one
// drawing for both pages, each with its own grid and its own way of writing numbers.
#include <functional>
#include <string>

#include "domains/nutrition/features/recipe/screen.hpp"
#include "domains/nutrition/features/today/controller.hpp"

namespace zem::domains::nutrition::features::recipe::totals_drawing {

struct Canvas {
  ui::design::theme::ThemePtr theme;
  engine::Group* parent = nullptr;
  today::controller::Add add;
  std::function<std::string(const std::string& name)> uiImage;  // picture name -> path
};

inline constexpr double tileHeight = 62, tileGap = 7;

struct TileGrid {
  double left = 0, top = 0, width = 0;  // the area the tiles share
  int columns = 2;
  double pitch = 0;  // from one row's top to the next
};

// Protein, fat, carbohydrate and energy per 100 g, the input mass and the moisture loss.
void tiles(const Canvas& canvas, const screen::Totals& totals, const TileGrid& grid,
           const std::function<std::string(double)>& number);

// The grams donut and, `apart` to its right, the energy donut, centred on x.
void donuts(const Canvas& canvas, const screen::Totals& totals, double x, double y, double size, double apart);

}  // namespace zem::domains::nutrition::features::recipe::totals_drawing
