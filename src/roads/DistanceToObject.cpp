/*
 * Sets both barriers' red alpha from this object's world x every frame: x = 51 gives right 0.2,
 * left 0.
 */
#include "roads/DistanceToObject.h"

#include "platform/core/SceneObject.h"

namespace tv {

void DistanceToObject::Update() {
  const BarrierAlpha a = BarrierAlphaAt(transform().position().x);
  if (barier_left) barier_left->SetColor("_Color", Color(1, 0, 0, a.left));
  if (barier_right) barier_right->SetColor("_Color", Color(1, 0, 0, a.right));
}

}  // namespace tv
