/*
 * Runs a vehicle core on a self-integrated body over a plane. Place puts the body in its estimated
 * rest pose and resets the core; Step lets the core add its forces and then integrates the body,
 * which uses them up.
 */
#include "platform/vehicle/SoloVehicle.h"

#include <algorithm>

namespace tv::vehicle {

// Solid-box formula: 1200 kg, scale 1 and a size of 2 × 1 × 4 m give 100 × (1 + 16) = 1700 kg·m²
// about x.
Vector3 BoxInertia(const BodySettings& b) {
  const float m = b.mass * b.inertiaScale / 12.0f;
  const Vector3 s = b.size;
  return {m * (s.y * s.y + s.z * s.z), m * (s.x * s.x + s.z * s.z), m * (s.x * s.x + s.y * s.y)};
}

RestPose StaticRestPose(const CarSettings& s, float gravityShare) {
  const float wb = std::max(0.1f, s.wheelbase());
  // Front axle's share of the weight: a centre of mass 1.5 m ahead of the rear axle with a 2.5 m
  // wheelbase gives 0.6.
  const float frontShare = std::clamp((s.body.centerOfMass.z - s.rear.z) / wb, 0.0f, 1.0f);
  const float g = 9.81f * s.body.mass * gravityShare;
  const float cf = std::min(s.front.suspension.travel, 0.5f * g * frontShare / s.front.suspension.spring);
  const float cr = std::min(s.rear.suspension.travel, 0.5f * g * (1 - frontShare) / s.rear.suspension.spring);
  // Body height above the road at each axle: radius + droop − mount height.
  const float hf = s.front.wheelRadius + (s.front.suspension.travel - cf) - s.front.mountHeight;
  const float hr = s.rear.wheelRadius + (s.rear.suspension.travel - cr) - s.rear.mountHeight;
  RestPose p;
  p.pitch = std::atan2(hr - hf, wb) * 57.29578f;
  // Follows the line between the two axle heights to z = 0, the body's origin.
  p.height = hr + (hf - hr) * (0 - s.rear.z) / wb;
  return p;
}

SoloVehicle::SoloVehicle(const CarSettings& settings, PlaneGround ground)
    : core_(settings), body_(settings.body.mass, BoxInertia(settings.body), settings.body.centerOfMass), ground_(ground) {
  flags.layout = settings.drive.layout;
  flags.automatic = settings.automatic;
  flags.nitroCof = settings.drive.nitroCof;
}

void SoloVehicle::Place(Vector3 groundPoint, float yawDeg, float speed) {
  const CarSettings& s = core_.settings();
  const Vector3 n = ground_.normal();
  const Quaternion tilt = Quaternion::FromToRotation(Vector3::up(), n);
  const Quaternion rot = tilt * Quaternion::AngleAxis(yawDeg, Vector3::up());
  // Only gravity along the plane's normal loads the springs, so on a slope they are compressed
  // less.
  const RestPose pose = StaticRestPose(s, std::max(0.0f, n.y));
  const float h = pose.height;
  const Quaternion finalRot = rot * Quaternion::AngleAxis(pose.pitch, Vector3::right());
  // The height comes from the plane; groundPoint.y is not used.
  const Vector3 base{groundPoint.x, ground_.HeightAt(groundPoint.x, groundPoint.z), groundPoint.z};
  body_.SetPose(base + n * h, finalRot);
  body_.SetVelocity(finalRot * Vector3::forward() * speed);
  body_.SetAngularVelocity(Vector3::zero());
  core_.Reset();
  if (speed != 0) core_.MatchSpeed(speed);
}

void SoloVehicle::Step(float dt, const DriverInput& input) {
  core_.Step(dt, input, flags, body_, ground_);
  body_.Integrate(dt);
}

}  // namespace tv::vehicle
