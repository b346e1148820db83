#include <cmath>

#include "domains/nutrition/features/graph/number_format.hpp"
#include "domains/nutrition/features/graph/screen.hpp"
#include "domains/nutrition/features/graph/screen_keys.hpp"
#include "src/util/json_member.hpp"
#include "src/util/lenient_number.hpp"

namespace zem::domains::nutrition::features::graph::screen {

namespace {

// Body weight in kg per kcal of summed balance.
constexpr double kcalPerKg = 7700;

struct Sum {
  double total = 0;
  int count = 0;
  std::optional<double> first, last;
};

Sum sumOf(const Json& points, const char* key) {
  Sum sum;
  for (const Json& point : points) {
    const auto value = util::lenient_number::readDouble(util::json_member::member(point, key));
    if (!value || !std::isfinite(*value)) continue;
    sum.total += *value;
    ++sum.count;
    if (!sum.first) sum.first = *value;
    sum.last = *value;
  }
  return sum;
}

int countWhere(const Json& points, const char* key, bool below) {
  int count = 0;
  for (const Json& point : points) {
    const auto value = util::lenient_number::readDouble(util::json_member::member(point, key));
    if (value && (below ? *value < 0 : *value > 0)) ++count;
  }
  return count;
}

std::string withUnit(const std::string& number, const char* unit) { return number + " " + keys::text(unit); }

std::string average(const Sum& sum, const char* unit) {
  return sum.count == 0 ? number_format::none : withUnit(number_format::text(sum.total / sum.count, 1), unit);
}

}  // namespace

std::vector<Row> summaryRows(const Json& data) {
  const Json& points = keys::list(data, "points");
  const Json& body = keys::list(data, "body_points");
  const std::string none = number_format::none;
  const Sum kcal = sumOf(points, "actual_kcal"), target = sumOf(points, "target_kcal");
  const Sum protein = sumOf(points, "protein_g"), fat = sumOf(points, "fat_g"), carb = sumOf(points, "carb_g");
  const Sum balance = sumOf(body, "calculated_balance_kcal"), weight = sumOf(body, "weight_kg");
  auto grams = [&](const char* label, const Sum& sum) {
    return Row{keys::text(label), withUnit(number_format::text(sum.total, 1), "grams"), average(sum, "grams")};
  };
  return {
      {keys::text("stat_days"), std::to_string(points.size()), none},
      {keys::text("stat_calories"), withUnit(number_format::text(kcal.total, 0), "kcal"), average(kcal, "kcal")},
      {keys::text("stat_plan"), target.total > 0 ? number_format::text(kcal.total / target.total * 100, 1) + " %" : none,
       none},
      grams("block_protein", protein),
      grams("block_fat", fat),
      grams("block_carb", carb),
      {keys::text("stat_deficit_days"), std::to_string(countWhere(body, "calculated_balance_kcal", true)), none},
      {keys::text("stat_surplus_days"), std::to_string(countWhere(body, "calculated_balance_kcal", false)), none},
      {keys::text("stat_balance"), balance.count ? withUnit(number_format::signedText(balance.total, 0), "kcal") : none,
       average(balance, "kcal")},
      {keys::text("stat_expected_weight"),
       balance.count ? withUnit(number_format::signedText(balance.total / kcalPerKg, 2), "kg") : none,
       keys::text("stat_expected_weight_note")},
      {keys::text("stat_weight_change"),
       weight.count ? withUnit(number_format::signedText(*weight.last - *weight.first, 2), "kg") : none,
       weight.count ? withUnit(number_format::text(*weight.last, 2), "kg") : none},
  };
}

}  // namespace zem::domains::nutrition::features::graph::screen
