// The player car's weather and tyre effects: smoke and spray under its wheels, drops
// on its windscreen.
#pragma once

#include "platform/base/Math.h"

namespace tv {
class SceneObject;
}

namespace tv::scene {

// Emitters on the road under each of the car's four wheels (where its axles' models
// stand), driven by a TyreEffects on the car.
void AddTyreEffects(SceneObject& car);

// Drops on the glass from `foot` to `top` (the car's space), `width` across; the
// emitter is a child of `parent`, so it takes the layer the parent's views draw.
void AddWindscreenDrops(SceneObject& parent, Vector3 foot, Vector3 top, float width);

}  // namespace tv::scene
