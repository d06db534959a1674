// The car a scenario drives: the game's car on the physics world (CreateCar on a
// ground box, stepped by the engine like in a run), or the vehicle model alone on its
// own integrator and a plane, kept to tell the model's faults from the world's.
#pragma once

#include <memory>

#include "platform/vehicle/CarSettings.h"
#include "platform/vehicle/VehicleCore.h"

namespace tv::vehicle::plausibility {

enum class World { Physics, Model };
const char* WorldName(World w);

class TestCar {
 public:
  virtual ~TestCar() = default;
  // One physics step with these inputs and the aids in `flags`.
  virtual void Step(const DriverInput& in) = 0;
  virtual Vector3 position() const = 0;   // body origin, world
  virtual Quaternion rotation() const = 0;
  virtual Vector3 velocity() const = 0;   // m/s
  virtual Vector3 angularVelocity() const = 0;
  virtual const VehicleCore& core() const = 0;
  // Road height under (x, z).
  virtual float RoadHeight(float x, float z) const = 0;
  Vector3 roadNormal{0, 1, 0};
  // Aids and the arcade assistant, read before every step (layout and gearbox mode
  // come from the car's settings).
  DrivingFlags flags;
};

// A car standing (or rolling at `speed` m/s along +z) on a road that rises towards +z
// by `slopePercent`, stepped every `dt` s.
std::unique_ptr<TestCar> MakeCar(World world, const CarSettings& s, float dt, float slopePercent = 0, float speed = 0);

}  // namespace tv::vehicle::plausibility
