/*
 * Runs whole images through the scan job and through decodeBytes, which answers for a complete
 * scan at once. newScan checks the buffer and gives either a job or a reason; each step then
 * examines further lines and reports progress, the line examined last and a code once one is
 * accepted. A job makes two passes, first over the whole image and then over a rectified strip.
 * The tests pin down how many agreeing lines a code needs, what each pass can read and that hits
 * do not carry over between passes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "src/platform/barcode/ean_decoder.hpp"
#include "src/platform/barcode/gtin.hpp"
#include "src/platform/barcode/line_decision.hpp"
#include "src/platform/barcode/scan_lines.hpp"
#include "src/platform/barcode/symbol_tables.hpp"
#include "tests/platform/barcode/barcode_images.hpp"

namespace {

namespace barcode = zem::platform::barcode;
namespace images = zem::tests::barcode_images;
using barcode::ean_decoder::ScanLine;
using barcode::ean_decoder::ScanResult;

// A double, so that the expected progress is not cut to zero by whole-number division. With two
// passes, n lines into the first the progress is n / 286 / 2.
constexpr double kLinesPerPass = 286;

TEST(NewScan, ChecksTheBufferBeforeReadingIt) {
  struct Case {
    std::string name;
    std::size_t bytes;
    double width, height;
    bool accepted;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The accepted size is 48 * 8 * 3 = 1152 bytes. Two refused cases would pass a check of the
  // product alone: -48 * -8 is also 384, and (2^32 + 48) * (2^32 + 8) leaves 384 in its low 32
  // bits.
  const Case cases[] = {
      {"smallest", 48 * 8 * 3, 48, 8, true},
      {"fractions round down", 48 * 8 * 3, 48.9, 8.7, true},
      {"width 47", 47 * 8 * 3, 47, 8, false},
      {"height 7", 48 * 7 * 3, 48, 7, false},
      {"one byte short", 48 * 8 * 3 - 1, 48, 8, false},
      {"one byte over", 48 * 8 * 3 + 1, 48, 8, false},
      {"not a number", 48 * 8 * 3, nan, 8, false},
      {"infinite", 48 * 8 * 3, std::numeric_limits<double>::infinity(), 8, false},
      {"product beyond 32 bits", 48 * 8 * 3, 4294967296.0 + 48, 4294967296.0 + 8, false},
      {"negative", 48 * 8 * 3, -48, -8, false},
  };
  for (const Case& c : cases) {
    // The bytes are one flat grey, so an accepted buffer holds no symbol and decodeBytes answers
    // not_found, which tells it apart from a refused one.
    auto scan = barcode::ean_decoder::newScan(std::string(c.bytes, '\x80'), c.width, c.height);
    EXPECT_EQ(scan.job != nullptr, c.accepted) << c.name;
    EXPECT_EQ(scan.reason, c.accepted ? "" : "invalid_bitmap") << c.name;
    auto decoded = barcode::ean_decoder::decodeBytes(std::string(c.bytes, '\x80'), c.width, c.height);
    EXPECT_EQ(decoded.reason, c.accepted ? "not_found" : "invalid_bitmap") << c.name;
  }
}

TEST(ScanJob, ABlankFrameRunsBothPassesAndEndsWithoutACode) {
  auto blank = images::uniform(320, 200, 200);
  auto scan = barcode::ean_decoder::newScan(blank.rgb, blank.width, blank.height);
  ASSERT_TRUE(scan.job);
  EXPECT_EQ(barcode::ean_decoder::ScanJob::total, 572);

  ScanResult first = scan.job->step();
  EXPECT_FALSE(first.done);
  EXPECT_DOUBLE_EQ(first.progress, 1 / kLinesPerPass / 2);
  EXPECT_EQ(first.line, (ScanLine{false, 0.5, 0}));

  ScanResult rest = scan.job->step(600);
  EXPECT_TRUE(rest.done);
  EXPECT_DOUBLE_EQ(rest.progress, 1);
  EXPECT_FALSE(rest.code);
  EXPECT_FALSE(rest.line);
  // Stepping a finished job is allowed and leaves it finished with its progress at 1.
  ScanResult again = scan.job->step(4);
  EXPECT_TRUE(again.done);
  EXPECT_DOUBLE_EQ(again.progress, 1);

  EXPECT_EQ(barcode::ean_decoder::decodeBytes(blank.rgb, blank.width, blank.height).reason, "not_found");
}

// Steps one line at a time and answers the step that accepted a code, with the lines it took.
std::pair<ScanResult, int> scanLineByLine(const images::Image& image) {
  // The job is used without a check, so the image must be one that newScan accepts.
  auto scan = barcode::ean_decoder::newScan(image.rgb, image.width, image.height);
  int steps = 0;
  while (true) {
    ScanResult result = scan.job->step();
    ++steps;
    // A job is also done when both passes end without a code, so the loop ends for unreadable
    // images too.
    if (result.done) return {result, steps};
  }
}

// The first three lines cross the centre with slopes 0, 0.015 and -0.015. The line reported with
// the code is the one that completed the count, the second for EAN and the third for Code 39.
TEST(ScanJob, AcceptsAfterTwoLinesForEanAndThreeForCode39) {
  auto [ean, eanSteps] = scanLineByLine(images::render(images::ean13("4006381333931"), {}));
  EXPECT_EQ(ean.code, "4006381333931");
  EXPECT_EQ(ean.format, "EAN_13");
  EXPECT_EQ(eanSteps, 2);
  EXPECT_DOUBLE_EQ(ean.progress, 2 / kLinesPerPass / 2);
  EXPECT_EQ(ean.line, (ScanLine{false, 0.5, 0.015}));

  auto [code39, code39Steps] = scanLineByLine(images::render(images::code39("ZEM-42"), {}));
  EXPECT_EQ(code39.code, "ZEM-42");
  EXPECT_EQ(code39.format, "CODE_39");
  EXPECT_EQ(code39Steps, 3);
  EXPECT_EQ(code39.line, (ScanLine{false, 0.5, -0.015}));
}

TEST(ScanJob, AWashedOutSymbolIsReadInTheStripPass) {
  images::Render washedOut;
  // Stretching takes a brightness of 178 to (1.3 * 178 - 127.5) * 1.5 + 127.5 = 283, which is cut
  // to 255. The light level of 250 ends at 255 as well, so bars and gaps become equal in the first
  // pass.
  washedOut.dark = 178;
  washedOut.light = 250;
  auto image = images::render(images::ean13("5901234123457"), washedOut);
  auto decoded = barcode::ean_decoder::decodeBytes(image.rgb, image.width, image.height);
  ASSERT_TRUE(decoded.code) << decoded.reason;
  EXPECT_EQ(*decoded.code, "5901234123457");
  // Progress above one half means that the code was accepted in the second pass.
  EXPECT_GT(decoded.result->progress, 0.5);

  // The strip pass reads EAN-13 and UPC-A only.
  auto ean8 = images::render(images::ean8("96385074"), washedOut);
  EXPECT_EQ(barcode::ean_decoder::decodeBytes(ean8.rgb, ean8.width, ean8.height).reason, "not_found");
}

// One image to read: the bars as a string of modules, how to draw them, and the format and code
// expected back. An empty render draws with the defaults.
struct ImageCase {
  std::string name;
  std::string modules;
  images::Render render;
  std::string format, code;
};

// Starts from the default render and lets change alter single fields. As a plain function pointer,
// change accepts only lambdas that capture nothing.
images::Render with(void (*change)(images::Render&)) {
  images::Render render;
  change(render);
  return render;
}

TEST(ScanJob, ReadsEverySymbologyFromImagesWithTheFaultsOfAPhoto) {
  // Some encoders take symbol values and not text. In the Code 128 case 40 is H, its character
  // code 72 less 32, and after start value 105 each value is a pair of digits, so 12, 34, 56 read
  // as 123456. The Codabar letters A and B frame the symbol and are not part of the expected code.
  const ImageCase cases[] = {
      {"EAN-13 blurred and noisy", images::ean13("4006381333931"),
       with([](images::Render& r) { r.blurRadius = 1; r.noise = 20; }), "EAN_13", "4006381333931"},
      {"EAN-13 fractional modules", images::ean13("4006381333931"),
       with([](images::Render& r) { r.moduleWidth = 2.3; r.noise = 12; }), "EAN_13", "4006381333931"},
      {"EAN-13 rotated", images::ean13("4006381333931"),
       with([](images::Render& r) { r.rotation = 14; r.barHeight = 220; }), "EAN_13", "4006381333931"},
      {"EAN-13 sheared", images::ean13("4006381333931"), with([](images::Render& r) { r.skew = 0.3; }), "EAN_13",
       "4006381333931"},
      {"EAN-13 vertical", images::ean13("4006381333931"),
       with([](images::Render& r) { r.vertical = true; r.width = 300; r.height = 480; }), "EAN_13", "4006381333931"},
      {"EAN-13 off centre", images::ean13("9780201379624"), with([](images::Render& r) { r.centerY = 0.3; r.barHeight = 60; }),
       "EAN_13", "9780201379624"},
      {"UPC-A mirrored", images::reversed(images::upcA("036000291452")), {}, "UPC_A", "036000291452"},
      {"EAN-8 noisy", images::ean8("96385074"), with([](images::Render& r) { r.blurRadius = 1; r.noise = 10; }), "EAN_8",
       "96385074"},
      {"UPC-E mirrored", images::reversed(images::upcE(0, "425261", 4)), {}, "UPC_E", "04252614"},
      {"Code 128 noisy", images::code128(104, {40, 69, 76, 76, 79}),
       with([](images::Render& r) { r.blurRadius = 1; r.noise = 10; }), "CODE_128", "Hello"},
      {"Code 128 mirrored", images::reversed(images::code128(105, {12, 34, 56})), {}, "CODE_128", "123456"},
      {"Code 93 noisy", images::code93({12, 24, 13, 14, 9, 3}),
       with([](images::Render& r) { r.blurRadius = 1; r.noise = 10; }), "CODE_93", "CODE93"},
      {"ITF", images::itf("12345670"), with([](images::Render& r) { r.noise = 10; }), "ITF", "12345670"},
      {"Code 39 blurred", images::code39("ABC-12"), with([](images::Render& r) { r.blurRadius = 1; r.noise = 10; }),
       "CODE_39", "ABC-12"},
      {"Code 39 mirrored", images::reversed(images::code39("XY")), {}, "CODE_39", "XY"},
      {"Codabar blurred", images::codabar('A', "40156", 'B'),
       with([](images::Render& r) { r.blurRadius = 1; r.noise = 10; }), "CODABAR", "40156"},
  };
  for (const ImageCase& c : cases) {
    auto image = images::render(c.modules, c.render);
    auto decoded = barcode::ean_decoder::decodeBytes(image.rgb, image.width, image.height);
    // Stops the test at the first unread image, because the checks below dereference the code and
    // the result.
    ASSERT_TRUE(decoded.code) << c.name << ": " << decoded.reason;
    EXPECT_EQ(*decoded.code, c.code) << c.name;
    EXPECT_EQ(decoded.result->format, c.format) << c.name;
    EXPECT_TRUE(decoded.result->done) << c.name;
  }
}

// The right last digit is 1. The bars are drawn without any fault, so the check digit is the one
// thing that speaks against the symbol.
TEST(ScanJob, AWrongCheckDigitIsNeverAccepted) {
  auto image = images::render(images::ean13("4006381333932"), {});
  EXPECT_EQ(barcode::ean_decoder::decodeBytes(image.rgb, image.width, image.height).reason, "not_found");
}

// The first 51 modules of an EAN-13 symbol form a UPC-E symbol of number system 1 whenever the
// first digit's parities double as UPC-E parities and the right half opens with a one-module
// bar. Short bars let slanted lines leave the symbol right after them, into what looks like a
// quiet zone.
TEST(ScanJob, AnEan13WithAWrongCheckDigitIsNotReadAsTheUpcEOfItsLeftHalf) {
  images::Render shortBars;
  shortBars.barHeight = 80;
  int tried = 0;
  for (int first = 0; first <= 9; ++first) {
    // Skips first digits whose parities are no UPC-E pattern. Of the ten digits this leaves nine.
    if (!barcode::symbol_tables::upcEOf(barcode::symbol_tables::kFirstDigitParity[first])) continue;
    std::string code = std::to_string(first) + "00638133393";
    // Ends on the lowest wrong check digit: 0, or 1 where 0 is the right one. For 400638133393 the
    // right digit is 1, so 0 is used.
    char check = '0';
    while (barcode::gtin::isValid(code + check)) ++check;
    for (double moduleWidth : {2.0, 3.0, 4.0}) {
      shortBars.moduleWidth = moduleWidth;
      auto image = images::render(images::ean13(code + check), shortBars);
      auto decoded = barcode::ean_decoder::decodeBytes(image.rgb, image.width, image.height);
      EXPECT_EQ(decoded.code, std::nullopt) << code + check << " at " << moduleWidth << ": " << decoded.result->format.value_or("");
      ++tried;
    }
  }
  // Nine first digits at three module widths make 27. Without this count, a table change that
  // skipped more digits would let the test pass while trying less.
  EXPECT_EQ(tried, 27) << "first digits 1 to 9";

  // The same symbols with the right check digit still read as themselves.
  shortBars.moduleWidth = 3;
  auto valid = images::render(images::ean13("4006381333931"), shortBars);
  EXPECT_EQ(barcode::ean_decoder::decodeBytes(valid.rgb, valid.width, valid.height).code, "4006381333931");
}

TEST(ScanJob, HitsOfTheFirstPassNeverCountInTheSecond) {
  // A washed-out symbol that only the strip pass reads, with one pixel row at full contrast on
  // the centre line, so that the first pass reads it on exactly one line.
  const std::string code = "5901234123457";
  images::Render washedOut;
  washedOut.dark = 178;
  washedOut.light = 250;
  auto image = images::render(images::ean13(code), washedOut);
  auto crisp = images::render(images::ean13(code), {});
  // The same rounding as the sampler's for a line at 0.5: with 200 rows, floor(99.5 + 0.5) gives
  // row 100.
  std::size_t row = static_cast<std::size_t>(std::floor((image.height - 1) * 0.5 + 0.5));
  std::size_t rowBytes = static_cast<std::size_t>(image.width) * 3;
  // Both images are drawn with the same geometry and differ only in brightness, so the same byte
  // range holds the same row in each.
  image.rgb.replace(row * rowBytes, rowBytes, crisp.rgb, row * rowBytes, rowBytes);

  barcode::rgb_buffer::View view{image.rgb, image.width, image.height};
  barcode::scan_lines::LineSampler sampler;
  // Repeats the first pass outside the job, with its own decider and stretched brightness, to
  // count how many lines read the code.
  barcode::line_decision::LineDecider decider(barcode::line_decision::Pass::whole);
  int firstPassHits = 0;
  for (const ScanLine& line : barcode::scan_lines::passLines()) {
    auto reading = decider.decide(sampler.sample(view, line, barcode::scan_lines::Brightness::stretched));
    if (reading && reading->code == code) ++firstPassHits;
  }
  // With no hit there would be nothing to carry over, and with two the first pass would accept the
  // code itself. The steps below prove something only if there is exactly one.
  ASSERT_EQ(firstPassHits, 1);

  // The strip pass reads it on its first two lines and accepts with the second, not the first.
  auto [result, steps] = scanLineByLine(image);
  EXPECT_EQ(result.code, code);
  // Step 286 covers the last line of the first pass and the strip's first line, and step 287 the
  // strip's second. Had the earlier hit counted, the job would have ended at step 286.
  EXPECT_EQ(steps, 286 + 1) << "the step that ends the first pass goes on with the strip's first line";
  EXPECT_DOUBLE_EQ(result.progress, 0.5 + 2 / kLinesPerPass / 2);
  EXPECT_EQ(result.line, (ScanLine{false, 0.5, 0.015}));
}

TEST(ScanJob, KeepsItsOwnCopyOfTheBuffer) {
  auto image = images::render(images::ean13("4006381333931"), {});
  auto scan = barcode::ean_decoder::newScan(image.rgb, image.width, image.height);
  // Whitens the caller's buffer after the job was made. A job that still read from it would find
  // no bars in the 8 lines, of which two are enough for this code.
  image.rgb.assign(image.rgb.size(), '\xff');
  EXPECT_EQ(scan.job->step(8).code, "4006381333931");
}

}  // namespace
