#pragma once
// Counts heap allocations made through operator new in this test executable, to prove that a
// path allocates nothing:
//   AllocationCounter counter;  ... code ...;  EXPECT_EQ(counter.Count(), 0);
#include <cstdint>

class AllocationCounter {
 public:
  AllocationCounter();
  int64_t Count() const;

 private:
  int64_t _start;
};
