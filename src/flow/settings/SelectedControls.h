// Shows the gearbox option only with tilt steering ("controls" not 0) and the
// sensitivity option only with button steering. It decides before its first frame,
// again whenever the screen opens, and when the steering row asks (Apply), so the
// options follow a change of steering made on the same screen.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tv {

class SceneObject;

class SelectedControls : public Component {
 public:
  Ref<SceneObject> transmission, sensitivity;  // scene: the two options

  void Start() override { Apply(); }
  void OnEnable() override { Apply(); }
  void Apply();
};

}  // namespace tv
