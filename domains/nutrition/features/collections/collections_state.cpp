/*
 * Reads a collection's subscription flag: a record that is no object is unsubscribed, and a
 * missing flag is tested as null.
 */
#include "domains/nutrition/features/collections/collections_state.hpp"

#include "src/util/truthiness.hpp"

namespace zem::domains::nutrition::features::collections::collections_state {

bool isSubscribed(const Json& collection) {
  return collection.is_object() && util::truthiness::isTrueOrOne(collection.value("subscribed", Json()));
}

}  // namespace zem::domains::nutrition::features::collections::collections_state
