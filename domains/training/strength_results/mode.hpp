#pragma once
// The three tables of the strength results route: the signed-in user's own best results and the
// two public ratings of the last seven days, the one-repetition maximum one and the weight one.

namespace zem::domains::training::strength_results {

enum class Mode { yours, oneRm, weight };

}  // namespace zem::domains::training::strength_results
