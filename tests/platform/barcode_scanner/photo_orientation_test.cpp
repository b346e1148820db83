// The EXIF walk over well-formed, truncated and crafted JPEG starts, and the turn it gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "src/platform/barcode_scanner/photo_orientation.hpp"

namespace {

namespace orientation = zem::platform::barcode_scanner::photo_orientation;

// Builds small JPEG starts byte by byte, checks which orientation is read from them, and then
// which turn follows from a tag or from the photo's shape. The fields here are what a test may
// vary; jpeg writes them out through u16, u32 and segment, and the broken cases are cut from or
// patched into its result. The defaults describe a valid big-endian file with orientation 1.
struct Exif {
  bool littleEndian = false;
  int value = 1;
  std::uint32_t directoryOffset = 8;
  std::uint16_t entryCount = 2;
  bool withJfif = true;
};

// Keeps the low 16 bits: 0x0112 becomes 12 01 in little-endian order and 01 12 in big-endian
// order.
std::string u16(std::uint32_t v, bool little) {
  char a = static_cast<char>(v & 0xFF), b = static_cast<char>((v >> 8) & 0xFF);
  return little ? std::string{a, b} : std::string{b, a};
}
std::string u32(std::uint32_t v, bool little) {
  return little ? u16(v & 0xFFFF, true) + u16(v >> 16, true) : u16(v >> 16, false) + u16(v & 0xFFFF, false);
}

// The length counts its own two bytes but not the marker, so a 14-byte payload is stated as 16. It
// is big-endian even when the TIFF data inside is not.
std::string segment(unsigned marker, const std::string& payload) {
  return std::string{'\xFF', static_cast<char>(marker)} + u16(static_cast<std::uint32_t>(payload.size() + 2), false) + payload;
}

// SOI, optionally APP0, APP1 with a first directory of a width entry and the orientation, SOS.
std::string jpeg(const Exif& exif) {
  bool le = exif.littleEndian;
  // The stated offset and entry count can lie: the directory is written right after the 8-byte
  // header and holds two entries, whatever the fields say.
  std::string tiff = (le ? "II" : "MM") + u16(42, le) + u32(exif.directoryOffset, le);
  tiff += u16(exif.entryCount, le);
  tiff += u16(256, le) + u16(3, le) + u32(1, le) + u16(640, le) + u16(0, le);
  // A short fills the first two of the four value bytes in either byte order, so the zero padding
  // comes after it.
  tiff += u16(274, le) + u16(3, le) + u32(1, le) + u16(static_cast<std::uint32_t>(exif.value), le) + u16(0, le);
  tiff += u32(0, le);
  std::string bytes("\xFF\xD8", 2);
  // The explicit lengths keep the zero bytes, at which a plain literal would end.
  if (exif.withJfif) bytes += segment(0xE0, std::string("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14));
  bytes += segment(0xE1, std::string("Exif\0\0", 6) + tiff);
  bytes += segment(0xDA, std::string(12, '\x11')) + "\xFF\xD9";
  return bytes;
}

TEST(PhotoOrientation, ReadsEveryOrientationInBothByteOrders) {
  for (bool little : {false, true}) {
    for (int value = 1; value <= 8; ++value) {
      EXPECT_EQ(orientation::exifOrientation(jpeg({.littleEndian = little, .value = value})), value)
          << (little ? "II " : "MM ") << value;
    }
  }
}

TEST(PhotoOrientation, CraftedOrBrokenStartsGiveNone) {
  std::string good = jpeg({});
  std::string badTiffMagic = good;
  // The header starts 4D 4D 00 2A, so the byte at index 3 turns 42 into 41.
  badTiffMagic[good.find("MM") + 3] = 41;
  std::string fillBytes = "\xFF\xD8\xFF\xFF\xFF" + good.substr(3);
  struct Case {
    const char* name;
    std::string bytes;
    std::optional<int> expected;
  };
  // The TIFF block is 8 + 2 + 12 + 12 + 4 = 38 bytes. Offset 35 leaves three zero bytes, room for
  // a count of 0 but for no entry. A count of 0xFFFF still gives 1, because the orientation is met
  // before the bytes run out.
  for (const Case& c : {
           Case{"value out of range", jpeg({.value = 9}), std::nullopt},
           Case{"value zero", jpeg({.value = 0}), std::nullopt},
           Case{"directory past the end", jpeg({.directoryOffset = 0xFFFFFFF0u}), std::nullopt},
           Case{"directory at the last byte", jpeg({.directoryOffset = 35}), std::nullopt},
           Case{"more entries than bytes", jpeg({.entryCount = 0xFFFF}), 1},
           Case{"entries cut before the orientation", jpeg({.entryCount = 1}), std::nullopt},
           Case{"not 42", badTiffMagic, std::nullopt},
           Case{"no JFIF segment first", jpeg({.value = 6, .withJfif = false}), 6},
           Case{"fill bytes before a marker", fillBytes, 1},
           Case{"not a JPEG", "\x89PNG\r\n\x1a\n" + good.substr(8), std::nullopt},
           Case{"too short", good.substr(0, 13), std::nullopt},
           Case{"segment length below two", std::string("\xFF\xD8\xFF\xE1\x00\x01", 6) + std::string(20, '\0'), std::nullopt},
           Case{"segment longer than the file", std::string("\xFF\xD8\xFF\xE1\xFF\xFF", 6) + "Exif" + std::string(10, '\0'),
                std::nullopt},
       }) {
    EXPECT_EQ(orientation::exifOrientation(c.bytes), c.expected) << c.name;
  }
}

TEST(PhotoOrientation, EveryTruncationIsReadWithinItsBytes) {
  for (bool little : {false, true}) {
    std::string whole = jpeg({.littleEndian = little, .value = 6});
    // The SOS marker starts at byte 68, so the value is expected from a size of 64 on, though the
    // APP1 segment is then 4 bytes short of its stated length.
    std::size_t complete = whole.find(std::string("\xFF\xDA", 2));
    for (std::size_t size = 0; size < whole.size(); ++size) {
      // Copied, so reading past the end would leave the string's own bytes.
      std::string cut(whole.data(), size);
      // The orientation entry ends 4 bytes (the next directory's offset) before the segment.
      auto found = orientation::exifOrientation(cut);
      EXPECT_EQ(found, size >= complete - 4 ? std::optional<int>(6) : std::nullopt) << size;
    }
  }
}

TEST(PhotoOrientation, TurnFromTheTagOrFromTheFit) {
  struct Case {
    std::optional<int> tag;
    double width, height;
    int expected;
  };
  // A tag wins over the fit: 640x480 with tag 1 stays, without a tag it turns. Upright it would
  // fit 360x780 at 360/640 = 0.56, turned at 360/480 = 0.75. The square fits equally both ways and
  // is left alone.
  for (const Case& c : {Case{3, 640, 480, 180}, Case{6, 640, 480, 90}, Case{8, 640, 480, 270}, Case{1, 640, 480, 0},
                        Case{2, 640, 480, 0}, Case{4, 640, 480, 0}, Case{5, 640, 480, 0}, Case{7, 640, 480, 0},
                        Case{std::nullopt, 640, 480, 90}, Case{std::nullopt, 480, 640, 0},
                        Case{std::nullopt, 500, 500, 0}}) {
    EXPECT_EQ(orientation::rotationFor(c.tag, c.width, c.height, 360, 780), c.expected)
        << (c.tag ? *c.tag : 0) << " " << c.width << "x" << c.height;
  }
}

}  // namespace
