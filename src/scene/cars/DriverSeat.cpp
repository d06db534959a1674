/*
 * Fits a car with what its driver holds and touches, from the steering wheel to the pedals, and
 * can turn a mesh inside out for viewing from within. The wheel is made first because the grips
 * hang on it, and the hands component is then given the grips, elbow hints, pedals and wheel as
 * its targets. Everything hangs under the car, and the result only points to the objects made
 * here.
 */
#include "scene/cars/DriverSeat.h"

#include <algorithm>

#include "car/driver/SteeringWheelTurn.h"
#include "car/driver/hands.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Renderers.h"

namespace tv::scene {

namespace {

constexpr float kSeatToWheel = 0.45f;  // m from the seat point forward to the wheel's centre at most

SceneObject& Piece(Scene& s, Transform& parent, const char* name, Vector3 local) {
  SceneObject& o = s.CreateObject(name, &parent);
  o.layer(Layers::PlayerCar);
  o.transform().localPosition(local);
  return o;
}

void Draw(SceneObject& o, MeshPtr mesh, const MaterialPtr& material) {
  o.AddComponent<MeshFilter>().sharedMesh = std::move(mesh);
  o.AddComponent<MeshRenderer>().sharedMaterial(material);
}

}  // namespace

MeshPtr FacingIn(const MeshPtr& mesh) {
  if (!mesh) return mesh;
  // Works on a copy, so the outward-facing mesh passed in can go on being drawn. A null mesh comes
  // back as null.
  MeshPtr in = mesh->Clone();
  // Swapping two corners reverses the winding, (0, 1, 2) becoming (0, 2, 1), so the visible side
  // changes while the vertices stay put. The bound also skips an incomplete triangle at the end.
  for (auto& tris : in->submeshes)
    for (size_t i = 0; i + 2 < tris.size(); i += 3) std::swap(tris[i + 1], tris[i + 2]);
  // Normals have to flip along with the winding, or the inner side would be lit as if it faced
  // outward.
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
  SceneObject& column = Piece(s, root, "SteeringColumn", {p.driverX, p.wheelY, p.wheelZ});
  column.transform().localEulerAngles({70, 0, 0});
  // A child of the column, so the lean stays in the column and the wheel's own rotation is free
  // for steering.
  SceneObject& wheel = Piece(s, column.transform(), "SteeringWheel", {});
  Draw(wheel, Meshes::Cylinder(0.19f, 0.03f, 18), interior);
  wheel.AddComponent<SteeringWheelTurn>();
  out.steeringWheel = &wheel;
  // Children of the wheel, so they travel round with it and take the hand targets along. They sit
  // just inside the 0.19 m rim, and -0.03 in y puts them on the driver's side of it.
  SceneObject& leftGrip = Piece(s, wheel.transform(), "LeftGrip", {-0.18f, -0.03f, 0});
  SceneObject& rightGrip = Piece(s, wheel.transform(), "RightGrip", {0.18f, -0.03f, 0});
  SceneObject& hintL = Piece(s, root, "ElbowHintL", {p.driverX - 0.45f, p.wheelY - 0.35f, p.seatZ + 0.1f});
  SceneObject& hintR = Piece(s, root, "ElbowHintR", {p.driverX + 0.45f, p.wheelY - 0.35f, p.seatZ + 0.1f});
  SceneObject& pedalL = Piece(s, root, "PedalL", {p.driverX - 0.1f, p.floorY, p.pedalZ});
  SceneObject& pedalR = Piece(s, root, "PedalR", {p.driverX + 0.12f, p.floorY, p.pedalZ});

  // Placed at the wheel's centre but hung on the car, so the hand models are not turned by the
  // wheel itself.
  SceneObject& handsObject = Piece(s, root, "Hands", {p.driverX, p.wheelY, p.wheelZ});
  auto& h = handsObject.AddComponent<hands>();
  h.leftIkTarget = leftGrip;
  h.rightIkTarget = rightGrip;
  h.hintLeft = hintL;
  h.hintRight = hintR;
  h.steeringWheel = wheel;
  // The column has the wheel's lean but not its steering turn, which makes it a steady reference
  // for the wheel's direction.
  h.steeringWheelForwardCorrector = column;
  h.leftFootTargetCharacter = pedalL;
  h.rightFootTargetCharacter = pedalR;
  SceneObject& handL = Piece(s, handsObject.transform(), "HandL", {-0.18f, 0, 0});
  SceneObject& handR = Piece(s, handsObject.transform(), "HandR", {0.18f, 0, 0});
  Draw(handL, Meshes::Sphere(0.045f, 6, 10), skin);
  Draw(handR, Meshes::Sphere(0.045f, 6, 10), skin);
  h.leftHandModel = handL;
  h.rightHandModel = handR;
  out.hands = &handsObject;
  // Never so far back that the arms cannot reach the wheel.
  out.seat = &Piece(s, root, "DriverSeat", {p.driverX, p.seatY, std::max(p.seatZ, p.wheelZ - kSeatToWheel)});
  return out;
}

}  // namespace tv::scene
