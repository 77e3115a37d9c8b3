// Frame statistics: medians of odd and even counts, the 90th percentile, and the summary line with
// and without allocation counts.
#include <gtest/gtest.h>

#include "engine/render/FrameStats.h"

using namespace engine;

TEST(FrameStats, MediansAndPercentiles) {
  struct Case {
    std::vector<double> values;
    double median, p90;
  } cases[] = {
      {{}, 0, 0},
      {{5}, 5, 5},
      {{3, 1, 2}, 2, 3},
      {{4, 1, 3, 2}, 2.5, 4},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 5.5, 9},
      {{10, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1},  // one slow frame in eleven stays out of p90
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(FrameStats::Median(c.values), c.median) << c.values.size();
    EXPECT_DOUBLE_EQ(FrameStats::Percentile(c.values, 0.9), c.p90) << c.values.size();
  }
}

TEST(FrameStats, SummaryLine) {
  FrameStats stats;
  stats.Reserve(3);
  stats.Record(10, 500, 1.0, 0);
  stats.Record(12, 700, 3.0, 2);
  stats.Record(11, 600, 2.0, 0);
  EXPECT_EQ(stats.Summary(),
            "stats: 3 frames, draw calls median 11, triangles median 600, frame CPU median 2.00 ms (p90 3.00 ms), "
            "allocations per frame median 0");
  stats.Record(11, 600, 2.0);  // a frame without an allocation count drops the allocation part
  EXPECT_EQ(stats.Summary(),
            "stats: 4 frames, draw calls median 11, triangles median 600, frame CPU median 2.00 ms (p90 3.00 ms)");
}
