#pragma once
// The plans controller's lenient reads of replies and positions, shared by its source files.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "src/net/request_result.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/record_fields.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::training::plans::controller::reads {

using util::record_fields::field;
using util::record_fields::list;

inline std::string text(const Json& value) { return util::text_form::of(value); }

// A finite number, else none: NaN and infinity are no number.
inline std::optional<double> numberOf(const Json& value) {
  auto number = util::lenient_number::readDouble(value);
  if (!number || !std::isfinite(*number)) return std::nullopt;
  return number;
}

// A position brought into 1..count (1 when there is nothing).
inline std::int64_t clampPosition(std::int64_t position, std::size_t count) {
  return std::clamp<std::int64_t>(position, 1, std::max<std::int64_t>(1, static_cast<std::int64_t>(count)));
}

// A position read leniently and rounded down; none when it is no number.
inline std::optional<std::int64_t> wholePosition(const Json& value) {
  auto number = numberOf(value);
  if (!number) return std::nullopt;
  return static_cast<std::int64_t>(std::clamp(std::floor(*number), -1e15, 1e15));
}

// What a failed request shows: its message, else its code.
inline std::string errorText(const net::RequestResult& result) {
  std::string message = result.message.is_string() ? result.message.get<std::string>() : text(result.message);
  return message.empty() ? result.code : message;
}

inline bool keyIs(const Json& record, const std::string& key) {
  const Json& value = field(record, "key");
  return value.is_string() && value.get_ref<const std::string&>() == key;
}

}  // namespace zem::domains::training::plans::controller::reads
