#pragma once
// One pass of the scan lines over one buffer, with its own line-hit counts.
#include <map>
#include <set>
#include <string>

#include "src/platform/barcode/formats.hpp"
#include "src/platform/barcode/line_decision.hpp"
#include "src/platform/barcode/rgb_buffer.hpp"
#include "src/platform/barcode/scan_lines.hpp"
#include "src/platform/barcode/scan_result.hpp"

namespace zem::platform::barcode::line_job {

class LineJob {
 public:
  // The image must outlive the job; the whole pass tries every format, the strip pass EAN-13 and UPC-A.
  LineJob(rgb_buffer::View image, line_decision::Pass pass);

  // Examines at most lines further lines and answers at once when a code is accepted.
  scan_result::ScanResult step(int lines);

 private:
  void refuseLeftHalf(const std::string& ean13);

  rgb_buffer::View image_;
  line_decision::LineDecider decider_;
  scan_lines::Brightness brightness_;
  int examined_ = 0;
  bool accepted_ = false;
  std::map<formats::Reading, int> hits_;
  // What the left halves of damaged EAN-13 symbols seen in this pass read as UPC-E.
  std::set<std::string> refusedUpcE_;
  scan_lines::LineSampler sampler_;
};

}  // namespace zem::platform::barcode::line_job
