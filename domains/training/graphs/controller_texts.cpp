// The texts of the graphs controller: the alerts of tapped chart points and the progress-window
// recommendation. Pure: they read their arguments, the loaded context's captions and viewed user
// and the catalogs.
#include <algorithm>
#include <cmath>

#include "domains/training/graphs/controller.hpp"
#include "i18n/runtime/message_lookup.hpp"
#include "src/util/fixed_decimals.hpp"
#include "src/util/json_member.hpp"
#include "src/util/lenient_number.hpp"
#include "src/util/text_form.hpp"

namespace zem::domains::training::graphs::controller {

namespace {

using util::json_member::member;

constexpr std::size_t listedContributors = 18;
constexpr const char* missing = "—";

// "Label: value", the label a web text.
std::string line(const std::string& key, const std::string& value) { return webT(key) + ": " + value; }

// An unreadable or missing value counts as 0, so a caller that must leave out a missing number
// tests isNumber first.
double numberOf(const Json& value) {
  const double number = util::lenient_number::readDouble(value).value_or(0);
  return number == 0 ? 0 : number;  // no "-0.00"
}

std::string fixed(const Json& value, int decimals) { return util::fixed_decimals::of(numberOf(value), decimals); }

std::string textOr(const Json& value, const char* fallback) {
  return value.is_null() ? std::string(fallback) : util::text_form::of(value);
}

// A text field that is present and not empty.
std::optional<std::string> textField(const Json& record, const char* key) {
  const Json& value = member(record, key);
  if (value.is_null()) return std::nullopt;
  std::string text = util::text_form::of(value);
  return text.empty() ? std::nullopt : std::optional(text);
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& one : lines) text += (text.empty() ? "" : "\n") + one;
  return text;
}

bool isNumber(const Json& value) { return util::lenient_number::readDouble(value).has_value(); }

}  // namespace

PointText Controller::oneRmPointText(const Json& card, const Json& point) const {
  std::vector<std::string> lines{line("g1pm.tooltip.session", textOr(member(point, "session"), missing)),
                                 line("g1pm.tooltip.one_rm", fixed(member(point, "value"), 1))};
  if (const Json& kind = member(point, "kind"); !kind.is_null()) {
    // The kind becomes part of the catalog key, so each kind a point can carry needs its own text
    // there; a kind "x" looks up "g1pm.fatigue.x".
    lines.push_back(line("g1pm.tooltip.trend", webT("g1pm.fatigue." + util::text_form::of(kind))));
  }
  return {textField(card, "caption").value_or(webT("g1pm.heading")), joined(lines)};
}

PointText Controller::wavePointText(const Json& entry, const Json& point) const {
  std::vector<std::string> lines{line("gwave.tooltip.session", textOr(member(point, "session"), missing))};
  // A total's value is a percentage; any other entry's is a repetition count, with up to three
  // bounds.
  if (member(entry, "isTotal") == true) {
    lines.push_back(line("gwave.tooltip.average", fixed(member(point, "value"), 1) + "%"));
  } else {
    lines.push_back(line("gwave.tooltip.reps", fixed(member(point, "value"), 1)));
    // These come from the entry, not the point, so they are the same for each point of a curve.
    // They are tested first because fixed would show a missing one as 0.
    for (auto [field, key] : {std::pair{"rmin", "gwave.tooltip.low"}, std::pair{"rmid", "gwave.tooltip.mid"},
                              std::pair{"rmax", "gwave.tooltip.high"}}) {
      if (isNumber(member(entry, field))) lines.push_back(line(key, fixed(member(entry, field), 1)));
    }
  }
  return {textField(entry, "caption").value_or(webT("gwave.heading")), joined(lines)};
}

PointText Controller::progressWindowPointText(const std::string& kind, const Json& series, const Json& point) const {
  const Json& step = member(point, "step").is_null() ? member(point, "session") : member(point, "step");
  std::vector<std::string> lines{line("gwndprg.tooltip.step", textOr(step, missing))};
  // A single line has just its own value; any other kind shows a band with low, high and a middle.
  if (kind == "single") {
    lines.push_back(line("gwndprg.legend.raw", fixed(member(point, "value"), 2) + "%"));
  } else {
    lines.push_back(line("gwndprg.tooltip.low", fixed(member(point, "low"), 2) + "%"));
    lines.push_back(line("gwndprg.tooltip.high", fixed(member(point, "high"), 2) + "%"));
    // The smoothed value takes the place of the mean; the two are never shown together.
    const Json& smooth = member(point, "smooth");
    lines.push_back(smooth.is_null() ? line("gwndprg.tooltip.mean", fixed(member(point, "mean"), 2) + "%")
                                     : line("gwndprg.tooltip.smooth", fixed(smooth, 2) + "%"));
    // The current limits belong to the whole series; one that is not set is left out rather than
    // shown as 0.
    if (isNumber(member(series, "minLine"))) {
      lines.push_back(line("gwndprg.tooltip.current_min", fixed(member(series, "minLine"), 1) + "%"));
    }
    if (isNumber(member(series, "maxLine"))) {
      lines.push_back(line("gwndprg.tooltip.current_max", fixed(member(series, "maxLine"), 1) + "%"));
    }
  }
  // Caption, then title, then the common heading, an empty text counting as missing.
  const std::string title =
      textField(series, "caption").value_or(textField(series, "title").value_or(webT("gwndprg.heading")));
  return {title, joined(lines)};
}

PointText Controller::powerPointText(const Json& point) const {
  std::vector<std::pair<std::string, double>> entries;
  // Each contributor is a pair of name and change. A malformed one is not skipped: it gets an
  // empty name or a change of 0, and still counts towards the total.
  if (const Json& contributors = member(point, "contributors"); contributors.is_array()) {
    for (const Json& entry : contributors) {
      const Json& name = entry.is_array() && !entry.empty() ? entry[0] : Json();
      const Json& change = entry.is_array() && entry.size() > 1 ? entry[1] : Json();
      entries.emplace_back(textOr(name, ""), numberOf(change));
    }
  }
  // Largest change first whatever its sign: +1, -3, +2 become -3, +2, +1. Sorting before the cut
  // below makes sure the list keeps the largest, and the stable sort keeps equal sizes in the
  // order given.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const auto& a, const auto& b) { return std::fabs(a.second) > std::fabs(b.second); });
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < std::min(entries.size(), listedContributors); ++i) {
    const auto& [name, change] = entries[i];
    const std::string caption = context ? context_model::captionOf(context->captions, name) : name;
    // Only the plus is added, as a negative number brings its own minus; 0 shows with a plus.
    lines.push_back(std::to_string(i + 1) + ". " + caption + ": " + (change >= 0 ? "+" : "") +
                    util::fixed_decimals::of(change, 2) + "%");
  }
  // With 20 contributors 18 are listed and this line counts the other 2.
  if (entries.size() > listedContributors) {
    lines.push_back(webT("gpower.more", {{"count", entries.size() - listedContributors}}));
  }
  std::string body = line("gpower.tooltip_index", fixed(member(point, "si"), 2));
  if (!lines.empty()) body += "\n\n" + joined(lines);
  return {line("gpower.tooltip_step", textOr(member(point, "step"), missing)), body};
}

std::string Controller::progressWindowRecommendationText(const std::optional<Recommendation>& recommendation) const {
  if (!recommendation) return "";
  // Weak and active have texts without bounds; any other status is worded with both recommended
  // bounds beside the current ones.
  if (recommendation->status == progress_window::model::Status::weak) return webT("gwndprg.status.weak");
  if (recommendation->status == progress_window::model::Status::active) {
    return webT("gwndprg.status.active", {{"cap", util::fixed_decimals::of(progress_window::model::SAFE_CAP_PCT, 0)}});
  }
  // Words one end of the window. The current value brings its percent sign with it, so that a
  // missing one shows as a bare dash: 2.5 gives "2.5%", none gives "—".
  auto bound = [](const char* key, double recommended, const std::optional<double>& current) {
    return webT(key, {{"recommended", util::fixed_decimals::of(recommended, 1)},
                      {"current", current ? util::fixed_decimals::of(*current, 1) + "%" : std::string(missing)}});
  };
  return webT("gwndprg.status.expected",
              {{"min", bound("gwndprg.recommendation.min", recommendation->recMinPct, recommendation->targetMin)},
               {"max", bound("gwndprg.recommendation.max", recommendation->recMaxPct, recommendation->targetMax)}});
}

// Decides only whether the button is offered. It tests neither canApply nor the bounds;
// applyProgressWindowRecommendation does that itself and may still refuse.
bool Controller::progressWindowShouldShowApply(const std::optional<Recommendation>& recommendation) const {
  if (!progressWindowCanApply() || !recommendation) return false;
  return recommendation->status != progress_window::model::Status::weak && !recommendation->negativeProgress &&
         !recommendation->unchanged;
}

}  // namespace zem::domains::training::graphs::controller
