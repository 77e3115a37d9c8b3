/*
 * Replaces the program's global new and delete with versions built on malloc and free, and counts
 * calls of new while a switch is on. The throwing forms share one helper; the nothrow forms repeat
 * its counting because they return null where the helper throws. The count is not reset here, so a
 * caller measures a stretch by subtracting two readings.
 */
#include "app/AllocationCounter.h"

// The replaced operators pair malloc with free; GCC cannot see that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Constant-initialized, so new already works during other files' static initialization. Relaxed
// atomics keep the count exact across threads but order no other memory.
std::atomic<bool> g_enabled{false};
std::atomic<long> g_count{0};

void* Allocate(std::size_t size) {
  if (g_enabled.load(std::memory_order_relaxed)) g_count.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would pass for exhaustion; asking for one byte gives new a
  // real pointer for size 0.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace

void AllocationCounter::SetEnabled(bool enabled) { g_enabled.store(enabled, std::memory_order_relaxed); }
bool AllocationCounter::enabled() { return g_enabled.load(std::memory_order_relaxed); }
long AllocationCounter::Count() { return g_count.load(std::memory_order_relaxed); }

// Weak, so another replacement linked into the program wins without a clash (the count then
// stays 0).
#define DICHROMA_WEAK __attribute__((weak))
DICHROMA_WEAK void* operator new(std::size_t size) { return Allocate(size); }
DICHROMA_WEAK void* operator new[](std::size_t size) { return Allocate(size); }
DICHROMA_WEAK void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (g_enabled.load(std::memory_order_relaxed)) g_count.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
DICHROMA_WEAK void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  if (g_enabled.load(std::memory_order_relaxed)) g_count.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
DICHROMA_WEAK void operator delete(void* p) noexcept { std::free(p); }
DICHROMA_WEAK void operator delete[](void* p) noexcept { std::free(p); }
DICHROMA_WEAK void operator delete(void* p, std::size_t) noexcept { std::free(p); }
DICHROMA_WEAK void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
DICHROMA_WEAK void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
DICHROMA_WEAK void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
