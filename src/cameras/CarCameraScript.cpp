#include "cameras/CarCameraScript.h"

#include "platform/vehicle/Drivetrain.h"

#include "cameras/CameraRules.h"
#include "cameras/DrawnPose.h"
#include "cameras/RotateCamera.h"
#include "platform/base/StaticsRegistry.h"
#include "platform/base/math/Mathf.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/SettingsStore.h"
#include "platform/render/Camera.h"
#include "platform/vehicle/Drivetrain.h"
#include "run/GameMode.h"
#include "run/SettingKeys.h"

namespace tv {

TV_REGISTER_STATICS(CarCameraScript, [] {
  CarCameraScript::rearView = false;
  CarCameraScript::cameraToInitialPosition = false;
});

Transform* CarCameraScript::car() const { return carGO ? &carGO->transform() : nullptr; }

void CarCameraScript::Awake() {
  controlMode = Read(prefs(), setting::Controls);
  gameMode = StoredValue(ReadGameMode(prefs()));
  initialHeight = height;
  dpi = cameras::UsableDpi(input().dpi());
  screenSizeMax = input().screenWidth();
  screenSizeMin = input().screenHeight();
  camera_ = GetComponent<Camera>();
}

void CarCameraScript::OnEnable() {
  height = initialHeight;
  rearView = false;
}

void CarCameraScript::LateUpdate() {
  if (!carGO) return;
  const cameras::DrawnPose carPose = cameras::DrawnPoseOf(*carGO);
  const float dt = time().deltaTime();
  Transform& t = transform();

  // 1. What this frame aims for (the yaw chosen last frame) and where the camera is.
  const float wantedYaw = rotationVector.y;
  const float wantedHeight = carPose.position.y + height;
  const float currentYaw = t.eulerAngles().y;
  const float currentHeight = t.position().y;

  // 2. The drag, unless the rear view holds the camera.
  float bonus = 0;
  if (rearView) {
    bonus = 10;
  } else if (RotateCamera::existTouch) {
    if (std::optional<Touch> touch = input().FindPointer(RotateCamera::idTouch)) {
      const float width = static_cast<float>(input().screenWidth());
      defaultAngle += cameras::DragStep(touch->deltaPosition.x, width, dpi, xSpeed);
      // The vertical drag is measured against the width too, so both feel the same.
      if (touch->deltaPosition.y != 0)
        height = Mathf::Clamp(height - cameras::DragStep(touch->deltaPosition.y, width, dpi, ySpeed), 0.5f,
                              initialHeight);
    }
    bonus = 10;
  }

  // 3. Smoothing.
  rotationDampingCurrent = rotationDamping + bonus;
  const float yaw = Mathf::LerpAngle(currentYaw, wantedYaw, rotationDampingCurrent * dt);
  float newHeight = Mathf::Lerp(currentHeight, wantedHeight, heightDamping * dt);
  currentRotation = Quaternion::Euler(0, yaw, 0);

  // 4. Behind the car along the smoothed yaw; 5. or straight behind it on request,
  // and the first time it follows a car (it would fly in from wherever it was built).
  Vector3 p = carPose.position - currentRotation * Vector3::forward() * distance;
  if (cameraToInitialPosition || followed_.get() != carGO.get()) {
    defaultAngle = 0;
    p = carPose.position - carPose.forward() * distance;
    newHeight = wantedHeight;
    cameraToInitialPosition = false;
    followed_ = carGO;
  }

  // 6. At its height, looking at the car.
  p.y = newHeight;
  t.position(p);
  t.LookAt(carPose.position);

  // 7. Roll with the device (tilt steering only).
  const float rollTarget = cameras::ChaseRollTarget(controlMode, gameMode, input().acceleration().x);
  const float rate = cameras::ChaseRollRate(lastDefaultZ, rollTarget);
  defaultZ = lastDefaultZ = Mathf::LerpAngle(lastDefaultZ, rollTarget, rate * time().fixedDeltaTime);
  const Vector3 e = t.eulerAngles();
  t.eulerAngles({e.x, e.y, defaultZ});

  // 8. The yaw for the next frame.
  rotationVector.y = carPose.yaw() + (rearView ? 180 : defaultAngle);

  // 9. Wider with speed.
  if (camera_) {
    const RigidBody* body = carGO->GetComponent<RigidBody>();
    const float speed = body ? body->velocity().magnitude() : 0;
    // Nitro kicks the view wider on top, eased in and out so the kick reads as a surge.
    const vehicle::Drivetrain* drive = carGO->GetComponent<vehicle::Drivetrain>();
    camera_->fieldOfView = cameras::ChaseFov(speed, zoomRatio, defaultFOV, maximumFOV) +
                           nitroKick_.Step(drive && drive->nitro, time().deltaTime());
  }
}

}  // namespace tv
