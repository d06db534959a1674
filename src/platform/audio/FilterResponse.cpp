/*
 * Turns a cut-off and resonance into a single shelf gain. Each shelf function evaluates the
 * matching second-order magnitude at the mixer's fixed corner and clamps it; settings are first
 * forced into a finite, workable range, so the divisions never meet a zero cut-off or q.
 */
#include "platform/audio/FilterResponse.h"

#include <algorithm>
#include <cmath>

namespace tv {

namespace {

// std::clamp would pass NaN through, so non-finite values take a fixed fallback instead.
float SafeQ(float q) { return std::isfinite(q) ? std::clamp(q, 0.5f, 10.0f) : 1.0f; }
float SafeCutoff(float cutoff) { return std::isfinite(cutoff) ? std::clamp(cutoff, 10.0f, 22000.0f) : 5000.0f; }

// |1 - r² + j r/q| for r = hz / cutoff: the common denominator of both responses.
float Denominator(float r, float q) {
  const float a = 1 - r * r;
  const float b = r / q;
  return std::sqrt(a * a + b * b);
}

float ClampGain(float g) { return std::clamp(g, 0.001f, 1.0f); }

}  // namespace

// With q 1 and a cut-off of 2500, 5000 Hz gives r = 2, a denominator of sqrt(9 + 4) = 3.61 and a
// magnitude of 0.28. The cap at 1 removes the resonant peak: q 10 at r = 1 would otherwise give
// 10.
float LowPassMagnitude(float cutoff, float q, float hz) {
  const float r = hz / SafeCutoff(cutoff);
  return std::min(1.0f, 1.0f / Denominator(r, SafeQ(q)));
}

// The mirror case: cut-off 500 at 250 Hz gives r = 0.5 and 0.25 / 0.90 = 0.28.
float HighPassMagnitude(float cutoff, float q, float hz) {
  const float r = hz / SafeCutoff(cutoff);
  return std::min(1.0f, r * r / Denominator(r, SafeQ(q)));
}

float LowPassShelfGain(float cutoff, float q) { return ClampGain(LowPassMagnitude(cutoff, q, kHighShelfCorner)); }
float HighPassShelfGain(float cutoff, float q) { return ClampGain(HighPassMagnitude(cutoff, q, kLowShelfCorner)); }

}  // namespace tv
