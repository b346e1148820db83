#pragma once
// What the nutrition endpoints read from a JSON body, checked as they read it: a value of the
// wrong kind or out of range is a 400 that names the field.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/json.hpp"
#include "src/util/json_member.hpp"
#include "tools/stand_in/call.hpp"

namespace zem::stand_in::nutrition_fields {

inline constexpr const char* revisionConflict = "nutrition_revision_conflict";
// The largest mass, portion or recipe output in grams: the app's own input range, so that every
// mass the app lets a user type is one the service takes.
inline constexpr double maxMassG = 999999999.999;

// Writes change only the caller's own diary and foods: the coach's athlete cookie is refused.
void refuseTargetUser(Call& call);

// A member of a JSON object, or null.
using util::json_member::member;
// The member as an object; 400 when it is missing or is none.
const Json& object(const Json& record, const char* key);
// A real calendar day "YYYY-MM-DD".
std::string date(const Json& record, const char* key);
// A whole number of at least 0; `fallback` when absent.
std::int64_t count(const Json& record, const char* key, std::optional<std::int64_t> fallback = std::nullopt);
// A finite number in [0, max]; `fallback` when absent.
double amount(const Json& record, const char* key, double max, std::optional<double> fallback = std::nullopt);
// Text of at most maxBytes, trimmed; `fallback` when absent. Required texts may not be empty.
std::string text(const Json& record, const char* key, std::size_t maxBytes,
                 std::optional<std::string> fallback = std::nullopt);
// A 409 nutrition_revision_conflict unless the sent revision is the stored one.
void expectRevision(const Json& record, std::int64_t stored);

// Energy per 100 g from the macros.
double calculatedKcal(double protein, double fat, double carb, double ethanol);

}  // namespace zem::stand_in::nutrition_fields
