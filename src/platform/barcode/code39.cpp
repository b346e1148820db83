/*
 * Matches groups of nine runs, as narrow and wide elements, to Code 39 characters, and hands that
 * lookup with the start/stop test to the search shared in run_patterns.
 */
#include "src/platform/barcode/code39.hpp"

#include "src/platform/barcode/pattern_keys.hpp"
#include "src/platform/barcode/run_patterns.hpp"

namespace zem::platform::barcode::code39 {

namespace {

using runs::Run;

constexpr char kStartStop = '*';
// The quiet-zone unit is at least 1.
constexpr int kShortestQuietZone = 5;
// The "*" stands at index 43 of kCharacters, so this key is built from the last pattern,
// "nwnnwnwnn".
constexpr std::array<pattern_keys::Key, 1> kFramePatterns = {
    pattern_keys::keyOf(kPatterns[kCharacters.find(kStartStop)], pattern_keys::Alphabet::narrowWide)};

bool isStartStop(char character) {
  return character == kStartStop;
}

// The character of nine runs with exactly three wide ones.
std::optional<char> characterOf(const run_patterns::Split& split) {
  // Each entry of kPatterns has three wide elements, so another count cannot match and skips the
  // lookup.
  if (split.wide != 3) return std::nullopt;
  // Built once, on first use. The position found indexes kCharacters, so both tables must keep the
  // same order.
  static const pattern_keys::KeyTable characters(kPatterns, pattern_keys::Alphabet::narrowWide);
  auto position = characters.find(split.pattern);
  if (!position) return std::nullopt;
  return kCharacters[static_cast<std::size_t>(*position)];
}

}  // namespace

std::optional<std::string> decode(const std::vector<Run>& runs) {
  return run_patterns::firstSymbol(runs, 18, kShortestQuietZone, [&](std::size_t start) {
    return run_patterns::framedText<9>(runs, start, characterOf, isStartStop, kFramePatterns);
  });
}

}  // namespace zem::platform::barcode::code39
