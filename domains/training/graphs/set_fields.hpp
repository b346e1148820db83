#pragma once
// The numbers the charts read from one set row of the progress history, taken in one pass over
// the row: the 1RM and wave pages recompute every session of every exercise on each redraw, so
// a row is not searched once per field. Values read as `lenient_number` reads them; a missing
// or non-numeric field is 0. Cheat and drop-set marks stay with the history's own readers.
#include "engine/json.hpp"

namespace zem::domains::training::graphs::set_fields {

struct SetFields {
  double rep = 0;
  double weight = 0;
  double rir = 0;
  bool marked = false;  // holds a cheat or drop-set field (`dirty`, `DS`, `ds`), whatever its value
};

namespace detail {
double textOr0(const Json& value);

// Numbers without the library's general conversion, which the hot loops feel.
inline double numberOr0(const Json& value) {
  switch (value.type()) {
    case Json::value_t::number_integer: return static_cast<double>(*value.get_ptr<const Json::number_integer_t*>());
    case Json::value_t::number_unsigned: return static_cast<double>(*value.get_ptr<const Json::number_unsigned_t*>());
    case Json::value_t::number_float: return *value.get_ptr<const Json::number_float_t*>();
    default: return textOr0(value);
  }
}
}  // namespace detail

// A row that is not a record reads as all 0.
inline SetFields read(const Json& row) {
  SetFields fields;
  if (!row.is_object()) return fields;
  for (const auto& [key, value] : row.get_ref<const Json::object_t&>()) {
    // Told apart by length and first letter before any comparison: most keys of a row
    // (`count`, `time`) are none of these.
    switch (key.size()) {
      case 2:
        if ((key[0] == 'D' && key[1] == 'S') || (key[0] == 'd' && key[1] == 's')) fields.marked = true;
        break;
      case 3:
        if (key[0] != 'r') break;
        if (key[1] == 'e' && key[2] == 'p') fields.rep = detail::numberOr0(value);
        if (key[1] == 'i' && key[2] == 'r') fields.rir = detail::numberOr0(value);
        break;
      case 5:
        if (key[0] == 'd' && key == "dirty") fields.marked = true;
        break;
      case 6:
        if (key[0] == 'w' && key == "weight") fields.weight = detail::numberOr0(value);
        break;
      default: break;
    }
  }
  return fields;
}

// Neither a cheat nor a drop set, by the progress history's rules; `fields` read from `row`
// spare the lookups for the rows without marks.
bool isPlain(const Json& row, const SetFields& fields);

}  // namespace zem::domains::training::graphs::set_fields
