/*
 * Scores driving on each physics step and passes the points to the run controller. The mode read
 * at start picks the path: outside drift mode both sides cast a ray, while drift mode waits for
 * the run to have started and then feeds the rear slip to the drift scorer. Without a drivetrain
 * nothing is scored.
 */
#include "scoring/OvertakeScore.h"

#include "platform/core/Layers.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/SettingsStore.h"
#include "platform/vehicle/Axles.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/Drivetrain.h"
#include "run/RunLinks.h"
#include "scoring/selectedgamecar.h"

namespace tv {

void OvertakeScore::Start() {
  driveTrain = GetComponent<vehicle::Drivetrain>();
  axles = GetComponent<vehicle::Axles>();
  layerMask = ~Layers::Mask(Layers::ColliderForTC);
  mode = ReadGameMode(prefs());
}

void OvertakeScore::FixedUpdate() {
  if (!driveTrain) return;
  if (mode != GameMode::Drift) {
    Side(-1, leftTraffic);
    Side(1, rightTraffic);
  } else if (RunLinks::Started()) {
    Drift();
  }
}

void OvertakeScore::Side(int side, Ref<SceneObject>& last) {
  const Transform& t = transform();
  const Vector3 out = t.right() * static_cast<float>(side);
  const Vector3 origin = t.position() + out * sidePadding + t.up() * 0.5f;
  // The car's own body never blocks its sensor, however wide it is.
  const QueryFilter filter{.layerMask = layerMask, .ignoreBody = GetComponent<RigidBody>()};
  CastHit hit;
  if (!Physics::Of(*this).Raycast(origin, out, hit, scoring::kPassRayLength, filter)) return;
  SceneObject* other = hit.gameObject();
  // Only the latest scoring car is remembered, so one that stays in the ray for many steps pays
  // once.
  if (!other || !other->CompareTag(Tags::Car) || last == other) return;
  // Tested before the car is remembered: one met too slowly can still score if the speed rises
  // while it is alongside. The negated form also rejects a NaN speed.
  if (!(driveTrain->currentspeed >= scoring::kPassMinSpeed)) return;
  last = other;
  // For example, a hit at 1 m, speed 100 and maxPower 500 give (3 - 1) × 1.5 × 100 × 0.5 = 150
  // points.
  const float score = scoring::PassScore(hit.distance, driveTrain->currentspeed, driveTrain->maxPower);
  if (!selectedgamecar::obj) return;
  if (side < 0)
    selectedgamecar::obj->LeftScores(score);
  else
    selectedgamecar::obj->RightScores(score);
}

void OvertakeScore::Drift() {
  if (!axles) return;
  const float angle = (axles->rearAxle.leftWheel.slipAngle + axles->rearAxle.rightWheel.slipAngle) * 0.5f;
  const vehicle::CarController* controller = driveTrain->controller();
  // Without a controller the steering counts as unused, so slides stop earning after the idle
  // limit.
  const float steer = controller ? controller->steerInput : 0;
  // A steady 20 degree slip at speed 100 adds 0.6 per step; with 0.02 s steps a window closes
  // after 15 of them and pays 9 points.
  const scoring::DriftPayout pay = scoring::DriftStep(drift, angle, steer, driveTrain->currentspeed, time().deltaTime());
  if (!pay.paid || !selectedgamecar::obj) return;
  if (pay.sign > 0)
    selectedgamecar::obj->DriftRightScore(pay.points);
  else
    selectedgamecar::obj->DriftLeftScore(pay.points);
}

}  // namespace tv
