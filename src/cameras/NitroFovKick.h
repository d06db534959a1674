// How much wider a view is drawn while nitro burns: eased in and out over a quarter
// of a second, so the kick reads as a surge rather than a cut. Each view keeps one.
#pragma once

#include "platform/base/math/Mathf.h"

namespace tv::cameras {

struct NitroFovKick {
  static constexpr float kDegrees = 8;  // wider while nitro burns
  float degrees = 0;                    // now, eased towards the kick
  float Step(bool burning, float dt) {
    degrees = Mathf::MoveTowards(degrees, burning ? kDegrees : 0.0f, kDegrees * 4 * dt);
    return degrees;
  }
};

}  // namespace tv::cameras
