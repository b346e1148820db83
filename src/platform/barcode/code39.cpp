#include "src/platform/barcode/code39.hpp"

#include "src/platform/barcode/pattern_index.hpp"
#include "src/platform/barcode/run_patterns.hpp"

namespace zem::platform::barcode::code39 {

namespace {

using runs::Run;

constexpr char kStartStop = '*';

// The character of nine runs with exactly three wide ones.
std::optional<char> characterOf(const run_patterns::Split& split) {
  if (split.wide != 3) return std::nullopt;
  static const pattern_index::PatternIndex characters(kPatterns);
  auto position = characters.find(split.pattern);
  if (!position) return std::nullopt;
  return kCharacters[static_cast<std::size_t>(*position)];
}

}  // namespace

std::optional<std::string> decode(const std::vector<Run>& runs) {
  return run_patterns::firstSymbol(runs, 18, [&](std::size_t start) {
    return run_patterns::framedText(runs, start, 9, characterOf, [](char c) { return c == kStartStop; });
  });
}

}  // namespace zem::platform::barcode::code39
