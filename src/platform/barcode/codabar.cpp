#include "src/platform/barcode/codabar.hpp"

#include <algorithm>

#include "src/platform/barcode/run_patterns.hpp"

namespace zem::platform::barcode::codabar {

namespace {

using runs::Run;

bool isStartStop(char character) {
  return character >= 'A' && character <= 'D';
}

// The character of seven runs, and the unit of its quiet zone.
std::optional<char> characterAt(const std::vector<Run>& runs, std::size_t first, double& unit) {
  auto split = run_patterns::split(runs, first, 7);
  unit = std::max(1.0, split.value / 2);
  for (std::size_t i = 0; i < kPatterns.size(); ++i) {
    if (kPatterns[i] == split.pattern) return kCharacters[i];
  }
  return std::nullopt;
}

std::optional<std::string> readFrom(const std::vector<Run>& runs, std::size_t start) {
  double unit = 0;
  auto first = characterAt(runs, start, unit);
  if (!first || !isStartStop(*first)) return std::nullopt;
  if (!run_patterns::isQuietZone(runs, start - 1, unit)) return std::nullopt;
  std::string text;
  // Each character is seven runs and one gap.
  for (std::size_t at = start + 8; at + 7 <= runs.size(); at += 8) {
    auto character = characterAt(runs, at, unit);
    if (!character) return std::nullopt;
    if (isStartStop(*character)) {
      if (text.empty() || !run_patterns::isQuietZone(runs, at + 7, unit)) return std::nullopt;
      return text;
    }
    text += *character;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> decode(const std::vector<Run>& runs) {
  return run_patterns::firstSymbol(runs, 15, [&](std::size_t start) { return readFrom(runs, start); });
}

}  // namespace zem::platform::barcode::codabar
