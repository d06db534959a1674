// What every player car carries beside its body and lamps: the gamepad controller
// next to the touch and keyboard ones, the steering sensitivity, the barrier warning,
// the synthesised engine sound (off until a run starts it) and the driver camera's
// image-effect switch.
#pragma once

namespace tv {
class Scene;
class SceneObject;
}  // namespace tv

namespace tv::scene {

void AddPlayerCarParts(Scene& scene, SceneObject& car);

}  // namespace tv::scene
