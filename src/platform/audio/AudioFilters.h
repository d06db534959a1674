// Filters on a scene object: they shape every sound the object's audio sources play.
// A disabled filter is bypassed.
#pragma once

#include "platform/core/Component.h"

namespace tv {

class LowPassFilter : public Component {
 public:
  float cutoffFrequency = 5000;   // Hz, 10..22000, default 5000: highs above it fade
  float lowpassResonanceQ = 1;    // 1..10, default 1
};

class HighPassFilter : public Component {
 public:
  float cutoffFrequency = 5000;   // Hz, 10..22000, default 5000: lows below it fade
  float highpassResonanceQ = 1;   // 1..10, default 1
};

}  // namespace tv
