/*
 * Collects one value per frame in four parallel lists and boils them down to a line of text.
 * Record appends to all four, and Summary takes medians and a percentile from copies, so recording
 * can go on afterwards.
 */
#include "engine/render/FrameStats.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine {

void FrameStats::Reserve(int frames) {
  // A negative count becomes 0, as the cast would turn it into a huge size.
  const size_t n = static_cast<size_t>(std::max(frames, 0));
  _drawCalls.reserve(n);
  _triangles.reserve(n);
  _cpuMs.reserve(n);
  _allocations.reserve(n);
}

void FrameStats::Record(int drawCalls, int triangles, double cpuMilliseconds, long allocations) {
  _drawCalls.push_back(drawCalls);
  _triangles.push_back(triangles);
  _cpuMs.push_back(cpuMilliseconds);
  // One uncounted frame hides the allocation figure for good; the value is still stored to keep
  // the lists equally long.
  if (allocations < 0) _allocationsCounted = false;
  _allocations.push_back(static_cast<double>(allocations));
}

double FrameStats::Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  // For 1, 2, 3, 4 this is (2 + 3) / 2 = 2.5.
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

double FrameStats::Percentile(std::vector<double> v, double fraction) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  // Ranks count from 1: ten values at 0.9 give rank 9, index 8. Fraction 0 gives rank 0, which is
  // taken as the smallest value.
  const double rank = std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(v.size()));
  const size_t index = rank < 1 ? 0 : static_cast<size_t>(rank) - 1;
  return v[std::min(index, v.size() - 1)];
}

std::string FrameStats::Summary() const {
  std::string line = fmt::format("stats: {} frames, draw calls median {:g}, triangles median {:g}, frame CPU median "
                                 "{:.2f} ms (p90 {:.2f} ms)",
                                 frames(), Median(_drawCalls), Median(_triangles), Median(_cpuMs),
                                 Percentile(_cpuMs, 0.9));
  if (_allocationsCounted && !_allocations.empty())
    line += fmt::format(", allocations per frame median {:g}", Median(_allocations));
  return line;
}

}  // namespace engine
