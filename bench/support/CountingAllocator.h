#pragma once
// Counts calls of the global operator new in benchmark programs (bench/support is linked into
// every benchmark), so a benchmark can report heap allocations per frame.
long AllocationCount();
