#include <gtest/gtest.h>

#include <string>

#include "src/platform/barcode/ean_decoder.hpp"
#include "src/platform/barcode/scan_lines.hpp"
#include "tests/platform/barcode/barcode_images.hpp"

namespace {

namespace barcode = zem::platform::barcode;
namespace images = zem::tests::barcode_images;

// The line is only absent once the job has run past its end: a step that examines no further
// line still names the one examined last.
TEST(ScanJobIdleStep, AStepOfNoLinesStillAnswersTheLineExaminedLast) {
  auto blank = images::uniform(320, 200, 200);
  auto scan = barcode::ean_decoder::newScan(blank.rgb, blank.width, blank.height);
  ASSERT_TRUE(scan.job);
  scan.job->step(3);

  auto idle = scan.job->step(0);
  EXPECT_FALSE(idle.done);
  EXPECT_DOUBLE_EQ(idle.progress, 3.0 / 286 / 2);
  EXPECT_EQ(idle.line, barcode::scan_lines::passLines()[2]);
}

}  // namespace
