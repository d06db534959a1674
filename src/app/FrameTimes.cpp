#include "app/FrameTimes.h"

#include <algorithm>
#include <cmath>

namespace tv::app {

namespace {

// Bucket i > 0 holds [kLow * kRatio^(i-1), kLow * kRatio^i); bucket 0 everything below
// kLow, the last everything above the top (about 100 s).
constexpr double kLow = 0.001;  // ms
constexpr double kRatio = 1.01;
constexpr size_t kBuckets = 1854;

size_t BucketOf(double ms) {
  if (!(ms >= kLow)) return 0;  // NaN too
  const double i = std::floor(std::log(ms / kLow) / std::log(kRatio)) + 1;
  return static_cast<size_t>(std::min(i, static_cast<double>(kBuckets - 1)));
}

// The middle of a bucket on the log scale.
double ValueOf(size_t bucket) {
  if (bucket == 0) return 0;
  return kLow * std::pow(kRatio, static_cast<double>(bucket) - 0.5);
}

}  // namespace

void FrameTimes::Add(double ms) {
  ++count_;
  if (buckets_.empty()) {
    if (exact_.size() < kExactFrames) {
      exact_.push_back(ms);
      return;
    }
    StartBuckets();
  }
  ++buckets_[BucketOf(ms)];
}

void FrameTimes::StartBuckets() {
  buckets_.assign(kBuckets, 0);
  for (double ms : exact_) ++buckets_[BucketOf(ms)];
  std::vector<double>().swap(exact_);
}

double FrameTimes::Percentile(double p) const {
  if (count_ == 0) return 0;
  const double rank = std::ceil(p / 100.0 * static_cast<double>(count_));
  const uint64_t n = static_cast<uint64_t>(std::clamp(rank, 1.0, static_cast<double>(count_)));
  if (buckets_.empty()) {
    std::vector<double> sorted = exact_;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(n - 1), sorted.end());
    return sorted[n - 1];
  }
  uint64_t seen = 0;
  for (size_t i = 0; i < buckets_.size(); ++i) {
    seen += buckets_[i];
    if (seen >= n) return ValueOf(i);
  }
  return ValueOf(buckets_.size() - 1);
}

}  // namespace tv::app
