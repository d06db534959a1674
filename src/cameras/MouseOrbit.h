// The garage's showcase camera: it circles the car on show on its own and, while
// the pointer drags over the view (not over a garage button), turns round it with
// the drag. The garage's close-ups (the paint from the side, a wheel, the driver)
// hold it at fixed angles. Its radius follows the car's length.
#pragma once

#include "platform/base/math/Quaternion.h"
#include "platform/base/math/Vector.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tv {

class SceneObject;
class Camera;

class MouseOrbit : public Component {
 public:
  // Pointer movement is read in axis units of this many per pixel, as a mouse axis reads.
  static constexpr float kAxisPerPixel = 0.02f;

  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;
  void OnGUI() override;

  void ShowSide(bool show) { showSide = show; }
  void ShowWheel(bool show) { showWheel = show; }
  void ShowCharacter(bool show) { showCharacter = show; }
  void Drag(bool can) { canDrag = can; }

  Ref<SceneObject> target;        // scene: the point orbited
  float distance = 10;            // m beyond the car's wheelbase
  float currentDistance = 10;     // m, the orbit radius in use
  float framing = 1;              // factor on the radius, set by the screen-shape fitter
  float originalFieldOfView = 60; // degrees, the camera's when created
  float xSpeed = 250;             // degrees per axis unit dragged; the showcase turns 2 × xSpeed per second
  float ySpeed = 120;             // pitch per axis unit dragged (× 0.2)
  float yMinLimit = -20, yMaxLimit = 80;  // degrees of pitch
  bool canDrag = true;            // dragging is allowed
  bool isDrag = false;            // a drag is in progress this frame
  float x = 0, y = 0;             // degrees of orbit yaw and pitch
  Ref<Camera> cam;
  Quaternion rotation;            // the pose computed this frame
  Vector3 position;
  bool showSide = false, showWheel = false, showCharacter = false;  // the garage's close-ups

 private:
  float Wheelbase() const;
  Vector2 dragAxes_;  // this frame's drag in axis units, x right, y up
};

}  // namespace tv
