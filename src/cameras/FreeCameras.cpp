/*
 * Three independent components. The follow camera either copies a fixed viewpoint's pose or trails
 * its target's drawn pose with a smoothed yaw; the mouse look turns pointer movement into yaw and
 * accumulated pitch; the last one turns the current interface event into a flag.
 */
#include "cameras/FreeCameras.h"

#include "cameras/DrawnPose.h"
#include "platform/base/math/Mathf.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/gui/Gui.h"
#include "platform/physics/RigidBody.h"

namespace tv {

void BuggyCam::LateUpdate() {
  if (input().GetKeyDown(KeyCode::C)) {
    ++Switch;
    // Switch runs from 0 to the number of viewpoints, with two of them 0, 1, 2, 0, so Switch - 1
    // below stays a valid index.
    if (Switch > static_cast<int>(cameraSwitchView.size())) Switch = 0;
  }
  Transform& t = transform();
  if (Switch > 0) {
    if (const Ref<SceneObject>& view = cameraSwitchView[static_cast<size_t>(Switch - 1)])
      t.SetPositionAndRotation(view->transform().position(), view->transform().rotation());
    return;
  }
  if (!target) return;
  const cameras::DrawnPose pose = cameras::DrawnPoseOf(*target);
  const float yaw = Mathf::SmoothDampAngle(t.eulerAngles().y, pose.yaw(), yVelocity, smooth, time().deltaTime());
  // Only yaw turns the offset, so the target's pitch and roll do not swing the camera. At yaw 90
  // and distance 5 it sits 5 m towards -x and 1 m up.
  t.position(pose.position + Quaternion::Euler(0, yaw, 0) * Vector3{0, 1, -distance});
  t.LookAt(pose.position + Vector3::up());
}

void BuggyCam::OnGUI() {
  Gui& gui = Gui::Of(*this);
  gui.Box(Rect(5, 5, 200, 150));
  gui.Label(Rect(10, 10, 200, 50), "Press C - Swich Camera");
  gui.Label(Rect(10, 30, 200, 50), "Press Space - Brake");
  // The game has one scene; both buttons load it afresh.
  if (gui.Button(Rect(15, 60, 100, 30), "BuggyCar")) engine().LoadScene();
  if (gui.Button(Rect(15, 100, 100, 30), "JeepCar")) engine().LoadScene();
}

void SS_MouseLook::Start() {
  if (auto* body = GetComponent<RigidBody>()) body->constraints(body->constraints() | Constraints::FreezeRotation);
}

void SS_MouseLook::LateUpdate() {
  const Input& in = input();
  const bool twoFingers = in.touchCount() > 1;
  const Vector2 at = twoFingers ? in.GetTouch(1).position : in.mousePosition();
  if (!twoFingers && !in.GetSecondaryMouseButton()) {
    looking_ = false;
    return;
  }
  // The first mouse frame counts as no movement; otherwise the pointer's travel since the last
  // look would turn the view in one jump.
  const Vector2 move = twoFingers ? in.GetTouch(1).deltaPosition : (looking_ ? at - lastMouse_ : Vector2{});
  lastMouse_ = at;
  looking_ = true;
  const float dx = move.x * kAxisPerPixel, dy = move.y * kAxisPerPixel;
  Transform& t = transform();
  if (axes == RotationAxes::MouseX) {
    t.Rotate({0, dx * sensitivityX, 0});
    return;
  }
  // Pitch is kept in its own field because Euler angles read back wrapped: -10 would return as 350
  // and be clamped to the limit.
  rotationY = Mathf::Clamp(rotationY + dy * sensitivityY, minimumY, maximumY);
  const float yaw = axes == RotationAxes::MouseXAndY ? t.localEulerAngles().y + dx * sensitivityX : t.localEulerAngles().y;
  t.localEulerAngles({-rotationY, yaw, 0});
}

void interiorcamera::OnGUI() {
  isDrag = Gui::Of(*this).currentEvent().type == GuiEvent::Type::MouseDrag && canDrag;
}

}  // namespace tv
