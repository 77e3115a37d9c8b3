#pragma once
// Counts calls of the global operator new in benchmark programs (bench/support is linked into
// every benchmark), so a benchmark can report heap allocations per frame.
//   AllocationCount()          calls of operator new so far
//   SetAllocationTrap(true)    from now on every allocation also writes its call stack to
//                              stderr (raw addresses: addr2line -C -f -e PROGRAM resolves them),
//                              to find what allocates in a path that must not
//   MallocCount()              heap blocks taken at the C level (malloc, calloc, realloc), which
//                              includes every operator new and what libraries such as Box2D
//                              take directly; -1 under AddressSanitizer, which owns malloc
long AllocationCount();
long MallocCount();
void SetAllocationTrap(bool on);
