// The traffic spawner of a road world: before the first frame it fills every lane with
// the same number of slots spread around the player's car and tells each its speed,
// its respawn distances and the neighbour lanes it may change to. The slots then keep
// themselves on the road.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "roads/ObjectTemplate.h"

namespace tv {

class trafic;

// One lane.
struct Lanes {
  float positionX = 0;        // world x of the lane
  bool backward = false;      // oncoming: its cars drive toward −z
  TemplatePtr trafficPrefab;  // the slot template; carries a trafic with its car variants
  float speed = 0;            // cruising speed, world units/s
  bool canTurnLeft = false, canTurnRight = false;
};

class CreateTraffic : public Component {
 public:
  static Ref<CreateTraffic> obj;  // the most recently created spawner

  int trafficNumber = 5;          // cars per lane; from "trafficvolume"
  float speedModificator = 1;     // factor on every lane speed; from "trafficspeed"
  float distance = 500;           // world units: half the spread zone and the respawn distances
  Ref<SceneObject> selectedCar;   // the player's car
  // For a forward lane entry i + 1 is its left neighbour and i − 1 its right.
  std::vector<Lanes> lanes;

  void Awake() override { obj = this; }
  void Start() override;

  // The slots made, lane by lane.
  const std::vector<Ref<trafic>>& slots() const { return slots_; }

 private:
  std::vector<Ref<trafic>> slots_;
};

}  // namespace tv
