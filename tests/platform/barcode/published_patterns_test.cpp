// Every table entry read end to end from patterns written out here in the published bit form,
// apart from the decoder's own tables (which the image generator shares).
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/platform/barcode/ean_decoder.hpp"
#include "src/platform/barcode/other_symbologies.hpp"
#include "tests/platform/barcode/barcode_images.hpp"

namespace {

namespace barcode = zem::platform::barcode;
namespace images = zem::tests::barcode_images;
using barcode::formats::Reading;

// Elements as bits, the first element in the highest bit; a set bit is wide.
std::string fromBits(unsigned bits, int elements, int wide) {
  // Even elements are bars and odd ones spaces. 0x094 over 9 elements is 010010100, which at wide
  // 3 gives 100010111011101.
  std::string modules;
  for (int i = 0; i < elements; ++i) {
    bool isWide = (bits >> (elements - 1 - i)) & 1u;
    modules.append(isWide ? static_cast<std::size_t>(wide) : 1u, i % 2 == 0 ? '1' : '0');
  }
  return modules;
}

// Modules as bits, the first module in the highest bit; a set bit is dark.
std::string fromModuleBits(unsigned bits, int modules) {
  std::string out;
  // Here a bit is one module, not one element: 0x15E over 9 modules gives 101011110.
  for (int i = modules - 1; i >= 0; --i) out += ((bits >> i) & 1u) ? '1' : '0';
  return out;
}

std::optional<Reading> readEitherWay(const std::string& modules, bool mirrored) {
  auto samples = images::lineSamples(mirrored ? images::reversed(modules) : modules, 2);
  return barcode::other_symbologies::decode(samples, 125);
}

// Left-hand digits of odd parity; the G and right-hand forms are derived from these below.
constexpr std::string_view kLPatterns[10] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                             "0110001", "0101111", "0111011", "0110111", "0001011"};

// Inverts the L pattern and turns it round: 0001101 becomes 1110010, then 0100111.
std::string gPattern(int digit) {
  std::string r(kLPatterns[digit]);
  for (char& module : r) module = module == '0' ? '1' : '0';
  return std::string(r.rbegin(), r.rend());
}

// Each parity letter picks the L or G form of the digit at the same place, so `digits` must be at
// least as long as `parities`.
std::string leftDigits(std::string_view parities, std::string_view digits) {
  std::string modules;
  for (std::size_t i = 0; i < parities.size(); ++i) {
    int digit = digits[i] - '0';
    modules += parities[i] == 'L' ? std::string(kLPatterns[digit]) : gPattern(digit);
  }
  return modules;
}

// Right-hand digits are the L patterns inverted but not turned round: 0 is 1110010.
std::string rightDigits(std::string_view digits) {
  std::string modules;
  for (char digit : digits) {
    std::string r(kLPatterns[digit - '0']);
    for (char& module : r) module = module == '0' ? '1' : '0';
    modules += r;
  }
  return modules;
}

// Weights run 3, 1, 3 and so on from the right. For 400638133393 the sum is 89, so the check digit
// is 1. The outer % 10 turns a result of 10, from a sum ending in 0, into 0.
char gtinCheck(std::string_view digits) {
  int sum = 0;
  for (std::size_t i = 0; i < digits.size(); ++i) sum += (digits[digits.size() - 1 - i] - '0') * (i % 2 == 0 ? 3 : 1);
  return static_cast<char>('0' + (10 - sum % 10) % 10);
}

TEST(PublishedPatterns, EveryEan13FirstDigitIsReadFromItsParityPattern) {
  const std::array<std::string_view, 10> parities = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                                                     "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};
  for (int first = 0; first < 10; ++first) {
    std::string body = std::to_string(first) + "12345678901";
    std::string code = body + gtinCheck(body);
    // The first digit has no bars of its own: only the L and G order of the next six digits tells
    // it.
    std::string modules =
        "101" + leftDigits(parities[first], code.substr(1, 6)) + "01010" + rightDigits(code.substr(7, 6)) + "101";
    // With a first digit of 0 the symbol is a UPC-A, answered with 12 digits.
    EXPECT_EQ(barcode::ean_decoder::decodeModules(modules), first == 0 ? code.substr(1) : code) << first;
  }
}

TEST(PublishedPatterns, EveryUpcEParityGivesItsNumberSystemAndCheckDigit) {
  const std::array<std::string_view, 10> system0 = {"GGGLLL", "GGLGLL", "GGLLGL", "GGLLLG", "GLGGLL",
                                                    "GLLGGL", "GLLLGG", "GLGLGL", "GLGLLG", "GLLGLG"};
  const std::array<std::string_view, 10> system1 = {"LLLGGG", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                                                    "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};
  // The six drawn digits stay the same throughout, so the number system and check digit in the
  // answer can come only from the parity order. The two tables are each other's inverse: GGGLLL is
  // system 0 and LLLGGG system 1, both with check digit 0.
  for (int check = 0; check < 10; ++check) {
    for (int system = 0; system < 2; ++system) {
      std::string_view parity = system == 0 ? system0[check] : system1[check];
      std::string modules = "101" + leftDigits(parity, "425261") + "010101";
      std::string expected = std::to_string(system) + "425261" + std::to_string(check);
      EXPECT_EQ(barcode::ean_decoder::decodeModules(modules), expected) << system << "/" << check;
    }
  }
}

TEST(PublishedPatterns, Code39ReadsEveryCharacter) {
  constexpr std::string_view kCharacters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
  constexpr unsigned kBits[] = {0x034, 0x121, 0x061, 0x160, 0x031, 0x130, 0x070, 0x025, 0x124, 0x064, 0x109,
                                0x049, 0x148, 0x019, 0x118, 0x058, 0x00D, 0x10C, 0x04C, 0x01C, 0x103, 0x043,
                                0x142, 0x013, 0x112, 0x052, 0x007, 0x106, 0x046, 0x016, 0x181, 0x0C1, 0x1C0,
                                0x091, 0x190, 0x0D0, 0x085, 0x184, 0x0C4, 0x0A8, 0x0A2, 0x08A, 0x02A};
  constexpr unsigned kAsterisk = 0x094;
  std::string modules = fromBits(kAsterisk, 9, 3);
  // A narrow light gap goes before each character and before the closing asterisk; without it, two
  // bars would run together.
  for (unsigned bits : kBits) modules += "0" + fromBits(bits, 9, 3);
  modules += "0" + fromBits(kAsterisk, 9, 3);
  for (bool mirrored : {false, true}) {
    EXPECT_EQ(readEitherWay(modules, mirrored), (Reading{"CODE_39", std::string(kCharacters)})) << mirrored;
  }
}

TEST(PublishedPatterns, CodabarReadsEveryCharacterBetweenEveryStartAndStop) {
  constexpr std::string_view kData = "0123456789-$:/.+";
  constexpr unsigned kBits[] = {0x03, 0x06, 0x09, 0x60, 0x12, 0x42, 0x21, 0x24,
                                0x30, 0x48, 0x0C, 0x18, 0x45, 0x51, 0x54, 0x15};
  constexpr unsigned kFrames[] = {0x1A, 0x29, 0x0B, 0x0E};  // A, B, C, D
  std::string data;
  // The gap comes first in each character, so `data` can follow the start directly and only the
  // stop needs its own gap.
  for (unsigned bits : kBits) data += "0" + fromBits(bits, 7, 3);
  // All 16 pairs of frame letters must give the same text.
  for (unsigned start : kFrames) {
    for (unsigned stop : kFrames) {
      std::string modules = fromBits(start, 7, 3) + data + "0" + fromBits(stop, 7, 3);
      EXPECT_EQ(readEitherWay(modules, false), (Reading{"CODABAR", std::string(kData)})) << start << "/" << stop;
    }
  }
}

TEST(PublishedPatterns, ItfReadsEveryDigitAsBarsAndAsSpaces) {
  constexpr unsigned kBits[] = {0x06, 0x11, 0x09, 0x18, 0x05, 0x14, 0x0C, 0x03, 0x12, 0x0A};
  auto pair = [&](int bars, int spaces) {
    unsigned interleaved = 0;
    // Takes one bar element and one space element in turn, from the highest bit. Digits 0 (00110)
    // and 1 (10001) become 0100101001.
    for (int e = 4; e >= 0; --e) {
      interleaved = (interleaved << 1) | ((kBits[bars] >> e) & 1u);
      interleaved = (interleaved << 1) | ((kBits[spaces] >> e) & 1u);
    }
    return fromBits(interleaved, 10, 3);
  };
  // Pairs 01, 23 up to 89 and then 98, 76 down to 10 put each digit once in the bars and once in
  // the spaces.
  const std::string digits = "01234567899876543210";
  std::string modules = "1010";
  for (std::size_t i = 0; i < digits.size(); i += 2) modules += pair(digits[i] - '0', digits[i + 1] - '0');
  modules += "111" "0" "1";  // stop: wide bar, narrow space, narrow bar
  for (bool mirrored : {false, true}) EXPECT_EQ(readEitherWay(modules, mirrored), (Reading{"ITF", digits})) << mirrored;
}

// Both check characters over every data value, with weights worked out by hand: C's weights
// wrap after 20 and K's after 15.
TEST(PublishedPatterns, Code93ReadsEveryValueAndWrapsBothCheckWeights) {
  constexpr unsigned kBits[] = {0x114, 0x148, 0x144, 0x142, 0x128, 0x124, 0x122, 0x150, 0x112, 0x10A, 0x1A8, 0x1A4,
                                0x1A2, 0x194, 0x192, 0x18A, 0x168, 0x164, 0x162, 0x134, 0x11A, 0x158, 0x14C, 0x146,
                                0x12C, 0x116, 0x1B4, 0x1B2, 0x1AC, 0x1A6, 0x196, 0x19A, 0x16C, 0x166, 0x136, 0x13A,
                                0x12E, 0x1D4, 0x1D2, 0x1CA, 0x16E, 0x176, 0x1AE, 0x126, 0x1DA, 0x1D6, 0x132};
  constexpr unsigned kStartStop = 0x15E;
  auto weighted = [](const std::vector<int>& values, int wrap) {
    int sum = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
      // The weight is 1 for the last value and grows to the left; with a wrap of 20 the 21st value
      // from the right has weight 1 again.
      sum += values[values.size() - 1 - i] * static_cast<int>(i % static_cast<std::size_t>(wrap) + 1);
    }
    return sum % 47;
  };
  std::vector<int> values;
  for (int value = 0; value <= 46; ++value) values.push_back(value);
  // C must be added before K is worked out, because K covers it. For the values 0 to 46, C is 33
  // and K is 19.
  values.push_back(weighted(values, 20));
  values.push_back(weighted(values, 15));

  std::string modules = fromModuleBits(kStartStop, 9);
  for (int value : values) modules += fromModuleBits(kBits[value], 9);
  // A single dark module closes the symbol after the stop pattern.
  modules += fromModuleBits(kStartStop, 9) + "1";
  // Values 43 to 46 come out as three characters each, and the two check characters are left out
  // of the text.
  const std::string text = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%($)(%)(/)(+)";
  for (bool mirrored : {false, true}) EXPECT_EQ(readEitherWay(modules, mirrored), (Reading{"CODE_93", text})) << mirrored;
}

}  // namespace
