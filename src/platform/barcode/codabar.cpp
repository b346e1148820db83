#include "src/platform/barcode/codabar.hpp"

#include "src/platform/barcode/pattern_index.hpp"
#include "src/platform/barcode/run_patterns.hpp"

namespace zem::platform::barcode::codabar {

namespace {

using runs::Run;

bool isStartStop(char character) {
  return character >= 'A' && character <= 'D';
}

std::optional<char> characterOf(const run_patterns::Split& split) {
  static const pattern_index::PatternIndex characters(kPatterns);
  auto position = characters.find(split.pattern);
  if (!position) return std::nullopt;
  return kCharacters[static_cast<std::size_t>(*position)];
}

}  // namespace

std::optional<std::string> decode(const std::vector<Run>& runs) {
  return run_patterns::firstSymbol(runs, 15, [&](std::size_t start) {
    return run_patterns::framedText(runs, start, 7, characterOf, isStartStop);
  });
}

}  // namespace zem::platform::barcode::codabar
