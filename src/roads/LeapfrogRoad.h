// The leapfrogging road of a few pieces: a trigger at the end of one piece moves the
// next piece ahead, and each piece picks a random variant (and a variant of that).
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace tv {

// Variant chooser inside a variant: on request, one of `objects` on, the rest off.
class ModuleLogic : public Component {
 public:
  int random = 0;                          // index last chosen
  std::vector<Ref<SceneObject>> objects;   // the variants
  bool enable = false;                     // choose again on the next frame

  void Update() override;
};

// Variant chooser of a road piece; hands the choice on to the chosen variant's ModuleLogic.
class RoadPrefabLogic : public Component {
 public:
  int random = 0;
  std::vector<Ref<SceneObject>> objects;
  bool enable = false;
  Ref<ModuleLogic> ml;  // the chooser of the chosen variant

  void Update() override;
};

// Switches every variant off, then entry `index` on (nothing when out of range).
void ShowOneOf(const std::vector<Ref<SceneObject>>& objects, int index);

class RoadTriggerLogic : public Component {
 public:
  Ref<SceneObject> currentRoadStopLine, nextRoad, nextRoadStopLine, prevRoad, nextRoadTrigger;
  float moveDistance = 0;  // world units from prevRoad's z at which nextRoad is placed
  std::string CarTag;      // tag of the object that fires it
  Ref<RoadPrefabLogic> rpl;  // the variant chooser of nextRoad, found when it fires

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace tv
