/*
 * Builds the objects a driver needs in a car and wires them into the `hands` component of the
 * driver's-view hands. Column, hints, pedals, hands and seat hang on the car itself, while the
 * wheel hangs on the column and the grips on the wheel. The targets are made before the component
 * that refers to them. The result holds plain pointers to objects under the car.
 */
#include "scene/cars/DriverSeat.h"

#include <algorithm>

#include "car/driver/SteeringWheelTurn.h"
#include "car/driver/hands.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Renderers.h"
#include "scene/kit/Kit.h"

namespace tv::scene {

namespace {

// With the wheel at z 0.5 the seat goes no further back than 0.05, so a seat asked for at 0 moves
// 5 cm forward and one at 0.2 stays.
constexpr float kSeatToWheel = 0.45f;  // m from the seat point forward to the wheel's centre at most

}  // namespace

// Works on a clone, so other users of the mesh keep their outward faces; a null mesh is handed
// back as it is.
MeshPtr FacingIn(const MeshPtr& mesh) {
  if (!mesh) return mesh;
  MeshPtr in = mesh->Clone();
  // Swapping two corners reverses the winding, so triangle 0, 1, 2 becomes 0, 2, 1. The bound
  // skips empty lists and an incomplete last triangle.
  for (auto& tris : in->submeshes)
    for (size_t i = 0; i + 2 < tris.size(); i += 3) std::swap(tris[i + 1], tris[i + 2]);
  // The normals must turn with the faces, or the inside would be lit as if it were the outside.
  for (Vector3& n : in->normals) n = -n;
  in->MarkChanged();
  return in;
}

DriverSeat BuildDriverSeat(Scene& s, SceneObject& car, const CabinPlaces& p, const MaterialPtr& interior,
                           const MaterialPtr& skin) {
  DriverSeat out;
  Transform& root = car.transform();
  // The column leans the wheel towards the driver; the wheel turns about its own axis
  // (local y), whose face towards the driver is its -y side.
  SceneObject& column = kit::Piece(s, Layers::PlayerCar, root, "SteeringColumn", {p.driverX, p.wheelY, p.wheelZ});
  column.transform().localEulerAngles({70, 0, 0});
  SceneObject& wheel = kit::Piece(s, Layers::PlayerCar, column.transform(), "SteeringWheel", {});
  kit::Draw(wheel, Meshes::Cylinder(0.19f, 0.03f, 18), interior);
  wheel.AddComponent<SteeringWheelTurn>();
  out.steeringWheel = &wheel;
  // Children of the wheel, so they travel round with it. They sit 1 cm inside its 0.19 m radius,
  // on the driver's side.
  SceneObject& leftGrip = kit::Piece(s, Layers::PlayerCar, wheel.transform(), "LeftGrip", {-0.18f, -0.03f, 0});
  SceneObject& rightGrip = kit::Piece(s, Layers::PlayerCar, wheel.transform(), "RightGrip", {0.18f, -0.03f, 0});
  // Fixed to the car, so the elbow hints stay put while the wheel turns.
  SceneObject& hintL = kit::Piece(s, Layers::PlayerCar, root, "ElbowHintL", {p.driverX - 0.45f, p.wheelY - 0.35f, p.seatZ + 0.1f});
  SceneObject& hintR = kit::Piece(s, Layers::PlayerCar, root, "ElbowHintR", {p.driverX + 0.45f, p.wheelY - 0.35f, p.seatZ + 0.1f});
  SceneObject& pedalL = kit::Piece(s, Layers::PlayerCar, root, "PedalL", {p.driverX - 0.1f, p.floorY, p.pedalZ});
  SceneObject& pedalR = kit::Piece(s, Layers::PlayerCar, root, "PedalR", {p.driverX + 0.12f, p.floorY, p.pedalZ});

  SceneObject& handsObject = kit::Piece(s, Layers::PlayerCar, root, "Hands", {p.driverX, p.wheelY, p.wheelZ});
  auto& h = handsObject.AddComponent<hands>();
  h.leftIkTarget = leftGrip;
  h.rightIkTarget = rightGrip;
  h.hintLeft = hintL;
  h.hintRight = hintR;
  h.steeringWheel = wheel;
  // The column keeps its lean while the wheel below it in the tree turns.
  h.steeringWheelForwardCorrector = column;
  h.leftFootTargetCharacter = pedalL;
  h.rightFootTargetCharacter = pedalR;
  // These start at the grips' spacing but are not children of the wheel, so only posing makes them
  // follow it.
  SceneObject& handL = kit::Piece(s, Layers::PlayerCar, handsObject.transform(), "HandL", {-0.18f, 0, 0});
  SceneObject& handR = kit::Piece(s, Layers::PlayerCar, handsObject.transform(), "HandR", {0.18f, 0, 0});
  kit::Draw(handL, Meshes::Sphere(0.045f, 6, 10), skin);
  kit::Draw(handR, Meshes::Sphere(0.045f, 6, 10), skin);
  h.leftHandModel = handL;
  h.rightHandModel = handR;
  out.hands = &handsObject;
  // Never so far back that the arms cannot reach the wheel.
  out.seat = &kit::Piece(s, Layers::PlayerCar, root, "DriverSeat", {p.driverX, p.seatY, std::max(p.seatZ, p.wheelZ - kSeatToWheel)});
  return out;
}

}  // namespace tv::scene
