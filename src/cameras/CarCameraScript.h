// The chase camera: behind and above the player's car, turning after it with a lag,
// widening its field of view with speed. A drag on the touch area (RotateCamera)
// swings it round the car and lowers or raises it; the rear view turns it to face
// the car's front. With tilt steering it leans with the device.
//
// It follows the car's drawn pose (between physics steps), so it neither shakes
// against the smoothly drawn car nor lags a step behind it.
#pragma once

#include "cameras/NitroFovKick.h"
#include "platform/base/math/Quaternion.h"
#include "platform/base/math/Vector.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tv {

class SceneObject;
class Transform;
class Camera;

class CarCameraScript : public Component {
 public:
  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

  Ref<SceneObject> carGO;        // scene: the car to follow; the run controller points it at the player's car
  Transform* car() const;        // carGO's transform, or null
  float distance = 6.4f;         // m behind the car, horizontally
  float height = 1.4f;           // m above the car's origin; the vertical drag moves it within 0.5..initialHeight
  float initialHeight = 1.4f;    // m, `height` when created
  float rotationDamping = 3;     // 1/s, yaw smoothing
  float rotationDampingCurrent = 3;  // 1/s, the rate of the last frame (damping plus the drag or rear-view bonus)
  float heightDamping = 2;       // 1/s, height smoothing
  float zoomRatio = 0.5f;        // degrees of field of view per m/s of the car's speed
  float defaultFOV = 60;         // degrees, at rest
  float maximumFOV = 75;         // degrees, the widest
  float defaultAngle = 0;        // degrees the horizontal drag swung the camera round the car
  float defaultZ = 0, lastDefaultZ = 0;  // degrees of roll now and last frame
  float xSpeed = 2.5f;           // degrees, the largest yaw step of one drag frame
  float ySpeed = 1;              // m, the largest height step of one drag frame
  Vector3 rotationVector;        // only y: the yaw wanted for the next frame, degrees
  Quaternion currentRotation;    // the yaw rotation of the last frame
  int controlMode = 0;           // stored "controls" when created: 0 touch steering, else tilt
  int gameMode = 0;              // stored "gameMode" when created
  float dpi = 96;                // screen density when created (96 when the device gives none)
  int screenSizeMax = 0, screenSizeMin = 0;  // px, screen width and height when created

  static inline bool rearView = false;                 // the rear view is on
  static inline bool cameraToInitialPosition = false;  // snap behind the car on the next frame

 private:
  cameras::NitroFovKick nitroKick_;
  Ref<Camera> camera_;
  Ref<SceneObject> followed_;  // the car the camera has been placed behind
};

}  // namespace tv
