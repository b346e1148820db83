#pragma once
// Where a page's or a store's load stands: nothing asked yet, a load in flight, shown, or the
// last load failed. One type for every controller that keeps one, so their states read alike.
namespace zem::core {

enum class LoadStatus { idle, loading, ready, error };

}  // namespace zem::core
