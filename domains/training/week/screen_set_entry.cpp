// The set entry dialog: the toolkit's compound numeric dialog over the values of one set, with
// the week's own rules for each field and the set's 1RM recomputed as the values change.
#include <cmath>
#include <regex>

#include "domains/training/week/screen_set_entry.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/record_fields.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::training::week::screen {
namespace {

using ui::controls::input_modal::PartVerdict;

// Prepares the numeric dialog for one set: the starting values, the fields shown, the check for
// typed text and the summary. setEntryOptions finds the set and fills the options; the dialog then
// calls validateSetField for a field's text and setSummary for the current values, and the result
// leaves through the caller's apply. This list gives the order of the fields as well as the keys
// that must have a value.
const std::vector<std::string> allFields{"rep", "weight", "cheat_rep", "dropset", "rir"};

// A refusal carries its reason as a code and no value.
PartVerdict refused(std::string code) { return {false, std::move(code), nullptr}; }

// "—", else the repetitions and the weight as stored, with the whole 1RM when there is one.
std::string storedResult(const Json& exercise, const char* repField, const char* weightField, double rm) {
  const double rep = util::record_fields::number(exercise, repField);
  if (rep <= 0) return "—";
  const Json& weight = util::record_fields::field(exercise, weightField);
  std::string text = util::text_form::of(util::record_fields::field(exercise, repField)) + "@" +
                     (weight.is_null() ? std::string("0") : util::text_form::of(weight));
  if (rm > 0) text += " (" + formatAmount(std::floor(rm)) + ")";
  return text;
}

}  // namespace

// The order of checks decides the message: text that is no number is refused before the field's
// own pattern and range are looked at.
PartVerdict validateSetField(const std::string& key, const std::string& typed) {
  std::string text = typed;
  for (char& c : text)
    if (c == ',') c = '.';
  // Empty passes before the range check, so a field can be cleared to 0 although a typed "0" is
  // refused for repetitions.
  if (text.empty()) return {true, std::nullopt, 0};
  const auto number = util::lenient_number::readDouble(Json(text));
  if (!number || !std::isfinite(*number)) return refused("invalid");
  if (key == "weight") {
    // The pattern also keeps out signs, exponents and a leading point, which may read as numbers:
    // "1e2" is refused, "62." passes.
    static const std::regex pattern(R"(\d+(\.\d{0,2})?)");
    if (!std::regex_match(text, pattern) || *number > 1999) return refused("0–1999");
    // Rounds to hundredths so the stored number matches the typed decimals as closely as a double
    // can.
    return {true, std::nullopt, std::round(*number * 100) / 100};
  }
  // Checks the text, not the value, so "8.0" is refused even though it is whole.
  static const std::regex digits(R"(\d+)");
  if (!std::regex_match(text, digits)) return refused("integer");
  const double low = key == "rir" ? 0 : 1, high = key == "rir" ? 4 : 99;
  if (*number < low || *number > high) return refused(formatAmount(low) + "–" + formatAmount(high));
  return {true, std::nullopt, static_cast<std::int64_t>(*number)};
}

// Works on the values being edited, not the stored set. Without a positive 1RM it shows a dash and
// no percentage.
std::string setSummary(const Json& week, const Json& exercise, const Json& values) {
  const auto rm = model::setMetrics(week, exercise, values);
  if (rm.oneRm <= 0) return "—";
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", rm.oneRm);
  return std::string(buffer) + " (" + formatWhole(rm.percent) + ")";
}

std::optional<ui::controls::input_modal::Options> setEntryOptions(const SetEntry& entry) {
  // The positions may be out of date by the time of the tap, so training, exercise and set are
  // each checked, counting from 1, before use.
  const Json* training = entry.week.training();
  if (!training) return std::nullopt;
  const Json& exercises = util::record_fields::list(*training, "exercises");
  if (entry.exercise < 1 || entry.exercise > exercises.size()) return std::nullopt;
  const Json& exercise = exercises[entry.exercise - 1];
  const Json& sets = util::record_fields::list(exercise, "sets");
  if (entry.set < 1 || entry.set > sets.size()) return std::nullopt;
  const Json& set = sets[entry.set - 1];

  ui::controls::input_modal::Options options;
  options.theme = entry.theme;
  options.forceCustom = true;
  options.compact = true;
  options.numeric = true;
  options.macro = true;
  options.macroKeepTitle = true;
  options.macroKey = entry.field;
  // A set without an object of its own starts empty, and the loop then gives every field a 0.
  Json values = set.is_object() ? set : Json::object();
  for (const auto& name : allFields)
    if (!values.contains(name) || values[name].is_null()) values[name] = 0;
  // Comes after the filling and is computed from the original set, so a missing reserve gets its
  // effective value instead of the 0 just written.
  values["rir"] = model::effectiveRir(entry.week.week, exercise, set);
  options.macroValues = values;
  // The advanced view shows all fields at once; the plain one shows two and puts the rest behind
  // the expand label.
  if (entry.view.advanced) {
    options.macroOrder = allFields;
  } else {
    options.macroOrder = {"rep", "weight"};
    options.macroExpandedOrder = allFields;
    options.macroExpandLabel = webT("main.diary.advanced_fields");
  }
  options.macroIntegerKeys = {"rep", "cheat_rep", "dropset", "rir"};
  // The same five values that validateSetField allows for the reserve, 0 to 4.
  for (int value = 0; value <= 4; ++value) options.macroSelectOptions["rir"].push_back(std::to_string(value));
  options.cancelLabel = webT("main.week.apply_plan_cancel");
  const std::string name = exerciseName(exercise);
  options.title = webT("main.info.guide_status_col_set") + " " + std::to_string(entry.set) + " — " + name;
  options.macroLabels = {{"rep", webT("main.sets.reps")},
                         {"weight", webT("main.sets.weight")},
                         {"cheat_rep", webT("main.sets.cheat")},
                         {"dropset", webT("main.sets.drop_set_short")},
                         {"rir", webT("main.sets.reserve")}};
  options.macroValidator = [](const std::string& key, const std::string& text, const Json&) {
    return validateSetField(key, text);
  };
  options.summaryLabel = webT("main.sets.progress");
  // Week and exercise are copied into the closure, because the dialog keeps calling it after this
  // function and its references are gone.
  options.summaryValue = [week = entry.week.week, exercise](const Json& current) {
    return Json(setSummary(week, exercise, current));
  };
  // Previous and planned results are fixed for the dialog's life, so they are worked out once;
  // only the summary follows the typing.
  const auto rms = model::exerciseMetrics(entry.week.week, exercise);
  options.summaryExtras = {
      {webT("main.exercise.current"), storedResult(exercise, "prev_rep", "prev_weight", rms.previousOneRm), nullptr},
      {webT("main.exercise.plan"), storedResult(exercise, "target_rep", "target_weight", rms.targetOneRm), nullptr}};
  options.onApplyValues = entry.apply;
  return options;
}

}  // namespace zem::domains::training::week::screen
