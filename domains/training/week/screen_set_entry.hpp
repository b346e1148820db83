#pragma once
// The set entry dialog's rules: which fields it shows, how each field's text is checked and what
// its summary boxes say.
#include <functional>
#include <optional>
#include <string>

#include "domains/training/week/screen.hpp"
#include "src/ui/controls/input_modal.hpp"

namespace zem::domains::training::week::screen {

struct SetEntry {
  const controller::Controller& week;
  const View& view;
  std::size_t exercise = 0, set = 0;  // from 1, in the current training
  std::string field;                  // the tapped one, active first
  ui::design::theme::ThemePtr theme;
  std::function<void(const Json& values)> apply;
};

// Commas count as points and an empty text as 0. Weight: digits with at most two decimals in
// 0..1999, else "0–1999"; the others whole numbers ("integer"), the reserve 0..4 and the rest
// 1..99, else "0–4" or "1–99"; what is no number at all is "invalid".
ui::controls::input_modal::PartVerdict validateSetField(const std::string& key, const std::string& text);
// The values' 1RM with one decimal and the share of the target in whole per cent: "79.3 (85)".
std::string setSummary(const Json& week, const Json& exercise, const Json& values);
// Nothing when the set is not in the current training.
std::optional<ui::controls::input_modal::Options> setEntryOptions(const SetEntry& entry);

}  // namespace zem::domains::training::week::screen
