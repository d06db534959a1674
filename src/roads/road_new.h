// A transition trigger of the road ring: when the player's car enters it, the module
// it names is moved by `zPositionAdd` along z on the next Update, the neighbour
// module's triggers are switched on and its own pair off.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace tv {

class road_new : public Component {
 public:
  std::string CollideTag = "Player";  // tag of the object that fires it
  float zPosition = 0;                // world z last written to the moved module
  float zPositionAdd = 800;           // world units, signed; CreateRoads overwrites it
  Ref<SceneObject> ModuleChangeZ;     // the module this trigger moves
  std::vector<Ref<SceneObject>> activate;    // switched on when it fires, in order
  std::vector<Ref<SceneObject>> deactivate;  // then switched off, in order
  bool action = false;                // set on entry, consumed by the next Update

  void OnTriggerEnter(Collider& other) override;
  void Update() override;
};

}  // namespace tv
