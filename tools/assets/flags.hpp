#pragma once
// The flags of the language list, on a 30 x 20 grid; the language field shows them untinted at
// 26 x 18, so they are simple: their bands and main figure, nothing finer.
#include <string>
#include <vector>

#include "tools/assets/pen.hpp"

namespace zem::tools::assets::flags {

inline constexpr double gridWidth = 30, gridHeight = 20;

struct Flag {
  std::string code;  // the language code the list names the file by
  Drawing draw;
};

const std::vector<Flag>& all();

}  // namespace zem::tools::assets::flags
