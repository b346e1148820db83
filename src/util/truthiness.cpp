/*
 * Takes booleans directly, because the lenient number reading refuses them, and compares whatever
 * else reads as a number with 1.
 */
#include "src/util/truthiness.hpp"

#include "src/util/lenient_number.hpp"

namespace zem::util::truthiness {

bool isTrueOrOne(const Json& value) {
  if (value.is_boolean()) return value.get<bool>();
  auto number = lenient_number::readDouble(value);
  return number && *number == 1;
}

}  // namespace zem::util::truthiness
