// The page's texts and numbers: catalog lookups with built-in fallbacks, display names, amounts,
// and text measurement with the engine's off-screen layout.
#include <array>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "domains/training/week/screen.hpp"
#include "engine/runtime.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "i18n/runtime/placeholders.hpp"
#include "src/ui/controls/utf8_text.hpp"
#include "src/util/decimal_rounding.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/record_fields.hpp"

namespace zem::domains::training::week::screen {
namespace {

// Groups of the web namespace `main` that the page names without it.
constexpr std::array mainGroups{"diary",   "exercise", "info",   "public_training", "sets",
                                "status",  "variant_editor", "week", "welcome"};

// Only the part before the first dot is compared, so "week.title" becomes "main.week.title", while
// "exercises.squat" stays as it is because "exercises" is not "exercise". A key without a dot is
// compared whole.
std::string catalogKey(const std::string& key) {
  const std::string group = key.substr(0, key.find('.'));
  for (const char* name : mainGroups)
    if (group == name) return "main." + key;
  return key;
}

std::string textOf(const Json& exercise, const char* name) {
  const Json& value = util::record_fields::field(exercise, name);
  return value.is_string() ? value.get<std::string>() : std::string();
}

// Asks the catalog directly, without catalogKey. An empty result means that the exercise has no
// name or the catalog has no entry for it, and exerciseName then turns to ownName.
std::string catalogName(const Json& exercise) {
  const std::string name = textOf(exercise, "name");
  if (name.empty()) return {};
  std::string text = webT("exercises." + name);
  return text == i18n::runtime::noText ? std::string() : text;
}

// The record's captions come before its raw name, which is the last resort. A field that is empty
// or not a string is passed over.
std::string ownName(const Json& exercise) {
  for (const char* field : {"capt", "caption", "name"})
    if (std::string text = textOf(exercise, field); !text.empty()) return text;
  return {};
}

}  // namespace

// The fallback gets the same params as the catalog text, so both must use the same placeholders.
std::string weekText(const std::string& key, const std::string& fallback, const Json& params) {
  std::string text = webT(catalogKey(key), params);
  if (text != i18n::runtime::noText) return text;
  return i18n::runtime::placeholders::fill(fallback, params);
}

std::string exerciseName(const Json& exercise) {
  std::string name = catalogName(exercise);
  return name.empty() ? ownName(exercise) : name;
}

std::string exerciseTitle(const Json& exercise) {
  std::string name = exerciseName(exercise);
  return name.empty() ? weekText("exercise.fallback", "Упражнение") : name;
}

// A value that is not finite counts as 0. With decimals given, 62.5 at two decimals prints as
// "62.50" and is trimmed to "62.5".
std::string formatAmount(double value, std::optional<int> decimals) {
  if (!std::isfinite(value)) value = 0;
  char buffer[48];
  if (decimals && value - std::floor(value) > model::tolerance) {
    // Halves go up on the decimal text, as the results and the rest of the app show them: the
    // binary 66.25 would print as 66.2.
    std::snprintf(buffer, sizeof buffer, "%.*f", *decimals, util::decimal_rounding::halfUp(value, *decimals));
    std::string text = buffer;
    // Zeros are trimmed only after a decimal point was found. Without this test "10", printed with
    // zero decimals, would shrink to "1".
    if (text.find('.') != std::string::npos) {
      while (text.back() == '0') text.pop_back();
      if (text.back() == '.') text.pop_back();
    }
    // A small negative value such as -0.04 at one decimal prints as "-0.0" and trims to "-0", so
    // the sign is dropped here.
    return text == "-0" ? "0" : text;
  }
  // Reached for whole values and when no decimals are asked for. The fraction is cut, not rounded,
  // and the tolerance keeps a value a hair below a whole number from losing a full unit.
  std::snprintf(buffer, sizeof buffer, "%.0f", std::floor(value + model::tolerance));
  return buffer;
}

std::string formatAmount(const Json& value, std::optional<int> decimals) {
  return formatAmount(util::lenient_number::readDouble(value).value_or(0), decimals);
}

// Adding 0.5 before the floor sends halves up: 2.5 gives "3", where "%.0f" alone would print "2".
std::string formatWhole(double value) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.0f", std::floor((std::isfinite(value) ? value : 0) + 0.5));
  return buffer;
}

TextSize measure(const std::string& text, double size, bool bold, double wrapWidth) {
  auto measured = engine::runtime().graphics().measureText(text, bold ? engine::Font::bold() : engine::Font::system(),
                                                            size, wrapWidth);
  return {measured.width, measured.height};
}

// The minimum applies before rounding up and the margin is added after it, so a margin with a
// fraction stays in the result.
double blockHeight(const std::string& text, double size, bool bold, double wrapWidth, double minimum, double margin) {
  return std::ceil(std::max(minimum, measure(text, size, bold, wrapWidth).height)) + margin;
}

// Splits the text into characters rather than bytes, because a cut inside a multi-byte UTF-8
// letter, such as a Cyrillic one, would leave broken text. The result can be the ellipsis alone.
std::string fitLine(const std::string& text, double width, double size, bool bold) {
  if (measure(text, size, bold).width <= width) return text;
  const auto characters = ui::controls::utf8_text::characters(text);
  auto prefix = [&](std::size_t count) {
    std::string kept;
    for (std::size_t i = 0; i < count; ++i) kept += characters[i];
    return kept + "…";
  };
  // The longest start that fits with the ellipsis.
  std::size_t fits = 0, tooLong = characters.size();
  // Binary search between a count taken to fit and one known to be too long; the full count is too
  // long since the text failed even without the ellipsis. With ten characters it tries 5, then 7
  // if 5 fits, then 6 if 7 does not.
  while (fits + 1 < tooLong) {
    const std::size_t middle = (fits + tooLong) / 2;
    (measure(prefix(middle), size, bold).width <= width ? fits : tooLong) = middle;
  }
  return prefix(fits);
}

// Shortens wrapped text by whole words until its height fits. Shortened text is rebuilt with
// single spaces, so line breaks and repeated spaces survive only when the text fits unchanged.
std::string ellipsize(const std::string& text, double width, double size, bool bold, double maxHeight) {
  auto fits = [&](const std::string& candidate) { return measure(candidate, size, bold, width).height <= maxHeight; };
  if (fits(text)) return text;
  std::istringstream words(text);
  std::string word, kept;
  while (words >> word) {
    std::string longer = kept.empty() ? word : kept + " " + word;
    // Measured with the ellipsis attached, since that alone can push the text onto another line.
    if (!fits(longer + "…")) break;
    kept = std::move(longer);
  }
  return (kept.empty() ? text : kept) + "…";
}

}  // namespace zem::domains::training::week::screen
