// The driver's place in a player car: the steering wheel (it turns with the steering
// and carries the grips the hands hold), the elbow hints and pedal targets, the seat
// the driver figure is created on, and the driver's-view hands with their posing
// component.
#pragma once

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace tv {
class Scene;
class SceneObject;
}  // namespace tv

namespace tv::scene {

// Car-space places, m.
struct CabinPlaces {
  float driverX = -0.4f;   // the driver's line
  float wheelY = 0.9f;     // the steering wheel's centre
  float wheelZ = 0.5f;
  float seatY = 0.55f;     // the seat's top
  float seatZ = 0;
  float floorY = 0.3f;     // the pedals' height
  float pedalZ = 0.9f;
};

struct DriverSeat {
  SceneObject* hands = nullptr;  // the driver's-view hands (with their `hands` component)
  SceneObject* seat = nullptr;   // where the figure goes
  SceneObject* steeringWheel = nullptr;
};

// The same mesh facing the other way (a cabin box seen from inside, so that the
// driver shows through the glass).
MeshPtr FacingIn(const MeshPtr& mesh);

DriverSeat BuildDriverSeat(Scene& scene, SceneObject& car, const CabinPlaces& places, const MaterialPtr& interior,
                           const MaterialPtr& skin);

}  // namespace tv::scene
