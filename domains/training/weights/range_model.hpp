#pragma once
// The weights a user types for a working-weight range, read by one strict grammar, and the quick
// generation that merges an arithmetic range into them. In the values text a comma always
// separates values; in the start, end and step fields it is a decimal comma (2,5 is 2.5). Only
// finite decimal numbers are numbers: no "inf", "nan" or hex forms, and a value too large to
// hold is no number either, so nothing non-finite is ever sent.
#include <optional>
#include <string>
#include <vector>

namespace zem::domains::training::weights::range_model {

struct Parsed {
  std::optional<std::vector<double>> values;  // none on failure
  std::string code;                           // "invalid", "range_numbers" or "step_positive"
  std::string token;                          // the token that failed ("invalid" only)
};

// A field number: comma as decimal point, surrounding white space allowed, sign, digits with an
// optional fraction and exponent.
std::optional<double> fieldNumber(const std::string& text);

// The typed values in order, duplicates kept; an empty or blank text gives an empty list.
Parsed parse(const std::optional<std::string>& text);

// The typed values with start..end by step merged in, ascending, one value per three-decimal key.
Parsed mergeGenerated(const std::optional<std::string>& text, const std::string& start, const std::string& end,
                      const std::string& step);

}  // namespace zem::domains::training::weights::range_model
