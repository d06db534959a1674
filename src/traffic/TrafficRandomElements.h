// Optional parts of a traffic car variant (roof racks, spoilers): each time the car is
// switched on, one group of them is shown and the rest hidden.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace tv {

struct RandomElements {
  std::vector<Ref<SceneObject>> element;  // one group of optional parts
};

class TrafficRandomElements : public Component {
 public:
  std::vector<RandomElements> randomEmelents;

  void OnEnable() override;
};

}  // namespace tv
