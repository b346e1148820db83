/*
 * Builds module strings ('1' dark, '0' light) with the image helpers, damages some of them and
 * checks what the EAN/UPC decoder answers. decodeModules must give the digits or nothing, while
 * isWellFormed judges guards and digit patterns but lets a wrong check digit pass.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "src/platform/barcode/ean_decoder.hpp"
#include "src/platform/barcode/module_string.hpp"
#include "tests/platform/barcode/barcode_images.hpp"

namespace {

namespace barcode = zem::platform::barcode;
namespace images = zem::tests::barcode_images;

TEST(DecodeModules, ReadsEachLengthEitherWayRound) {
  struct Case {
    std::string name;
    std::string modules;
    std::optional<std::string> digits;
  };
  // A UPC-E answer has eight digits: number system, the six given and the check digit, so 0,
  // 425261 and 4 give 04252614. A length of 96, one more than an EAN-13 has, is refused rather
  // than cut.
  const Case cases[] = {
      {"EAN-13", images::ean13("4006381333931"), "4006381333931"},
      {"EAN-13 first digit 0 is UPC-A", images::ean13("0036000291452"), "036000291452"},
      {"UPC-A", images::upcA("036000291452"), "036000291452"},
      {"EAN-8", images::ean8("96385074"), "96385074"},
      {"UPC-E number system 0", images::upcE(0, "425261", 4), "04252614"},
      {"UPC-E number system 1", images::upcE(1, "123456", 7), "11234567"},
      {"mirrored EAN-13", images::reversed(images::ean13("5901234123457")), "5901234123457"},
      {"mirrored EAN-8", images::reversed(images::ean8("55123457")), "55123457"},
      {"mirrored UPC-E", images::reversed(images::upcE(0, "654321", 3)), "06543213"},
      {"EAN-13 wrong check digit", images::ean13("4006381333932"), std::nullopt},
      {"EAN-8 wrong check digit", images::ean8("96385075"), std::nullopt},
      {"96 modules", images::ean13("4006381333931") + "0", std::nullopt},
      {"empty", "", std::nullopt},
      {"not modules", std::string(95, 'x'), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(barcode::ean_decoder::decodeModules(c.modules), c.digits) << c.name;
}

TEST(DecodeModules, BrokenGuardsOrPatternsAreNotRead) {
  std::string modules = images::ean13("4006381333931");
  // In the 95 modules, 0 and 94 lie in the outer guards and 46 in the centre guard (45 to 49). 10
  // opens the second left digit and 60 falls in the second right digit (57 to 63).
  for (std::size_t position : {0u, 46u, 94u, 10u, 60u}) {
    std::string broken = modules;
    broken[position] = broken[position] == '1' ? '0' : '1';
    EXPECT_EQ(barcode::ean_decoder::decodeModules(broken), std::nullopt) << position;
  }
}

TEST(DecodeModules, WellFormedLeavesOutOnlyTheCheckDigit) {
  EXPECT_TRUE(barcode::module_string::isWellFormed(images::ean13("4006381333932")));
  EXPECT_TRUE(barcode::module_string::isWellFormed(images::reversed(images::ean8("96385075"))));
  EXPECT_TRUE(barcode::module_string::isWellFormed(images::upcE(0, "425261", 4)));
  std::string broken = images::ean13("4006381333932");
  // Turns the start guard 101 into 111.
  broken[1] = '1';
  EXPECT_FALSE(barcode::module_string::isWellFormed(broken));
  EXPECT_FALSE(barcode::module_string::isWellFormed(std::string(95, '0')));
}

}  // namespace
