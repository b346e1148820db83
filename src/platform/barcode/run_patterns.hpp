#pragma once
// Steps shared by the width-pattern symbologies (Code 128, Code 93, ITF, Code 39, Codabar).
#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "src/platform/barcode/pattern_keys.hpp"
#include "src/platform/barcode/runs.hpp"

namespace zem::platform::barcode::run_patterns {

// The run at index exists, is light and is at least 5 units long.
inline bool isQuietZone(const std::vector<runs::Run>& runs, std::size_t index, double unit) {
  return index < runs.size() && runs[index].value == 0 && runs[index].length >= 5 * unit;
}

// The summed length of count runs from first.
inline int totalLength(const std::vector<runs::Run>& runs, std::size_t first, std::size_t count) {
  int total = 0;
  for (std::size_t i = 0; i < count; ++i) total += runs[first + i].length;
  return total;
}

// The quiet-zone test with the unit of total samples over modules modules, in whole numbers: the
// same answer as with the unit in doubles while modules is not a multiple of 5, since 5 total /
// modules is then never whole and the doubles stay far closer to it than to the next whole number.
inline bool isQuietZoneOver(const std::vector<runs::Run>& runs, std::size_t index, int total, int modules) {
  return index < runs.size() && runs[index].value == 0 &&
         static_cast<long long>(runs[index].length) * modules >= 5LL * total;
}

// The rounded width in modules of each of count runs from first spread over modules modules,
// max(1, round(length x modules / total)), as a widths key; kNoKey when one is wider than any
// table element. In whole numbers, without a division: the quotient in doubles lies on the same side
// of every half, as its error stays far below the 1 / (2 total) that separates it from one.
pattern_keys::Key widthsKey(const std::vector<runs::Run>& runs, std::size_t first, std::size_t count, int modules);

struct Normalised {
  double meanError = 0;  // mean distance of the exact widths from the rounded ones
  double unit = 0;       // samples per module
};

// count runs from first spread over modules modules. Costs a division a run, so it comes after widthsKey.
Normalised normalise(const std::vector<runs::Run>& runs, std::size_t first, std::size_t count, int modules);

struct Split {
  pattern_keys::Key pattern = 0;  // narrow or wide for each run, as a narrow/wide key
  int wide = 0;
  double value = 0;               // runs longer than this are wide
};

// The unit of the quiet zones of Code 39 and Codabar: half the split value, at least 1.
double halfSplitUnit(const Split& split);

// Whether Count runs from first may split into the pattern: each of its wide runs must be longer
// than each of its narrow ones. Far cheaper than the split itself, so it rules candidates out first.
template <std::size_t Count>
bool maySplitInto(const std::vector<runs::Run>& runs, std::size_t first, pattern_keys::Key pattern) {
  int shortestWide = std::numeric_limits<int>::max(), longestNarrow = 0;
  for (std::size_t i = 0; i < Count; ++i) {
    int length = runs[first + i].length;
    if ((pattern & pattern_keys::wideAt(i)) == 0) {
      longestNarrow = std::max(longestNarrow, length);
    } else {
      shortestWide = std::min(shortestWide, length);
    }
    if (shortestWide <= longestNarrow) return false;
  }
  return true;
}

// Wide and narrow runs of Count runs from first, split at the mean of the k-th and (k+1)-th
// shortest, k = floor(0.55 Count). The count is fixed per call site, so that the sort is small.
template <std::size_t Count>
Split split(const std::vector<runs::Run>& runs, std::size_t first) {
  static_assert(Count >= 2 && Count < 20, "k = floor(0.55 Count) in whole numbers holds below 20");
  constexpr std::size_t k = Count * 55 / 100;
  std::array<int, Count> lengths{};
  for (std::size_t i = 0; i < Count; ++i) lengths[i] = runs[first + i].length;
  std::sort(lengths.begin(), lengths.end());
  Split out;
  out.value = (lengths[k - 1] + lengths[k]) / 2.0;
  for (std::size_t i = 0; i < Count; ++i) {
    if (runs[first + i].length <= out.value) continue;
    out.pattern |= pattern_keys::wideAt(i);
    ++out.wide;
  }
  return out;
}

// The split value of Count runs from first when all of them split narrow, else nothing. They do
// exactly when the Count - k + 1 longest are equally long, since none may pass the mean of the k-th
// and (k+1)-th shortest; that length is then the split value. No sort is needed to tell.
template <std::size_t Count>
std::optional<int> narrowSplitValue(const std::vector<runs::Run>& runs, std::size_t first) {
  static_assert(Count >= 2 && Count < 20, "k = floor(0.55 Count) in whole numbers holds below 20");
  constexpr std::size_t k = Count * 55 / 100;
  int longest = 0;
  std::size_t longestCount = 0;
  for (std::size_t i = 0; i < Count; ++i) {
    int length = runs[first + i].length;
    if (length > longest) {
      longest = length;
      longestCount = 1;
    } else if (length == longest) {
      ++longestCount;
    }
  }
  if (longestCount < Count - k + 1) return std::nullopt;
  return longest;
}

// Every dark run, from the start of the line on, with a run before it and at least runsAfter
// after it. Most runs of a line are short, so a run before it shorter than the shortest quiet
// zone the symbology can accept rules a candidate out before anything else is tried.
template <typename Decode>
auto firstSymbol(const std::vector<runs::Run>& runs, std::size_t runsAfter, int shortestQuietZone, Decode decode)
    -> decltype(decode(std::size_t{})) {
  // The runs alternate, so the dark ones are every other.
  std::size_t firstDark = runs.size() > 1 && runs[1].value == 1 ? 1 : 2;
  for (std::size_t start = firstDark; start + runsAfter < runs.size(); start += 2) {
    if (runs[start - 1].length < shortestQuietZone) continue;
    if (auto text = decode(start)) return text;
  }
  return {};
}

// The text between a start and a stop character of a symbology whose characters are Width
// runs and one gap each (Code 39, Codabar); characterOf reads a split, isFrame tells the start
// and stop characters apart, whose patterns are framePatterns. Start and stop each need a quiet
// zone of half their split value.
template <std::size_t Width, typename CharacterOf, typename IsFrame>
std::optional<std::string> framedText(const std::vector<runs::Run>& runs, std::size_t start, CharacterOf characterOf,
                                      IsFrame isFrame, std::span<const pattern_keys::Key> framePatterns) {
  // The quiet-zone unit is at least 1: a shorter run before cannot pass, whatever the split.
  if (!isQuietZone(runs, start - 1, 1)) return std::nullopt;
  if (std::none_of(framePatterns.begin(), framePatterns.end(),
                   [&](pattern_keys::Key frame) { return maySplitInto<Width>(runs, start, frame); })) {
    return std::nullopt;
  }
  auto startSplit = split<Width>(runs, start);
  if (!isQuietZone(runs, start - 1, halfSplitUnit(startSplit))) return std::nullopt;
  std::optional<char> first = characterOf(startSplit);
  if (!first || !isFrame(*first)) return std::nullopt;
  std::string text;
  for (std::size_t at = start + Width + 1; at + Width <= runs.size(); at += Width + 1) {
    auto characterSplit = split<Width>(runs, at);
    std::optional<char> character = characterOf(characterSplit);
    if (!character) return std::nullopt;
    if (isFrame(*character)) {
      if (text.empty() || !isQuietZone(runs, at + Width, halfSplitUnit(characterSplit))) return std::nullopt;
      return text;
    }
    text += *character;
  }
  return std::nullopt;
}

}  // namespace zem::platform::barcode::run_patterns
