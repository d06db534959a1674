// Describes the parts of one traffic car variant: its lights (objects switched on and
// off, or material slots switched by property blocks), its wheels and its presence box.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderers.h"

namespace tv {

// One renderer whose material slots are the car's lamps.
struct LightsRenderer {
  Ref<MeshRenderer> lightsRenderer;
  int headLightMaterialIndex = 0;
  int turnLeftLightMaterialIndex = 0;
  int turnRightLightMaterialIndex = 0;
  int stopLightMaterialIndex = 0;

  // The slot for a light name ("turnLeft", "turnRight", "stopLifgt", "headLight"); 0 otherwise.
  int IndexFor(std::string_view lightName) const;
};

class ElementsCar : public Component {
 public:
  bool flaresMode = false;  // lights are objects switched on and off
  Ref<SceneObject> turnSignalLeft, turnSignalRight, stopSignals;
  std::vector<Ref<SceneObject>> rotatableWheels;  // the wheels
  Ref<Collider> presenceCollider;  // its object carries the presence box
  bool propertyBlockMode = false;  // lights are material slots switched by property blocks
  std::vector<LightsRenderer> lightsRenderer;

  // Hands the wheels to the deformation component, when the variant carries one.
  void Awake() override;
};

}  // namespace tv
