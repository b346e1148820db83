#pragma once
// The body figures of the muscle map: a front and a back figure and one layer per region, all on
// one canvas of 1 x 2, and the manifest that names them. One table draws the layers and writes
// the manifest, so the regions the app colours are the regions drawn.
#include <string>
#include <vector>

#include "tools/assets/catalog.hpp"

namespace zem::tools::assets::muscle_figures {

inline constexpr const char* folder = "assets/domains/training/images/muscles/";
inline constexpr const char* manifestPath = "assets/domains/training/images/muscles/manifest.json";

// The two bare figures and every region layer, at the paths the manifest gives.
std::vector<catalog::Asset> assets();
// The manifest as JSON text: bases, canvas and the layers in drawing order.
std::string manifestJson();

}  // namespace zem::tools::assets::muscle_figures
