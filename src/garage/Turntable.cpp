/*
 * Yaws by speed times frame time: 10 degrees per second over 0.02 s gives 0.2 degrees.
 */
#include "garage/Turntable.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace tv {

void Turntable::Update() {
  if (degreesPerSecond == 0) return;
  transform().Rotate({0, degreesPerSecond * time().deltaTime(), 0}, false);
}

}  // namespace tv
