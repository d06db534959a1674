// The cinematic view: a roadside film camera that hovers near the player's car,
// drifts to one side, lags as the car speeds up, looks a little ahead along the
// car's velocity and zooms with its distance. Every four seconds it re-rolls its
// side, how far back it starts and how high it flies; when the car leaves its view
// it jumps to a fresh place beside the car.
#pragma once

#include "cameras/NitroFovKick.h"
#include "platform/base/math/Vector.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tv {

class RigidBody;
class Collider;
class Camera;

class CinematicCamera : public Component {
 public:
  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

  void SetInitialPosition();
  void GetPositionForSlowCamera();  // the re-roll
  bool IfSee() const;               // the car's collider is in the camera's view

  Ref<RigidBody> car;               // the player's car
  Ref<Collider> carCollider;        // its first collider
  float angleVelDirDifference = 0;  // degrees, smoothed yaw lead towards the car's heading
  float distanceToCarHorizontal = 0;  // m, smoothed, measured at the camera's height
  float magnitudeLerped = 0;        // m/s, the car's smoothed speed
  bool actionCamera = false;        // scene: true leaves the yaw lead out
  float heightTarget = 5;           // m above the car, a whole number 4..7
  float heightTargetLerped = 5;     // m, smoothed
  float timer = 3;                  // s of game time counted by the camera
  float lastTimer = 0;              // s, `timer` at the last re-roll
  Ref<Camera> thisCamera;
  int randomFirst = 0;              // drift side: 0 towards +x of the world, 1 towards −x
  int distanceMode = 0;             // 0 starts beside the car, 1 three metres behind it
  Vector3 positionRelativeCar;      // the camera's position in the car's space (last frame)
  Vector3 rotationRelativeCar;      // its Euler angles in the car's frame, degrees (last frame)

 private:
  bool FindCar();
  cameras::NitroFovKick nitroKick_;  // on top of the zoom, not eased into it
};

}  // namespace tv
