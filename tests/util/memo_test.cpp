/*
 * Checks a memo that holds one result together with the inputs it was worked out from. A call
 * passes a function and the current inputs; the function runs only if the inputs differ from the
 * kept ones.
 */
#include "src/util/memo.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/json.hpp"

namespace {

using zem::Json;

// Each call after the first, in order: whether it works the result out again.
TEST(Memo, WorksTheResultOutAgainOnlyWhenAnInputDiffers) {
  zem::util::Memo<std::string, Json, int> memo;
  int computed = 0;
  auto get = [&](const Json& list, int count) {
    return memo.get(
        [&] {
          ++computed;
          return list.dump() + "*" + std::to_string(count);
        },
        list, count);
  };
  EXPECT_EQ(get(Json::array({1, 2}), 3), "[1,2]*3");
  struct Case {
    const char* shows;
    Json list;
    int count;
    bool again;
  };
  // The rows depend on their order, as each is compared with the inputs of the call before it. In
  // the third the count stays 4, so only the nested list can cause the new run.
  for (const auto& c : std::vector<Case>{
           {"equal inputs in other storage", Json::array({1, 2}), 3, false},
           {"the other input changed", Json::array({1, 2}), 4, true},
           {"a nested value changed", Json::array({1, Json::array({2})}), 4, true},
           {"back to an older set: only the last one is kept", Json::array({1, 2}), 3, true},
           {"the same again", Json::array({1, 2}), 3, false},
       }) {
    const int before = computed;
    EXPECT_EQ(get(c.list, c.count), c.list.dump() + "*" + std::to_string(c.count)) << c.shows;
    EXPECT_EQ(computed - before, c.again ? 1 : 0) << c.shows;
  }
}

TEST(Memo, AFailedComputationKeepsTheLastResult) {
  zem::util::Memo<int, int> memo;
  EXPECT_EQ(memo.get([] { return 1; }, 1), 1);
  EXPECT_THROW(memo.get([]() -> int { throw std::runtime_error("no"); }, 2), std::runtime_error);
  // A 9 here would mean that the throwing call had replaced or dropped the kept input 1.
  EXPECT_EQ(memo.get([] { return 9; }, 1), 1) << "still kept for the first input";
}

}  // namespace
