/*
 * Draws symbols of five symbologies as sampled lines, decodes them through the common entry point
 * and compares format and text, forwards and mirrored. Faulty symbols must give nothing at all,
 * not a partial text. The last test checks the pattern tables themselves, on which both decoding
 * and lookup by pattern rest.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <optional>
#include <set>
#include <string>

#include "src/platform/barcode/codabar.hpp"
#include "src/platform/barcode/code128.hpp"
#include "src/platform/barcode/code39.hpp"
#include "src/platform/barcode/code93.hpp"
#include "src/platform/barcode/itf.hpp"
#include "src/platform/barcode/other_symbologies.hpp"
#include "tests/platform/barcode/barcode_images.hpp"

namespace {

namespace barcode = zem::platform::barcode;
namespace images = zem::tests::barcode_images;
using barcode::formats::Reading;

// One symbol and its reading; nullopt means that no symbology may answer it.
struct Case {
  std::string name;
  std::string modules;
  std::optional<Reading> expected;
};

void expectReadings(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // Mirroring must not change the answer, so a refused symbol has to be refused from both ends.
    for (bool mirrored : {false, true}) {
      std::string modules = mirrored ? images::reversed(c.modules) : c.modules;
      auto samples = images::lineSamples(modules, 2);
      EXPECT_EQ(barcode::other_symbologies::decode(samples, 125), c.expected)
          << c.name << (mirrored ? " (mirrored)" : "");
    }
  }
}

TEST(Code128, ReadsItsCodeSets) {
  // In set B a value is the character less 32: 'H' is 72, so 40. Set C gives two digits per value,
  // and there 100 switches to set B. In set A, values from 64 on are control characters: 65 is
  // \x01 and 95 is \x1f. After shift 98 only the next 65 is \x01; the one after is 'a' again.
  // "\x01" "a" is split because 'a' would otherwise be taken into the hex escape.
  expectReadings({
      {"set B", images::code128(104, {40, 69, 76, 76, 79}), Reading{"CODE_128", "Hello"}},
      {"set C digits up to 99", images::code128(105, {12, 34, 96, 97, 98, 99}), Reading{"CODE_128", "123496979899"}},
      {"set C switching to B", images::code128(105, {12, 100, 33, 34}), Reading{"CODE_128", "12AB"}},
      {"set A control characters", images::code128(103, {33, 65, 95}), Reading{"CODE_128", "A\x01\x1f"}},
      {"shift from B to A for one symbol", images::code128(104, {65, 98, 65, 65}), Reading{"CODE_128", "a\x01" "a"}},
      {"function characters give nothing", images::code128(104, {102, 33, 96, 97}), Reading{"CODE_128", "A"}},
      {"wrong check symbol", images::code128(104, {40, 69}, 1), std::nullopt},
      {"start, check and stop only", images::code128(104, {}), std::nullopt},
      {"only function characters", images::code128(105, {102}), std::nullopt},
  });
}

TEST(Code93, ChecksBothCheckCharacters) {
  // Value 46 comes out as the three characters (+) and is not applied to the letter after it.
  // Twenty-five data characters are enough to pass the point where the weights of the first check
  // start again.
  expectReadings({
      {"text", images::code93({12, 24, 13, 14, 9, 3}), Reading{"CODE_93", "CODE93"}},
      {"shift answered as it stands", images::code93({10, 46, 11}), Reading{"CODE_93", "A(+)B"}},
      {"weights start again after 20", images::code93(std::vector<int>(25, 7)), Reading{"CODE_93", std::string(25, '7')}},
      {"wrong check character", images::code93({12, 24, 13}, 1), std::nullopt},
  });
}

TEST(Itf, ReadsSixDigitsOrMore) {
  expectReadings({
      {"six digits", images::itf("123456"), Reading{"ITF", "123456"}},
      {"fourteen digits", images::itf("00012345678905"), Reading{"ITF", "00012345678905"}},
      {"wide 2 modules", images::itf("987654", 2), Reading{"ITF", "987654"}},
      {"four digits", images::itf("1234"), std::nullopt},
  });
}

TEST(Code39AndCodabar, AnswerTheTextBetweenStartAndStop) {
  // The start and stop characters frame the text but are not part of it: A40156B gives 40156.
  expectReadings({
      {"Code 39", images::code39("ABC-12"), Reading{"CODE_39", "ABC-12"}},
      {"Code 39 punctuation", images::code39("$/+% .Z"), Reading{"CODE_39", "$/+% .Z"}},
      {"Code 39 wide 2", images::code39("W9", 2), Reading{"CODE_39", "W9"}},
      {"Code 39 with nothing between", images::code39(""), std::nullopt},
      {"Codabar", images::codabar('A', "40156", 'B'), Reading{"CODABAR", "40156"}},
      {"Codabar plus", images::codabar('C', "1+2", 'D'), Reading{"CODABAR", "1+2"}},
      {"Codabar every character", images::codabar('D', "0123456789-$:/.+", 'A'), Reading{"CODABAR", "0123456789-$:/.+"}},
      {"Codabar with nothing between", images::codabar('A', "", 'A'), std::nullopt},
  });
}

TEST(OtherSymbologies, QuietZonesAreRequired) {
  // The two lines differ only in the last argument, 2 against 8, so the refusal comes from the
  // margin and not from the symbol.
  auto crowded = images::lineSamples(images::code39("AB"), 2, 2);
  EXPECT_EQ(barcode::other_symbologies::decode(crowded, 125), std::nullopt);
  auto roomy = images::lineSamples(images::code39("AB"), 2, 8);
  EXPECT_EQ(barcode::other_symbologies::decode(roomy, 125), (Reading{"CODE_39", "AB"}));
}

TEST(SymbologyTables, HaveTheShapeOfTheirSymbologies) {
  auto sum = [](std::string_view widths) {
    return std::accumulate(widths.begin(), widths.end(), 0, [](int total, char w) { return total + (w - '0'); });
  };
  for (std::string_view widths : barcode::code128::kPatterns) {
    EXPECT_EQ(sum(widths), 11) << widths;
    // Widths 0, 2 and 4 are bars: 212222 has 2 + 2 + 2 = 6 dark modules and 5 light ones.
    EXPECT_EQ(((widths[0] - '0') + (widths[2] - '0') + (widths[4] - '0')) % 2, 0) << "even bar modules: " << widths;
  }
  // A repeated pattern would make the set smaller, and a lookup by pattern could then never reach
  // the later value.
  EXPECT_EQ(std::set<std::string_view>(barcode::code128::kPatterns.begin(), barcode::code128::kPatterns.end()).size(), 106u);
  for (std::string_view widths : barcode::code93::kPatterns) {
    EXPECT_EQ(sum(widths), 9) << widths;
  }
  // 47 values and the start/stop pattern.
  EXPECT_EQ(std::set<std::string_view>(barcode::code93::kPatterns.begin(), barcode::code93::kPatterns.end()).size(), 48u);
  for (std::string_view pattern : barcode::itf::kPatterns) EXPECT_EQ(std::count(pattern.begin(), pattern.end(), 'w'), 2);
  for (std::string_view pattern : barcode::code39::kPatterns) EXPECT_EQ(std::count(pattern.begin(), pattern.end(), 'w'), 3);
  // 43 characters and the asterisk that frames them.
  EXPECT_EQ(std::set<std::string_view>(barcode::code39::kPatterns.begin(), barcode::code39::kPatterns.end()).size(), 44u);
  // 16 data characters and the four frame letters.
  EXPECT_EQ(std::set<std::string_view>(barcode::codabar::kPatterns.begin(), barcode::codabar::kPatterns.end()).size(), 20u);
}

}  // namespace
