#pragma once
// Turns a monochrome icon into a silhouette of one colour, except the full-colour images.
#include <optional>
#include <string>

#include "engine/color.hpp"
#include "engine/display.hpp"

namespace zem::ui::design::raster_tint {

// The file name without folders, query, fragment and last extension, in lower case.
std::string assetKey(const std::optional<std::string>& path);
// Whether the image is one of the full-colour assets that are never tinted.
bool isColorAsset(const std::optional<std::string>& path);
// A given adaptive flag decides alone; without one, every image but a colour asset is tinted.
bool shouldTint(const std::optional<std::string>& path, std::optional<bool> adaptive = std::nullopt);

// Paints every visible pixel of the image fill in the colour, keeping the shape.
bool apply(engine::DisplayObject* image, const std::optional<engine::Color>& color);
bool applyAsset(engine::DisplayObject* image, const std::optional<std::string>& path,
                const std::optional<engine::Color>& color, std::optional<bool> adaptive = std::nullopt);

}  // namespace zem::ui::design::raster_tint
