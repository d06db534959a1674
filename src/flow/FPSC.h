// The frame-rate counter: frames per second of real time, sampled every `updateInterval`.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tv {

class Text;

class FPSC : public Component {
 public:
  void Start() override;
  void Update() override;

  float updateInterval = 0.5f;  // s of real time between samples
  Ref<Text> FPSText;
  double lastInterval = 0;      // real time of the last sample
  int frames = 0;               // frames since then
  float fps = 0;
};

}  // namespace tv
