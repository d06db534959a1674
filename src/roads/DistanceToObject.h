// On the player's car: the side barriers glow red as the car strays beyond |x| 17.
#pragma once

#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace tv {

class DistanceToObject : public Component {
 public:
  static constexpr float kClearZone = 17;  // world units of |x| within which both stay clear

  MaterialPtr barier_left;   // its shader shows the alpha of "_Color"
  MaterialPtr barier_right;

  void Update() override;
};

// Alpha of the right and left barriers for a car at world x.
struct BarrierAlpha {
  float left = 0, right = 0;
};
constexpr BarrierAlpha BarrierAlphaAt(float x) {
  BarrierAlpha a;
  if (x > DistanceToObject::kClearZone) a.right = x / 255.0f;
  if (x < -DistanceToObject::kClearZone) a.left = -x / 255.0f;
  return a;
}

}  // namespace tv
