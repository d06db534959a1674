/*
 * Drives the player's car by writing its on-screen control inputs at every physics step. Each step
 * looks the car up afresh through selectedgamecar, may switch lane for a car ahead, then steers by
 * lane and heading error and sets throttle and brake by speed. Lanes are world x values, so it
 * suits roads running along +z.
 */
#include "scene/game/Autopilot.h"

#include <cmath>

#include "car/MobileCarController.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/Drivetrain.h"
#include "scoring/selectedgamecar.h"

namespace tv::scene {

void Autopilot::FixedUpdate() {
  selectedgamecar* rc = selectedgamecar::obj.get();
  if (!rc || !rc->selectedCar || laneX.empty()) return;
  SceneObject& car = *rc->selectedCar;
  MobileCarController* controls = rc->mobilecarcontroller ? rc->mobilecarcontroller.get()
                                                          : car.GetComponentInChildren<MobileCarController>();
  if (!controls) return;
  controls->touchControl = true;
  controls->touchThrottleControl = true;
  const vehicle::Drivetrain* drivetrain = car.GetComponentInChildren<vehicle::Drivetrain>();
  // Without a drivetrain the speed reads 0, which holds the throttle on.
  const float speed = drivetrain ? drivetrain->currentspeed : 0;

  const Transform& t = car.transform();
  const Vector3 position = t.position();
  const Vector3 forward = t.forward();
  // Counts from 0, so the first lane change also waits 2 s.
  sinceChange_ += time().deltaTime();

  // A car close ahead in this lane: take the other lane (not twice within 2 s).
  if (Physics* physics = engine().service<Physics>()) {
    CastHit hit;
    QueryFilter filter;
    filter.layerMask = ~(Layers::Mask(Layers::ColliderForTC) | Layers::Mask(Layers::PlayerCar));
    filter.ignoreBody = car.GetComponent<RigidBody>();
    // Starts ahead of the car's origin, so lookAhead 35 reaches 37.5 m from it.
    const Vector3 from = position + Vector3{0, 0.6f, 0} + forward * 2.5f;
    if (physics->Raycast(from, forward, hit, lookAhead, filter) && hit.collider &&
        hit.collider->gameObject().CompareTag("Car") && sinceChange_ > 2.0f && laneX.size() > 1) {
      lane = (lane + 1) % static_cast<int>(laneX.size());
      sinceChange_ = 0;
      ++laneChanges;
    }
  }

  const float lateralError = laneX[static_cast<size_t>(lane)] - position.x;
  const float heading = std::atan2(forward.x, forward.z);  // 0 along +z, positive turning right
  // One metre left of the lane and turned 0.1 rad right gives 0.35 - 0.2 = 0.15: the heading term
  // eases the car straight as it closes in.
  float steer = lateralError * steerGain - heading * headingGain;
  steer = std::fmax(-1.0f, std::fmin(1.0f, steer));
  controls->steer = steer;
  controls->throttlengui = speed < cruiseSpeed;
  // Between 120 and 135 km/h neither pedal is pressed, so the car coasts instead of flickering
  // between them.
  controls->brakengui = speed > cruiseSpeed + 15;
  controls->handbrakengui = false;
}

}  // namespace tv::scene
