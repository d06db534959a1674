// Near, middle and far versions of a road module, switched by distance to the
// player's car; objects are switched only when the version changes.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "roads/LodSwitch.h"

namespace tv {

class ModulesLods : public Component {
 public:
  Ref<SceneObject> selectedCar;  // the player's car; taken from the run before the first frame
  Ref<SceneObject> lod0, lod1, lod2;  // near, middle, far versions
  float lod1distance = 300;  // world units; default 300
  float lod2distance = 600;  // world units; default 600
  bool lod0showed = false, lod1showed = false, lod2showed = false;
  float distance = 0;  // the last measured distance, world units

  void Start() override;
  void Update() override;
};

// Shows `level` among three versions: it on, the others off (absent ones skipped).
void ShowLod(LodLevel level, SceneObject* lod0, SceneObject* lod1, SceneObject* lod2);

}  // namespace tv
