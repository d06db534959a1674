// Applies the stored steering sensitivity to the car's controller before its first frame.
#pragma once

#include "platform/core/Component.h"

namespace tv {

class SetSensitivity : public Component {
 public:
  // steerTime = 0.7 − 0.4 s and steerReleaseTime = 0.25 − 0.24 s for sensitivity s.
  static float SteerTimeFor(float s) { return 0.7f - 0.4f * s; }
  static float SteerReleaseTimeFor(float s) { return 0.25f - 0.24f * s; }
  void Start() override { Apply(); }
  // Again at the run start: the setting may have changed since the car was made.
  void Apply();
};

}  // namespace tv
