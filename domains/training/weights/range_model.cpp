/*
 * Turns typed text into lists of numbers and merges a generated series into them. Typed values are
 * split into tokens, and the separate number fields have their commas turned into points; both
 * then go through `decimalNumber`, which checks the grammar before converting. `mergeGenerated`
 * collects typed and generated values in a map under a three-decimal text key, which drops near
 * duplicates, and sorts the result by number at the end. Failures travel back as a code in
 * `Parsed`, with no values set.
 */
#include "domains/training/weights/range_model.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>

namespace zem::domains::training::weights::range_model {

namespace {

// Bounds the loop when the step is tiny: 0 to 100 by 0.001 stops after 10000 steps instead of
// running about 100000.
constexpr std::size_t generatedLimit = 10000;
// Repeated adding drifts: 0 to 0.3 by 0.1 reaches 0.30000000000000004, which a plain comparison
// with 0.3 would leave out.
constexpr double tolerance = 1e-9;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// sign? (digits (. digits?)? | . digits) ([eE] sign? digits)? over the whole text.
bool isDecimal(const std::string& text) {
  std::size_t i = 0;
  auto digits = [&] {
    const std::size_t from = i;
    while (i < text.size() && isDigit(text[i])) ++i;
    return i > from;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  bool whole = digits();
  bool fraction = false;
  if (i < text.size() && text[i] == '.') {
    ++i;
    fraction = digits();
  }
  // One side of the point is enough, so "5." and ".5" pass while "." and a lone sign fail.
  if (!whole && !fraction) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (!digits()) return false;
  }
  return i == text.size();
}

std::optional<double> decimalNumber(std::string text) {
  const auto first = std::find_if_not(text.begin(), text.end(), isBlank);
  const auto last = std::find_if_not(text.rbegin(), text.rend(), isBlank).base();
  // For a blank text `first` is the end and `last` the beginning, so the comparison keeps a
  // reversed range out of the constructor.
  text = first < last ? std::string(first, last) : std::string();
  // Comes before the conversion because from_chars would also read "inf" and "nan". It also
  // refuses an empty text, so `text[0]` exists below.
  if (!isDecimal(text)) return std::nullopt;
  // from_chars takes no leading plus.
  const char* begin = text.data() + (text[0] == '+' ? 1 : 0);
  double value = 0;
  auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
  if (end != text.data() + text.size()) return std::nullopt;
  if (error == std::errc::result_out_of_range) {
    // Out of range leaves the value unread: too small (a negative exponent) is zero, too large
    // is no number, so infinity never passes for a weight.
    const bool tiny = text.find("e-") != std::string::npos || text.find("E-") != std::string::npos;
    // "1e400" ends here, while "1e-400" goes on to 0 and "-1e-400" to -0.0.
    if (!tiny) return std::nullopt;
    return text[0] == '-' ? -0.0 : 0.0;
  }
  if (error != std::errc() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::vector<std::string> tokens(const std::string& text) {
  std::vector<std::string> found;
  std::string current;
  for (char c : text) {
    if (c == ',' || c == ';' || isBlank(c)) {
      // Runs of separators add no empty tokens: "20, 22.5;;25" gives three. The clear below puts
      // the moved-from string back into a known state.
      if (!current.empty()) found.push_back(std::move(current));
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) found.push_back(std::move(current));
  return found;
}

std::string keyOf(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.3f", value);
  return buffer;
}

Parsed failure(const char* code, std::string token = {}) { return {std::nullopt, code, std::move(token)}; }

}  // namespace

std::optional<double> fieldNumber(const std::string& text) {
  std::string pointed = text;
  // Replaces every comma, so "1,000.5" becomes "1.000.5" and is refused rather than read as a
  // thousand.
  std::replace(pointed.begin(), pointed.end(), ',', '.');
  return decimalNumber(pointed);
}

Parsed parse(const std::optional<std::string>& text) {
  std::vector<double> values;
  for (const auto& token : tokens(text.value_or(""))) {
    auto value = decimalNumber(token);
    if (!value) return failure("invalid", token);
    values.push_back(*value);
  }
  return {std::move(values), {}, {}};
}

Parsed mergeGenerated(const std::optional<std::string>& text, const std::string& start, const std::string& end,
                      const std::string& step) {
  Parsed typed = parse(text);
  if (!typed.values) return typed;
  auto from = fieldNumber(start), to = fieldNumber(end), by = fieldNumber(step);
  if (!from || !to || !by) return failure("range_numbers");
  // The direction comes from comparing start and end, not from the sign of the step: 20 to 10 by 5
  // generates 20, 15, 10.
  if (*by <= 0) return failure("step_positive");

  std::map<std::string, double> byKey;
  for (double value : *typed.values) byKey[keyOf(value)] = value;
  std::size_t generated = 0;
  if (*from <= *to) {
    for (double v = *from; v <= *to + tolerance && generated < generatedLimit; v += *by, ++generated) {
      const double value = std::floor(v * 1000 + 0.5) / 1000;
      // A generated value replaces a typed one with the same key: a typed 20.0001 gives way to a
      // generated 20, both being "20.000".
      byKey[keyOf(value)] = value;
    }
  } else {
    for (double v = *from; v >= *to - tolerance && generated < generatedLimit; v -= *by, ++generated) {
      // A half goes down here and up in the rising branch: a product of 2.5 gives 2 here and 3
      // there.
      const double value = std::ceil(v * 1000 - 0.5) / 1000;
      byKey[keyOf(value)] = value;
    }
  }
  std::vector<double> merged;
  for (const auto& [key, value] : byKey) merged.push_back(value);
  // The map is ordered by text, where "100.000" stands before "20.000", so the numbers need a sort
  // of their own.
  std::sort(merged.begin(), merged.end());
  return {std::move(merged), {}, {}};
}

}  // namespace zem::domains::training::weights::range_model
