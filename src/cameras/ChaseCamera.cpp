/*
 * Wanted finds the resting place from the target's flattened heading, and AimFrom the rotation
 * from a given point. Snap applies both at once; LateUpdate eases towards them from the camera's
 * current pose.
 */
#include "cameras/ChaseCamera.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace tv {

namespace {
// Frame-rate independent share of the remaining gap closed in dt.
float Blend(float sharpness, float dt) { return 1.0f - std::exp(-sharpness * dt); }
}  // namespace

Vector3 ChaseCamera::Wanted() const {
  Vector3 fwd = target->transform().forward();
  fwd.y = 0;
  // Pointing straight up or down: keep the last horizontal direction.
  if (fwd.sqrMagnitude() < 1e-6f) {
    fwd = target->transform().position() - transform().position();
    fwd.y = 0;
  }
  // A camera straight above a vertical target leaves no direction either, so world forward stands
  // in.
  fwd = fwd.sqrMagnitude() < 1e-6f ? Vector3::forward() : fwd.normalized();
  return target->transform().position() - fwd * distance + Vector3::up() * height;
}

Quaternion ChaseCamera::AimFrom(Vector3 from) const {
  const Vector3 look = target->transform().position() + Vector3::up() * lookHeight - from;
  return look.sqrMagnitude() < 1e-6f ? transform().rotation() : Quaternion::LookRotation(look, Vector3::up());
}

void ChaseCamera::Snap() {
  if (!target) return;
  const Vector3 p = Wanted();
  transform().SetPositionAndRotation(p, AimFrom(p));
}

void ChaseCamera::Start() { Snap(); }

void ChaseCamera::LateUpdate() {
  if (!target) return;
  const float dt = time().deltaTime();
  // With sharpness 5 and dt 0.02 s this closes 1 - e^-0.1, about 9.5% of the gap.
  const Vector3 p = Vector3::Lerp(transform().position(), Wanted(), Blend(followSharpness, dt));
  // Aimed from p, where the camera will stand, not from its old place.
  const Quaternion r = Quaternion::Slerp(transform().rotation(), AimFrom(p), Blend(turnSharpness, dt));
  transform().SetPositionAndRotation(p, r);
}

}  // namespace tv
