#pragma once
// The graph context: the one record every progress chart reads, put together after each
// successful graphs load from the viewed user's training configuration and the training
// reference. The same module answers the active plan's rows, the workout, exercise and user
// options of the chart pages and the user labels. Pure: arguments are read, what is kept is
// copied, nothing is raised; an argument that is not a record counts as an empty record.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/json.hpp"

namespace zem::domains::training::graphs::context_model {

// Exercise name -> display caption.
using CaptionMap = std::map<std::string, std::string>;

struct GraphContext {
  Json cfgObj = Json::object();         // the viewed user's training configuration
  Json referenceJson = Json::object();  // the training reference as loaded
  Json effective = Json::object();      // see effective_reference
  CaptionMap captions;
  Json viewedUser;  // the user record, or null
  std::string selectedUserLabel;
  int activePlanIndex = 0;
  std::string activePlanName;
  Json configRev = 0;
};

// One exercise of one workout of the active plan.
struct PlanRow {
  int lessonIndex = 0;  // 0-based
  std::string lessonLabel;
  std::string name;
  int iters = 1;  // set count, 1..6
};

// An entry of a chart page's drop-down list.
struct Option {
  std::string value;
  std::string text;
};

struct UserOption {
  std::string value;  // the user id as text
  std::string text;   // the label with the athlete suffix
  Json user;          // a shallow copy of the entry with `is_self` settled
};

// The configuration is taken by value so that a caller done with it can move it in.
GraphContext build(Json cfg, const Json& reference, const Json& viewedUser, const Json& configRev);

int activePlanIndex(const Json& cfg);
// The plan record at the active index, or none without plans.
std::optional<Json> activePlan(const Json& cfg);
std::string activePlanName(const Json& cfg);
std::vector<PlanRow> activePlanRows(const Json& cfg);
std::vector<Option> lessonItems(const Json& cfg);
std::vector<Option> exerciseItems(const Json& cfg, const CaptionMap& captions);
// detail "lesson" keeps the rows of workout `lesson` (read as a number), "exercise" the rows of
// exercise `exercise` (as text); any other detail keeps all rows.
std::vector<PlanRow> resolveRows(const Json& cfg, const std::string& detail, const Json& lesson, const Json& exercise);
CaptionMap buildCaptionMap(const Json& effective);
// The rows' exercise names in row order, each once, empty names left out.
std::vector<std::string> rowNames(const std::vector<PlanRow>& rows);

// The caption, else the name.
std::string captionOf(const CaptionMap& captions, const std::string& name);
// "caption [name]", the text of an exercise option.
std::string exerciseOptionText(const CaptionMap& captions, const std::string& name);

std::string roleCaption(const Json& roleCode);
// A null user gives "—".
std::string userLabel(const Json& user, bool withSuffix = true);
// `current_user`, then the `friends` of a graph payload, each id once; the fallback user alone
// when none of them has an id.
std::vector<UserOption> userOptions(const Json& payload, const Json& fallbackUser = nullptr);

}  // namespace zem::domains::training::graphs::context_model
