#pragma once
// The seeded stand-in (today 2026-03-10) with the athlete and the coach signed in, and JSON
// calls as the app makes them. Seeded ids: users 1 athlete, 2 coach (of 1), 3 friend,
// 4 stranger; the athlete's foods 1 "Oat flakes" (barcode 96385074) and 2 "Cottage cheese";
// the athlete's days 1 (2026-03-09, revision 3, three items) and 2 (2026-03-10, revision 1).
#include <string>

#include "tests/tools/stand_in/stand_in_fixture.hpp"

namespace zem::stand_in::testing {

inline constexpr const char* targetAthlete = "; zem_trainer_target_user_id=1";

struct Reply {
  int status = 0;
  Json body;
  // "409 nutrition_revision_conflict", or "200" for a success.
  std::string outcome() const {
    return std::to_string(status) + (body.contains("code") ? " " + body["code"].get<std::string>() : "");
  }
};

class NutritionFixture : public StandInFixture {
 protected:
  void SetUp() override {
    StandInFixture::SetUp();
    athlete = signIn();
    coach = signIn("coach%40example.org");
  }

  // POSTs the body as JSON with the token (none when empty) and more cookies ("; a=b").
  Reply call(const std::string& path, const std::string& token, const Json& body, const std::string& cookies = {}) {
    httplib::Headers headers;
    if (!token.empty() || !cookies.empty()) headers = {{"Cookie", "zem_token=" + token + cookies}};
    auto reply = client->Post(path, headers, body.dump(), "application/json");
    if (!reply) {
      ADD_FAILURE() << "no reply from " << path;
      return {};
    }
    Json parsed = Json::parse(reply->body, nullptr, false);
    if (parsed.is_discarded()) ADD_FAILURE() << path << " answered no JSON: " << reply->body;
    return {reply->status, parsed};
  }
  Reply days(const Json& body, const std::string& token, const std::string& cookies = {}) {
    return call("/nutrition_days_api.php", token, body, cookies);
  }
  Reply foods(const Json& body, const std::string& token, const std::string& cookies = {}) {
    return call("/nutrition_foods_api.php", token, body, cookies);
  }
  Json getDay(const std::string& date, const std::string& token, const std::string& cookies = {}) {
    return days({{"action", "get"}, {"log_date", date}, {"locale", "en"}}, token, cookies).body;
  }

  static Json manualItem(const std::string& name, double mass = 100) {
    return {{"source_code", "manual"}, {"name", name}, {"name_snapshot", name}, {"mass_g", mass},
            {"protein_g_100", 10}, {"fat_g_100", 5}, {"carb_g_100", 20}, {"ethanol_g_100", 0},
            {"effective_kcal_100", 165}, {"sort_order", 10}, {"energy_mode_code", "calculated"}};
  }
  static Json foodItem(std::int64_t foodId, const std::string& name) {
    Json item = manualItem(name);
    item.erase("energy_mode_code");
    item["source_code"] = "food";
    item["source_food_id"] = foodId;
    return item;
  }
  // A days save (or close) of the date at the revision with these items.
  static Json saveBody(const std::string& date, std::int64_t revision, Json items, const char* action = "save") {
    return {{"action", action},
            {"log_date", date},
            {"revision", revision},
            {"locale", "en"},
            {"day", {{"sections", {{{"key", "breakfast"}, {"name", "Breakfast"}, {"sort_order", 10}}}},
                     {"items", std::move(items)}}}};
  }

  std::string athlete, coach;
};

}  // namespace zem::stand_in::testing
