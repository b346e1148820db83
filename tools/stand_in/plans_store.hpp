#pragma once
// A user's stored plans for the endpoints beside the plans API that change them (the exercise
// catalogue's plan membership): the same reads and the same revision-checked write.
#include <cstdint>
#include <functional>
#include <optional>

#include "tools/stand_in/database.hpp"

namespace zem::stand_in::plans_store {

// The user's plans; on first use they are made from the config and kept.
Json plansOf(Database& db, std::int64_t user);
// The 0-based current plan of the config, clamped to the plans there are.
std::int64_t currentPlanOf(const Json& config, std::size_t count);
// Changes the plans under the revision named (refused as "config_revision_conflict"), stores them
// and rewrites PLANS_EXERCISES and CURRENT_PLAN of the config under one new revision.
void change(Database& db, std::int64_t user, std::optional<std::int64_t> revision,
            const std::function<void(Json& plans, std::int64_t& current)>& change);
// The first week proposed to someone with a plan and no week yet: a workout for each lesson of
// the current plan, each exercise with its sets empty and its targets left to the planning.
// None without a plan.
Json firstWeekOf(Database& db, std::int64_t user, const Json& config);

}  // namespace zem::stand_in::plans_store
