// Frame times of a run, for the report's percentiles, in memory that stays flat over
// an endless run: the first frames are kept exactly, later ones go into buckets 1 %
// wide on a log scale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tv::app {

class FrameTimes {
 public:
  // Exactly kept frames before the buckets take over: about 18 minutes at 60 per second.
  static constexpr size_t kExactFrames = 1 << 16;

  void Add(double ms);
  // Nearest rank; exact while every frame is kept, else within 1 % of the true value.
  // 0 when no frame ran.
  double Percentile(double p) const;
  uint64_t count() const { return count_; }

 private:
  void StartBuckets();

  uint64_t count_ = 0;
  std::vector<double> exact_;
  std::vector<uint64_t> buckets_;  // empty while the frames are kept exactly
};

}  // namespace tv::app
