// The exhaust's nitro flames behind a player car.
#pragma once

#include "platform/base/Math.h"

namespace tv {
class SceneObject;
}

namespace tv::scene {

// Two pipes at (±x, y, z) in the car's space, z behind the body.
void AddExhaustFlames(SceneObject& car, Vector3 pipe);

}  // namespace tv::scene
