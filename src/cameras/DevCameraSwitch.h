// Developer key F2 (with --dev): steps through the free cameras over the game's own
// view: the follow camera with fixed viewpoints, the hand-turned look, then back to
// the game's view. The free cameras draw after the game's (higher depth) and follow
// the run's car.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tv {

class SceneObject;

class DevCameraSwitch : public Component {
 public:
  void Update() override;

  std::vector<Ref<SceneObject>> cameras;  // scene: the free camera objects, in order, built switched off
  std::vector<Ref<SceneObject>> rideWithCar;  // scene: put under the run's car (local pose kept) when first shown
  int current = -1;                       // index of the one showing; -1 the game's view


 private:
  void FollowRunCar();
};

}  // namespace tv
