/*
 * Renders a symbol in each of seven formats, starts a scan over the image and steps it line by
 * line, checking that the code comes out on the expected step and not before. The job keeps its
 * state between steps, so the calls for one case must run in this order: early steps, accepting
 * step, one step after the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "src/platform/barcode/ean_decoder.hpp"
#include "src/platform/barcode/scan_lines.hpp"
#include "tests/platform/barcode/barcode_images.hpp"

namespace {

namespace barcode = zem::platform::barcode;
namespace images = zem::tests::barcode_images;

// Symbologies with a check (the EAN/UPC family, Code 128, Code 93) are accepted on the second
// line that reads them, those without one (ITF, Code 39, Codabar) on the third.
TEST(LinesToAccept, EachFormatNeedsItsNumberOfLinesReadingTheSameCode) {
  struct Case {
    std::string name, modules, format, code;
    int lines;
  };
  const Case cases[] = {
      {"UPC-A", images::upcA("036000291452"), "UPC_A", "036000291452", 2},
      {"EAN-8", images::ean8("96385074"), "EAN_8", "96385074", 2},
      {"UPC-E", images::upcE(1, "123456", 7), "UPC_E", "11234567", 2},
      {"Code 128", images::code128(104, {40, 69, 76, 76, 79}), "CODE_128", "Hello", 2},
      {"Code 93", images::code93({12, 24, 13, 14, 9, 3}), "CODE_93", "CODE93", 2},
      {"ITF", images::itf("12345670"), "ITF", "12345670", 3},
      {"Codabar", images::codabar('A', "40156", 'B'), "CODABAR", "40156", 3},
  };
  for (const Case& c : cases) {
    auto image = images::render(c.modules, {});
    auto scan = barcode::ean_decoder::newScan(image.rgb, image.width, image.height);
    // Stops the test on a null job, because the steps below dereference it.
    ASSERT_TRUE(scan.job) << c.name;
    for (int line = 1; line < c.lines; ++line) {
      auto early = scan.job->step();
      EXPECT_FALSE(early.done) << c.name << ", line " << line;
      EXPECT_FALSE(early.code) << c.name << ", line " << line;
    }
    auto accepted = scan.job->step();
    EXPECT_TRUE(accepted.done) << c.name;
    EXPECT_EQ(accepted.code, c.code) << c.name;
    EXPECT_EQ(accepted.format, c.format) << c.name;
    // Two lines give 2 / 286 / 2, about 0.0035, and three give about 0.0052.
    EXPECT_DOUBLE_EQ(accepted.progress, c.lines / 286.0 / 2) << c.name;
    // Steps are counted from 1 but passLines() from 0, so acceptance on the second line reports
    // entry 1.
    EXPECT_EQ(accepted.line, barcode::scan_lines::passLines()[static_cast<std::size_t>(c.lines - 1)]) << c.name;

    // A finished job may still be stepped: it stays done, with full progress and no line.
    auto after = scan.job->step();
    EXPECT_TRUE(after.done) << c.name;
    EXPECT_DOUBLE_EQ(after.progress, 1) << c.name;
    EXPECT_FALSE(after.line) << c.name;
  }
}

}  // namespace
