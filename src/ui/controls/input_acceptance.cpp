/*
 * Tests typed text against a set of rules and keeps no state. Numeric text is brought to the "."
 * form, checked for shape, converted, then held against the limits and the validator; other text
 * is tested only when applied. The shape check comes before the conversion, so signs and exponents
 * never reach from_chars.
 */
#include "src/ui/controls/input_acceptance.hpp"

#include <algorithm>
#include <charconv>

#include "src/util/text_form.hpp"

namespace zem::ui::controls::input_acceptance {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// True for an empty text, which is what lets ".5" and "5." count as decimals.
bool allDigits(const std::string& text) {
  return std::all_of(text.begin(), text.end(), isDigit);
}

// Digits, at most one ".", digits; either side may be empty.
bool isDecimalShape(const std::string& text) {
  auto point = text.find('.');
  if (point == std::string::npos) return allDigits(text);
  // A second "." falls into the right half and fails there.
  return allDigits(text.substr(0, point)) && allDigits(text.substr(point + 1));
}

}  // namespace

std::string normalised(const std::string& text) {
  std::string result = text;
  std::replace(result.begin(), result.end(), ',', '.');
  return result;
}

std::optional<double> numberOf(const std::string& text) {
  std::string plain = normalised(text);
  if (plain.empty() || !isDecimalShape(plain) || plain == ".") return std::nullopt;
  double number = 0;
  auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), number);
  // The whole text must be consumed; a number outside the range of double counts as none.
  if (error != std::errc() || end != plain.data() + plain.size()) return std::nullopt;
  return number;
}

bool accepts(const Rules& rules, const std::string& text, bool partial) {
  if (!rules.numeric) {
    if (partial) return true;
    const std::string content = util::text_form::trimmed(text);
    if (content.empty()) return rules.allowEmpty;
    return !rules.maxBytes || content.size() <= *rules.maxBytes;
  }
  std::string plain = normalised(text);
  if (plain.empty()) return partial || rules.allowEmpty;
  // A number being typed: "." or digits waiting for their fraction.
  if (partial && (plain == "." || (plain.back() == '.' && plain.size() > 1 &&
                                   allDigits(plain.substr(0, plain.size() - 1))))) {
    return true;
  }
  if (rules.integer ? !allDigits(plain) : !isDecimalShape(plain)) return false;
  auto number = numberOf(plain);
  if (!number) return false;
  // With a min of 10, "1" must stand while typing because "15" may follow. Further digits never
  // make a number smaller, so max can be tested at once.
  if (!partial && rules.min && *number < *rules.min) return false;
  if (rules.max && *number > *rules.max) return false;
  if (rules.validator) {
    Json answer = rules.validator(*number, plain);
    if (!(answer.is_boolean() && answer.get<bool>())) return false;
  }
  return true;
}

}  // namespace zem::ui::controls::input_acceptance
