#include "src/platform/barcode/code39.hpp"

#include <algorithm>

#include "src/platform/barcode/run_patterns.hpp"

namespace zem::platform::barcode::code39 {

namespace {

using runs::Run;

constexpr char kStartStop = '*';

// The character of nine runs with exactly three wide ones.
std::optional<char> characterOf(const run_patterns::Split& split) {
  if (split.wide != 3) return std::nullopt;
  for (std::size_t i = 0; i < kPatterns.size(); ++i) {
    if (kPatterns[i] == split.pattern) return kCharacters[i];
  }
  return std::nullopt;
}

std::optional<std::string> readFrom(const std::vector<Run>& runs, std::size_t start) {
  // Its quiet-zone unit is at least 1: a shorter run before cannot pass, whatever the split.
  if (!run_patterns::isQuietZone(runs, start - 1, 1)) return std::nullopt;
  auto startSplit = run_patterns::split(runs, start, 9);
  if (!run_patterns::isQuietZone(runs, start - 1, run_patterns::halfSplitUnit(startSplit))) return std::nullopt;
  if (characterOf(startSplit) != kStartStop) return std::nullopt;
  std::string text;
  // Each character is nine runs and one gap, whose width is not tested.
  for (std::size_t at = start + 10; at + 9 <= runs.size(); at += 10) {
    auto split = run_patterns::split(runs, at, 9);
    auto character = characterOf(split);
    if (!character) return std::nullopt;
    if (*character == kStartStop) {
      if (text.empty() || !run_patterns::isQuietZone(runs, at + 9, run_patterns::halfSplitUnit(split))) return std::nullopt;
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
