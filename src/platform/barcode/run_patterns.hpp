#pragma once
// Steps shared by the width-pattern symbologies (Code 128, Code 93, ITF, Code 39, Codabar).
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "src/platform/barcode/runs.hpp"

namespace zem::platform::barcode::run_patterns {

// The run at index exists, is light and is at least 5 units long.
bool isQuietZone(const std::vector<runs::Run>& runs, std::size_t index, double unit);

// The summed length of count runs from first.
int totalLength(const std::vector<runs::Run>& runs, std::size_t first, std::size_t count);

struct Normalised {
  std::string widths;     // the rounded width of each run in modules, e.g. "211412"
  double meanError = 0;   // mean distance of the exact widths from the rounded ones
  double unit = 0;        // samples per module
};

// count runs from first spread over modules modules.
Normalised normalise(const std::vector<runs::Run>& runs, std::size_t first, std::size_t count, int modules);

struct Split {
  std::string pattern;  // "n" narrow or "w" wide for each run
  int wide = 0;
  double value = 0;     // runs longer than this are wide
};

// The unit of the quiet zones of Code 39 and Codabar: half the split value, at least 1.
double halfSplitUnit(const Split& split);

// Wide and narrow runs, split at the mean of the k-th and (k+1)-th shortest, k = floor(0.55 count).
Split split(const std::vector<runs::Run>& runs, std::size_t first, std::size_t count);

// Every dark run, from the start of the line on, with a run before it and at least runsAfter after it.
template <typename Decode>
auto firstSymbol(const std::vector<runs::Run>& runs, std::size_t runsAfter, Decode decode) -> decltype(decode(std::size_t{})) {
  for (std::size_t start = 1; start + runsAfter < runs.size(); ++start) {
    if (runs[start].value != 1) continue;
    if (auto text = decode(start)) return text;
  }
  return {};
}

// The text between a start and a stop character of a symbology whose characters are `width`
// runs and one gap each (Code 39, Codabar); characterOf reads a split, isFrame tells the start
// and stop characters apart. Start and stop each need a quiet zone of half their split value.
template <typename CharacterOf, typename IsFrame>
std::optional<std::string> framedText(const std::vector<runs::Run>& runs, std::size_t start, std::size_t width,
                                      CharacterOf characterOf, IsFrame isFrame) {
  // The quiet-zone unit is at least 1: a shorter run before cannot pass, whatever the split.
  if (!isQuietZone(runs, start - 1, 1)) return std::nullopt;
  auto startSplit = split(runs, start, width);
  if (!isQuietZone(runs, start - 1, halfSplitUnit(startSplit))) return std::nullopt;
  std::optional<char> first = characterOf(startSplit);
  if (!first || !isFrame(*first)) return std::nullopt;
  std::string text;
  for (std::size_t at = start + width + 1; at + width <= runs.size(); at += width + 1) {
    auto characterSplit = split(runs, at, width);
    std::optional<char> character = characterOf(characterSplit);
    if (!character) return std::nullopt;
    if (isFrame(*character)) {
      if (text.empty() || !isQuietZone(runs, at + width, halfSplitUnit(characterSplit))) return std::nullopt;
      return text;
    }
    text += *character;
  }
  return std::nullopt;
}

}  // namespace zem::platform::barcode::run_patterns
