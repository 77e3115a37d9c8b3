#pragma once
// FrameStats: per-frame figures of a run (draw calls, triangles, CPU time of the engine frame,
// heap allocations) and their medians, for `dichroma --stats` and `dichroma screenshot --stats`.
//
//   FrameStats stats;
//   stats.Reserve(600);                      // no allocation while recording up to that many
//   stats.Record(drawCalls, triangles, cpuMilliseconds, allocations);   // allocations -1: not counted
//   std::string line = stats.Summary();
//   // "stats: 600 frames, draw calls median 41, triangles median 5230, frame CPU median 2.10 ms
//   //  (p90 2.60 ms), allocations per frame median 0"
//
// Medians of an even count are the mean of the two middle values; p90 is the nearest-rank 90th
// percentile. The allocation part appears only when every recorded frame counted allocations.
#include <string>
#include <vector>

namespace engine {

class FrameStats {
 public:
  void Reserve(int frames);
  void Record(int drawCalls, int triangles, double cpuMilliseconds, long allocations = -1);
  int frames() const { return static_cast<int>(_drawCalls.size()); }

  static double Median(std::vector<double> values);
  static double Percentile(std::vector<double> values, double fraction);
  std::string Summary() const;

 private:
  std::vector<double> _drawCalls, _triangles, _cpuMs, _allocations;
  bool _allocationsCounted = true;
};

}  // namespace engine
