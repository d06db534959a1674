// Watches the player's car through a run for the report, independently of whoever
// drives it: how long it stood still, how long it was off the road (wheels off the
// ground, tipped over, or outside the traffic's lanes), and the fewest and most
// traffic slots seen. Long runs are judged by these (scripts/soak).
#pragma once

#include <cstddef>
#include <cstdint>

namespace tv {
class Engine;
}

namespace tv::app {

class RunReport;

class DriveWatch {
 public:
  void AfterFrame(Engine& engine, double dt);
  void FillReport(RunReport& report) const;

 private:
  double drivenSeconds_ = 0;  // game seconds of the run with a car to watch
  double stillSeconds_ = 0;   // of those, below 1 m/s
  double offRoadSeconds_ = 0;
  uint64_t frames_ = 0;
  bool sampled_ = false;
  float laneLo_ = 0, laneHi_ = -1;  // x span of the traffic's lanes; empty when there are none
  bool slotsSeen_ = false;
  size_t slotsMin_ = 0, slotsMax_ = 0;
};

}  // namespace tv::app
