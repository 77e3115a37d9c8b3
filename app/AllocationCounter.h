#pragma once
// Counts calls of the global operator new in the dichroma executable while counting is switched on
// (the --stats runs), so the frame statistics can report heap allocations per frame.
//
//   AllocationCounter::SetEnabled(true);
//   long before = AllocationCounter::Count();  ... one frame ...  Count() - before
class AllocationCounter {
 public:
  static void SetEnabled(bool enabled);
  static bool enabled();
  static long Count();
};
