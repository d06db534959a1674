/*
 * Assembles the car in dependency order: the rest pose places it on the road, the drivetrain takes
 * the settings, and the axles get their wheel objects and base travel last. Components find one
 * another later through the shared car object.
 */
#include "platform/vehicle/CarAssembly.h"

#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/ArcadeAssistant.h"
#include "platform/vehicle/Axles.h"
#include "platform/vehicle/CarDynamics.h"
#include "platform/vehicle/Drivetrain.h"
#include "platform/vehicle/SoloVehicle.h"
#include "platform/vehicle/SoundController.h"

namespace tv::vehicle {

SceneObject& CreateCar(Scene& scene, const CarSettings& s, Vector3 groundPoint, float yawDeg, const char* name) {
  SceneObject& car = scene.CreateObject(name);
  car.layer(Layers::PlayerCar);
  const RestPose pose = StaticRestPose(s);
  // Pitch is applied first, in the car's own frame, then yaw turns the pitched car about the
  // world's vertical.
  car.transform().SetPositionAndRotation(
      groundPoint + Vector3{0, pose.height, 0},
      Quaternion::AngleAxis(yawDeg, Vector3::up()) * Quaternion::AngleAxis(pose.pitch, Vector3::right()));
  // The body box sits clear of the road: its bottom well above the wheels' contact.
  const Vector3 size = s.body.size;
  const float clearance = 0.12f;
  // Relative to the body origin, which sits pose.height above the road, so the box starts 0.32 m
  // up. With the default 1.3 m size it is 0.78 m tall.
  const float bottom = -pose.height + clearance + 0.2f;
  const float height = size.y * 0.6f;
  car.AddComponent<BoxCollider>(Vector3{size.x, height, size.z}, Vector3{0, bottom + height * 0.5f, 0});
  RigidBody& body = car.AddComponent<RigidBody>();
  body.mass(s.body.mass);
  body.centerOfMass(s.body.centerOfMass);
  body.angularDrag(0);
  Drivetrain& d = car.AddComponent<Drivetrain>();
  d.Configure(s);
  Axles& axles = car.AddComponent<Axles>();
  const char* names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
  for (int i = 0; i < 4; ++i) {
    SceneObject& w = scene.CreateObject(names[i], &car.transform());
    axles.wheel(i).model = w;
  }
  axles.ApplyAxleParams(s.front.suspension.travel, s.rear.suspension.travel);
  CarDynamics& dyn = car.AddComponent<CarDynamics>();
  // Created without the car as parent, since marks are stored in world positions.
  SceneObject& marks = scene.CreateObject("Skidmarks");
  marks.AddComponent<Skidmarks>();
  dyn.skidmarks = marks;
  car.AddComponent<SoundController>();
  car.AddComponent<ArcadeAssistant>().enabled(false);
  return car;
}

}  // namespace tv::vehicle
