/*
 * Answers ray casts and height queries against one infinite plane, with no physics world behind
 * it.
 */
#include "platform/vehicle/VehicleBody.h"

namespace tv::vehicle {

bool PlaneGround::Cast(Vector3 origin, Vector3 direction, float maxDistance, GroundHit& hit) const {
  const float denom = Vector3::Dot(direction, normal_);
  if (denom > -1e-6f) return false;  // parallel, or cast away from the plane
  // Since denom is negative here, an origin below the plane gives a negative t and counts as a
  // miss.
  const float t = Vector3::Dot(point_ - origin, normal_) / denom;
  if (t < 0 || t > maxDistance) return false;
  hit.distance = t;
  hit.point = origin + direction * t;
  hit.normal = normal_;
  hit.object = nullptr;
  return true;
}

float PlaneGround::HeightAt(float x, float z) const {
  if (std::fabs(normal_.y) < 1e-6f) return point_.y;
  return point_.y - (normal_.x * (x - point_.x) + normal_.z * (z - point_.z)) / normal_.y;
}

}  // namespace tv::vehicle
