#include "platform/render/DynamicResolution.h"

#include <algorithm>
#include <cmath>

namespace tv {

namespace {
constexpr float kStep = 0.05f;
constexpr float kLowest = 0.5f;
constexpr int64_t kNever = -1'000'000;

float TopScale(const QualitySettings& q) {
  return std::isfinite(q.renderScale) ? std::clamp(q.renderScale, kLowest, 1.0f) : 1.0f;
}
float Floor(const QualitySettings& q, float top) { return std::clamp(q.minRenderScale, kLowest, top); }
size_t StepIndex(float scale) {
  return static_cast<size_t>(std::clamp(std::lround((scale - kLowest) / kStep), 0L, 10L));
}
}  // namespace

ResolutionStep NextRenderScale(float scale, float averageMs, float budgetMs, float minScale, float maxScale) {
  maxScale = std::clamp(maxScale, kLowest, 1.0f);
  minScale = std::clamp(minScale, kLowest, maxScale);
  float next = std::clamp(scale, minScale, maxScale);
  if (std::isfinite(averageMs) && budgetMs > 0) {
    if (averageMs > budgetMs)
      next = std::max(minScale, next - kStep);
    else if (averageMs < budgetMs * 0.85f)
      next = std::min(maxScale, next + kStep);
  }
  return {next, next != scale};
}

float DynamicResolution::ScaleFor(const QualitySettings& q) const {
  const float top = TopScale(q);
  if (!(q.minRenderScale < top)) return top;  // a fixed scale
  if (!started_) {
    // Halfway down the range, on a step: the first frames are neither late nor blurred.
    const float floor = Floor(q, top);
    return top - std::round((top - floor) * 0.5f / kStep) * kStep;
  }
  return std::clamp(scale_, Floor(q, top), top);
}

void DynamicResolution::Restart() {
  started_ = false;
  frames_ = 0;
  lateInARow_ = 0;
  cameUp_ = false;
  lateAt_.fill(kNever);
}

void DynamicResolution::AddFrame(double workMs, double budgetMs, const QualitySettings& q) {
  const float top = TopScale(q);
  if (!(q.minRenderScale < top)) {  // a fixed scale: any later dynamic range starts afresh
    Restart();
    return;
  }
  if (!started_) {
    lateAt_.fill(kNever);
    scale_ = ScaleFor(q);
    started_ = true;
  }
  ++frameCount_;
  windowMs_[static_cast<size_t>(frames_++)] = static_cast<float>(workMs);
  lateInARow_ = std::isfinite(workMs) && budgetMs > 0 && workMs > budgetMs * 1.25 ? lateInARow_ + 1 : 0;
  const bool atOnce = lateInARow_ >= kLateFramesToStepAtOnce;
  if (frames_ < kFramesPerDecision && !atOnce) return;
  const float now = ScaleFor(q);
  const auto middle = windowMs_.begin() + frames_ / 2;
  std::nth_element(windowMs_.begin(), middle, windowMs_.begin() + frames_);
  float next = NextRenderScale(now, *middle, static_cast<float>(budgetMs), Floor(q, top), top).scale;
  if (next < now) {
    // Only a step up that ran late is remembered: the way down from a heavy moment
    // says nothing about the scales passed on it.
    if (cameUp_) lateAt_[StepIndex(now)] = frameCount_;
  } else if (next > now && frameCount_ - lateAt_[StepIndex(next)] < kFramesBeforeRetry) {
    next = now;  // that step up ran late not long ago
  }
  if (next != now) cameUp_ = next > now;
  scale_ = next;
  frames_ = 0;
  lateInARow_ = 0;
}

}  // namespace tv
