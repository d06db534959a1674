/*
 * Adds up driven, standing and off-road time frame by frame and hands the totals to the report.
 * Frames before the run has started, or without a car and its body, add no time. The lanes' span
 * and the slot counts are sampled now and then and kept between samples, while the car is tested
 * against them in each watched frame.
 */
#include "app/DriveWatch.h"

#include <algorithm>
#include <cmath>

#include "app/RunReport.h"
#include "flow/GameStart.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/Drivetrain.h"
#include "scoring/selectedgamecar.h"
#include "traffic/CreateTraffic.h"

namespace tv::app {

namespace {

// Beyond the outermost lane by more than this, the car is on the verge or past the barrier.
constexpr float kLaneMargin = 3.5f;
// Lanes and slots are looked up this often; a scene search every frame would show in
// the frame times.
constexpr uint64_t kSlotSampleFrames = 60;

}  // namespace

void DriveWatch::AfterFrame(Engine& engine, double dt) {
  ++frames_;
  if (!GameStart::obj || !GameStart::obj->gameStarted) return;
  const selectedgamecar* run = selectedgamecar::obj.get();
  if (!run || !run->selectedCar) return;
  SceneObject& car = *run->selectedCar;
  const RigidBody* body = car.GetComponent<RigidBody>();
  if (!body) return;
  drivenSeconds_ += dt;

  if (body->velocity().magnitude() < 1) stillSeconds_ += dt;

  // An up vector with y below 0.5 means the car leans more than 60 degrees from upright, as the
  // cosine of 60 degrees is 0.5.
  bool offRoad = car.transform().up().y < 0.5f;
  if (const vehicle::Drivetrain* d = run->drivetrainScript.get(); d && !d->OnGround()) offRoad = true;
  // The second condition takes a sample in the first watched frame instead of waiting for the next
  // multiple of 60.
  if (frames_ % kSlotSampleFrames == 0 || !sampled_) {
    sampled_ = true;
    // Starting from reversed infinities leaves the low end above the high end when no lanes are
    // found, and the position test below is then skipped.
    laneLo_ = INFINITY;
    laneHi_ = -INFINITY;
    size_t slots = 0;
    for (CreateTraffic* t : engine.scene().FindObjectsOfType<CreateTraffic>()) {
      for (const Lanes& l : t->lanes) {
        laneLo_ = std::min(laneLo_, l.positionX);
        laneHi_ = std::max(laneHi_, l.positionX);
      }
      slots += t->slots().size();
    }
    // Samples without slots are left out, so the minimum is not pulled to 0 while there is no
    // traffic. The first counted sample sets both ends.
    if (slots > 0) {
      slotsMin_ = slotsSeen_ ? std::min(slotsMin_, slots) : slots;
      slotsMax_ = slotsSeen_ ? std::max(slotsMax_, slots) : slots;
      slotsSeen_ = true;
    }
  }
  const float x = car.transform().position().x;
  // With lanes from x = -4 to 4, the car is off the road beyond -7.5 or 7.5.
  if (laneLo_ <= laneHi_ && (x < laneLo_ - kLaneMargin || x > laneHi_ + kLaneMargin)) offRoad = true;
  if (offRoad) offRoadSeconds_ += dt;
}

void DriveWatch::FillReport(RunReport& report) const {
  report.Set("driven_s", drivenSeconds_);
  report.Set("still_s", stillSeconds_);
  report.Set("off_road_s", offRoadSeconds_);
  report.Set("traffic_slots_min", static_cast<double>(slotsMin_));
  report.Set("traffic_slots_max", static_cast<double>(slotsMax_));
}

}  // namespace tv::app
