// The garage stage: a floor with a round pad, key and fill lights, and the garage
// camera circling slowly round the car on show (a drag turns it by hand).
// `carSpot` is the garage's `garage` object: the car is set on it. The car itself stands still on its wheels (turning
// it would fight its tyres' grip), so the view goes round it instead.
#pragma once

#include "platform/core/Ref.h"
#include "scene/cars/PlayerCarData.h"

namespace tv {
class Scene;
class SceneObject;
class CameraPosition;
}  // namespace tv

namespace tv::scene {

struct GarageStage {
  Ref<SceneObject> root;       // floor, lights and camera
  Ref<SceneObject> carSpot;      // where the car on show stands (its position is the floor's top)
  Ref<SceneObject> camera;       // the garage camera, orbiting the car spot
  Ref<CameraPosition> fitter;    // fits the camera's viewport to the screen's shape
};

GarageStage BuildGarageStage(Scene& scene, const GarageStageData& data);

}  // namespace tv::scene
