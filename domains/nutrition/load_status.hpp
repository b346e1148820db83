#pragma once
// Where a nutrition page's data stands: nothing asked yet, a load in flight, shown, or the last
// load failed. Each page's state record keeps one.
namespace zem::domains::nutrition {

enum class LoadStatus { idle, loading, ready, error };

}  // namespace zem::domains::nutrition
