/*
 * Finds the quarter turn for a photo by walking its JPEG segments down to the EXIF orientation
 * tag. exifOrientation steps from marker to marker and hands each APP1 payload to
 * orientationInExif, which reads the TIFF directory through Tiff. Malformed or short data ends in
 * an empty result, and rotationFor then compares fitted areas instead.
 */
#include "src/platform/barcode_scanner/photo_orientation.hpp"

#include <algorithm>
#include <cstdint>

namespace zem::platform::barcode_scanner::photo_orientation {

namespace {

constexpr int kOrientationTag = 274;
constexpr std::size_t kMaxEntries = 256;
constexpr std::size_t kEntrySize = 12;

unsigned byteAt(std::string_view bytes, std::size_t at) { return static_cast<unsigned char>(bytes[at]); }

// Reads of a TIFF block in its byte order; every read checks that it fits.
class Tiff {
 public:
  Tiff(std::string_view bytes, bool littleEndian) : bytes_(bytes), little_(littleEndian) {}
  std::optional<std::uint32_t> u16(std::uint64_t at) const {
    // Offsets are 64 bits wide, so a 32-bit directory offset near its maximum cannot wrap around
    // and pass this check.
    if (at + 2 > bytes_.size()) return std::nullopt;
    unsigned a = byteAt(bytes_, at), b = byteAt(bytes_, at + 1);
    return little_ ? (b << 8 | a) : (a << 8 | b);
  }
  std::optional<std::uint32_t> u32(std::uint64_t at) const {
    auto first = u16(at), second = u16(at + 2);
    if (!first || !second) return std::nullopt;
    return little_ ? (*second << 16 | *first) : (*first << 16 | *second);
  }

 private:
  std::string_view bytes_;
  bool little_;
};

std::optional<int> orientationInExif(std::string_view segment) {
  // The length is given because the header ends in two NUL bytes, where a plain literal would be
  // cut off.
  constexpr std::string_view header("Exif\0\0", 6);
  if (segment.substr(0, header.size()) != header) return std::nullopt;
  std::string_view tiffBytes = segment.substr(header.size());
  if (tiffBytes.size() < 8) return std::nullopt;
  bool little;
  if (tiffBytes.substr(0, 2) == "II") {
    little = true;
  } else if (tiffBytes.substr(0, 2) == "MM") {
    little = false;
  } else {
    return std::nullopt;
  }
  Tiff tiff(tiffBytes, little);
  if (tiff.u16(2) != 42u) return std::nullopt;
  auto directory = tiff.u32(4);
  if (!directory) return std::nullopt;
  auto count = tiff.u16(*directory);
  if (!count) return std::nullopt;
  std::size_t entries = std::min<std::size_t>(*count, kMaxEntries);
  for (std::size_t i = 0; i < entries; ++i) {
    std::uint64_t entry = std::uint64_t{*directory} + 2 + i * kEntrySize;
    if (entry + kEntrySize > tiffBytes.size()) break;
    if (tiff.u16(entry) != std::uint32_t{kOrientationTag}) continue;
    // An entry is tag (2 bytes), type (2), count (4) and value (4); a 16-bit value fills the first
    // two bytes of the value field.
    auto value = tiff.u16(entry + 8);
    if (value && *value >= 1 && *value <= 8) return static_cast<int>(*value);
  }
  return std::nullopt;
}

bool hasNoLength(unsigned marker) { return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7); }

}  // namespace

std::optional<int> exifOrientation(std::string_view bytes) {
  bytes = bytes.substr(0, kPrefixBytes);
  if (bytes.size() < 14 || byteAt(bytes, 0) != 0xFF || byteAt(bytes, 1) != 0xD8) return std::nullopt;
  std::size_t at = 2;
  // `at` never exceeds the size here, so the unsigned subtraction cannot wrap; the break at the
  // end of the loop keeps that true.
  while (bytes.size() - at >= 5) {
    if (byteAt(bytes, at) != 0xFF) break;
    while (at < bytes.size() && byteAt(bytes, at) == 0xFF) ++at;
    if (at >= bytes.size()) break;
    unsigned marker = byteAt(bytes, at++);
    // After start of scan (DA) comes compressed data rather than segments, and D9 ends the image.
    if (marker == 0xDA || marker == 0xD9) break;
    if (hasNoLength(marker)) continue;
    if (at + 2 > bytes.size()) break;
    std::size_t length = byteAt(bytes, at) << 8 | byteAt(bytes, at + 1);
    // The length counts its own two bytes, so a smaller value would make `length - 2` wrap.
    if (length < 2) break;
    // A segment cut short by the end of the data is read as far as it goes.
    std::string_view segment = bytes.substr(at + 2, length - 2);
    if (marker == 0xE1) {
      if (auto orientation = orientationInExif(segment)) return orientation;
    }
    at += length;
    if (at > bytes.size()) break;
  }
  return std::nullopt;
}

int rotationFor(std::optional<int> orientation, double width, double height, double safeWidth, double safeHeight) {
  if (orientation) {
    switch (*orientation) {
      case 3: return 180;
      case 6: return 90;
      case 8: return 270;
      // Upright and mirrored orientations are shown unturned.
      default: return 0;
    }
  }
  auto fittedArea = [&](double w, double h) {
    double fit = std::min(safeWidth / std::max(1.0, w), safeHeight / std::max(1.0, h));
    return w * h * fit * fit;
  };
  // A 4000 by 3000 photo in a 400 by 800 area fills 120000 unturned and about 213333 turned, so it
  // gets 90. The 2% margin leaves nearly square photos as they are.
  return fittedArea(height, width) > 1.02 * fittedArea(width, height) ? 90 : 0;
}

}  // namespace zem::platform::barcode_scanner::photo_orientation
