#include "car/CarReset.h"

#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"

namespace tv {

void CarResetUnderRoad::Start() {
  if (!car) car = scene().FindWithTag(Tags::Player);
}

void CarResetUnderRoad::OnTriggerEnter(Collider&) {
  if (!car) return;
  Transform& t = car->transform();
  const Vector3 p = t.position();
  // Velocities are left as they are.
  t.SetPositionAndRotation({p.x, yPosition, p.z}, Quaternion::identity());
}

void resetCar::Update() {
  if (target && input().GetKeyDown(KeyCode::R))
    target->transform().SetPositionAndRotation({0, 0.2f, 0}, Quaternion::identity());
}

}  // namespace tv
