// The soft dark patch on the road under a car: the sky light its body keeps off the
// ground. Drawn at every graphics level (the sun's shadow map, where it is on, adds
// the sun's own shadow beside it), so no car ever seems to float.
#pragma once

namespace tv {
class SceneObject;
}

namespace tv::scene {

// A flat patch round the body's footprint (`halfWidth` either side, from `tailZ` to
// `noseZ`) just above the road at `groundY` in the car's own space, on `layer`. The
// patch rides with the car.
SceneObject& AddContactShadow(SceneObject& car, float groundY, float halfWidth, float tailZ, float noseZ, int layer);

}  // namespace tv::scene
