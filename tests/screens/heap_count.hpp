// The heap blocks of the calling thread as counted by the program's own operator new and delete
// (heap_count.cpp): work a test can compare where times would be flaky on a busy machine.
#pragma once

#include <cstdint>

namespace zem::testing::heap_count {

struct Counts {
  std::int64_t made = 0;  // blocks the thread allocated so far
  std::int64_t live = 0;  // less the blocks it freed
};

Counts now();

}  // namespace zem::testing::heap_count
