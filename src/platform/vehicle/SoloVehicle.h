// A car alone on a plane, moved by FreeBody: the vehicle model without a physics
// world, for unit tests and the measurement programs.
//
//   SoloVehicle car(settings);
//   car.Place({0, 0, 0}, 0);          // standing on the road, heading +z
//   for (...) car.Step(0.02f, input);
#pragma once

#include "platform/vehicle/FreeBody.h"
#include "platform/vehicle/VehicleCore.h"

namespace tv::vehicle {

// Principal inertia of a car body from its box size, mass and scale.
Vector3 BoxInertia(const BodySettings& b);

// Height of the body origin above the road and nose-down pitch (degrees) of a car
// standing with each spring at its static compression; `gravityShare` is the part of
// gravity pressing into the road (cos of the slope).
struct RestPose {
  float height = 0;
  float pitch = 0;
};
RestPose StaticRestPose(const CarSettings& s, float gravityShare = 1);

class SoloVehicle {
 public:
  explicit SoloVehicle(const CarSettings& settings, PlaneGround ground = PlaneGround());

  // Puts the car on the road at `groundPoint` (x, z used; y taken from the plane), turned
  // `yawDeg` about the road normal, with each spring at its static compression.
  void Place(Vector3 groundPoint, float yawDeg, float speed = 0);
  void Step(float dt, const DriverInput& input);

  VehicleCore& core() { return core_; }
  const VehicleCore& core() const { return core_; }
  FreeBody& body() { return body_; }
  const FreeBody& body() const { return body_; }
  const PlaneGround& ground() const { return ground_; }
  DrivingFlags flags;

 private:
  VehicleCore core_;
  FreeBody body_;
  PlaneGround ground_;
};

}  // namespace tv::vehicle
