/*
 * Reads single members out of a JSON body and hands back a checked value or throws an HttpError.
 * In the readers that take a fallback, a null member yields it if one was given; otherwise a bad
 * value ends in invalid, which answers 400 with the field's name. date builds on text, and
 * expectRevision on count, so the trimming and range rules are shared.
 */
#include "tools/stand_in/nutrition_fields.hpp"

#include <chrono>
#include <cmath>
#include <regex>

#include "src/util/text_form.hpp"

namespace zem::stand_in::nutrition_fields {

namespace {

constexpr const char* whiteSpace = " \t\n\r\f\v";

// Marked noreturn because the readers below end in it without a return value.
[[noreturn]] void invalid(const char* key, const std::string& what) {
  throw HttpError(400, "invalid_request", std::string(key) + " " + what);
}

}  // namespace

void refuseTargetUser(Call& call) {
  if (call.cookie(Call::targetCookie)) throw HttpError(403, "nutrition_read_only", "this call changes only your own diary");
}

const Json& object(const Json& record, const char* key) {
  const Json& value = member(record, key);
  if (!value.is_object()) invalid(key, "must be an object");
  return value;
}

std::string date(const Json& record, const char* key) {
  std::string value = text(record, key, 10);
  std::smatch parts;
  if (std::regex_match(value, parts, std::regex(R"((\d{4})-(\d{2})-(\d{2}))"))) {
    std::chrono::year_month_day day{std::chrono::year(std::stoi(parts[1])), std::chrono::month(std::stoul(parts[2])),
                                    std::chrono::day(std::stoul(parts[3]))};
    // The pattern lets 2023-02-29 through; ok() refuses it as no real day.
    if (day.ok()) return value;
  }
  invalid(key, "must be a date YYYY-MM-DD");
}

std::int64_t count(const Json& record, const char* key, std::optional<std::int64_t> fallback) {
  const Json& value = member(record, key);
  if (value.is_null() && fallback) return *fallback;
  if (value.is_number_integer() && value.get<std::int64_t>() >= 0) return value.get<std::int64_t>();
  if (value.is_number_unsigned() && value.get<std::uint64_t>() <= INT64_MAX) return value.get<std::int64_t>();
  if (value.is_number_float()) {
    double number = value.get<double>();
    // A whole float such as 3.0 passes and 3.5 does not. The bound lies under 2^53, so the
    // conversion to an integer loses nothing.
    if (number >= 0 && number < 9.0e15 && std::trunc(number) == number) return static_cast<std::int64_t>(number);
  }
  invalid(key, "must be a whole number of at least 0");
}

double amount(const Json& record, const char* key, double max, std::optional<double> fallback) {
  const Json& value = member(record, key);
  if (value.is_null() && fallback) return *fallback;
  if (value.is_number()) {
    double number = value.get<double>();
    if (std::isfinite(number) && number >= 0 && number <= max) return number;
  }
  invalid(key, "must be a number from 0 to " + util::text_form::ofNumber(max));
}

std::string text(const Json& record, const char* key, std::size_t maxBytes, std::optional<std::string> fallback) {
  const Json& value = member(record, key);
  if (value.is_null() && fallback) return *fallback;
  if (!value.is_string()) invalid(key, "must be a text");
  std::string raw = value.get<std::string>();
  auto first = raw.find_first_not_of(whiteSpace);
  std::string trimmed = first == std::string::npos ? "" : raw.substr(first, raw.find_last_not_of(whiteSpace) - first + 1);
  if (trimmed.size() > maxBytes) invalid(key, "is longer than " + std::to_string(maxBytes) + " bytes");
  // The fallback stands in for an absent text alone: a blank one sent to an optional field comes
  // back empty.
  if (trimmed.empty() && !fallback) invalid(key, "may not be empty");
  return trimmed;
}

void expectRevision(const Json& record, std::int64_t stored) {
  // An absent revision counts as 0, the value callers use for a record not stored yet.
  if (count(record, "revision", 0) != stored) throw HttpError(409, revisionConflict, "it changed since you read it");
}

double calculatedKcal(double protein, double fat, double carb, double ethanol) {
  // Times 10 and back keeps one decimal: 3.33 g of protein alone is 13.32 kcal and gives 13.3.
  return std::round((4 * protein + 9 * fat + 4 * carb + 7 * ethanol) * 10) / 10;
}

}  // namespace zem::stand_in::nutrition_fields
