/*
 * Turns the subject being shown into a table of route flags. The subject's kind and grants are
 * first reduced to five booleans, and forSubject then spreads those over the top routes and the
 * two groups. Nothing is remembered between calls, so a change of subject or of its grants shows
 * only in a newly built table.
 */
#include "apps/trainer/access_policy.hpp"

#include <string>

#include "domains/trainer/subject.hpp"

namespace zem::apps::trainer::access_policy {

namespace subject = domains::trainer::subject;

namespace {

struct Rights {
  bool console = false, week = false, nutrition = false, plans = false, ownOnly = false;
};

// An athlete with can_edit_plan granted but not can_view_nutrition gives {true, true, false, true,
// false}: plans, exercises and weights open, while the nutrition flags stay false.
Rights rightsOf(const std::optional<Json>& shown) {
  const std::string kind = shown ? subject::kind(*shown) : "self";
  if (kind == "self") return {true, true, true, true, true};
  if (kind == "athlete") {
    return {true, true, subject::granted(*shown, "can_view_nutrition"), subject::granted(*shown, "can_edit_plan"),
            false};
  }
  // A friend leaves just the group chart, which forSubject sets to true without asking the rights.
  if (kind == "friend") return {};
  return {.console = true};  // another kind: the console and the charts
}

}  // namespace

Json forSubject(const std::optional<Json>& shown) {
  const Rights rights = rightsOf(shown);
  return {{"top",
           {{"trainer.console", rights.console},
            {"nutrition.today", rights.nutrition},
            {"training.week", rights.week},
            {"graphs.training.group", true}}},
          {"groups",
           {{"nutrition",
             {{"nutrition.today", rights.nutrition},
              {"nutrition.foods", rights.ownOnly},
              {"nutrition.collections", rights.ownOnly},
              {"nutrition.settings", rights.nutrition},
              {"nutrition.history", rights.ownOnly}}},
            {"training",
             {{"training.week", rights.week},
              {"training.plans", rights.plans},
              {"training.exercises", rights.plans},
              {"training.weights", rights.plans},
              {"training.results", rights.ownOnly}}}}}};
}

}  // namespace zem::apps::trainer::access_policy
