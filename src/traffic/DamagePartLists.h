// The two part lists of the car-deformation component that traffic car variants
// extend when they are set up: parts pushed as a whole on a hit (`displaceParts`)
// and parts switched off when hit close by (`disabledParts`). The deformation
// component (`VehicleDamageMain`) is one of these; a variant that carries one gets
// its wheels and lens flares added.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace tv {

class DamagePartLists : public Component {
 public:
  std::vector<Ref<SceneObject>> displaceParts;  // objects whose transforms are pushed
  std::vector<Ref<SceneObject>> disabledParts;  // objects switched off when hit close by
};

}  // namespace tv
