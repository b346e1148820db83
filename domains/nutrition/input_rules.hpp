#pragma once
// Which numbers a numeric nutrition field accepts, as the rules record the input dialog
// enforces. The four macros per 100 g are edited together: each entry is checked against its
// range and against the rule that the macros of 100 g weigh at most 100 g, with the energy of
// 100 g shown beside them.
#include <array>
#include <optional>
#include <string>

#include "engine/json.hpp"
#include "src/ui/controls/input_modal.hpp"

namespace zem::domains::nutrition::input_rules {

inline constexpr std::array<const char*, 4> macroKeys = {"protein_g_100", "fat_g_100", "carb_g_100", "ethanol_g_100"};

struct Options {
  bool includeMass = false;  // `mass_g` joins the macro dialog, last
};

// For a macro key the record opens the macro dialog over a copy of values (the item or food
// being edited). Texts are looked up in the language current at the call.
ui::controls::input_modal::Options forField(const std::string& key, const Json& values = Json::object(),
                                            const Options& options = {});

bool isMacro(const std::string& key);

// One entry of the macro dialog: its range first ("range"), then the 100 g rule ("sum").
ui::controls::input_modal::PartVerdict macroValidator(const std::string& key, const std::string& text, const Json& values);

// Kilocalories of 100 g: 4 x protein + 9 x fat + 4 x carbohydrate + 7 x alcohol.
double summaryValue(const Json& values);

// A value as text with "," read as the decimal point; none when it does not read as a number.
std::optional<double> readNumber(const Json& value);

}  // namespace zem::domains::nutrition::input_rules
