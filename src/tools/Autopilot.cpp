#include "tools/Autopilot.h"

#include <cmath>

#include "car/MobileCarController.h"
#include "flow/Popups.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/core/math/Quaternion.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/Drivetrain.h"
#include "run/RunLinks.h"
#include "traffic/CreateTraffic.h"

namespace tv {

bool Autopilot::LaneFree(Physics& physics, float x, Vector3 position, const QueryFilter& filter) {
  // From a car length behind to the look-ahead in front, on the whole lane width.
  const Vector3 centre{x, position.y + 0.8f, position.z + lookAhead * 0.5f - 4};
  scratch_.clear();
  physics.OverlapBox(centre, {1.6f, 1.0f, lookAhead * 0.5f + 4}, scratch_, Quaternion::identity(), filter);
  for (Collider* c : scratch_)
    if (c->gameObject().CompareTag("Car")) return false;
  return true;
}

void Autopilot::Update() {
  if (!RunLinks::Started()) return;
  for (PopupPanel* popup : scene().FindObjectsOfType<PopupPanel>()) popup->Close();
}

void Autopilot::FixedUpdate() {
  const Ref<SceneObject> player = RunLinks::SelectedCar();
  if (!player) return;
  // The forward lanes of the traffic the car drives in, once it is known.
  if (!lanesFromTraffic_)
    for (CreateTraffic* t : scene().FindObjectsOfType<CreateTraffic>()) {
      std::vector<float> forward;
      for (const Lanes& l : t->lanes)
        if (!l.backward) forward.push_back(l.positionX);
      if (forward.empty()) continue;
      laneX = forward;
      lane = 0;
      lanesFromTraffic_ = true;
      break;
    }
  if (laneX.empty()) return;
  SceneObject& car = *player;
  MobileCarController* controls = car.GetComponentInChildren<MobileCarController>();
  if (!controls) return;
  controls->touchControl = true;
  controls->touchThrottleControl = true;
  const vehicle::Drivetrain* drivetrain = car.GetComponentInChildren<vehicle::Drivetrain>();
  const float speed = drivetrain ? drivetrain->currentspeed : 0;

  const Transform& t = car.transform();
  const Vector3 position = t.position();
  const Vector3 forward = t.forward();
  sinceChange_ += time().deltaTime();

  // A car close ahead in this lane: take the next lane when it is free (and every few
  // seconds anyway, when free), otherwise slow down behind the car.
  bool blocked = false, close = false;
  QueryFilter filter;
  filter.layerMask = ~(Layers::Mask(Layers::ColliderForTC) | Layers::Mask(Layers::PlayerCar));
  filter.ignoreBody = car.GetComponent<RigidBody>();
  Physics* physics = engine().service<Physics>();
  if (physics) {
    CastHit hit;
    const Vector3 from = position + Vector3{0, 0.6f, 0} + forward * 2.5f;
    if (physics->Raycast(from, forward, hit, lookAhead, filter) && hit.collider &&
        hit.collider->gameObject().CompareTag("Car")) {
      blocked = true;
      close = hit.distance < lookAhead * 0.5f;
    }
    if (laneX.size() > 1 && ((blocked && sinceChange_ > 2.0f) || sinceChange_ > weavePeriod)) {
      const int next = (lane + 1) % static_cast<int>(laneX.size());
      if (LaneFree(*physics, laneX[static_cast<size_t>(next)], position, filter)) {
        lane = next;
        sinceChange_ = 0;
        ++laneChanges;
        blocked = close = false;
      }
    }
  }

  // Stuck (spun against a barrier, or wedged behind a car): back onto its lane, the
  // way a player would use the reset.
  stuckFor_ = speed < 5 ? stuckFor_ + time().deltaTime() : 0;
  if (stuckFor_ > 3 && physics && LaneFree(*physics, laneX[static_cast<size_t>(lane)], position, filter)) {
    stuckFor_ = 0;
    if (auto* body = car.GetComponent<RigidBody>()) {
      body->velocity(Vector3::zero());
      body->angularVelocity(Vector3::zero());
      body->rotation(Quaternion::identity());
      body->position({laneX[static_cast<size_t>(lane)], position.y + 0.5f, position.z});
    }
    ++recoveries;
    return;
  }

  const float lateralError = laneX[static_cast<size_t>(lane)] - position.x;
  const float heading = std::atan2(forward.x, forward.z);  // 0 along +z, positive turning right
  float steer = lateralError * steerGain - heading * headingGain;
  steer = std::fmax(-1.0f, std::fmin(1.0f, steer));
  controls->steer = steer;
  controls->throttlengui = !blocked && speed < cruiseSpeed;
  controls->brakengui = close || speed > cruiseSpeed + 15;
  controls->handbrakengui = false;
}

}  // namespace tv
