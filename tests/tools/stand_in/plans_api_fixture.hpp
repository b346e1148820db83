#pragma once
// The plans API as a client calls it: form posts under a token, with the athlete and the coach
// signed in.
#include "tests/tools/stand_in/stand_in_fixture.hpp"

namespace zem::stand_in::testing {

struct Answer {
  int status = 0;
  Json body;
};

class PlansFixture : public StandInFixture {
 protected:
  void SetUp() override {
    StandInFixture::SetUp();
    athlete = signIn();
    coach = signIn("coach%40example.org");
  }
  Answer plans(const std::string& token, Json fields, const std::string& cookies = {}) {
    std::string body = "locale=en";
    for (const auto& [key, value] : fields.items()) {
      std::string text = value.is_string() ? value.get<std::string>() : value.dump();
      body += "&" + key + "=" + httplib::detail::encode_query_param(text);
    }
    auto reply = client->Post("/training_plans_api.php", withToken(token, cookies), body,
                              "application/x-www-form-urlencoded");
    if (!reply) return {};
    return {reply->status, Json::parse(reply->body, nullptr, false)};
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

  std::string athlete, coach;
};

}  // namespace zem::stand_in::testing
