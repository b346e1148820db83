// Decoding cost of a 1280 x 720 camera frame, with and without a code, and of one scan step.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "src/platform/barcode/ean_decoder.hpp"
#include "tests/platform/barcode/barcode_images.hpp"

namespace {

namespace barcode = zem::platform::barcode;
namespace images = zem::tests::barcode_images;

constexpr int kWidth = 1280, kHeight = 720;

const images::Image& ean13Frame() {
  static const images::Image frame = [] {
    images::Render render;
    render.width = kWidth;
    render.height = kHeight;
    render.moduleWidth = 5;
    render.barHeight = 300;
    render.blurRadius = 1;
    render.noise = 8;
    return images::render(images::ean13("4006381333931"), render);
  }();
  return frame;
}

// A frame with what a camera sees around a product, but no code: shading, printed blocks, grain.
const images::Image& frameWithoutCode() {
  static const images::Image frame = [] {
    images::Image image{std::string(static_cast<std::size_t>(kWidth) * kHeight * 3, '\0'), kWidth, kHeight};
    std::mt19937 random(11);
    std::uniform_real_distribution<double> grain(-6, 6);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        double shade = 150 + 60 * std::sin(x / 300.0) * std::cos(y / 200.0);
        bool printed = (x / 40 + y / 24) % 7 == 0 && (y % 24) < 12 && x > 200 && x < 1100;
        double value = (printed ? 60 : shade) + grain(random);
        for (int channel = 0; channel < 3; ++channel) {
          image.rgb[(static_cast<std::size_t>(y) * kWidth + x) * 3 + channel] =
              static_cast<char>(static_cast<unsigned char>(std::clamp(std::lround(value), 0L, 255L)));
        }
      }
    }
    return image;
  }();
  return frame;
}

void decodeFrame(benchmark::State& state, const images::Image& frame) {
  for (auto _ : state) {
    auto decoded = barcode::ean_decoder::decodeBytes(frame.rgb, frame.width, frame.height);
    benchmark::DoNotOptimize(decoded);
  }
}

void DecodeFrameWithEan13(benchmark::State& state) {
  decodeFrame(state, ean13Frame());
}

void DecodeFrameWithoutCode(benchmark::State& state) {
  decodeFrame(state, frameWithoutCode());
}

// One step of the given number of lines, as the scanner's timers call it, over a frame without a code.
void ScanJobStep(benchmark::State& state) {
  const images::Image& frame = frameWithoutCode();
  auto lines = static_cast<int>(state.range(0));
  auto scan = barcode::ean_decoder::newScan(frame.rgb, frame.width, frame.height);
  for (auto _ : state) {
    if (scan.job->step(lines).done) {
      state.PauseTiming();
      scan = barcode::ean_decoder::newScan(frame.rgb, frame.width, frame.height);
      state.ResumeTiming();
    }
  }
}

}  // namespace

BENCHMARK(DecodeFrameWithEan13)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeFrameWithoutCode)->Unit(benchmark::kMillisecond);
BENCHMARK(ScanJobStep)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
