#pragma once
// Code 128, Code 93, ITF, Code 39 and Codabar, tried on one line at one threshold.
#include <optional>
#include <span>
#include <vector>

#include "src/platform/barcode/formats.hpp"
#include "src/platform/barcode/runs.hpp"

namespace zem::platform::barcode::other_symbologies {

// The first symbol read in the samples' own order, else in the reversed order.
std::optional<formats::Reading> decode(std::span<const double> samples, double threshold);

// The same over runs already cut: those of the samples and those of the reversed samples.
std::optional<formats::Reading> decode(const std::vector<runs::Run>& forward, const std::vector<runs::Run>& backward);

}  // namespace zem::platform::barcode::other_symbologies
