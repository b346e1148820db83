/*
 * Keeps the slower steps of reading a set row out of the header: converting values that are not
 * JSON numbers, and judging rows that carry marks.
 */
#include "domains/training/graphs/set_fields.hpp"

#include "domains/training/week/progress_history.hpp"
#include "src/util/lenient_number.hpp"

namespace zem::domains::training::graphs::set_fields {

double detail::textOr0(const Json& value) { return util::lenient_number::readDouble(value).value_or(0); }

bool isPlain(const Json& row, const SetFields& fields) {
  return !fields.marked || (!week::progress_history::hasCheat(row) && !week::progress_history::hasDropSet(row));
}

}  // namespace zem::domains::training::graphs::set_fields
