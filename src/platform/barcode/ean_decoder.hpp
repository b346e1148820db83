#pragma once
// Reads one-dimensional barcodes out of an RGB buffer as an incremental scan job of two passes:
// the whole buffer with every format, then a rectified strip around the most barcode-like
// region with EAN-13 and UPC-A only.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "src/platform/barcode/line_job.hpp"
#include "src/platform/barcode/region_rectifier.hpp"
#include "src/platform/barcode/rgb_buffer.hpp"
#include "src/platform/barcode/scan_lines.hpp"
#include "src/platform/barcode/scan_result.hpp"

namespace zem::platform::barcode::ean_decoder {

using scan_lines::ScanLine;
using scan_result::ScanResult;

inline constexpr std::string_view kInvalidBitmap = "invalid_bitmap";
inline constexpr std::string_view kNotFound = "not_found";

class ScanJob {
 public:
  // The lines of both passes.
  static constexpr int total = 2 * scan_lines::kLinesPerPass;

  ScanJob(const ScanJob&) = delete;
  ScanJob& operator=(const ScanJob&) = delete;

  // Examines at most lines further scan lines and answers at once when a code is accepted.
  ScanResult step(int lines = 1);

 private:
  friend struct ScanJobFactory;
  enum class Phase { whole, strip, ended };

  ScanJob(std::string owned, std::string_view borrowed, rgb_buffer::Size size);
  ScanResult startStripPass(int lines);
  ScanResult stepStrip(int lines);

  std::string owned_;  // the caller's buffer when the job holds it
  rgb_buffer::View image_;
  Phase phase_ = Phase::whole;
  line_job::LineJob wholePass_;
  std::optional<region_rectifier::Strip> strip_;
  std::optional<line_job::LineJob> stripPass_;
};

struct NewScan {
  std::unique_ptr<ScanJob> job;  // none when the buffer is refused
  std::string reason;            // kInvalidBitmap without a job
};

// Refuses width below 48, height below 8 and a buffer not of width x height x 3 bytes.
NewScan newScan(std::string rgb, double width, double height);

struct Decoded {
  std::optional<std::string> code;
  std::optional<ScanResult> result;  // the final answer of the job, with code
  std::string reason;                // without code: kInvalidBitmap or kNotFound
};

// A whole scan job run at once.
Decoded decodeBytes(std::string_view rgb, double width, double height);

// A 95, 67 or 51 module string of "1" and "0" read as EAN-13/UPC-A, EAN-8 or UPC-E, either way round.
std::optional<std::string> decodeModules(std::string_view modules);

// The GTIN check digit test.
bool isValid(std::string_view code);

}  // namespace zem::platform::barcode::ean_decoder
