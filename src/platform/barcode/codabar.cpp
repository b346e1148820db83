#include "src/platform/barcode/codabar.hpp"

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

}  // namespace

std::optional<std::string> decode(const std::vector<Run>& runs) {
  return run_patterns::firstSymbol(runs, 15, [&](std::size_t start) {
    return run_patterns::framedText(runs, start, 7, characterOf, isStartStop);
  });
}

}  // namespace zem::platform::barcode::codabar
