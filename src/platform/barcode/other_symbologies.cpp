/*
 * Tries five symbologies on one line and returns the first text read together with its format
 * name. Samples are cut into runs at the threshold, and the decoders then see the runs in both
 * directions.
 */
#include "src/platform/barcode/other_symbologies.hpp"

#include <array>
#include <string>

#include "src/platform/barcode/codabar.hpp"
#include "src/platform/barcode/code128.hpp"
#include "src/platform/barcode/code39.hpp"
#include "src/platform/barcode/code93.hpp"
#include "src/platform/barcode/itf.hpp"

namespace zem::platform::barcode::other_symbologies {

namespace {

using runs::Run;
using Decoder = std::optional<std::string> (*)(const std::vector<Run>&);

struct Symbology {
  std::string_view format;
  Decoder decode;
};

// The order decides: runs that two decoders would accept are reported under the earlier entry.
constexpr std::array<Symbology, 5> kSymbologies = {{
    {formats::kCode128, &code128::decode},
    {formats::kCode93, &code93::decode},
    {formats::kItf, &itf::decode},
    {formats::kCode39, &code39::decode},
    {formats::kCodabar, &codabar::decode},
}};

std::optional<formats::Reading> decodeOneWay(const std::vector<Run>& runs) {
  for (const Symbology& symbology : kSymbologies) {
    if (auto text = symbology.decode(runs)) return formats::Reading{std::string(symbology.format), *text};
  }
  return std::nullopt;
}

}  // namespace

std::optional<formats::Reading> decode(std::span<const double> samples, double threshold) {
  auto forward = runs::at(samples, threshold);
  std::vector<Run> backward;
  // The backward runs are derived from the forward ones, so the samples are cut only once.
  runs::reversed(forward, static_cast<int>(samples.size()), backward);
  return decode(forward, backward);
}

std::optional<formats::Reading> decode(const std::vector<Run>& forward, const std::vector<Run>& backward) {
  // All five symbologies get the forward runs before any gets the backward ones.
  if (auto reading = decodeOneWay(forward)) return reading;
  return decodeOneWay(backward);
}

}  // namespace zem::platform::barcode::other_symbologies
