#include "src/platform/barcode/itf.hpp"

#include <algorithm>

#include "src/platform/barcode/pattern_keys.hpp"
#include "src/platform/barcode/run_patterns.hpp"

namespace zem::platform::barcode::itf {

namespace {

using pattern_keys::Alphabet;
using pattern_keys::keyOf;
using runs::Run;

// The quiet-zone unit is at least 1.
constexpr int kShortestQuietZone = 5;

std::optional<char> digitOf(pattern_keys::Key pattern) {
  static const pattern_keys::KeyTable digits(kPatterns, Alphabet::narrowWide);
  auto digit = digits.find(pattern);
  if (!digit) return std::nullopt;
  return static_cast<char>('0' + *digit);
}

std::optional<std::string> readFrom(const std::vector<Run>& runs, std::size_t start) {
  // Its quiet-zone unit is at least 1: a shorter run before cannot pass, whatever the split.
  if (!run_patterns::isQuietZone(runs, start - 1, 1)) return std::nullopt;
  // The start splits as "nnnn".
  auto startSplit = run_patterns::narrowSplitValue<4>(runs, start);
  if (!startSplit) return std::nullopt;
  double unit = std::max(1, *startSplit);
  if (!run_patterns::isQuietZone(runs, start - 1, unit)) return std::nullopt;

  std::string digits;
  std::size_t at = start + 4;
  while (at + 3 <= runs.size()) {
    // A digit pair may begin wide, narrow, narrow too: without a quiet zone after it, it is no stop.
    if (digits.size() >= 6 && run_patterns::split<3>(runs, at).pattern == keyOf("wnn", Alphabet::narrowWide) &&
        run_patterns::isQuietZone(runs, at + 3, unit)) {
      return digits;
    }
    if (at + 10 > runs.size()) return std::nullopt;
    double mean = 0;
    for (std::size_t i = 0; i < 10; ++i) mean += runs[at + i].length;
    mean /= 10;
    pattern_keys::Key bars = 0, spaces = 0;
    for (std::size_t i = 0; i < 10; ++i) {
      if (runs[at + i].length > mean) (i % 2 == 0 ? bars : spaces) |= pattern_keys::wideAt(i / 2);
    }
    auto first = digitOf(bars);
    auto second = digitOf(spaces);
    if (!first || !second) return std::nullopt;
    digits += *first;
    digits += *second;
    at += 10;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> decode(const std::vector<Run>& runs) {
  return run_patterns::firstSymbol(runs, 17, kShortestQuietZone, [&](std::size_t start) { return readFrom(runs, start); });
}

}  // namespace zem::platform::barcode::itf
