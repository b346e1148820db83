#include "src/platform/barcode/line_job.hpp"

#include "src/platform/barcode/symbol_tables.hpp"

namespace zem::platform::barcode::line_job {

using scan_lines::kLinesPerPass;
using scan_result::ScanResult;

namespace {

// The first 51 modules of an EAN-13 symbol are a UPC-E symbol: its start guard, its left half
// (whose parities are those of UPC-E number system 1, with the first digit as the check digit),
// then the middle guard and the first bar of the right half, which look like UPC-E's end guard.
// A line that leaves the bars just after them, as a slanted line crossing their top or bottom
// edge does, sees a quiet zone there and reads that UPC-E code.
std::optional<std::string> leftHalfAsUpcE(const std::string& ean13) {
  if (ean13.size() != 13) return std::nullopt;
  auto system = symbol_tables::upcEOf(symbol_tables::kFirstDigitParity[static_cast<std::size_t>(ean13[0] - '0')]);
  if (!system) return std::nullopt;
  return static_cast<char>('0' + system->numberSystem) + ean13.substr(1, 6) + static_cast<char>('0' + system->checkDigit);
}

}  // namespace

void LineJob::refuseLeftHalf(const std::string& ean13) {
  if (auto upcE = leftHalfAsUpcE(ean13)) refusedUpcE_.insert(*upcE);
}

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
    for (const std::string& damaged : decider_.damagedSymbols()) refuseLeftHalf(damaged);
    if (!reading) continue;
    if (reading->format == formats::kEan13) refuseLeftHalf(reading->code);
    // An EAN-13 symbol, damaged or not, is never taken for the UPC-E code of its left half.
    if (reading->format == formats::kUpcE && refusedUpcE_.count(reading->code)) continue;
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
