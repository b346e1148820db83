/*
 * Pins down the GTIN check and the EAN and UPC pattern tables. The tables are tested by the
 * relations between the L, G and R sets and by looking entries up in both directions, and a few
 * literal entries tie them to known values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "src/platform/barcode/ean_decoder.hpp"
#include "src/platform/barcode/symbol_tables.hpp"

namespace {

namespace barcode = zem::platform::barcode;
using barcode::symbol_tables::Parity;

TEST(Gtin, ChecksEveryLengthAndRefusesTheRest) {
  struct Case {
    const char* code;
    bool valid;
  };
  // The accepted lengths are 8, 12, 13 and 14. "400638133393" has an accepted length but a wrong
  // check digit: its weighted sum is 80, which calls for 0 and not 3. Spaces and signs are
  // refused, not skipped.
  const Case cases[] = {
      {"4006381333931", true},   {"4006381333932", false}, {"96385074", true},       {"96385075", false},
      {"036000291452", true},    {"036000291453", false},  {"00012345600012", true}, {"00012345600013", false},
      {"400638133393", false},   {"", false},              {"123456789", false},     {"40063813339a1", false},
      {"4006381333931 ", false}, {"-4006381333931", false}};
  for (const Case& c : cases) EXPECT_EQ(barcode::ean_decoder::isValid(c.code), c.valid) << c.code;
}

TEST(SymbolTables, DigitPatternsFollowTheirParities) {
  for (int digit = 0; digit < 10; ++digit) {
    const std::string& l = barcode::symbol_tables::pattern(Parity::L, digit);
    const std::string& g = barcode::symbol_tables::pattern(Parity::G, digit);
    const std::string& r = barcode::symbol_tables::pattern(Parity::R, digit);
    std::string complement = l;
    for (char& module : complement) module = module == '0' ? '1' : '0';
    EXPECT_EQ(r, complement) << digit;
    EXPECT_EQ(g, std::string(r.rbegin(), r.rend())) << digit;
    EXPECT_EQ(std::count(l.begin(), l.end(), '1') % 2, 1) << "L has odd parity: " << digit;
    EXPECT_EQ(std::count(g.begin(), g.end(), '1') % 2, 0) << "G has even parity: " << digit;
    for (Parity parity : {Parity::L, Parity::G, Parity::R}) {
      // The way back works only if no two digits share a pattern within a parity.
      EXPECT_EQ(barcode::symbol_tables::digitOf(parity, barcode::symbol_tables::pattern(parity, digit)), digit);
    }
  }
  // The relations above would still hold if two digits had swapped their patterns, so some entries
  // are compared literally.
  EXPECT_EQ(barcode::symbol_tables::pattern(Parity::L, 0), "0001101");
  EXPECT_EQ(barcode::symbol_tables::pattern(Parity::G, 0), "0100111");
  EXPECT_EQ(barcode::symbol_tables::pattern(Parity::R, 9), "1110100");
}

TEST(SymbolTables, ParityTablesAnswerBothWays) {
  EXPECT_EQ(barcode::symbol_tables::firstDigitOf("LLLLLL"), 0);
  EXPECT_EQ(barcode::symbol_tables::firstDigitOf("LLGLGG"), 1);
  EXPECT_EQ(barcode::symbol_tables::firstDigitOf("LGGLGL"), 9);
  // Six G is not the parity of any first digit.
  EXPECT_EQ(barcode::symbol_tables::firstDigitOf("GGGGGG"), std::nullopt);
  // All 20 pairs of number system and check digit must come back unchanged, which also rules out
  // duplicates in the table.
  for (int check = 0; check < 10; ++check) {
    for (int system = 0; system < 2; ++system) {
      auto found = barcode::symbol_tables::upcEOf(barcode::symbol_tables::upcEParity(system, check));
      ASSERT_TRUE(found);
      EXPECT_EQ(found->numberSystem, system);
      EXPECT_EQ(found->checkDigit, check);
    }
  }
  EXPECT_EQ(barcode::symbol_tables::upcEParity(0, 0), "GGGLLL");
  EXPECT_EQ(barcode::symbol_tables::upcEParity(0, 9), "GLLGLG");
  // System 1 swaps L and G of system 0: GGGLLL becomes LLLGGG. The same string can mean different
  // things per symbology: LGGLGL is first digit 9 in EAN-13 but system 1 with check 9 in UPC-E.
  EXPECT_EQ(barcode::symbol_tables::upcEParity(1, 0), "LLLGGG");
  EXPECT_EQ(barcode::symbol_tables::upcEParity(1, 9), "LGGLGL");
  EXPECT_EQ(barcode::symbol_tables::upcEOf("LLLLLL"), std::nullopt);
}

}  // namespace
