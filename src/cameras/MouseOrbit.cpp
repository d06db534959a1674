/*
 * Keeps an orbit as yaw x and pitch y and turns it into a pose in LateUpdate. OnGUI supplies the
 * drag; without one, or during a close-up from the side or of the character, the showcase branch
 * runs instead. OnEnable takes the angles from the current transform, so the orbit starts from the
 * direction the camera already faces.
 */
#include "cameras/MouseOrbit.h"

#include "cameras/ButtonDragBlock.h"
#include "cameras/CameraRules.h"
#include "platform/base/StaticsRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/gui/Gui.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/vehicle/Axles.h"
#include "run/PlayerCarSlot.h"

namespace tv {

void MouseOrbit::Awake() {
  cam = GetComponent<Camera>();
  if (cam) originalFieldOfView = cam->fieldOfView;
}

void MouseOrbit::OnEnable() {
  const Vector3 e = transform().eulerAngles();
  x = e.y;
  // Brings pitch into a signed range that the limits can be compared with: 350 becomes -10.
  y = e.x > 180 ? e.x - 360 : e.x;
  cam = GetComponent<Camera>();
  if (auto* body = GetComponent<RigidBody>()) body->constraints(body->constraints() | Constraints::FreezeRotation);
}

void MouseOrbit::OnGUI() {
  const GuiEvent& e = Gui::Of(*this).currentEvent();
  isDrag = e.type == GuiEvent::Type::MouseDrag && canDrag && !buttondragblock::nodrag;
  // The interface's y runs down; the orbit's axes run up.
  dragAxes_ = isDrag ? Vector2{e.delta.x, -e.delta.y} * kAxisPerPixel : Vector2{};
}

// Measured between the left wheel models of the car in the player's slot, not from the orbit
// target. It gives 0 when the car, its axles or a model is absent, which leaves distance alone to
// set the radius.
float MouseOrbit::Wheelbase() const {
  const Ref<SceneObject>& car = PlayerCarSlot::Get().car;
  if (!car) return 0;
  const auto* axles = car->GetComponent<vehicle::Axles>();
  if (!axles || !axles->frontAxle.leftWheel.model || !axles->rearAxle.leftWheel.model) return 0;
  return Vector3::Distance(axles->frontAxle.leftWheel.model->transform().position(),
                           axles->rearAxle.leftWheel.model->transform().position());
}

void MouseOrbit::LateUpdate() {
  if (!target) return;
  const float b = Wheelbase();
  // A 2.5 m wheelbase with distance 10 and framing 1 gives 12.5 m.
  currentDistance = (b + distance) * framing;
  const Vector3 centre = target->transform().position();
  float fov = originalFieldOfView;
  if (!isDrag || showSide || showCharacter) {
    // Showcase: turns on its own, in real time (also while the game is paused).
    x += 2 * xSpeed * time().unscaledDeltaTime;
    y = cameras::OrbitPitch(y, yMinLimit, yMaxLimit);
    float radius = currentDistance;
    rotation = Quaternion::Euler(y, x, 0);
    if (showSide) {
      // The fixed angles replace only the rotation; x keeps advancing, so the orbit resumes at a
      // later yaw. An original field of view of 60 becomes 48 here, or 21 for the wheel.
      rotation = Quaternion::Euler(5, showWheel ? 110.0f : 120.0f, 0);
      fov = (showWheel ? 0.35f : 0.8f) * originalFieldOfView;
    }
    if (showCharacter) {
      fov = 0.35f * originalFieldOfView;
      rotation = Quaternion::Euler(20, 150, 0);
      // A fixed radius, whatever the wheelbase and framing. Being tested after the side view, this
      // close-up wins when both are on.
      radius = currentDistance = 11;
    }
    position = centre + rotation * Vector3{0, 0, -radius};
    // Slides the camera along its own axes without turning it: 1 m to its left for a 2.5 m
    // wheelbase.
    if (showWheel) position = position - (rotation * Vector3::right()) * (0.4f * b) - (rotation * Vector3::up()) * 0.2f;
    if (showCharacter) position = position + Vector3::up() * 0.5f;
  } else {
    x += dragAxes_.x * xSpeed;
    // Dragging up 25 pixels is 0.5 axis units, which lowers the pitch by 12 degrees.
    y = cameras::OrbitPitch(y + dragAxes_.y * ySpeed * -0.2f, yMinLimit, yMaxLimit);
    rotation = Quaternion::Euler(y, x, 0);
    position = centre + rotation * Vector3{0, 0, -currentDistance};
  }
  if (cam) cam->fieldOfView = fov;
  transform().rotation(rotation);
  // Lifting the camera after the rotation is fixed makes it look 0.6 m above the target point.
  transform().position(position + Vector3::up() * 0.6f);
}

TV_REGISTER_STATICS(buttondragblock, [] { buttondragblock::nodrag = false; });

}  // namespace tv
