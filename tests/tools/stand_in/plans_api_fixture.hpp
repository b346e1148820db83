#pragma once
// The plans API as a client calls it: form posts under a token, with the athlete and the coach
// signed in.
#include "tests/tools/stand_in/stand_in_fixture.hpp"

namespace zem::stand_in::testing {

class PlansFixture : public AthleteAndCoachFixture {
 protected:
  FormAnswer plans(const std::string& token, const Json& fields, const std::string& cookies = {}) {
    return postForm("/training_plans_api.php", token, fields, cookies);
  }
  Json config(std::int64_t user) {
    Json row = service->db().queryOne("SELECT document, config_rev FROM training_configs WHERE user_id = ?", {user});
    Json document = Json::parse(row["document"].get<std::string>());
    document["config_rev"] = row["config_rev"];
    return document;
  }
  void allowPlanEdits(bool allowed) {
    service->db().execute("UPDATE social_settings SET enabled = ? WHERE user_id = 1 AND setting = 'allow_trainer_edit_plan'",
                          {allowed ? 1 : 0});
  }
  static Json lesson(std::initializer_list<std::pair<const char*, int>> rows) {
    Json list = Json::array();
    for (const auto& [key, sets] : rows) list.push_back({{"key", key}, {"caption", key}, {"sets", sets}});
    return list;
  }
};

}  // namespace zem::stand_in::testing
