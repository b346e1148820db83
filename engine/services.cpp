/*
 * Implements header lookup, which scans the list in order and compares names without case, and
 * cropping of packed RGB images.
 */
#include "engine/services.hpp"

#include <algorithm>
#include <cctype>

namespace engine {

bool sameHeaderName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // tolower is undefined for negative values, hence the casts; the size check keeps equal
           // from reading past b.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::vector<std::string> headerValues(const Headers& headers, const std::string& name) {
  std::vector<std::string> values;
  for (const auto& [key, value] : headers) {
    if (sameHeaderName(key, name)) values.push_back(value);
  }
  return values;
}

// Returns the first match; an empty value still differs from nullopt, which means the header is
// absent.
std::optional<std::string> headerValue(const Headers& headers, const std::string& name) {
  for (const auto& [key, value] : headers) {
    if (sameHeaderName(key, name)) return value;
  }
  return std::nullopt;
}

PixelImage PixelImage::crop(int x, int y, int w, int h) const {
  int left = std::max(0, x), top = std::max(0, y);
  // Clipping shrinks the result: x = -2, w = 5 gives columns 0 to 2, so width 3.
  int right = std::min(width, x + w), bottom = std::min(height, y + h);
  PixelImage out;
  if (right <= left || bottom <= top) return out;
  out.width = right - left;
  out.height = bottom - top;
  out.rgb.reserve(static_cast<std::size_t>(out.width) * out.height * 3);
  for (int row = top; row < bottom; ++row) {
    out.rgb.append(rgb, (static_cast<std::size_t>(row) * width + left) * 3, static_cast<std::size_t>(out.width) * 3);
  }
  return out;
}

}  // namespace engine
