#pragma once
// The records the nutrition service builds from the client's own: the day as a save sends it,
// the image entity of an item or food row, and a diary item made from a food row.
#include <optional>
#include <string>

#include "engine/json.hpp"

namespace zem::domains::nutrition::wire_records {

// A number or numeric text as a wire number (whole values without a fraction), else 0.
Json number(const Json& value);
// The value's name, else its `name_snapshot`, else "", without surrounding white space.
std::string trimmedName(const Json& item);

// The day with its sections and its named items only; blank items keep their place in the
// numbering, so sort orders can have gaps.
Json daySaveForm(const Json& day);

// {entity_type, entity_id, revision} of a food or recipe, the numbers null when they do not
// read as numbers; none for any other kind.
std::optional<Json> imageReference(const Json& itemOrFood);

// A diary item of a food row: its default portion (else 100 g) and the source id of its kind.
Json itemFromFood(const Json& food);

}  // namespace zem::domains::nutrition::wire_records
