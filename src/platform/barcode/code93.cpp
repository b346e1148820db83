#include "src/platform/barcode/code93.hpp"

#include "src/platform/barcode/pattern_keys.hpp"
#include "src/platform/barcode/run_patterns.hpp"

namespace zem::platform::barcode::code93 {

namespace {

using runs::Run;

constexpr double kMaxError = 0.3;
// The start's six runs are at least one sample each, and the quiet zone 5 of their 9 modules.
constexpr int kShortestQuietZone = 4;

constexpr std::array<std::string_view, 47> kTexts = {
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C", "D", "E", "F",
    "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V",
    "W", "X", "Y", "Z", "-", ".", " ", "$", "/", "+", "%", "($)", "(%)", "(/)", "(+)"};

// The value of six runs from first, whole numbers first: most runs of a line are no table value.
std::optional<int> valueAt(const std::vector<Run>& runs, std::size_t first) {
  static const pattern_keys::KeyTable values(kPatterns, pattern_keys::Alphabet::widths);
  auto value = values.find(run_patterns::widthsKey(runs, first, 6, 9));
  if (!value || run_patterns::normalise(runs, first, 6, 9).meanError >= kMaxError) return std::nullopt;
  return value;
}

// Weights run 1, 2, ... from the rightmost value and start again at 1 after maxWeight.
int weightedSum(const std::vector<int>& values, int maxWeight) {
  int sum = 0, weight = 1;
  for (auto it = values.rbegin(); it != values.rend(); ++it) {
    sum += *it * weight;
    weight = weight == maxWeight ? 1 : weight + 1;
  }
  return sum % 47;
}

std::optional<std::string> finish(std::vector<int> values) {
  if (values.size() < 3) return std::nullopt;
  int k = values.back();
  values.pop_back();
  if (checkK(values) != k) return std::nullopt;
  int c = values.back();
  values.pop_back();
  if (checkC(values) != c) return std::nullopt;
  std::string out;
  for (int value : values) out += textOf(value);
  return out;
}

std::optional<std::string> readFrom(const std::vector<Run>& runs, std::size_t start) {
  // The quiet zone is the cheapest test, so it goes first.
  if (!run_patterns::isQuietZoneOver(runs, start - 1, run_patterns::totalLength(runs, start, 6), 9)) return std::nullopt;
  if (valueAt(runs, start) != kStartStop) return std::nullopt;
  std::vector<int> values;
  for (std::size_t at = start + 6; at + 6 <= runs.size(); at += 6) {
    auto value = valueAt(runs, at);
    if (!value) return std::nullopt;
    if (*value == kStartStop) return finish(values);
    values.push_back(*value);
  }
  return std::nullopt;
}

}  // namespace

std::string_view textOf(int value) {
  return kTexts[static_cast<std::size_t>(value)];
}

int checkC(const std::vector<int>& data) {
  return weightedSum(data, 20);
}

int checkK(const std::vector<int>& dataAndC) {
  return weightedSum(dataAndC, 15);
}

std::optional<std::string> decode(const std::vector<Run>& runs) {
  return run_patterns::firstSymbol(runs, 19, kShortestQuietZone, [&](std::size_t start) { return readFrom(runs, start); });
}

}  // namespace zem::platform::barcode::code93
