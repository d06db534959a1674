// Builds a drivable car on the physics world from its settings: the body with its
// collider and rigid body, drivetrain, axles with wheel visuals, dynamics with skid
// marks, sound controller and the arcade assistant (off). The caller adds the
// controller it wants (touch, keyboard or a script) — the first one added steps the car.
//
//   SceneObject& car = CreateCar(scene, settings, {0, 0, 0});
//   car.AddComponent<KeyboardCarController>();
#pragma once

#include "platform/base/Math.h"
#include "platform/vehicle/CarSettings.h"

namespace tv {
class Scene;
class SceneObject;
}  // namespace tv

namespace tv::vehicle {

// `groundPoint` is the road point under the car (the body is lifted to its rest height).
SceneObject& CreateCar(Scene& scene, const CarSettings& settings, Vector3 groundPoint, float yawDeg = 0,
                       const char* name = "Car");

}  // namespace tv::vehicle
