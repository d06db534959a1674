#include "scoring/ScoreRules.h"

#include <cmath>
#include <limits>

#include "platform/base/math/Mathf.h"
#include "run/Progress.h"

namespace tv::scoring {

float PowerFactor(float maxPower) {
  const int r = Mathf::RoundToInt(maxPower * 0.01f);
  return Mathf::Clamp(static_cast<float>(r) * 0.3f, 1.0f, 2.0f);
}

float PassScore(float hitDistance, float currentspeed, float maxPower) {
  if (!(currentspeed >= kPassMinSpeed)) return 0;
  return (kPassRayLength - hitDistance) * PowerFactor(maxPower) * currentspeed * 0.5f;
}

float FadeSideScore(float alpha, float unscaledDt, bool driftMode) {
  // Outside the drift mode a fresh score holds almost still, then drops fast.
  const float k = driftMode ? 3.0f : (alpha >= 0.95f ? 0.05f : 2.0f);
  return Mathf::Lerp(alpha, 0.0f, unscaledDt * k);
}

// Steps summed in float fall a hair short of a round time (15 × 0.02 s < 0.3 s),
// which would stretch every window by one step.
constexpr float kStepSumSlack = 1e-4f;

DriftPayout DriftStep(DriftState& s, float slipAngle, float steerInput, float currentspeed, float dt) {
  s.driftTimer += dt;

  if (steerInput != 0) {
    s.inputTimerStart = false;
    s.inputSteerNotUsed = false;
    s.inputTimer = 0;
  } else {
    if (!s.inputTimerStart) {
      s.inputTimer = 0;
      s.inputTimerStart = true;
    }
    s.inputTimer += dt;
    if (s.inputTimer >= kSteerIdleLimit - kStepSumSlack) s.inputSteerNotUsed = true;
  }

  if (std::fabs(slipAngle) > kDriftMinAngle && currentspeed >= kDriftMinSpeed) {
    s.sign = slipAngle > 0 ? 1 : -1;
    if (!s.inputSteerNotUsed)
      s.driftScores += std::fabs(slipAngle * 0.03f * Mathf::Clamp(currentspeed * 0.015f, 0.3f, 1.0f));
  } else {
    s.sign = 0;
  }

  DriftPayout out;
  if (s.driftTimer >= kDriftWindow - kStepSumSlack) {
    if (s.driftScores != 0 && s.sign != 0) {
      out.paid = true;
      out.sign = s.sign;
      // The sum is never negative; the nudge keeps 2.9999998 (five steps of 0.6)
      // from losing a whole point to float rounding.
      out.points = std::trunc(s.driftScores + 1e-4f);
    }
    s.driftScores = 0;
    s.driftTimer = 0;
  }
  return out;
}

int32_t AddRunPoints(int32_t record, float points) {
  if (std::isnan(points)) return record;
  // Clamp before the cast: a float beyond the integer range has no defined conversion.
  const double whole = std::trunc(Mathf::Clamp(points, -4.0e9f, 4.0e9f));
  return SaturatingCoins(record, static_cast<int64_t>(whole));
}

}  // namespace tv::scoring
