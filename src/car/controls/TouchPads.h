// The on-screen pedals, steering and shift buttons show while touch is the input and
// fade out once keys or a gamepad drive, so a desktop player sees the road; the next
// touch brings them back, and a touch on a faded pad still works it. The car's other buttons
// (nitro, lights, views) stay.
//
//   canvas.AddComponent<TouchPads>().pads = {throttle, brake, handbrake, steering, shifting};
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace tv {

class SceneObject;

class TouchPads : public Component {
 public:
  std::vector<Ref<SceneObject>> pads;  // scene

  void OnEnable() override { Apply(); }
  void Update() override { Apply(); }
  bool shown() const { return shown_; }

 private:
  void Apply();
  bool shown_ = true;
  bool applied_ = false;
};

}  // namespace tv
