/*
 * Runs a scan in resumable steps: ScanJob::step works through the whole image and, if that gives
 * no code, through a strip rectified from it. newScan hands out a job that owns its pixels, while
 * decodeBytes drives a job over borrowed pixels to its end in one call. Both check the buffer's
 * size before a job exists.
 */
#include "src/platform/barcode/ean_decoder.hpp"

#include "src/platform/barcode/gtin.hpp"
#include "src/platform/barcode/module_string.hpp"

namespace zem::platform::barcode::ean_decoder {

namespace {

constexpr int kMinWidth = 48;
constexpr int kMinHeight = 8;
constexpr int kLinesPerDecodeStep = 8;

ScanResult ended() {
  return ScanResult{true, std::nullopt, std::nullopt, 1, std::nullopt};
}

}  // namespace

// The constructor of ScanJob is private and out of reach for std::make_unique, so this friend
// calls new itself.
struct ScanJobFactory {
  static std::unique_ptr<ScanJob> make(std::string owned, std::string_view borrowed, rgb_buffer::Size size) {
    return std::unique_ptr<ScanJob>(new ScanJob(std::move(owned), borrowed, size));
  }
};

// Members are initialised in the order they are declared: owned_ must be filled before image_
// views it, and image_ before wholePass_ takes it. An empty owned selects the borrowed buffer.
ScanJob::ScanJob(std::string owned, std::string_view borrowed, rgb_buffer::Size size)
    : owned_(std::move(owned)),
      image_{owned_.empty() ? borrowed : std::string_view(owned_), size.width, size.height},
      wholePass_(image_, line_decision::Pass::whole) {}

ScanResult ScanJob::step(int lines) {
  switch (phase_) {
    case Phase::whole: {
      ScanResult result = wholePass_.step(lines);
      // Each pass covers half of the job: a pass progress of 0.8 is reported as 0.4 here and as
      // 0.9 in stepStrip.
      result.progress /= 2;
      if (result.code) phase_ = Phase::ended;
      if (result.code || !result.done) return result;
      // The end of the whole pass is not the end of the job, so its done is not passed on.
      return startStripPass(lines);
    }
    case Phase::strip: return stepStrip(lines);
    case Phase::ended: break;
  }
  // Steps after the end get a finished answer without a code, even when an earlier step had found
  // one.
  return ended();
}

ScanResult ScanJob::startStripPass(int lines) {
  strip_ = region_rectifier::rectify(image_.rgb, image_.width, image_.height);
  auto size = strip_ ? rgb_buffer::checkedSize(strip_->rgb, strip_->width, strip_->height, kMinWidth, kMinHeight)
                     : std::nullopt;
  if (!size) {
    phase_ = Phase::ended;
    return ended();
  }
  // The view points into strip_, which is a member so that its pixels outlive this call.
  stripPass_.emplace(rgb_buffer::View{strip_->rgb, size->width, size->height}, line_decision::Pass::strip);
  phase_ = Phase::strip;
  return stepStrip(lines);
}

ScanResult ScanJob::stepStrip(int lines) {
  ScanResult result = stripPass_->step(lines);
  result.progress = 0.5 + result.progress / 2;
  return result;
}

NewScan newScan(std::string rgb, double width, double height) {
  auto size = rgb_buffer::checkedSize(rgb, width, height, kMinWidth, kMinHeight);
  if (!size) return NewScan{nullptr, std::string(kInvalidBitmap)};
  return NewScan{ScanJobFactory::make(std::move(rgb), {}, *size), {}};
}

Decoded decodeBytes(std::string_view rgb, double width, double height) {
  auto size = rgb_buffer::checkedSize(rgb, width, height, kMinWidth, kMinHeight);
  if (!size) return Decoded{std::nullopt, std::nullopt, std::string(kInvalidBitmap)};
  // The caller's buffer outlives this job, so it is read in place.
  auto job = ScanJobFactory::make({}, rgb, *size);
  while (true) {
    ScanResult result = job->step(kLinesPerDecodeStep);
    // The code is tested before done, so one accepted on the very last lines still counts.
    if (result.code) return Decoded{result.code, result, {}};
    if (result.done) return Decoded{std::nullopt, std::nullopt, std::string(kNotFound)};
  }
}

std::optional<std::string> decodeModules(std::string_view modules) {
  return module_string::decode(modules);
}

bool isValid(std::string_view code) {
  return gtin::isValid(code);
}

}  // namespace zem::platform::barcode::ean_decoder
