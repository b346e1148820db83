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

// Every form a block may be made or freed through is replaced: the address sanitizer has its own
// nothrow form, whose blocks the replaced delete would otherwise free as another allocator's.
void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& nothrow) noexcept { return operator new(size, nothrow); }
void operator delete(void* block) noexcept { release(block); }
void operator delete[](void* block) noexcept { release(block); }
void operator delete(void* block, std::size_t) noexcept { release(block); }
void operator delete[](void* block, std::size_t) noexcept { release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { release(block); }
