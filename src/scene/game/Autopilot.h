// A simple driver for demos and measurements (--autopilot): it works the same
// on-screen inputs a player would, holds a cruising speed, keeps to a lane and moves
// to the other lane of its direction when a car ahead is close, so it passes traffic.
#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace tv::scene {

class Autopilot : public Component {
 public:
  void FixedUpdate() override;

  float cruiseSpeed = 120;              // km/h
  std::vector<float> laneX{2.0f, 6.0f};  // m, world x of the lanes it may use
  float lookAhead = 35;                 // m: a car closer than this ahead makes it change lane
  float steerGain = 0.35f;              // steering per metre of lane error
  float headingGain = 2.0f;             // steering per radian of heading error
  int lane = 0;                         // index into laneX
  int laneChanges = 0;                  // for reports

 private:
  float sinceChange_ = 0;
};

}  // namespace tv::scene
