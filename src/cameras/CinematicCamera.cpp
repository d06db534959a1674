#include "cameras/CinematicCamera.h"

#include <cmath>

#include "cameras/CameraRules.h"
#include "cameras/DrawnPose.h"
#include "platform/vehicle/Drivetrain.h"
#include "platform/base/math/Mathf.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "run/RunLinks.h"

namespace tv {

namespace {
Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
}  // namespace

void CinematicCamera::Awake() {
  thisCamera = GetComponent<Camera>();
  if (FindCar()) SetInitialPosition();
}

// The camera object may be made before the run has its car; it looks again each frame.
bool CinematicCamera::FindCar() {
  const Ref<SceneObject> runCar = RunLinks::SelectedCar();
  if (!runCar) return false;
  SceneObject& o = *runCar;
  car = o.GetComponent<RigidBody>();
  carCollider = o.GetComponentInChildren<Collider>(true);
  return static_cast<bool>(car);
}

void CinematicCamera::OnEnable() { timer = lastTimer + 5; }

void CinematicCamera::GetPositionForSlowCamera() {
  // A second draw on a repeat: the side changes three times in four.
  const int oldSide = randomFirst;
  randomFirst = random().Range(0, 2);
  if (randomFirst == oldSide) randomFirst = random().Range(0, 2);
  const int oldMode = distanceMode;
  distanceMode = random().Range(0, 2);
  if (distanceMode == oldMode) distanceMode = random().Range(0, 2);
  heightTarget = static_cast<float>(random().Range(4, 8));
}

void CinematicCamera::SetInitialPosition() {
  if (!car) return;
  const cameras::DrawnPose pose = cameras::DrawnPoseOf(car->gameObject());
  Vector3 h = pose.forward();
  h.y = 0;
  h = h.sqrMagnitude() > 1e-8f ? h.normalized() : Vector3::forward();
  const Vector3 r = pose.right().normalized();
  const Vector3 c = pose.position + Vector3::up() * 5 - h * (3.0f * distanceMode) + r * 3;
  transform().position(c);
  // Facing the car at once: a jump that still looked away would not see the car
  // either and would jump again every frame.
  transform().LookAt(pose.position);
  distanceToCarHorizontal = Vector3::Distance(c, {pose.position.x, c.y, pose.position.z});
  GetPositionForSlowCamera();
}

bool CinematicCamera::IfSee() const {
  if (!thisCamera || !carCollider) return true;  // nothing to test against: keep the shot
  return thisCamera->IsVisible(carCollider->bounds(), input().screenWidth(), input().screenHeight());
}

void CinematicCamera::LateUpdate() {
  if (!car) {
    if (!FindCar()) return;
    SetInitialPosition();
  }
  const float dt = time().deltaTime();
  const cameras::DrawnPose pose = cameras::DrawnPoseOf(car->gameObject());
  const Vector3 P = pose.position;
  const Vector3 velocity = car->velocity();
  const float speed = velocity.magnitude();
  Transform& t = transform();

  timer += dt;  // 1
  // 2, 3: the yaw lead towards where the car is heading.
  const Vector3 f = t.forward().normalized();
  magnitudeLerped = Mathf::Lerp(magnitudeLerped, speed, dt);
  const float a = Vector3::SignedAngle(f, pose.forward(), Vector3::up());
  const float k = Mathf::Clamp(Mathf::Clamp01(magnitudeLerped * 0.03f - 0.1f), 0.05f, 0.5f);
  const float rate = Mathf::Clamp(std::fabs(a) * 0.15f, 0.1f, 30.0f);
  angleVelDirDifference = Mathf::LerpAngle(angleVelDirDifference, a * k, dt * rate);
  // 4.
  Vector3 C = t.position();
  distanceToCarHorizontal = Mathf::Lerp(distanceToCarHorizontal, Vector3::Distance(C, {P.x, C.y, P.z}), dt);
  // 5. The car jumped (the world recentred): come along at the same place beside it.
  if (Vector3::Distance(C, P) > 100) {
    C = P + pose.rotation * positionRelativeCar;
    t.SetPositionAndRotation(C, pose.rotation * Quaternion::Euler(rotationRelativeCar));
  }
  // 6.
  const Quaternion toCar = Quaternion::Inverse(pose.rotation);
  positionRelativeCar = toCar * (C - P);
  rotationRelativeCar = (toCar * t.rotation()).eulerAngles();
  // 7, 8.
  if (!IfSee()) {
    SetInitialPosition();
    C = t.position();
  }
  if (timer > lastTimer + 4) {
    GetPositionForSlowCamera();
    lastTimer = timer;
  }
  heightTargetLerped = Mathf::Lerp(heightTargetLerped, heightTarget, dt);  // 9

  // 10. Follow: a standing car is backed away from along the camera's own view.
  Vector3 o;
  if (magnitudeLerped <= 0.3f) {
    const float g = Mathf::Clamp((Vector3::Distance(P, C) - 10) * 2, 3.0f, 15.0f);
    const Vector3 F = t.forward();
    o.x = -F.x * g;
    o.y = -10.3f * f.y * (randomFirst == 0 ? 1.0f : 0.1f) - F.y * g;
    o.z = -10.3f * f.z - F.z * g;
  }
  const float u =
      Mathf::Clamp01(dt * (Mathf::Clamp(magnitudeLerped, 0.0f, 35.0f) * (distanceMode == 1 ? 0.05f : 0.07f) + 0.1f));
  C = Lerp(C, {P.x + o.x, C.y + o.y, P.z + o.z}, u);
  // 11. Side drift.
  const float v = Mathf::Clamp01(dt * (Mathf::Clamp(magnitudeLerped, 0.0f, 30.0f) * 0.015f + 0.1f));
  C.x += (randomFirst == 0 ? 5.0f : -5.0f) * v;
  // 12. Height.
  const float w = Mathf::Clamp01(dt * (Mathf::Clamp(magnitudeLerped, 0.0f, 50.0f) * 0.04f + 0.1f));
  C.y = C.y + (P.y + heightTargetLerped - C.y) * w;
  t.position(C);
  // 13. Zoom.
  if (thisCamera) {
    const float zoom = thisCamera->fieldOfView - nitroKick_.degrees;
    const vehicle::Drivetrain* drive = car->GetComponent<vehicle::Drivetrain>();
    thisCamera->fieldOfView =
        Mathf::Lerp(zoom, cameras::CinematicZoomTarget(distanceToCarHorizontal, distanceMode), 2 * dt) +
        nitroKick_.Step(drive && drive->nitro, dt);
  }
  // 14. Aim a little ahead of the car, turned by the yaw lead, eased in.
  const Quaternion q0 = t.rotation();
  Vector3 lead = velocity * 0.05f;
  lead.y *= 0.5f;
  t.LookAt(P + Vector3::up() * 0.5f + lead);
  if (!actionCamera) t.Rotate({0, angleVelDirDifference, 0});
  t.rotation(Quaternion::Slerp(q0, t.rotation(), 2 * dt));
}

}  // namespace tv
