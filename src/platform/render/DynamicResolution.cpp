#include "platform/render/DynamicResolution.h"

#include <algorithm>
#include <cmath>

namespace tv {

namespace {
constexpr float kStep = 0.05f;
constexpr float kLowest = 0.5f;

float TopScale(const QualitySettings& q) {
  return std::isfinite(q.renderScale) ? std::clamp(q.renderScale, kLowest, 1.0f) : 1.0f;
}
}  // namespace

ResolutionStep NextRenderScale(float scale, float averageMs, float budgetMs, float minScale, float maxScale) {
  maxScale = std::clamp(maxScale, kLowest, 1.0f);
  minScale = std::clamp(minScale, kLowest, maxScale);
  float next = std::clamp(scale, minScale, maxScale);
  if (std::isfinite(averageMs) && budgetMs > 0) {
    if (averageMs > budgetMs * 1.08f)
      next = std::max(minScale, next - kStep);
    else if (averageMs < budgetMs * 0.85f)
      next = std::min(maxScale, next + kStep);
  }
  return {next, next != scale};
}

float DynamicResolution::ScaleFor(const QualitySettings& q) const {
  const float top = TopScale(q);
  if (!(q.minRenderScale < top)) return top;  // a fixed scale
  return std::clamp(scale_, std::max(q.minRenderScale, kLowest), top);
}

void DynamicResolution::AddFrame(double workMs, double budgetMs, const QualitySettings& q) {
  const float top = TopScale(q);
  if (!(q.minRenderScale < top)) {  // a fixed scale: start any later dynamic range from the top
    scale_ = top;
    sumMs_ = 0;
    frames_ = 0;
    return;
  }
  sumMs_ += workMs;
  if (++frames_ < kFramesPerDecision) return;
  scale_ = NextRenderScale(ScaleFor(q), static_cast<float>(sumMs_ / frames_), static_cast<float>(budgetMs),
                           q.minRenderScale, top)
               .scale;
  sumMs_ = 0;
  frames_ = 0;
}

}  // namespace tv
