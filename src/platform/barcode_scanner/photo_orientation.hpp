#pragma once
// The turn a photo is shown with: from its JPEG EXIF orientation, else landscape photos are
// turned when that fills a portrait safe area better. Every offset, length and entry of the
// walk is checked against the bytes at hand.
#include <cstddef>
#include <optional>
#include <string_view>

namespace zem::platform::barcode_scanner::photo_orientation {

// How much of the file the walk reads.
inline constexpr std::size_t kPrefixBytes = 262144;

// The orientation tag (1 to 8) of the first directory of the first EXIF segment that has one.
std::optional<int> exifOrientation(std::string_view bytes);

// Degrees clockwise: 0, 90, 180 or 270.
int rotationFor(std::optional<int> orientation, double width, double height, double safeWidth, double safeHeight);

}  // namespace zem::platform::barcode_scanner::photo_orientation
