#pragma once
// The smart plan's week as the stand-in makes it: small and deterministic, so walks and tests
// can name what comes back. The split gives the days and their tags; each day takes the
// reference's exercises of its muscle groups whose weight range is allowed (an exercise with its
// own weight always is), until the day's share of each group's weekly minimum is met or it holds
// eight rows. Another variant starts each day's exercises further along the list.
#include <cstdint>

#include "engine/json.hpp"

namespace zem::stand_in::plans_smart {

// options: the client's smart options; config: the user's training config (its range overrides).
// Answers {lessons, day_tags}.
Json generate(const Json& options, const Json& config, std::uint64_t variant);

}  // namespace zem::stand_in::plans_smart
