// What a driver sees of the traffic around the car: where each traffic car is, how
// long and wide it is, how fast it goes along the road and which lane it is
// signalling for. The autopilot keeps its gaps and picks its lane changes from it.
#pragma once

#include <vector>

namespace tv {

class CreateTraffic;

struct SeenCar {
  float x = 0;              // centre, world x
  float halfWidth = 1;      // m
  float back = 0, front = 0;  // world z of its ends (back < front)
  float speed = 0;          // m/s along +z (an oncoming car's is negative)
  bool signalling = false;  // moving to, or about to move to, `toX`
  float toX = 0;
  int slot = 0;             // the traffic slot showing it, in the spawners' order
};

// The lead or the follower in one lane: the gap between the bumpers and its speed.
struct LaneGap {
  bool found = false;
  float gap = 0;    // m, never below 0
  float speed = 0;  // m/s along +z
  float end = 0;    // world z of its far end (the front of a car ahead, the back of one behind)
  int slot = -1;    // SeenCar::slot of that car
};

class TrafficView {
 public:
  // Looks round a car whose bumpers are at world z `back` and `front`.
  void See(const std::vector<CreateTraffic*>& spawners, float back, float front);
  const std::vector<SeenCar>& cars() const { return cars_; }
  const SeenCar* Find(int slot) const;
  // Cars of its own direction it has gone past, since the first look.
  int overtaken() const { return overtaken_; }

  // The nearest car ahead of `front` (or behind `back`) that takes any part of the
  // strip of half width `halfWidth` about `x`, now or once its lane change is done.
  LaneGap Ahead(float x, float halfWidth, float front, float reach) const;
  LaneGap Behind(float x, float halfWidth, float back, float reach) const;

 private:
  bool InStrip(const SeenCar& c, float x, float halfWidth) const;
  struct Passing {
    int respawns = 0;
    bool ahead = false;  // seen ahead of the car since it last came round
  };
  std::vector<SeenCar> cars_;
  std::vector<Passing> passed_;  // one per slot, in the spawners' order
  int overtaken_ = 0;
};

}  // namespace tv
