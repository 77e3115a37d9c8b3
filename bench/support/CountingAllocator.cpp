#include "support/CountingAllocator.h"

// The replaced operators pair malloc with free; GCC cannot see that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> g_count{0};
std::atomic<bool> g_trap{false};
thread_local bool t_inTrap = false;  // backtrace may allocate itself

void Trap(std::size_t size) {
  if (t_inTrap) return;
  t_inTrap = true;
  void* frames[24];
  const int n = backtrace(frames, 24);
  char header[64];
  const int length = std::snprintf(header, sizeof header, "allocation of %zu bytes:\n", size);
  if (length > 0) (void)!write(2, header, static_cast<size_t>(length));
  backtrace_symbols_fd(frames, n, 2);
  t_inTrap = false;
}

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer owns malloc: blocks are not counted at that level.
void* RawMalloc(std::size_t size) { return std::malloc(size); }
#else
std::atomic<long> g_mallocs{0};
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void __libc_free(void* block);
}
void* RawMalloc(std::size_t size) {
  g_mallocs.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(size);
}
#endif

void* Allocate(std::size_t size) {
  g_count.fetch_add(1, std::memory_order_relaxed);
  if (g_trap.load(std::memory_order_relaxed)) Trap(size);
  if (void* p = RawMalloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace

long AllocationCount() { return g_count.load(std::memory_order_relaxed); }

#if !defined(__SANITIZE_ADDRESS__)
// Every heap block of the program, also those that C code and libraries (Box2D's block
// allocator, the C library) take with malloc directly. The program's malloc family replaces
// the C library's and forwards to it.
extern "C" void* malloc(std::size_t size) {
  if (g_trap.load(std::memory_order_relaxed)) Trap(size);
  return RawMalloc(size);
}
extern "C" void* calloc(std::size_t count, std::size_t size) {
  g_mallocs.fetch_add(1, std::memory_order_relaxed);
  if (g_trap.load(std::memory_order_relaxed)) Trap(count * size);
  return __libc_calloc(count, size);
}
extern "C" void* realloc(void* block, std::size_t size) {
  g_mallocs.fetch_add(1, std::memory_order_relaxed);
  if (g_trap.load(std::memory_order_relaxed)) Trap(size);
  return __libc_realloc(block, size);
}
extern "C" void free(void* block) { __libc_free(block); }
#endif

long MallocCount() {
#if defined(__SANITIZE_ADDRESS__)
  return -1;
#else
  return g_mallocs.load(std::memory_order_relaxed);
#endif
}

void SetAllocationTrap(bool on) {
  if (on) {
    // The first backtrace loads the unwinder, which allocates: get that done now.
    void* frame[1];
    t_inTrap = true;
    backtrace(frame, 1);
    t_inTrap = false;
  }
  g_trap.store(on, std::memory_order_relaxed);
}

// Weak, so a benchmark that replaces the operators itself still links (its own win; then
// AllocationCount stays 0 in that program).
#define DICHROMA_WEAK __attribute__((weak))
DICHROMA_WEAK void* operator new(std::size_t size) { return Allocate(size); }
DICHROMA_WEAK void* operator new[](std::size_t size) { return Allocate(size); }
DICHROMA_WEAK void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  g_count.fetch_add(1, std::memory_order_relaxed);
  return RawMalloc(size ? size : 1);
}
DICHROMA_WEAK void operator delete(void* p) noexcept { std::free(p); }
DICHROMA_WEAK void operator delete[](void* p) noexcept { std::free(p); }
DICHROMA_WEAK void operator delete(void* p, std::size_t) noexcept { std::free(p); }
DICHROMA_WEAK void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
