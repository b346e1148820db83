#pragma once
// Whether a text typed into the input dialog may stand: while typing (partial) or when applied
// (full). Numeric texts take "," as the decimal point and never a sign.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "engine/json.hpp"

namespace zem::ui::controls::input_acceptance {

struct Rules {
  bool numeric = false;
  bool integer = false;
  std::optional<double> min, max;  // min only binds a full test; max both
  bool allowEmpty = false;
  // Accepts a number only when it answers exactly true.
  std::function<Json(double number, const std::string& normalised)> validator;
  // A text (not a number) longer than this many UTF-8 bytes once trimmed is refused when applied.
  std::optional<std::size_t> maxBytes;
};

// Every "," made ".".
std::string normalised(const std::string& text);
bool accepts(const Rules& rules, const std::string& text, bool partial);
// The number of a numeric text ("," read as "."), when it is one.
std::optional<double> numberOf(const std::string& text);

}  // namespace zem::ui::controls::input_acceptance
