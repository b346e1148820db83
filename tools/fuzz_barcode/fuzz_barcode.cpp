// Fuzz entry: untrusted pixels and sizes into the decoder and the rectifier.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "src/platform/barcode/ean_decoder.hpp"
#include "src/platform/barcode/region_rectifier.hpp"

namespace {

namespace barcode = zem::platform::barcode;

// A cursor over the fuzzer's bytes. Reads past the end yield 0, so an input of any length, even an
// empty one, drives every case.
struct Input {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at = 0;

  std::uint8_t byte() { return at < size ? data[at++] : 0; }
  std::uint16_t word() { return static_cast<std::uint16_t>(byte() << 8 | byte()); }
  // Copies what is left without moving the cursor, so a second call returns the same bytes.
  std::string rest() { return std::string(reinterpret_cast<const char*>(data) + std::min(at, size), size - std::min(at, size)); }
};

// The bytes as a buffer of exactly width x height pixels, repeated or cut to fit.
std::string fitted(const std::string& bytes, int width, int height) {
  std::string rgb(static_cast<std::size_t>(width) * height * 3, '\x80');
  // The test for empty bytes guards the modulo; the buffer then stays a uniform grey.
  for (std::size_t i = 0; !bytes.empty() && i < rgb.size(); ++i) rgb[i] = bytes[i % bytes.size()];
  return rgb;
}

// One grey profile repeated on every row, so that random bytes become bars across the image.
std::string barsFromProfile(const std::string& profile, int height) {
  std::string rgb;
  for (int row = 0; row < height; ++row) {
    for (char value : profile) rgb.append(3, value);
  }
  return rgb;
}

void stepThrough(const std::string& rgb, int width, int height, int lines) {
  auto scan = barcode::ean_decoder::newScan(rgb, width, height);
  if (!scan.job) return;
  // The cap ends the loop even if the scan never reports that it is done.
  for (int i = 0; i < 2 * barcode::ean_decoder::ScanJob::total; ++i) {
    if (scan.job->step(lines).done) break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input input{data, size};
  // The first byte picks the case: 7 % 5 runs case 2. The bytes after it become sizes and then
  // content.
  switch (input.byte() % 5) {
    case 0: {
      // Widths run from 48 to 207 and heights from 8 to 71, and the buffer is made to match them
      // exactly.
      int width = 48 + input.byte() % 160, height = 8 + input.byte() % 64;
      std::string rgb = fitted(input.rest(), width, height);
      barcode::ean_decoder::decodeBytes(rgb, width, height);
      break;
    }
    case 1: {
      int width = 80 + input.byte() % 200, height = 20 + input.byte() % 100;
      barcode::region_rectifier::rectify(fitted(input.rest(), width, height), width, height);
      break;
    }
    case 2: {
      // Sizes that need not match the buffer, up to absurd ones.
      double width = static_cast<double>(input.word()) * (1 + input.byte() % 4 * 65536.0);
      // The factor is 1, 65537, 131073 or 196609, so a side can be 0 or pass 12 billion, more than
      // a 32-bit int holds; hence the doubles.
      double height = static_cast<double>(input.word()) * (1 + input.byte() % 4 * 65536.0);
      std::string rgb = input.rest();
      barcode::ean_decoder::decodeBytes(rgb, width, height);
      barcode::region_rectifier::rectify(rgb, width, height);
      break;
    }
    case 3: {
      // The line count runs from 0 to 8, so steps that are asked for no lines are tried too.
      int height = 8 + input.byte() % 40, lines = input.byte() % 9;
      std::string profile = input.rest();
      if (profile.size() < 48) break;
      // The profile's length becomes the image's width, so this keeps it between 48 and 900
      // pixels.
      profile.resize(std::min<std::size_t>(profile.size(), 900));
      stepThrough(barsFromProfile(profile, height), static_cast<int>(profile.size()), height, lines);
      break;
    }
    default: {
      std::string modules = input.rest();
      // Only the lowest bit of each byte counts, so the module decoder sees nothing but '0' and
      // '1'. The validity check below gets the raw bytes instead.
      for (char& module : modules) module = (module & 1) ? '1' : '0';
      barcode::ean_decoder::decodeModules(modules);
      barcode::ean_decoder::isValid(input.rest());
      break;
    }
  }
  return 0;
}
