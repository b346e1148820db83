#include "tests/screens/heap_count.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::int64_t> made{0}, freed{0};

void* allocate(std::size_t size) {
  void* block = std::malloc(size ? size : 1);
  if (!block) throw std::bad_alloc();
  made.fetch_add(1, std::memory_order_relaxed);
  return block;
}

void release(void* block) noexcept {
  if (!block) return;
  freed.fetch_add(1, std::memory_order_relaxed);
  std::free(block);
}

}  // namespace

namespace zem::testing::heap_count {

Counts now() {
  const std::int64_t all = made.load(std::memory_order_relaxed);
  return {all, all - freed.load(std::memory_order_relaxed)};
}

}  // namespace zem::testing::heap_count

// The nothrow and sized forms of the standard library come through these.
void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* block) noexcept { release(block); }
void operator delete[](void* block) noexcept { release(block); }
void operator delete(void* block, std::size_t) noexcept { release(block); }
void operator delete[](void* block, std::size_t) noexcept { release(block); }
