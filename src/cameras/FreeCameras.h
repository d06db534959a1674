// The developer's free cameras (reached with --dev) and the driver's-view drag
// detector:
// - BuggyCam follows a target from behind, or, after presses of C, sits at one of
//   its fixed viewpoints in turn;
// - SS_MouseLook turns by hand while two fingers are down (on a desktop, the right
//   mouse button stands in for the second finger);
// - interiorcamera only records whether the interface sees a drag.
#pragma once

#include <vector>

#include "platform/base/math/Vector.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tv {

class SceneObject;

class BuggyCam : public Component {
 public:
  void LateUpdate() override;
  void OnGUI() override;

  Ref<SceneObject> target;      // scene: what is followed
  float smooth = 0.3f;          // s, yaw smoothing time
  float distance = 5;           // m behind the target
  std::vector<Ref<SceneObject>> cameraSwitchView;  // scene: fixed viewpoints
  float yVelocity = 0;          // smoothing state, degrees/s
  int Switch = 0;               // 0 follows, k sits at the k-th viewpoint
};

enum class RotationAxes { MouseXAndY = 0, MouseX = 1, MouseY = 2 };

class SS_MouseLook : public Component {
 public:
  // Pointer movement in axis units per pixel, as a mouse axis reads.
  static constexpr float kAxisPerPixel = 0.02f;

  void Start() override;
  void LateUpdate() override;

  RotationAxes axes = RotationAxes::MouseXAndY;
  float sensitivityX = 15, sensitivityY = 15;  // degrees per axis unit
  float minimumX = -360, maximumX = 360;
  float minimumY = -60, maximumY = 60;         // degrees of pitch
  float rotationY = 0;                         // degrees, accumulated pitch

 private:
  Vector2 lastMouse_;
  bool looking_ = false;
};

class interiorcamera : public Component {
 public:
  void OnGUI() override;

  Ref<SceneObject> backCamera;  // scene
  bool canDrag = true;
  bool isDrag = false;          // the current interface event is a drag (and dragging is allowed)
  float xSpeed = 2.5f;
};

}  // namespace tv
