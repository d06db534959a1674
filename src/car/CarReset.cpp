#include "car/CarReset.h"

#include <algorithm>

#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/SettingsStore.h"
#include "run/ControlBindings.h"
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
  const float x = roadHalfWidth > 0 ? std::clamp(p.x, -roadHalfWidth, roadHalfWidth) : p.x;
  t.SetPositionAndRotation({x, yPosition, p.z}, Quaternion::identity());
  // Velocities are left as they are, but for the fall: kept, it would carry the car
  // straight back through the road.
  if (RigidBody* b = car->GetComponent<RigidBody>()) {
    const Vector3 v = b->velocity();
    if (v.y < 0) b->velocity({v.x, 0, v.z});
  }
}

void resetCar::Update() {
  if (!ActionDown(prefs(), input(), Action::ResetCar)) return;
  if (!target) target = RunLinks::SelectedCar();
  if (target) target->transform().SetPositionAndRotation({0, 0.2f, 0}, Quaternion::identity());
}

}  // namespace tv
