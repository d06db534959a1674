// What a player car carries for the player's views: the driver's-view camera's
// behaviour, the cabin as seen from the seat (windscreen frame, roof lining, door
// tops, mirror, instrument dials) drawn by a cockpit camera of its own over the world,
// the car's own chase-camera distance, and which parts show inside and outside. The
// car is drawn between physics steps.
#pragma once

#include "platform/base/math/Vector.h"
#include "platform/render/Material.h"
#include "scene/cars/CarBodyMesh.h"

namespace tv {
class Scene;
class SceneObject;
}  // namespace tv

namespace tv::scene {

struct CarViewParts {
  SceneObject& car;           // the car's root (rigid body, drivetrain)
  SceneObject& shell;         // the painted body, seen only from outside
  SceneObject& driverCamera;  // the camera at the driver's eyes
  SceneObject& steeringWheel; // drawn as a rim on spokes, so the road shows through it
  SceneObject& dashboard;     // with its instruments
  SceneObject& hands;         // the driver's-view hands
  const CarBodyMeshes& body;
  const BodyShape& shape;
  Vector3 size;               // m, the body box
  float driverX;              // m, the driver's seat across the car
  MaterialPtr trim;           // the cabin's dark trim
};

void DressCarForViews(Scene& scene, const CarViewParts& parts);

}  // namespace tv::scene
