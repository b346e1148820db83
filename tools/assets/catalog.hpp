#pragma once
// Every packaged picture the app addresses, with the side it is drawn at.
#include <string>
#include <vector>

#include "tools/assets/pen.hpp"

namespace zem::tools::assets::catalog {

struct Asset {
  std::string path;  // below the repository root, as the app names it
  int pixels;        // about three times the largest side the app shows it at
  double grid;       // design units across the drawing
  QColor ink;
  Drawing draw;
  int heightPixels = 0;  // for a picture that is not square; the grid spans its width
};

const std::vector<Asset>& all();

}  // namespace zem::tools::assets::catalog
