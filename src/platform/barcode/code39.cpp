#include "src/platform/barcode/code39.hpp"

#include <algorithm>

#include "src/platform/barcode/run_patterns.hpp"

namespace zem::platform::barcode::code39 {

namespace {

using runs::Run;

constexpr char kStartStop = '*';

// The character of nine runs with exactly three wide ones, and the unit of its quiet zone.
std::optional<char> characterAt(const std::vector<Run>& runs, std::size_t first, double& unit) {
  auto split = run_patterns::split(runs, first, 9);
  if (split.wide != 3) return std::nullopt;
  unit = std::max(1.0, split.value / 2);
  for (std::size_t i = 0; i < kPatterns.size(); ++i) {
    if (kPatterns[i] == split.pattern) return kCharacters[i];
  }
  return std::nullopt;
}

std::optional<std::string> readFrom(const std::vector<Run>& runs, std::size_t start) {
  double unit = 0;
  if (characterAt(runs, start, unit) != kStartStop) return std::nullopt;
  if (!run_patterns::isQuietZone(runs, start - 1, unit)) return std::nullopt;
  std::string text;
  // Each character is nine runs and one gap, whose width is not tested.
  for (std::size_t at = start + 10; at + 9 <= runs.size(); at += 10) {
    auto character = characterAt(runs, at, unit);
    if (!character) return std::nullopt;
    if (*character == kStartStop) {
      if (text.empty() || !run_patterns::isQuietZone(runs, at + 9, unit)) return std::nullopt;
      return text;
    }
    text += *character;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> decode(const std::vector<Run>& runs) {
  return run_patterns::firstSymbol(runs, 18, [&](std::size_t start) { return readFrom(runs, start); });
}

}  // namespace zem::platform::barcode::code39
