#include "support/CountingAllocator.h"

// The replaced operators pair malloc with free; GCC cannot see that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> g_count{0};
void* Allocate(std::size_t size) {
  g_count.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace

long AllocationCount() { return g_count.load(std::memory_order_relaxed); }

// Weak, so a benchmark that replaces the operators itself still links (its own win; then
// AllocationCount stays 0 in that program).
#define DICHROMA_WEAK __attribute__((weak))
DICHROMA_WEAK void* operator new(std::size_t size) { return Allocate(size); }
DICHROMA_WEAK void* operator new[](std::size_t size) { return Allocate(size); }
DICHROMA_WEAK void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  g_count.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
DICHROMA_WEAK void operator delete(void* p) noexcept { std::free(p); }
DICHROMA_WEAK void operator delete[](void* p) noexcept { std::free(p); }
DICHROMA_WEAK void operator delete(void* p, std::size_t) noexcept { std::free(p); }
DICHROMA_WEAK void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
