#include "src/platform/barcode/line_job.hpp"

namespace zem::platform::barcode::line_job {

using scan_lines::kLinesPerPass;
using scan_result::ScanResult;

LineJob::LineJob(rgb_buffer::View image, line_decision::Pass pass)
    : image_(image),
      decider_(pass),
      brightness_(pass == line_decision::Pass::whole ? scan_lines::Brightness::stretched
                                                     : scan_lines::Brightness::raw) {}

ScanResult LineJob::step(int lines) {
  if (accepted_ || examined_ >= kLinesPerPass) return ScanResult{true, std::nullopt, std::nullopt, 1, std::nullopt};
  const auto& passLines = scan_lines::passLines();
  for (int i = 0; i < lines && examined_ < kLinesPerPass; ++i) {
    const scan_lines::ScanLine& line = passLines[static_cast<std::size_t>(examined_++)];
    auto reading = decider_.decide(sampler_.sample(image_, line, brightness_));
    if (!reading) continue;
    if (++hits_[*reading] >= formats::linesToAccept(reading->format)) {
      accepted_ = true;
      return ScanResult{true, reading->code, reading->format, static_cast<double>(examined_) / kLinesPerPass, line};
    }
  }
  // A step that examines nothing further still names the line examined last.
  std::optional<scan_lines::ScanLine> last;
  if (examined_ > 0) last = passLines[static_cast<std::size_t>(examined_ - 1)];
  return ScanResult{examined_ >= kLinesPerPass, std::nullopt, std::nullopt,
                    static_cast<double>(examined_) / kLinesPerPass, last};
}

}  // namespace zem::platform::barcode::line_job
