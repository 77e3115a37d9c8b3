#pragma once
// Counts the calls of the global operator new in one test program, for the tests that prove a
// steady frame or step allocates nothing:
//
//   #include "support/CountingNew.h"       // in exactly ONE .cpp of the test program
//   const long before = testsupport::g_allocations.load();
//   ... frames ...
//   EXPECT_EQ(testsupport::g_allocations.load() - before, 0);
//
// The replacements hand out malloc memory (and free it in every delete form), so they must be
// defined once per program: this header holds definitions, not declarations.

// The replaced operators pair malloc with free; GCC cannot see that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <atomic>
#include <cstdlib>
#include <new>

namespace testsupport {
inline std::atomic<long> g_allocations{0};
}  // namespace testsupport

void* operator new(std::size_t size) {
  testsupport::g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  testsupport::g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// The standard library's temporary buffers (stable_sort) use the nothrow forms: they must pair
// with the same free.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  testsupport::g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  testsupport::g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
