/*
 * Puts two kinds of car behind the TestCar interface: one wraps a SoloVehicle on a plane, the
 * other owns a whole Engine with a road box and a car from CreateCar. Both constructors fill
 * roadNormal and take the starting flags from the car or its settings. Step then hands flags and
 * input to the car before advancing it by the fixed step, so a changed flag takes effect at the
 * next Step. The readers show the state that step left.
 */
#include "TestCar.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/SettingsStore.h"
#include "platform/vehicle/ArcadeAssistant.h"
#include "platform/vehicle/CarAssembly.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/Drivetrain.h"
#include "platform/vehicle/ScriptedCarController.h"
#include "platform/vehicle/SoloVehicle.h"

namespace tv::vehicle::plausibility {

const char* WorldName(World w) { return w == World::Physics ? "physics world" : "model alone"; }

namespace {

// A 10% slope is an angle of 5.71°, which gives about (0, 0.995, −0.0995).
Vector3 SlopeNormal(float slopePercent) {
  const float a = std::atan(slopePercent / 100.0f);
  return {0, std::cos(a), -std::sin(a)};  // rises towards +z
}

// Solves n · p = 0 for y, so the plane must pass through the origin and n.y must not be zero. At z
// = 10 on a 10% slope the height is 1 m.
float PlaneHeight(Vector3 n, float x, float z) { return -(n.x * x + n.z * z) / n.y; }

class ModelCar final : public TestCar {
 public:
  ModelCar(const CarSettings& s, float dt, float slopePercent, float speed)
      : car_(s, PlaneGround(SlopeNormal(slopePercent))), dt_(dt) {
    roadNormal = car_.ground().normal();
    car_.Place({0, 0, 0}, 0, speed);
    // Step writes the whole struct back, so it has to start as a copy of the car's own flags or
    // their initial values would be lost.
    flags = car_.flags;
  }
  void Step(const DriverInput& in) override {
    car_.flags = flags;
    car_.Step(dt_, in);
  }
  Vector3 position() const override { return car_.body().position(); }
  Quaternion rotation() const override { return car_.body().rotation(); }
  Vector3 velocity() const override { return car_.body().velocity(); }
  Vector3 angularVelocity() const override { return car_.body().angularVelocity(); }
  const VehicleCore& core() const override { return car_.core(); }
  float RoadHeight(float x, float z) const override { return car_.ground().HeightAt(x, z); }

 private:
  SoloVehicle car_;
  float dt_;
};

class WorldCar final : public TestCar {
 public:
  WorldCar(const CarSettings& s, float dt, float slopePercent, float speed)
      : engine_(SettingsStore::InMemory()), dt_(dt), flat_(slopePercent == 0) {
    roadNormal = SlopeNormal(slopePercent);
    InstallPhysics(engine_);
    // Must equal the dt given to engine_.Step, so that one Step call runs one physics step.
    engine_.time().fixedDeltaTime = dt;
    Scene& scene = engine_.scene();
    const Quaternion tilt = Quaternion::FromToRotation(Vector3::up(), roadNormal);
    road_ = &scene.CreateObject("Road");
    // The box is 1 m thick; lowering its centre by half that along the normal puts its top face
    // through the origin, where PlaneHeight expects the road.
    road_->transform().SetPositionAndRotation(roadNormal * -0.5f, tilt);
    road_->AddComponent<BoxCollider>(Vector3{kRoadSize, 1, kRoadSize});

    SceneObject& car = CreateCar(scene, s, {0, 0, 0});
    const RestPose pose = StaticRestPose(s, roadNormal.y);
    // The resting pitch applies in the car's own frame first and the road's tilt after it;
    // swapping the factors would pitch about the wrong axis on a slope.
    const Quaternion rot = tilt * Quaternion::AngleAxis(pose.pitch, Vector3::right());
    car.transform().SetPositionAndRotation(roadNormal * pose.height, rot);
    driver_ = &car.AddComponent<ScriptedCarController>();
    drivetrain_ = car.GetComponent<Drivetrain>();
    body_ = car.GetComponent<RigidBody>();
    arcade_ = car.GetComponent<ArcadeAssistant>();
    flags.layout = s.drive.layout;
    flags.automatic = s.automatic;
    flags.nitroCof = s.drive.nitroCof;
    // Body and drivetrain are both given the speed, so a rolling start does not begin with the two
    // in disagreement.
    if (speed != 0) {
      body_->velocity(rot * Vector3::forward() * speed);
      drivetrain_->core().MatchSpeed(speed);
    }
  }
  // layout and nitroCof are not passed on here, so changing them in `flags` after construction has
  // no effect on this car.
  void Step(const DriverInput& in) override {
    driver_->next = in;
    driver_->ABS = flags.ABS;
    driver_->ESP = flags.ESP;
    driver_->TCS = flags.TCS;
    driver_->smoothInput = flags.smoothInput;
    driver_->steerAssistance = flags.steerAssistance;
    driver_->steerTime = flags.steerTime;
    driver_->steerReleaseTime = flags.steerReleaseTime;
    drivetrain_->automatic = flags.automatic;
    drivetrain_->nitro = flags.nitro;
    arcade_->enabled(flags.arcade);
    // Only the flat road can be moved this way: on a slope, shifting the box in x and z at a fixed
    // height would change the plane.
    if (flat_) FollowWithRoad();
    engine_.Step(dt_);
  }
  Vector3 position() const override { return body_->position(); }
  Quaternion rotation() const override { return body_->rotation(); }
  Vector3 velocity() const override { return body_->velocity(); }
  Vector3 angularVelocity() const override { return body_->angularVelocity(); }
  const VehicleCore& core() const override { return drivetrain_->core(); }
  float RoadHeight(float x, float z) const override { return PlaneHeight(roadNormal, x, z); }

 private:
  static constexpr float kRoadSize = 1000;  // m
  // Long runs leave any finite box behind: the flat road is moved ahead of the car in
  // large jumps (the same plane, so the car never notices).
  void FollowWithRoad() {
    const Vector3 p = body_->position();
    const Vector3 c = road_->transform().position();
    // The road moves once the car is 250 m from its centre, while 250 m still lie ahead. The new
    // centre is rounded to 100 m: a car at z = 251 gets a road centred on 300.
    if (std::fabs(p.x - c.x) < kRoadSize / 4 && std::fabs(p.z - c.z) < kRoadSize / 4) return;
    road_->transform().position({std::round(p.x / 100) * 100, -0.5f, std::round(p.z / 100) * 100});
  }

  // Owns the scene that holds the road and the car; the pointers below refer into it and are valid
  // only as long as it lives.
  Engine engine_;
  float dt_;
  bool flat_;
  SceneObject* road_ = nullptr;
  ScriptedCarController* driver_ = nullptr;
  Drivetrain* drivetrain_ = nullptr;
  RigidBody* body_ = nullptr;
  ArcadeAssistant* arcade_ = nullptr;
};

}  // namespace

std::unique_ptr<TestCar> MakeCar(World world, const CarSettings& s, float dt, float slopePercent, float speed) {
  if (world == World::Model) return std::make_unique<ModelCar>(s, dt, slopePercent, speed);
  return std::make_unique<WorldCar>(s, dt, slopePercent, speed);
}

}  // namespace tv::vehicle::plausibility
