// The driver's view from inside the car. It turns and leans a little with the
// steering (the steering input with touch steering, the device's tilt otherwise),
// widens slightly with speed, lets a drag on the touch area look around, faces
// backwards in the rear view, and fades in whenever it is entered or the rear view
// ends.
#pragma once

#include "cameras/NitroFovKick.h"
#include "platform/base/math/Color.h"
#include "platform/base/math/Vector.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Texture.h"

namespace tv {

class Camera;
namespace vehicle {
class Drivetrain;
}

class DriverCamera : public Component {
 public:
  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;
  void OnGUI() override;

  Color color = Color::black();  // the fade's start tint
  float time = 1.5f;             // s the fade lasts
  float currentTime = 0;         // s since the fade started
  TexturePtr fade;               // scene: drawn over the whole screen
  float limitAngleY = 0, limitAngleZ = 0;  // scene: degrees the tilt may turn and roll; 0 leaves radians
  float smoothing = 0;           // scene: 1/s smoothing of the tilt angles; 0 or less none
  float lastZAngle = 0, lastYAngle = 0;
  float steeringRotation = 0, steeringRotationForZ = 0;  // degrees of yaw and roll for steering
  Ref<vehicle::Drivetrain> drivetrain;  // scene: the car's speed and its controller's steering
  float fieldCoef = 0, field = 60;      // the speed term and the field of view, degrees
  Ref<Camera> camera;                   // scene: the camera whose field of view is set
  int controlMode = 0;                  // stored "controls" when created: 0 touch steering, else tilt
  float lastSteering = 0;               // the smoothed steering input, −1..1
  float horizontalSpeed = 3, horizontalMaxAngle = 60;  // degrees: look-around step per frame, limit
  float verticalSpeed = 3, vericalMaxAngle = 9;
  Vector3 initialRotation, initialPosition;  // local Euler angles and position when created
  float h = 0, v = 0;                   // degrees of look-around yaw and pitch
  float dpi = 96;
  int screenSizeMax = 0, screenSizeMin = 0;  // px
  bool rearView = false;                // scene: touches do not look around
  bool once = true, once2 = false;      // which rear-view transition has been applied

 private:
  float DeviceRoll(float limit, float& last);
  cameras::NitroFovKick nitroKick_;
};

}  // namespace tv
