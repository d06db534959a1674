/*
 * Builds the seat pose afresh in each LateUpdate from the local pose stored in Awake, adding the
 * drag angles h and v and the steering angles, then sets the field of view. The rear view comes
 * last and overwrites that pose. OnGUI draws the fade from currentTime, which OnEnable and the
 * return from the rear view set to 0. RotateCamera's shared touch state says which pointer drags.
 */
#include "cameras/DriverCamera.h"

#include "cameras/CameraNguiButton.h"
#include "cameras/CameraRules.h"
#include "cameras/CarCameraScript.h"
#include "cameras/RotateCamera.h"
#include "cameras/ScreenFade.h"
#include "platform/base/math/Mathf.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/SettingsStore.h"
#include "platform/render/Camera.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/Drivetrain.h"
#include "run/SettingKeys.h"

namespace tv {

void DriverCamera::Awake() {
  controlMode = Read(prefs(), setting::Controls);
  dpi = cameras::UsableDpi(input().dpi());
  screenSizeMax = input().screenWidth();
  screenSizeMin = input().screenHeight();
  initialRotation = transform().localEulerAngles();
  initialPosition = transform().localPosition();
}

void DriverCamera::OnEnable() {
  currentTime = 0;
  h = v = 0;
}

// The caller passes the stored angle of one axis, so yaw and roll are smoothed separately, each
// from its own last result.
float DriverCamera::DeviceRoll(float limit, float& last) {
  float a = cameras::DeviceRoll(input().acceleration(), limit);
  if (smoothing > 0) a = Mathf::LerpAngle(last, a, smoothing * Component::time().deltaTime());
  last = a;
  return a;
}

void DriverCamera::LateUpdate() {
  const float dt = Component::time().deltaTime();
  Transform& t = transform();
  // 1. Look around with a drag.
  if (RotateCamera::existTouch && !rearView) {
    if (std::optional<Touch> touch = input().FindPointer(RotateCamera::idTouch)) {
      h += cameras::DragStep(touch->deltaPosition.x, static_cast<float>(input().screenWidth()), dpi, horizontalSpeed);
      v += cameras::DragStep(touch->deltaPosition.y, static_cast<float>(input().screenHeight()), dpi, verticalSpeed);
      // The sums themselves are clamped, so a drag past the limit stores no surplus and the view
      // turns back at once when the finger reverses.
      v = Mathf::Clamp(v, -vericalMaxAngle, vericalMaxAngle);
      h = Mathf::Clamp(h, -horizontalMaxAngle, horizontalMaxAngle);
    }
  }
  // 2, 3. Back in the seat, turned with the steering.
  t.localPosition(initialPosition);
  if (controlMode != 0) {
    steeringRotationForZ = 0.25f * DeviceRoll(limitAngleZ, lastZAngle);
    steeringRotation = 0.25f * DeviceRoll(limitAngleY, lastYAngle);
  } else {
    const vehicle::CarController* controller = drivetrain ? drivetrain->controller() : nullptr;
    // At a frame time of 0.02 s this closes 6% of the gap: from 0 towards full input 1 it gives
    // 0.06, so 0.42 degrees of yaw and roll, heading for 7.
    lastSteering = Mathf::Lerp(lastSteering, controller ? controller->steerInput : 0, 3 * dt);
    steeringRotation = steeringRotationForZ = 7 * lastSteering;
  }
  // 4.
  t.localEulerAngles({initialRotation.x + v, initialRotation.y + steeringRotation + h,
                      initialRotation.z + steeringRotationForZ});
  // 5. A touch wider with speed.
  fieldCoef = (drivetrain ? drivetrain->currentspeed : 0) / 50;
  // The product undoes the division by 50, so DriverFov gets the speed itself.
  field = cameras::DriverFov(fieldCoef * 50);
  if (camera) camera->fieldOfView = field + nitroKick_.Step(drivetrain && drivetrain->nitro, dt);
  // 6. The rear view looks back over the seats.
  if (CarCameraScript::rearView) {
    // The two flags make each change act once, on its first frame. They start as if a rear view
    // had just ended, so the first forward frame also runs the branch below.
    if (!once) {
      SetActiveIfAlive(CameraNguiButton::hands, false);
      once = true;
      once2 = false;
    }
    // Replaces the pose set above, so neither steering nor look-around shows here.
    t.localEulerAngles({17, 180, 0});
    t.localPosition({0, initialPosition.y + 0.1f, 0});
  } else if (!once2) {
    if (Read(prefs(), setting::Hands) == 0) SetActiveIfAlive(CameraNguiButton::hands, true);
    currentTime = 0;
    // Clears any drag made while looking back, so the forward view returns centred.
    h = v = 0;
    once = false;
    once2 = true;
  }
}

void DriverCamera::OnGUI() {
  // Only over the view it belongs to: a car on show elsewhere (the garage, a test stage) is not faded.
  if (camera && !camera->enabled()) return;
  cameras::DrawScreenFade(*this, fade, color, time, currentTime);
}

}  // namespace tv
