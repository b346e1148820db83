/*
 * Tests how one scan line becomes a reading, from the overall decision down to the two EAN
 * decoders beneath it. Symbols are drawn as module strings, widened into brightness samples and
 * passed to line_decision::decide(), or cut into runs at a threshold for the run-width and
 * module-sampling decoders. Together the tests fix which symbologies a pass tries, how a wrong
 * check digit is treated and how much quiet zone is needed.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "src/platform/barcode/ean_module_sampling.hpp"
#include "src/platform/barcode/ean_run_widths.hpp"
#include "src/platform/barcode/line_decision.hpp"
#include "src/platform/barcode/runs.hpp"
#include "tests/platform/barcode/barcode_images.hpp"

namespace {

namespace barcode = zem::platform::barcode;
namespace images = zem::tests::barcode_images;
using barcode::formats::Reading;
using barcode::line_decision::Pass;

// Gives the line as a scan from the other end would see it.
std::vector<double> backwards(std::vector<double> samples) {
  return {samples.rbegin(), samples.rend()};
}

TEST(LineDecision, ReadsTheEanFamilyOnOneLine) {
  struct Case {
    std::string name;
    std::vector<double> samples;
    Pass pass;
    std::optional<Reading> expected;
  };
  // An EAN-13 starting with 0 is reported as UPC_A without that 0. UPC-E is reported as number
  // system, six digits and check digit: 0, 425261 and 4 give 04252614. The strip pass leaves EAN-8
  // and Code 39 unread, and a brightness range of 27 (100 to 127) is too small to decide on.
  const Case cases[] = {
      {"EAN-13", images::lineSamples(images::ean13("4006381333931"), 2), Pass::whole, Reading{"EAN_13", "4006381333931"}},
      {"EAN-13 read backwards", backwards(images::lineSamples(images::ean13("4006381333931"), 3)), Pass::whole,
       Reading{"EAN_13", "4006381333931"}},
      {"leading 0 is UPC-A", images::lineSamples(images::upcA("036000291452"), 2), Pass::whole,
       Reading{"UPC_A", "036000291452"}},
      {"EAN-8", images::lineSamples(images::ean8("96385074"), 3), Pass::whole, Reading{"EAN_8", "96385074"}},
      {"UPC-E", images::lineSamples(images::upcE(0, "425261", 4), 3), Pass::whole, Reading{"UPC_E", "04252614"}},
      {"UPC-E backwards", backwards(images::lineSamples(images::upcE(1, "123456", 7), 2)), Pass::whole,
       Reading{"UPC_E", "11234567"}},
      {"strip pass reads EAN-13", images::lineSamples(images::ean13("5901234123457"), 2), Pass::strip,
       Reading{"EAN_13", "5901234123457"}},
      {"strip pass ignores EAN-8", images::lineSamples(images::ean8("96385074"), 3), Pass::strip, std::nullopt},
      {"strip pass ignores Code 39", images::lineSamples(images::code39("AB12"), 2), Pass::strip, std::nullopt},
      {"too little contrast", images::lineSamples(images::ean13("4006381333931"), 2, 12, 100, 127), Pass::whole,
       std::nullopt},
      {"wrong check digit", images::lineSamples(images::ean13("4006381333932"), 2), Pass::whole, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(barcode::line_decision::decide(c.samples, c.pass), c.expected) << c.name;
}

TEST(LineDecision, AWellFormedSymbolWithAWrongCheckDigitBlocksTheOtherSymbologies) {
  auto code128 = images::lineSamples(images::code128(104, {33, 34}), 2);
  // Shows that the Code 128 part is readable alone, so the empty result below comes from the EAN
  // symbol placed before it.
  EXPECT_EQ(barcode::line_decision::decide(code128, Pass::whole), (Reading{"CODE_128", "AB"}));

  auto line = images::lineSamples(images::ean13("4006381333932"), 2);
  line.insert(line.end(), code128.begin(), code128.end());
  // The wrong check digit ends the decision for the line; falling through to Code 128 would return
  // "AB".
  EXPECT_EQ(barcode::line_decision::decide(line, Pass::whole), std::nullopt);
}

TEST(LineDecision, ReportsWhatMostThresholdsRead) {
  // The first symbol's spaces are a grey that only the two lowest thresholds take for light; at
  // the five higher ones it is a dark blob and the second symbol is read.
  const Reading first{"EAN_13", "5901234123457"}, second{"EAN_13", "4006381333931"};
  auto greySpaced = images::lineSamples(images::ean13(first.code), 2, 12, 30, 112);
  // The grey symbol must be readable alone, or the combined line would prove nothing about the
  // vote.
  ASSERT_EQ(barcode::line_decision::decide(greySpaced, Pass::whole), first);
  auto line = greySpaced;
  auto clean = images::lineSamples(images::ean13(second.code), 2);
  line.insert(line.end(), clean.begin(), clean.end());
  // Five thresholds for the second symbol outweigh two for the first, although the first comes
  // earlier on the line.
  EXPECT_EQ(barcode::line_decision::decide(line, Pass::whole), second);
}

TEST(EanRunWidths, ToleratesUnevenRunsButNotAWrongCheck) {
  const auto sharp = images::lineSamples(images::ean13("5901234123457"), 4);
  // Every bar a quarter module wider, as blur and a high threshold make it.
  auto samples = sharp;
  for (std::size_t i = 0; i + 1 < samples.size(); ++i) {
    // The light sample just before each bar drops to 90, below the threshold of 100. A one-module
    // bar grows from 4 samples to 5 and the space before it shrinks from 4 to 3.
    if (sharp[i] > 100 && sharp[i + 1] < 100) samples[i] = 90;
  }
  auto runs = barcode::runs::at(samples, 100);
  EXPECT_EQ(barcode::ean_run_widths::decode(runs), "5901234123457");

  // The correct check digit is 7. This decoder has no separate report for a wrong one and returns
  // nothing.
  auto wrong = barcode::runs::at(images::lineSamples(images::ean13("5901234123458"), 4), 100);
  EXPECT_EQ(barcode::ean_run_widths::decode(wrong), std::nullopt);
}

TEST(EanModuleSampling, ReportsAWrongCheckDigitOnlyForWellFormedSymbols) {
  // Samples are 30 or 220, so the threshold of 125 lies halfway; count is the symbol length in
  // modules to look for.
  auto sample = [](const std::string& modules, int count) {
    auto samples = images::lineSamples(modules, 3);
    return barcode::ean_module_sampling::decode(samples, barcode::runs::at(samples, 125), 125, count);
  };
  auto good = sample(images::ean13("4006381333931"), 95);
  EXPECT_EQ(good.digits, "4006381333931");
  EXPECT_FALSE(good.invalidChecksum);

  auto wrong = sample(images::ean13("4006381333932"), 95);
  EXPECT_EQ(wrong.digits, std::nullopt);
  EXPECT_TRUE(wrong.invalidChecksum);

  std::string broken = images::ean13("4006381333932");
  // Module 10 is the first of the second left digit, after 3 guard and 7 digit modules. Left
  // patterns begin with a light module, so the flipped one matches no digit, and the symbol must
  // not be reported as merely having a wrong check digit.
  broken[10] = broken[10] == '1' ? '0' : '1';
  auto malformed = sample(broken, 95);
  EXPECT_EQ(malformed.digits, std::nullopt);
  EXPECT_FALSE(malformed.invalidChecksum);

  EXPECT_EQ(sample(images::ean8("96385074"), 67).digits, "96385074");
  // A 67-module symbol must not be taken for one of 95.
  EXPECT_EQ(sample(images::ean8("96385074"), 95).digits, std::nullopt);
}

TEST(EanModuleSampling, NeedsQuietZonesOfSevenModules) {
  std::string modules = images::ean13("4006381333931");
  // Six quiet modules are 18 samples, short of the 21 that seven modules need at width 3; the
  // eight used below give 24.
  auto tight = images::lineSamples(modules, 3, 6);
  EXPECT_EQ(barcode::ean_module_sampling::decode(tight, barcode::runs::at(tight, 125), 125, 95).digits, std::nullopt);
  auto roomy = images::lineSamples(modules, 3, 8);
  EXPECT_EQ(barcode::ean_module_sampling::decode(roomy, barcode::runs::at(roomy, 125), 125, 95).digits,
            "4006381333931");
}

}  // namespace
