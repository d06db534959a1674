// The sun's object. Its brightness is driven by GameTime through `sunLight`; these
// values are kept for the scene and only `giveLight` is worked out here.
#pragma once

#include "platform/core/Component.h"

namespace tv {

class Sun : public Component {
 public:
  float maxLightBrightness = 1;  // light intensity, 0..8
  float minLightBrightness = 0;  // light intensity, 0..8
  float maxFlareBrightness = 1;  // flare brightness, 0..1
  float minFlareBrightness = 0;  // flare brightness, 0..1
  bool giveLight = false;        // the object carries a light; set before the first frame

  void Start() override;
};

}  // namespace tv
