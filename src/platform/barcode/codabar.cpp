#include "src/platform/barcode/codabar.hpp"

#include <algorithm>

#include "src/platform/barcode/run_patterns.hpp"

namespace zem::platform::barcode::codabar {

namespace {

using runs::Run;

bool isStartStop(char character) {
  return character >= 'A' && character <= 'D';
}

std::optional<char> characterOf(const run_patterns::Split& split) {
  for (std::size_t i = 0; i < kPatterns.size(); ++i) {
    if (kPatterns[i] == split.pattern) return kCharacters[i];
  }
  return std::nullopt;
}

std::optional<std::string> readFrom(const std::vector<Run>& runs, std::size_t start) {
  // Its quiet-zone unit is at least 1: a shorter run before cannot pass, whatever the split.
  if (!run_patterns::isQuietZone(runs, start - 1, 1)) return std::nullopt;
  auto startSplit = run_patterns::split(runs, start, 7);
  if (!run_patterns::isQuietZone(runs, start - 1, run_patterns::halfSplitUnit(startSplit))) return std::nullopt;
  auto first = characterOf(startSplit);
  if (!first || !isStartStop(*first)) return std::nullopt;
  std::string text;
  // Each character is seven runs and one gap.
  for (std::size_t at = start + 8; at + 7 <= runs.size(); at += 8) {
    auto split = run_patterns::split(runs, at, 7);
    auto character = characterOf(split);
    if (!character) return std::nullopt;
    if (isStartStop(*character)) {
      if (text.empty() || !run_patterns::isQuietZone(runs, at + 7, run_patterns::halfSplitUnit(split))) return std::nullopt;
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
