#include "tests/screens/heap_count.hpp"

#include <cstdlib>
#include <new>

namespace {

// Per thread: the screens are built on the test's thread, and what the toolkit's own threads do
// meanwhile is no work of theirs.
thread_local std::int64_t made = 0, freed = 0;

void* allocate(std::size_t size) {
  void* block = std::malloc(size ? size : 1);
  if (!block) throw std::bad_alloc();
  ++made;
  return block;
}

void release(void* block) noexcept {
  if (!block) return;
  ++freed;
  std::free(block);
}

}  // namespace

namespace zem::testing::heap_count {

Counts now() {
  return {made, made - freed};
}

}  // namespace zem::testing::heap_count

// The nothrow and sized forms of the standard library come through these.
void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* block) noexcept { release(block); }
void operator delete[](void* block) noexcept { release(block); }
void operator delete(void* block, std::size_t) noexcept { release(block); }
void operator delete[](void* block, std::size_t) noexcept { release(block); }
