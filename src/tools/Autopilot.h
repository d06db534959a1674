// A simple driver for demos and measurements (--autopilot): it works the same
// on-screen inputs a player would, holds a cruising speed, keeps to a lane and moves
// to another lane of its direction when a car ahead is close (and every few seconds),
// so it passes traffic on both sides. Like a player it first closes whatever pop-up
// stands over the run (the first-run hint on a fresh store).
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/math/Vector.h"

namespace tv {
class Collider;
class Physics;
struct QueryFilter;
}

namespace tv {

class Autopilot : public Component {
 public:
  void Update() override;
  void FixedUpdate() override;

  float cruiseSpeed = 140;              // km/h, above the traffic so it overtakes
  std::vector<float> laneX{0.0f};       // m, world x of the lanes it may use; the traffic's forward lanes once found
  float lookAhead = 40;                 // m: a car closer than this ahead makes it change lane
  float weavePeriod = 7;                // s: it also moves to the next lane this often, to pass on both sides
  float steerGain = 0.35f;              // steering per metre of lane error
  float headingGain = 2.0f;             // steering per radian of heading error
  int lane = 0;                         // index into laneX
  int laneChanges = 0;                  // for reports
  int recoveries = 0;                   // times it put the car back on its lane after being stuck

 private:
  bool LaneFree(Physics& physics, float x, Vector3 position, const QueryFilter& filter);
  float sinceChange_ = 0;
  float stuckFor_ = 0;  // s below walking pace
  bool lanesFromTraffic_ = false;
  std::vector<Collider*> scratch_;  // overlap results, kept to avoid allocating each step
};

}  // namespace tv
