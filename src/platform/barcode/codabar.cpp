/*
 * Reads Codabar by matching groups of seven runs against narrow and wide patterns. The shared
 * run_patterns helpers do the search and the framing; this code gives them the character lookup,
 * the test for start and stop letters and the keys of those letters' patterns.
 */
#include "src/platform/barcode/codabar.hpp"

#include "src/platform/barcode/pattern_keys.hpp"
#include "src/platform/barcode/run_patterns.hpp"

namespace zem::platform::barcode::codabar {

namespace {

using runs::Run;

// The quiet-zone unit is at least 1.
constexpr int kShortestQuietZone = 5;

// Evaluated at compile time, where a letter missing from kCharacters would index past kPatterns
// and stop the build.
constexpr pattern_keys::Key framePattern(char letter) {
  return pattern_keys::keyOf(kPatterns[kCharacters.find(letter)], pattern_keys::Alphabet::narrowWide);
}
constexpr std::array<pattern_keys::Key, 4> kFramePatterns = {framePattern('A'), framePattern('B'), framePattern('C'),
                                                             framePattern('D')};

bool isStartStop(char character) {
  return character >= 'A' && character <= 'D';
}

std::optional<char> characterOf(const run_patterns::Split& split) {
  // Built once, on first use. A pattern's position is also its character's position, so both lists
  // must keep the same order: "nnwwnwn" is at 16, and so is "A".
  static const pattern_keys::KeyTable characters(kPatterns, pattern_keys::Alphabet::narrowWide);
  auto position = characters.find(split.pattern);
  if (!position) return std::nullopt;
  return kCharacters[static_cast<std::size_t>(*position)];
}

}  // namespace

std::optional<std::string> decode(const std::vector<Run>& runs) {
  return run_patterns::firstSymbol(runs, 15, kShortestQuietZone, [&](std::size_t start) {
    return run_patterns::framedText<7>(runs, start, characterOf, isStartStop, kFramePatterns);
  });
}

}  // namespace zem::platform::barcode::codabar
