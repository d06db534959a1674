#include "car/CarReset.h"

#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "run/RunLinks.h"

namespace tv {

void CarResetUnderRoad::Start() {
  if (!car) car = RunLinks::SelectedCar();
  if (!car) car = scene().FindWithTag(Tags::Player);
}

void CarResetUnderRoad::OnTriggerEnter(Collider& other) {
  if (!car) car = RunLinks::SelectedCar();  // a car created after this woke
  if (!car) return;
  bool ours = false;
  for (const Transform* t = &other.transform(); t && !ours; t = t->parent()) ours = &t->gameObject() == car.get();
  if (!ours) return;
  Transform& t = car->transform();
  const Vector3 p = t.position();
  // Velocities are left as they are.
  t.SetPositionAndRotation({p.x, yPosition, p.z}, Quaternion::identity());
}

void resetCar::Update() {
  if (!input().GetKeyDown(KeyCode::R)) return;
  if (!target) target = RunLinks::SelectedCar();
  if (target) target->transform().SetPositionAndRotation({0, 0.2f, 0}, Quaternion::identity());
}

}  // namespace tv
